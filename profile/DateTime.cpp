/*
 * Keeps a date as a count of 100 ns ticks from 0001-01-01 plus a kind, and converts it to calendar
 * fields, system clock time and a 64-bit number for storage. Ticks of kind Local already include
 * the UTC offset, so conversions to UTC take it off and conversions from UTC add it. That offset
 * and the current time both come from Engine::Clock::Current().
 */
#include "profile/DateTime.h"

#include <cmath>
#include <limits>

#include "platform/device/Clock.h"

namespace {

using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01, the system clock's epoch.
constexpr std::int64_t kEpochDays = 719'162;
constexpr std::int64_t kTicksPerMinute = 60 * DateTime::TicksPerSecond;
constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
constexpr std::uint64_t kKindShift = 62;
constexpr std::int64_t kTicksMask = (std::int64_t{1} << kKindShift) - 1;
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << kKindShift;

// The offset is asked for without a date, so the same one is applied to a date in any season.
std::int64_t OffsetTicks() {
    return std::int64_t{Engine::Clock::Current().UtcOffsetSeconds()} * DateTime::TicksPerSecond;
}

std::int64_t Clamp(std::int64_t ticks) {
    return ticks < DateTime::MinTicks   ? DateTime::MinTicks
           : ticks > DateTime::MaxTicks ? DateTime::MaxTicks
                                        : ticks;
}

sys_days DayOf(std::int64_t ticks) {
    // Ticks must not be negative: the division rounds toward zero and would put tick -1 on day 0
    // instead of the day before.
    return sys_days{days{ticks / DateTime::TicksPerDay - kEpochDays}};
}

year_month_day DateOf(std::int64_t ticks) {
    return year_month_day{DayOf(ticks)};
}

std::int64_t TicksOfDay(std::int64_t ticks) {
    return ticks % DateTime::TicksPerDay;
}

}  // namespace

DateTime DateTime::FromCalendar(int year, int month, int day, int hour, int minute, int second, Kind kind) {
    // Counting on from the first of the month lets fields overflow: month 13 is January of the
    // next year, and 31 February 2023 is 30 days after the 1st, 3 March.
    const year_month firstMonth = std::chrono::year{year} / January + months{month - 1};
    const sys_days firstDay{firstMonth / std::chrono::day{1}};
    const std::int64_t dayNumber = firstDay.time_since_epoch().count() + kEpochDays + (day - 1);
    const std::int64_t ticks = dayNumber * TicksPerDay + std::int64_t{hour} * kTicksPerHour +
                               std::int64_t{minute} * kTicksPerMinute + std::int64_t{second} * TicksPerSecond;
    return DateTime(ticks, kind);
}

DateTime DateTime::FromTimePoint(system_clock::time_point utc, Kind kind) {
    // 100 ns units, floored so moments before 1970 land on the tick that contains them.
    const auto sinceEpoch =
        floor<duration<std::int64_t, std::ratio<1, TicksPerSecond>>>(utc.time_since_epoch());
    std::int64_t ticks = sinceEpoch.count() + kEpochDays * TicksPerDay;
    if (kind == Kind::Local) ticks += OffsetTicks();
    return DateTime(ticks, kind);
}

system_clock::time_point DateTime::ToTimePoint() const {
    using Tick = duration<std::int64_t, std::ratio<1, TicksPerSecond>>;
    // Unspecified is taken as UTC here, as in ToUniversalTime and ToLocalTime.
    const std::int64_t utcTicks = kind_ == Kind::Local ? ticks_ - OffsetTicks() : ticks_;
    const Tick sinceEpoch{utcTicks - kEpochDays * TicksPerDay};
    // A clock of 64-bit nanoseconds spans only about 1677 to 2262, so a date in the year 9999
    // would overflow the cast; such dates stop just inside the clock's range.
    const Tick lowest = duration_cast<Tick>(system_clock::duration::min()) + Tick{1};
    const Tick highest = duration_cast<Tick>(system_clock::duration::max()) - Tick{1};
    const Tick clamped = sinceEpoch < lowest ? lowest : sinceEpoch > highest ? highest : sinceEpoch;
    return system_clock::time_point{duration_cast<system_clock::duration>(clamped)};
}

