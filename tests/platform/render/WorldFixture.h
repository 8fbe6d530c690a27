#pragma once
#include "FakeRenderDevice.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/TextureCache.h"
#include "platform/render/WorldRenderLayer.h"

// A world drawn by a WorldRenderLayer into a FakeRenderDevice, as the app wires it. The world is the last
// member so it goes first, before the layer its objects are listed in.
struct DrawnWorld {
    explicit DrawnWorld(int width = 1080, int height = 1920) : device(width, height) {
        Engine::Time::Reset();
        world.SetService<Engine::WorldRenderLayer>(&layer);
        pipeline.AddLayer(layer);
        world.AddSystem(pipeline);
    }
    void Frame(double seconds = 1.0 / 60) { world.Step(seconds); }

    FakeRenderDevice device;
    Engine::TextureCache textures{device, "assets"};
    Engine::WorldRenderLayer layer{textures};
    Engine::RenderPipeline pipeline{device};
    Engine::World world;
};
