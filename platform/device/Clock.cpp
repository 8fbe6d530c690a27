/*
 * Gives calendar fields and UTC moments on top of a replaceable clock. Current picks the installed
 * clock, or a function-local system clock when none is set. ToLocalCalendar shifts a moment by the
 * clock's offset and splits the result into date and time of day.
 */
#include "platform/device/Clock.h"

#include <ctime>

namespace Engine {
namespace {

SystemClock& SystemInstance() {
    static SystemClock clock;
    return clock;
}

Clock* installed = nullptr;

}  // namespace

Clock& Clock::Current() { return installed ? *installed : SystemInstance(); }
// Keeps the bare pointer and takes no ownership, so the clock must outlive its installation.
void Clock::Install(Clock* clock) { installed = clock; }

Clock::TimePoint SystemClock::NowUtc() const { return std::chrono::system_clock::now(); }

int SystemClock::UtcOffsetSeconds() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int>(local.tm_gmtoff);
}

CalendarDate ToLocalCalendar(const Clock& clock, Clock::TimePoint moment) {
    using namespace std::chrono;
    const auto local = moment + seconds(clock.UtcOffsetSeconds());
    // floor rounds down even before 1970: one second before the epoch gives the previous day and
    // 23:59:59, where truncation would give a negative time of day.
    const auto day = floor<days>(local);
    const year_month_day ymd{day};
    const hh_mm_ss hms{floor<seconds>(local - day)};
    CalendarDate d;
    d.year = static_cast<int>(ymd.year());
    d.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    d.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    d.dayOfYear = static_cast<int>((day - sys_days{ymd.year() / January / 1}).count()) + 1;
    d.dayOfWeek = static_cast<int>(weekday{day}.c_encoding());
    d.hour = static_cast<int>(hms.hours().count());
    d.minute = static_cast<int>(hms.minutes().count());
    d.second = static_cast<int>(hms.seconds().count());
    return d;
}

CalendarDate LocalToday(const Clock& clock) { return ToLocalCalendar(clock, clock.NowUtc()); }

Clock::TimePoint FixedClock::Utc(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    const sys_days d = std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                       std::chrono::day{static_cast<unsigned>(day)};
    // Time parts are added as durations, so hour 24 lands on midnight of the next day.
    return time_point_cast<system_clock::duration>(d + hours(hour) + minutes(minute) + seconds(second));
}

}  // namespace Engine
