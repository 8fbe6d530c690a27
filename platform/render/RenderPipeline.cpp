/*
 * Keeps layers sorted by renderOrder and draws them in turn between BeginFrame and EndFrame.
 */
#include "platform/render/RenderPipeline.h"

#include <algorithm>

namespace Engine {

void RenderPipeline::AddLayer(RenderLayer& layer) {
    if (std::find(layers_.begin(), layers_.end(), &layer) != layers_.end()) return;
    layers_.push_back(&layer);
    // Stable, so layers of equal order keep the order they were added in.
    std::stable_sort(layers_.begin(), layers_.end(),
                     [](const RenderLayer* a, const RenderLayer* b) { return a->renderOrder() < b->renderOrder(); });
}

void RenderPipeline::RemoveLayer(RenderLayer& layer) { std::erase(layers_, &layer); }

void RenderPipeline::OnRender(World& world) {
    if (!drawing_) return;
    device_.BeginFrame(clear_);
    // Loops over a copy, so AddLayer or RemoveLayer during a Draw cannot invalidate the iteration.
    for (RenderLayer* layer : std::vector<RenderLayer*>(layers_)) layer->Draw(world, device_);
    world.MarkPhase(FramePhase::Present);
    device_.EndFrame();
    ++framesDrawn_;
}

}  // namespace Engine
