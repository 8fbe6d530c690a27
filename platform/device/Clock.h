#pragma once
#include <chrono>
#include <cstdint>

namespace Engine {

// The wall clock and calendar of the device. Injectable, so tests can set the date and move it on.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~Clock() = default;
    virtual TimePoint NowUtc() const = 0;          // current moment, UTC
    virtual int UtcOffsetSeconds() const = 0;      // local time minus UTC, in seconds (e.g. 3600 for UTC+1)

    // The clock every service reads; a process-wide system clock unless a test installed another.
    static Clock& Current();
    static void Install(Clock* clock);             // nullptr restores the system clock
};

// Local calendar fields of a moment, as the daily gift, quests and refill timers use them.
struct CalendarDate {
    int year = 1;
    int month = 1;       // 1..12
    int day = 1;         // 1..31
    int dayOfYear = 1;   // 1..366
    int dayOfWeek = 0;   // 0 Sunday .. 6 Saturday
    int hour = 0, minute = 0, second = 0;
};
CalendarDate ToLocalCalendar(const Clock& clock, Clock::TimePoint moment);
CalendarDate LocalToday(const Clock& clock);

// The clock of the machine, local offset from the system's time zone.
class SystemClock : public Clock {
public:
    TimePoint NowUtc() const override;
    int UtcOffsetSeconds() const override;
};

// A clock that stands still until told to move; tests and deterministic headless runs use it.
class FixedClock : public Clock {
public:
    explicit FixedClock(TimePoint now, int utcOffsetSeconds = 0) : now_(now), offset_(utcOffsetSeconds) {}
    TimePoint NowUtc() const override { return now_; }
    int UtcOffsetSeconds() const override { return offset_; }
    void Set(TimePoint now) { now_ = now; }
    void Advance(std::chrono::milliseconds by) { now_ += by; }
    void SetUtcOffset(int seconds) { offset_ = seconds; }

    // A UTC moment from calendar fields, for readable tests.
    static TimePoint Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

private:
    TimePoint now_;
    int offset_;
};

}  // namespace Engine
