#pragma once
#include <functional>

namespace Engine {
class World;
}

namespace Quavera::GamePlay {

class SongDuet;

// Builds the pause and result panels over a freshly laid out duet scene, for its session.
using DuetOverlayBuilder = std::function<void(Engine::World&, SongDuet&)>;

// Layout of the duet scene ("SceneDuet", build index 3): one camera over the duet stage (orthographic size
// 5, the catchers' line at world height 0 near the bottom), the four lanes the food falls in, the girl on
// the left and the boy on the right each carrying a catcher, the steering, the 40 coins of the shower, and
// a top bar with the song's progress and its three stars; then the overlay, when a builder is given.
void BuildSceneDuet(Engine::World& world, const DuetOverlayBuilder& buildOverlay = {});

}  // namespace Quavera::GamePlay
