#pragma once

namespace Engine {
class World;
}

namespace Quavera::UI {

// Layout of the home scene: the main menu, the coin-and-heart bar and the home's popups, wired to the
// scene's UIHomeManager.
void BuildSceneHome(Engine::World& world);

}  // namespace Quavera::UI
