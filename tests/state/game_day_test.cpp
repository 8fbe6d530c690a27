/*
 * Checks the day numbers GameDay makes from a clock: year times 1000 plus day of the year, so 31
 * December 2026 is 2026365. Later days are larger numbers, but stepping over a year's end has to
 * jump the gap, from 2026365 to 2027001. FixedClock supplies the instant and the offset, so the
 * results do not depend on the machine's time or zone.
 */
#include <gtest/gtest.h>

#include "platform/device/Clock.h"
#include "state/GameDay.h"

namespace {

using Engine::FixedClock;

TEST(GameDay, TodayIsTheLocalDateAsYearAndDayOfYear) {
    struct Case {
        int y, mo, d, h, mi;
        int offsetSeconds;
        int today;
    };
    const Case cases[] = {
        {2026, 1, 1, 0, 0, 0, 2026001},
        {2026, 12, 31, 23, 59, 0, 2026365},
        {2026, 12, 31, 23, 59, 2 * 3600, 2027001},  // already the new year two hours east
        {2027, 1, 1, 1, 0, -2 * 3600, 2026365},     // still the old one two hours west
        {2028, 12, 31, 12, 0, 0, 2028366},          // a leap year's last day
        {2028, 2, 29, 12, 0, 0, 2028060},
        {2100, 12, 31, 12, 0, 0, 2100365},  // a century that is not a leap year
    };
    for (const Case& c : cases) {
        const FixedClock clock(FixedClock::Utc(c.y, c.mo, c.d, c.h, c.mi), c.offsetSeconds);
        EXPECT_EQ(GameDay::Today(clock), c.today)
            << c.y << "-" << c.mo << "-" << c.d << " offset " << c.offsetSeconds;
    }
}

TEST(GameDay, NextAndPreviousCrossTheYearsEndAndLeapDays) {
    struct Case {
        int day, next;
    };
    // 2100 divides by 100 but not by 400 and ends on day 365, while 2000 divides by 400 and ends
    // on day 366.
    const Case cases[] = {{2026001, 2026002}, {2026364, 2026365}, {2026365, 2027001}, {2028365, 2028366},
                          {2028366, 2029001}, {2100365, 2101001}, {2000366, 2001001}};
    for (const Case& c : cases) {
        EXPECT_EQ(GameDay::Next(c.day), c.next) << c.day;
        EXPECT_EQ(GameDay::Previous(c.next), c.day) << c.next;
    }
}

TEST(GameDay, OldDayOfYearValuesReadAsEarlierDaysAndAClockSetBackAsNoNewDay) {
    struct Case {
        int stored, today;
        bool isNew;
    };
    const Case cases[] = {
        {0, 2026100, true},        {367, 2027001, true},      {365, 2027001, true},       // old values
        {2026365, 2027001, true},  {2026100, 2026100, false}, {2026101, 2026100, false},  // set back
        {2027001, 2026365, false}, {2028366, 2029001, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameDay::IsNewDay(c.stored, c.today), c.isNew) << c.stored << " -> " << c.today;
    // 367 carries no year, so it must stay below the smallest full day number even after a step;
    // otherwise it could pass for a recent day.
    EXPECT_LT(GameDay::Next(367), GameDay::kOldestOrdinal) << "an old value keeps its order";
}

}  // namespace
