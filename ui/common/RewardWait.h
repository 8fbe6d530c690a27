#pragma once
#include <functional>
#include <string_view>

namespace Engine {
class Component;
}

namespace Quavera::UI {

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
