/*
 * Turns the device's local date into a day ordinal and steps ordinals across year ends, using the
 * leap-year rule for the length of a year.
 */
#include "state/GameDay.h"

#include "platform/device/Clock.h"

namespace GameDay {

namespace {

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysIn(int year) {
    return IsLeap(year) ? 366 : 365;
}

}  // namespace

int Ordinal(const Engine::CalendarDate& date) {
    return date.year * 1000 + date.dayOfYear;
}

int Today(const Engine::Clock& clock) {
    return Ordinal(Engine::LocalToday(clock));
}

int Today() {
    return Today(Engine::Clock::Current());
}

int Next(int ordinal) {
    if (ordinal < kOldestOrdinal) return ordinal + 1;
    const int year = ordinal / 1000, day = ordinal % 1000;
    if (day >= DaysIn(year)) return (year + 1) * 1000 + 1;
    return ordinal + 1;
}

int Previous(int ordinal) {
    if (ordinal < kOldestOrdinal) return ordinal - 1;
    const int year = ordinal / 1000, day = ordinal % 1000;
    // The length is that of the year being entered: 2029001 gives 2028366, as 2028 is a leap year.
    if (day <= 1) return (year - 1) * 1000 + DaysIn(year - 1);
    return ordinal - 1;
}

}  // namespace GameDay
