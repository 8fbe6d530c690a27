#pragma once
#include "platform/engine/World.h"

// Registers the game's scenes by name and build index.
void RegisterScenes(Engine::World& world);
