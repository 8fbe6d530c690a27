#pragma once

namespace Engine {
class Clock;
struct CalendarDate;
}  // namespace Engine

// The one day rule of the game: the daily gift, the quests' reset, the skin shop's free coins, the day
// counter and the home badges all compare days through it. A day is kept as an ordinal, year * 1000 + day
// of the year of the device's local date (2026-12-31 is 2026365, 2027-01-01 is 2027001), in the same
// integer keys that once held the day of the year alone. Those older values (1..367) are below every
// ordinal, so they read as an earlier day and never block a new one. A clock set back gives a smaller
// ordinal than the stored one: nothing is granted or reset until the clock passes it again.
namespace GameDay {

constexpr int kOldestOrdinal = 1000;  // year 1, before day 1; stored values below it are day-of-year ones

int Ordinal(const Engine::CalendarDate& date);
int Today(const Engine::Clock& clock);
int Today();  // on Engine::Clock::Current()

// True when `today` is a later day than `stored` (0, an old day-of-year value, or an earlier ordinal).
inline bool IsNewDay(int stored, int today) {
    return today > stored;
}
inline bool IsNewDay(int stored) {
    return IsNewDay(stored, Today());
}

// The ordinal of the calendar day after or before `ordinal`, across the year's end and leap days
// (2026365 -> 2027001, 2028365 -> 2028366, 2027001 -> 2026365). An old day-of-year value is returned less
// or more one, which keeps its order against every ordinal.
int Next(int ordinal);
int Previous(int ordinal);

}  // namespace GameDay
