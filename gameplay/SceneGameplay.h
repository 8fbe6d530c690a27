#pragma once

#include "gameplay/GameplayOverlay.h"

namespace Engine {
class World;
}

namespace Quavera::GamePlay {

// Layout of the gameplay scene ("SceneGameplay", build index 2): the stage camera and the lane camera
// (orthographic size 5, the receptor row at world height 0 near the bottom of the screen), the four lanes
// with their receptors, note pools and hit effects, the overlay with the song's title, health bar and
// portraits, score, misses, time left and combo, the lane touch zones, and the session (Song) and input
// (Player) that play one song; then the pause and result panels, when a builder for them is given.
void BuildSceneGameplay(Engine::World& world, const GameplayOverlayBuilder& buildOverlay = {});

}  // namespace Quavera::GamePlay
