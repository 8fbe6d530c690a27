/*
 * Checks that LocalToday turns a fixed UTC time plus an offset into the right local date, across a
 * year's end and in a leap year.
 */
#include "platform/device/Clock.h"

#include <gtest/gtest.h>

using Engine::CalendarDate;
using Engine::FixedClock;

TEST(Clock, LocalCalendarFollowsTheUtcOffset) {
    struct Case { int offsetSeconds; int year, month, day, dayOfYear, hour; };
    // 2026-12-31 23:30 UTC seen from three time zones.
    const Case cases[] = {
        {0, 2026, 12, 31, 365, 23},
        {3600, 2027, 1, 1, 1, 0},
        {-5 * 3600, 2026, 12, 31, 365, 18},
    };
    for (const auto& c : cases) {
        FixedClock clock(FixedClock::Utc(2026, 12, 31, 23, 30), c.offsetSeconds);
        const CalendarDate d = Engine::LocalToday(clock);
        EXPECT_EQ(d.year, c.year) << c.offsetSeconds;
        EXPECT_EQ(d.month, c.month) << c.offsetSeconds;
        EXPECT_EQ(d.day, c.day) << c.offsetSeconds;
        EXPECT_EQ(d.dayOfYear, c.dayOfYear) << c.offsetSeconds;
        EXPECT_EQ(d.hour, c.hour) << c.offsetSeconds;
    }
}

TEST(Clock, LeapYearHas366Days) {
    FixedClock clock(FixedClock::Utc(2028, 12, 31, 12));
    EXPECT_EQ(Engine::LocalToday(clock).dayOfYear, 366);
}
