/*
 * Checks DateTime's calendar arithmetic, binary form and clock conversions against fixed expected
 * values. A date is a count of 100-nanosecond ticks from 0001-01-01 plus a kind, so many results
 * are compared as ticks. Tests that need the current time or a UTC offset install a FixedClock
 * first, because DateTime takes both from the installed clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>

#include "platform/device/Clock.h"
#include "profile/DateTime.h"

namespace {

using Kind = DateTime::Kind;
using Engine::FixedClock;

// The clocks are locals of the test bodies, so the global pointer to them is cleared after each
// test.
class DateTimeTest : public ::testing::Test {
protected:
    void TearDown() override { Engine::Clock::Install(nullptr); }
};

TEST_F(DateTimeTest, CalendarFieldsMatchKnownDates) {
    struct Case {
        DateTime date;
        std::int64_t ticks;
        int year, month, day, dayOfYear, dayOfWeek, hour, minute, second;
    };
    // Weekdays count from Sunday as 0, so Thursday 1970-01-01 is 4. A day past the month's end
    // rolls over: 30 February 2026 becomes 2 March, day 31 + 28 + 2 = 61 of the year.
    const Case cases[] = {
        {DateTime(), 0, 1, 1, 1, 1, 1, 0, 0, 0},  // 0001-01-01 was a Monday
        {DateTime::FromCalendar(1970, 1, 1), 621'355'968'000'000'000, 1970, 1, 1, 1, 4, 0, 0, 0},
        {DateTime::FromCalendar(2028, 12, 31, 23, 59, 58), 639'975'167'980'000'000, 2028, 12, 31, 366, 0, 23,
         59, 58},
        {DateTime::FromCalendar(2026, 2, 30, 6, 5, 4), 639'080'283'040'000'000, 2026, 3, 2, 61, 1, 6, 5, 4},
        {DateTime(DateTime::MaxTicks), DateTime::MaxTicks, 9999, 12, 31, 365, 5, 23, 59, 59},
    };
    for (const Case& c : cases) {
        const DateTime& d = c.date;
        EXPECT_EQ(d.Ticks(), c.ticks) << c.year;
        EXPECT_EQ(d.Year(), c.year);
        EXPECT_EQ(d.Month(), c.month) << c.year;
        EXPECT_EQ(d.Day(), c.day) << c.year;
        EXPECT_EQ(d.DayOfYear(), c.dayOfYear) << c.year;
        EXPECT_EQ(d.DayOfWeek(), c.dayOfWeek) << c.year;
        EXPECT_EQ(d.Hour(), c.hour) << c.year;
        EXPECT_EQ(d.Minute(), c.minute) << c.year;
        EXPECT_EQ(d.Second(), c.second) << c.year;
    }
}

TEST_F(DateTimeTest, NowFollowsTheInstalledClock) {
    // One hour east of UTC turns 23:30 on 31 December into 00:30 on 1 January, so day, month and
    // year all have to carry.
    FixedClock clock(FixedClock::Utc(2026, 12, 31, 23, 30), 3600);
    Engine::Clock::Install(&clock);
    const DateTime utc = DateTime::UtcNow();
    const DateTime local = DateTime::Now();
    EXPECT_EQ(utc.GetKind(), Kind::Utc);
    EXPECT_EQ(local.GetKind(), Kind::Local);
    EXPECT_EQ(utc, DateTime::FromCalendar(2026, 12, 31, 23, 30, 0, Kind::Utc));
    EXPECT_EQ(local, DateTime::FromCalendar(2027, 1, 1, 0, 30, 0, Kind::Local));
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(utc.ToLocalTime(), local);
    EXPECT_EQ(local.ToTimePoint(), clock.NowUtc());
    EXPECT_EQ(utc.ToTimePoint(), clock.NowUtc());
}

TEST_F(DateTimeTest, BinaryFormKeepsKindInTheTopBits) {
    FixedClock clock(FixedClock::Utc(2026, 6, 1), -4 * 3600);
    Engine::Clock::Install(&clock);
    const std::int64_t ticks = DateTime::FromCalendar(2000, 1, 1).Ticks();
    const std::int64_t fourHours = 4 * 3600 * DateTime::TicksPerSecond;
    struct Case {
        DateTime date;
        std::int64_t binary;
    };
    // A Local date is stored as its UTC moment: midnight four hours west of UTC is 04:00 UTC,
    // hence ticks + fourHours. Its kind bits are built unsigned because 2 << 62 is 2^63, which
    // does not fit a signed 64-bit integer.
    const Case cases[] = {
        {DateTime(ticks, Kind::Unspecified), ticks},
        {DateTime(ticks, Kind::Utc), ticks | std::int64_t{1} << 62},
        {DateTime(ticks, Kind::Local),
         static_cast<std::int64_t>(std::uint64_t{2} << 62 | std::uint64_t(ticks + fourHours))},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.ToBinary(), c.binary) << static_cast<int>(c.date.GetKind());
        EXPECT_EQ(DateTime::FromBinary(c.binary), c.date) << static_cast<int>(c.date.GetKind());
    }

    // A Local date read in another time zone keeps its UTC moment.
    const std::int64_t binary = DateTime(ticks, Kind::Local).ToBinary();
    // The stored moment is 04:00 UTC, so two hours east of UTC it reads as 06:00.
    clock.SetUtcOffset(2 * 3600);
    EXPECT_EQ(DateTime::FromBinary(binary)->Hour(), 6);

    // Both kind bits set, the value 3, also reads as Local.
    const std::uint64_t both = std::uint64_t{3} << 62 | std::uint64_t(ticks);
    EXPECT_EQ(DateTime::FromBinary(static_cast<std::int64_t>(both))->GetKind(), Kind::Local);
    EXPECT_FALSE(DateTime::FromBinary(DateTime::MaxTicks + 1));
    EXPECT_FALSE(DateTime::FromBinary(std::int64_t{1} << 62 | (DateTime::MaxTicks + 1)));
}

TEST_F(DateTimeTest, ArithmeticStaysInRange) {
    const DateTime start = DateTime::FromCalendar(2026, 3, 1, 12, 0, 0, Kind::Utc);
    struct Case {
        DateTime from;
        double seconds;
        std::int64_t ticks;
    };
    // Results past either end stop at the limit, and NaN moves nothing. 90.5 s is 905,000,000
    // ticks, and one day back from noon on 1 March 2026 is 28 February, as 2026 has no 29th.
    const Case cases[] = {
        {start, 90.5, start.Ticks() + 905'000'000},
        {start, -86'400, DateTime::FromCalendar(2026, 2, 28, 12).Ticks()},
        {start, 1e30, DateTime::MaxTicks},
        {start, -1e30, DateTime::MinTicks},
        {DateTime(5), -1, DateTime::MinTicks},
        {start, std::nan(""), start.Ticks()},
    };
    for (const Case& c : cases) {
        const DateTime moved = c.from.AddSeconds(c.seconds);
        EXPECT_EQ(moved.Ticks(), c.ticks) << c.seconds;
        EXPECT_EQ(moved.GetKind(), c.from.GetKind()) << c.seconds;
    }
    EXPECT_EQ(start.AddSeconds(3600).SecondsSince(start), 3600.0);
}

TEST_F(DateTimeTest, TimePointsConvertBothWays) {
    // A moment before 1970 has a negative count on the system clock, and the extra microsecond, 10
    // ticks, shows whether the fraction survives that.
    const auto moment = FixedClock::Utc(1969, 7, 20, 20, 17, 40) + std::chrono::microseconds(1);
    const DateTime date = DateTime::FromTimePoint(moment);
    EXPECT_EQ(date, DateTime::FromCalendar(1969, 7, 20, 20, 17, 40, Kind::Utc).AddSeconds(1e-6));
    EXPECT_EQ(date.ToTimePoint(), moment);
    EXPECT_EQ(DateTime().ToTimePoint(), DateTime::FromCalendar(1600, 1, 1).ToTimePoint())
        << "dates before the system clock's range saturate";
}

}  // namespace
