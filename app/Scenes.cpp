#include "app/Scenes.h"

#include "platform/audio/AudioDevice.h"
#include "currency/RefillTimer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/Tween.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/TextureCache.h"
#include "platform/render/WorldRenderLayer.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/ui/TextInputHost.h"
#include "platform/ui/UiSystem.h"
#include "state/SceneIndex.h"
#include "gameplay/SceneGameplay.h"
#include "ui/home/SceneBegin.h"
#include "ui/home/SceneHome.h"

using namespace Engine;

namespace {

// Text entry for input fields goes through the platform (the on-screen keyboard on a phone).
class PlatformTextInput : public TextInputHost {
public:
    explicit PlatformTextInput(Platform* platform) : platform_(platform) {}
    void StartTextInput() override {
        if (platform_) platform_->StartTextInput();
    }
    void StopTextInput() override {
        if (platform_) platform_->StopTextInput();
    }

private:
    Platform* platform_;
};

// While the window is away, as a phone's game in the background: the sound holds, and the refill timers
// note the moment so the time away is paid out on return or at the next launch.
class FocusAudio : public FrameSystem {
public:
    explicit FocusAudio(AudioDevice& device) : device_(device) {}
    void OnInput(World& world) override {
        const Input* input = world.service<Input>();
        if (!input) return;
        if (input->focusLostThisFrame()) {
            device_.SetPaused(true);
            Quavera::Currency::RefillTimer::SaveTimeEndGame();
        }
        if (input->focusGainedThisFrame()) device_.SetPaused(false);
    }

private:
    AudioDevice& device_;
};

}  // namespace

struct GameSystems::Impl {
    Impl(World& w, RenderPipeline& pipeline, bool headless)
        : world(w), audioDevice(OpenAudioDevice(headless)), audio(*audioDevice), focusAudio(*audioDevice),
          worldLayer(*w.service<TextureCache>()), textInput(w.service<Platform>()), pipeline(pipeline) {
        // Audio first: it advances the virtual device before anything reads a position this frame,
        // the UI's input step included.
        world.AddSystem(audio);
        world.AddSystem(focusAudio);
        world.SetService<TextInputHost>(&textInput);
        ui = std::make_unique<UiSystem>(world, *w.service<TextureCache>(), &pipeline);
        world.AddSystem(tweens);
        world.AddSystem(physics);
        world.SetService<AudioDevice>(audioDevice.get());
        world.SetService<TweenSystem>(&tweens);
        world.SetService<PhysicsSystem>(&physics);
        world.SetService<WorldRenderLayer>(&worldLayer);
        pipeline.AddLayer(worldLayer);
    }
    ~Impl() {
        ui.reset();
        pipeline.RemoveLayer(worldLayer);
        world.RemoveSystem(physics);
        world.RemoveSystem(tweens);
        world.RemoveSystem(focusAudio);
        world.RemoveSystem(audio);
    }

    World& world;
    std::unique_ptr<AudioDevice> audioDevice;
    AudioSystem audio;
    FocusAudio focusAudio;
    TweenSystem tweens;
    PhysicsSystem physics;
    WorldRenderLayer worldLayer;
    PlatformTextInput textInput;
    std::unique_ptr<UiSystem> ui;
    RenderPipeline& pipeline;
};

GameSystems::GameSystems(World& world, RenderPipeline& pipeline, bool headless)
    : impl_(std::make_unique<Impl>(world, pipeline, headless)) {}

GameSystems::~GameSystems() = default;

void RegisterScenes(World& world) {
    using namespace Quavera;
    world.RegisterScene("SceneBegin", SceneIndex::kBegin, [](World& w) { UI::BuildSceneBegin(w); });
    world.RegisterScene("SceneHome", SceneIndex::kHome, [](World& w) { UI::BuildSceneHome(w); });
    world.RegisterScene("SceneGameplay", SceneIndex::kGameplay,
                        [](World& w) { GamePlay::BuildSceneGameplay(w); });
}
