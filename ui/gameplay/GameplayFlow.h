#pragma once
#include <string>
#include <string_view>

#include "platform/engine/Handle.h"
#include "profile/GameEnums.h"
#include "ui/common/RewardWait.h"

namespace Engine {
class World;
}  // namespace Engine

namespace Quavera::UI {

// Scene changes and advert requests shared by the gameplay panels.
namespace GameplayFlow {

// Loads the home scene; a build without one ends the run, as the session does.
void LoadHome(Engine::World& world);
// Loads the gameplay scene again: a fresh session with whatever the profile now holds.
void ReloadGameplay(Engine::World& world);
// An advert placement: the prefix followed by the mode's name ("RestartSong_FreeMode").
std::string Placement(std::string_view prefix, NameMode mode);

}  // namespace GameplayFlow

}  // namespace Quavera::UI
