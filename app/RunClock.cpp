/*
 * Reads the --clock moment and runs a device clock from it. ParseClockStart gives a UTC time and
 * an offset; RunClock adds the unscaled game time passed since its construction and any jumps made
 * with MoveOn. Install puts it in place as the engine's clock, and its destructor takes it out
 * again.
 */
#include "app/RunClock.h"

#include <charconv>
#include <chrono>
#include <cmath>

#include "platform/engine/Time.h"

namespace {

// The clock now in place, not owned.
RunClock* installed_ = nullptr;

bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    // Checked by hand because from_chars would accept a minus sign and stop quietly at a letter.
    for (std::size_t i = at; i < at + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    std::from_chars(text.data() + at, text.data() + at + count, out);
    return true;
}

}  // namespace

bool ParseClockStart(std::string_view text, ClockStart& out, std::string& error) {
    // Set before any check so that each early return carries it; cleared on success.
    error =
        "--clock wants YYYY-MM-DDTHH:MM:SS and Z or an offset (+02:00), e.g. 2026-12-31T23:59:00Z, not '" +
        std::string(text) + "'";
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Twenty characters are the 19 of date and time plus at least "Z", so the fixed positions
    // below exist.
    if (text.size() < 20 || !Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) ||
        text[7] != '-' || !Digits(text, 8, 2, day) || (text[10] != 'T' && text[10] != ' ') ||
        !Digits(text, 11, 2, hour) || text[13] != ':' || !Digits(text, 14, 2, minute) || text[16] != ':' ||
        !Digits(text, 17, 2, second))
        return false;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // ok() refuses days the month lacks, such as 30 February.
    if (year < 1970 || !date.ok() || hour > 23 || minute > 59 || second > 59) return false;
    int offset = 0;
    const std::string_view zone = text.substr(19);
    if (zone != "Z") {
        int h = 0, m = 0;
        if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || !Digits(zone, 1, 2, h) ||
            zone[3] != ':' || !Digits(zone, 4, 2, m) || h > 14 || m > 59)
            return false;
        offset = (zone[0] == '-' ? -1 : 1) * (h * 3600 + m * 60);
    }
    const auto local = sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
    // Local time minus offset: 23:59 at +02:00 is 21:59 UTC.
    out.utc = time_point_cast<system_clock::duration>(local - seconds(offset));
    out.utcOffsetSeconds = offset;
    error.clear();
    return true;
}

RunClock::RunClock(ClockStart start) : start_(start), startGameSeconds_(Engine::Time::unscaledTime) {}

RunClock::~RunClock() {
    Uninstall();
}

Engine::Clock::TimePoint RunClock::NowUtc() const {
    const double elapsed = Engine::Time::unscaledTime - startGameSeconds_ + moved_;
    return start_.utc +
           std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(elapsed));
}

void RunClock::MoveOn(double seconds) {
    // Time only goes forward; zero, negative and non-finite steps are ignored.
    if (std::isfinite(seconds) && seconds > 0) moved_ += seconds;
}

RunClock* RunClock::installed() {
    return installed_;
}

void RunClock::Install() {
    Engine::Clock::Install(this);
    installed_ = this;
}

void RunClock::Uninstall() {
    // A clock that another has replaced must not remove its successor.
    if (installed_ != this) return;
    Engine::Clock::Install(nullptr);
    installed_ = nullptr;
}
