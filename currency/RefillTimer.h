#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/Clock.h"
#include "platform/engine/Component.h"

namespace Engine {
class World;
}

namespace Quavera::Currency {

// One refilling balance (hearts, free spins) as its timer sees it.
struct RefillCounter {
    int balance = 0;
    int ceiling = 0;           // the timer refills only below it; gifts may go above
    int countdown = 0;         // whole seconds shown before the next unit; below 0 pays out at the next tick
    float interval = 60.0f;    // seconds per unit
    float accumulated = 0.0f;  // scaled seconds gathered towards the next tick
};

// One frame of `scaledSeconds` of game time. At or above the ceiling the countdown rests at the interval.
// Each whole second lowers the countdown by 1 (the excess of the frame is dropped); when it goes below 0 one
// unit is added and the countdown starts again, so one unit takes interval + 1 ticks. True when a unit came.
bool TickRefill(RefillCounter& counter, float scaledSeconds);

// The time the game was closed, paid out at launch: floor(elapsed / interval) units, never past the ceiling
// (reaching it fills up) and never fewer than before. A countdown is lowered only when less than one interval
// passed. `elapsedSeconds` below 0 counts as 0.
struct RefillBalance {
    int balance = 0;
    int countdown = 0;
};
RefillBalance CatchUpRefill(RefillBalance start, int ceiling, float intervalSeconds, std::int64_t elapsedSeconds);

// TimeEndGame is kept as a UTC instant, "yyyy-MM-ddTHH:mm:ssZ" (e.g. "2026-12-23T11:11:01Z").
std::string FormatTimeEndGame(Engine::Clock::TimePoint utc);
// Seconds since 1970-01-01 UTC of a stored TimeEndGame: the UTC form above, or the older local wall-clock form
// "M/d/yyyy h:mm:ss AM|PM" / "M/d/yyyy H:mm:ss", converted with `utcOffsetSeconds`. nullopt if neither.
std::optional<std::int64_t> ParseTimeEndGame(std::string_view text, int utcOffsetSeconds);
// Whole seconds from a stored TimeEndGame to now. 0 for "" (a first launch), for text that does not parse and
// for a moment in the future (the clock was set back); the last two are logged.
std::int64_t SecondsSinceTimeEndGame(std::string_view saved, const Engine::Clock& clock);

// The persistent timer that refills hearts and free spins from the profile (VariableSystem). One per run of
// the application: the first claims the role and a later one destroys itself. At Start it vibrates once when
// vibration is on and catches both balances up with the time since TimeEndGame; every frame it ticks both
// timers on scaled time and keeps TimeEndGame at the current second.
class RefillTimer : public Engine::Component {
public:
    static RefillTimer* instance() { return instance_; }  // the live timer, nullptr when none

    // Writes TimeEndGame for now and flushes the store; the app calls it when it pauses, goes to the
    // background or quits, so a kill afterwards still catches up from that moment.
    static void SaveTimeEndGame();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CatchUp();
    void TickHearts(float scaledSeconds);
    void TickSpins(float scaledSeconds);

    static inline RefillTimer* instance_ = nullptr;
    float heartTimer_ = 0.0f;
    float spinTimer_ = 0.0f;
    std::string lastWritten_;
};

// A "RefillTimer" object in the persistent set carrying the timer; the app makes it in its first scene.
RefillTimer& CreateRefillTimer(Engine::World& world);

}  // namespace Quavera::Currency
