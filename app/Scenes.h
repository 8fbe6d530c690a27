#pragma once
#include <memory>

#include "platform/engine/World.h"
#include "platform/render/RenderPipeline.h"

// The engine systems every scene uses (tweens, UI, world drawing, triggers, audio), added to the world
// for as long as this object lives.
class GameSystems {
public:
    GameSystems(Engine::World& world, Engine::RenderPipeline& pipeline, bool headless);
    ~GameSystems();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Registers the game's scenes by name and build index.
void RegisterScenes(Engine::World& world);
