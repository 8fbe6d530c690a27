#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/Handle.h"
#include "profile/GameEnums.h"

namespace Engine {
class Component;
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

// One rewarded video at a time for a panel. An answer reaches the panel only while it still waits for that
// very request: once the panel has closed (Cancel), been destroyed or asked again, a late answer is dropped.
class RewardWait {
public:
    // Asks for a rewarded video at `where`; `onAnswer` runs at most once, with the answer.
    void Ask(Engine::Component& owner, std::string_view where, int level, std::function<void(bool)> onAnswer);
    void Cancel() { waiting_ = false; }
    bool waiting() const { return waiting_; }

private:
    unsigned request_ = 0;
    bool waiting_ = false;
};

}  // namespace Quavera::UI
