#include "app/Scenes.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Tween.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/TextureCache.h"
#include "platform/render/WorldRenderLayer.h"
#include "platform/ui/UiSystem.h"
#include "ui/home/SceneBegin.h"

using namespace Engine;

struct GameSystems::Impl {
    Impl(World& w, RenderPipeline& pipeline, bool headless)
        : world(w), audioDevice(OpenAudioDevice(headless)), audio(*audioDevice),
          worldLayer(*w.service<TextureCache>()), ui(w, *w.service<TextureCache>(), &pipeline),
          pipeline(pipeline) {
        // Audio first: it advances the virtual device before anything reads a position this frame.
        world.AddSystem(audio);
        world.AddSystem(tweens);
        world.AddSystem(physics);
        world.SetService<AudioDevice>(audioDevice.get());
        world.SetService<TweenSystem>(&tweens);
        world.SetService<PhysicsSystem>(&physics);
        world.SetService<WorldRenderLayer>(&worldLayer);
        pipeline.AddLayer(worldLayer);
    }
    ~Impl() {
        pipeline.RemoveLayer(worldLayer);
        world.RemoveSystem(physics);
        world.RemoveSystem(tweens);
        world.RemoveSystem(audio);
    }

    World& world;
    std::unique_ptr<AudioDevice> audioDevice;
    AudioSystem audio;
    TweenSystem tweens;
    PhysicsSystem physics;
    WorldRenderLayer worldLayer;
    UiSystem ui;
    RenderPipeline& pipeline;
};

GameSystems::GameSystems(World& world, RenderPipeline& pipeline, bool headless)
    : impl_(std::make_unique<Impl>(world, pipeline, headless)) {}

GameSystems::~GameSystems() = default;

void RegisterScenes(World& world) {
    world.RegisterScene("SceneBegin", 0, [](World& w) { Quavera::UI::BuildSceneBegin(w); });
}
