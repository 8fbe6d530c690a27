#pragma once
#include <string>
#include <string_view>

#include "platform/device/Clock.h"

// The moment a --clock run starts at: "2026-12-31T23:59:00Z" (UTC) or "2026-12-31T23:59:00+02:00" (that
// offset becomes the device's time zone, local time = UTC + offset).
struct ClockStart {
    Engine::Clock::TimePoint utc;
    int utcOffsetSeconds = 0;
};
// False with `error` saying what was wrong; years 1970..9999, offsets within 14 hours.
bool ParseClockStart(std::string_view text, ClockStart& out, std::string& error);

// The device clock of a --clock or scripted run: it starts at a given moment and runs on with the frame
// loop's unscaled seconds (the virtual clock's fixed steps headless), plus whatever a script's `clock`
// steps moved it on. While it is installed, every reader of Engine::Clock::Current sees it.
class RunClock : public Engine::Clock {
public:
    explicit RunClock(ClockStart start);
    TimePoint NowUtc() const override;
    int UtcOffsetSeconds() const override { return start_.utcOffsetSeconds; }
    void MoveOn(double seconds);  // never back: a negative amount is ignored

    static RunClock* installed();  // the one installed now, nullptr when another clock runs
    void Install();                // makes it Engine::Clock::Current until Uninstall or its end
    void Uninstall();
    ~RunClock() override;

private:
    ClockStart start_;
    double startGameSeconds_ = 0;
    double moved_ = 0;
};
