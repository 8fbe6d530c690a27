#pragma once
#include "platform/engine/Time.h"

namespace Quavera::UI {

// The clock of the gameplay countdowns (pause, next song): one step per second of real time, so they keep
// their pace whatever the time scale (the pause panel holds it at 0).
class SecondTicker {
public:
    void Reset() { elapsed_ = 0; }
    // Adds this frame's real time; true once a second has gone by since the last step or Reset.
    bool Tick() {
        elapsed_ += Engine::Time::unscaledDeltaTime;
        if (elapsed_ < 1.0f - kSlack) return false;
        elapsed_ = 0;
        return true;
    }

private:
    // Sixty frames of 1/60 s add up to a hair under 1 in single precision; without slack a step takes 61.
    static constexpr float kSlack = 1e-3f;
    float elapsed_ = 0;
};

}  // namespace Quavera::UI