DateTime DateTime::Now() {
    return FromTimePoint(Engine::Clock::Current().NowUtc(), Kind::Local);
}

DateTime DateTime::UtcNow() {
    return FromTimePoint(Engine::Clock::Current().NowUtc(), Kind::Utc);
}

DateTime DateTime::ToUniversalTime() const {
    return DateTime(kind_ == Kind::Local ? ticks_ - OffsetTicks() : ticks_, Kind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    return DateTime(kind_ == Kind::Local ? ticks_ : ticks_ + OffsetTicks(), Kind::Local);
}

int DateTime::Year() const {
    return static_cast<int>(DateOf(ticks_).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(DateOf(ticks_).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(DateOf(ticks_).day()));
}

int DateTime::DayOfYear() const {
    const sys_days day = DayOf(ticks_);
    const sys_days newYear{year_month_day{day}.year() / January / 1};
    return static_cast<int>((day - newYear).count()) + 1;
}

int DateTime::DayOfWeek() const {
    // Sunday is 0 and Saturday 6.
    return static_cast<int>(weekday{DayOf(ticks_)}.c_encoding());
}

int DateTime::Hour() const {
    return static_cast<int>(TicksOfDay(ticks_) / kTicksPerHour);
}

int DateTime::Minute() const {
    return static_cast<int>(TicksOfDay(ticks_) / kTicksPerMinute % 60);
}

int DateTime::Second() const {
    return static_cast<int>(TicksOfDay(ticks_) / TicksPerSecond % 60);
}

int DateTime::Millisecond() const {
    return static_cast<int>(TicksOfDay(ticks_) / 10'000 % 1000);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN would pass both range tests below, and casting it to an integer is undefined.
    if (std::isnan(seconds)) return *this;
    const double delta = std::round(seconds * static_cast<double>(TicksPerSecond));
    // Any step past the whole range lands on its edge; the double test keeps the sum from overflowing.
    if (delta >= static_cast<double>(MaxTicks)) return DateTime(MaxTicks, kind_);
    if (delta <= -static_cast<double>(MaxTicks)) return DateTime(MinTicks, kind_);
    return DateTime(Clamp(ticks_ + static_cast<std::int64_t>(delta)), kind_);
}

double DateTime::SecondsSince(const DateTime& earlier) const {
    // Kinds are not compared: subtracting a Utc date from a Local one counts the offset as elapsed
    // time, so both must be of one kind.
    return static_cast<double>(ticks_ - earlier.ticks_) / static_cast<double>(TicksPerSecond);
}

std::int64_t DateTime::ToBinary() const {
    if (kind_ == Kind::Local) {
        std::int64_t stored = ticks_ - OffsetTicks();
        // Near the first tick, a zone ahead of UTC makes this negative: 0001-01-01 00:00 at +2 h
        // is -72000000000. Adding 2^62 keeps it clear of the kind bits, and FromBinary undoes it
        // for values in the last day below 2^62.
        if (stored < 0) stored += kTicksCeiling;
        return static_cast<std::int64_t>(std::uint64_t{2} << kKindShift | static_cast<std::uint64_t>(stored));
    }
    // The kind's own number is stored: FromBinary reads 1 as Utc and 0 as Unspecified, so the
    // enum's values must stay.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(kind_) << kKindShift |
                                     static_cast<std::uint64_t>(ticks_));
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t binary) {
    const auto bits = static_cast<std::uint64_t>(binary);
    std::int64_t ticks = binary & kTicksMask;
    if ((bits >> kKindShift & 2) != 0) {
        if (ticks > kTicksCeiling - TicksPerDay) ticks -= kTicksCeiling;
        // A change of time zone between writing and reading can push a date at either end of the range
        // just past it; that is the same date, not damage.
        return DateTime(Clamp(ticks + OffsetTicks()), Kind::Local);
    }
    // No offset was applied to these kinds, so ticks past the end are damage and not a zone
    // change.
    if (ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks, (bits >> kKindShift) == 1 ? Kind::Utc : Kind::Unspecified);
}
