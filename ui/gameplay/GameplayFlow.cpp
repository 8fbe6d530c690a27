/*
 * Wraps the scene changes the gameplay panels need and builds their advert placement names,
 * keeping no state of its own.
 */
#include "ui/gameplay/GameplayFlow.h"

#include "platform/engine/World.h"

namespace Quavera::UI {

namespace GameplayFlow {

void LoadHome(Engine::World& world) {
    if (world.HasScene("SceneHome"))
        world.LoadScene("SceneHome");
    else
        world.Quit();
}

void ReloadGameplay(Engine::World& world) { world.ReloadScene(); }

std::string Placement(std::string_view prefix, NameMode mode) {
    return std::string(prefix) + std::string(EnumName(mode));
}

}  // namespace GameplayFlow

}  // namespace Quavera::UI
