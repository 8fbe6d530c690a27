#pragma once
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>

// A calendar moment with 100 ns resolution: `ticks` counts 100 ns intervals since 0001-01-01 00:00:00 of the
// proleptic Gregorian calendar, `kind` says whose wall clock the ticks are read on. The smallest date is
// ticks 0 and the largest 9999-12-31 23:59:59.9999999; every operation keeps ticks inside that range.
//
// Binary form (ToBinary / FromBinary), one int64, stored by the profile as its decimal text:
//   bits 63..62  kind: 00 Unspecified, 01 Utc, 10 Local (11 is read as Local too)
//   bits 61..0   Unspecified and Utc: the ticks as they are.
//                Local: the ticks converted to UTC (ticks minus the device's current UTC offset). A result
//                below 0 (a date in the first day, east of UTC) is kept as 2^62 plus that negative value;
//                a stored value above 2^62 minus one day is read as that negative value again. Reading adds
//                the device's offset at the time of reading, so a Local date follows the device into a new
//                time zone the way its wall clock does.
// Local conversions use the offset of the moment they run (Engine::Clock::UtcOffsetSeconds), not a time-zone
// history: the device's clock has no other.
class DateTime {
public:
    enum class Kind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;
    static constexpr std::int64_t MinTicks = 0;
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    constexpr DateTime() = default;  // the smallest date, Unspecified
    constexpr explicit DateTime(std::int64_t ticks, Kind kind = Kind::Unspecified)
        : ticks_(ticks < MinTicks   ? MinTicks
                 : ticks > MaxTicks ? MaxTicks
                                    : ticks),
          kind_(kind) {}

    // Calendar fields; fields past their range carry over (February 30 is March 2), the result is clamped.
    static DateTime FromCalendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                 Kind kind = Kind::Unspecified);
    // A UTC moment of the system clock. Kind Local shifts it onto the device's wall clock.
    static DateTime FromTimePoint(std::chrono::system_clock::time_point utc, Kind kind = Kind::Utc);
    // The UTC moment: Local ticks less the current offset, Utc and Unspecified ticks as they are. Saturates
    // at the system clock's own range (about 1677 to 2262).
    std::chrono::system_clock::time_point ToTimePoint() const;

    static DateTime Now();     // the device's wall clock, Kind Local (Engine::Clock::Current)
    static DateTime UtcNow();  // Kind Utc (Engine::Clock::Current)

    DateTime ToUniversalTime() const;  // Local: ticks less the current offset; Kind Utc
    DateTime ToLocalTime() const;      // Utc and Unspecified: ticks plus the current offset; Kind Local

    std::int64_t Ticks() const { return ticks_; }
    Kind GetKind() const { return kind_; }
    int Year() const;
    int Month() const;      // 1..12
    int Day() const;        // 1..31
    int DayOfYear() const;  // 1..366
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    DateTime AddSeconds(double seconds) const;           // same kind; clamped; NaN leaves it unchanged
    double SecondsSince(const DateTime& earlier) const;  // difference of the ticks, kinds not converted

    std::int64_t ToBinary() const;
    // nullopt when the ticks of an Unspecified or Utc form lie outside the range (damaged data).
    static std::optional<DateTime> FromBinary(std::int64_t binary);

    // Ticks first, then kind: two dates are equal only when both agree.
    auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t ticks_ = 0;
    Kind kind_ = Kind::Unspecified;
};
