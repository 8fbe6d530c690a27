/*
 * Refills two balances kept in the profile, hearts and free spins, both while the game runs and
 * for the time it was closed. The stored moment TimeEndGame links the two: Update keeps it
 * current, and at the next launch CatchUp turns the seconds since then into units through
 * CatchUpRefill. Running time goes through TickRefill, frame by frame, on a RefillCounter that
 * TickHearts and TickSpins fill from the profile and write back. CatchUp has to read TimeEndGame
 * before Update first overwrites it, or the closed time would be lost.
 */
#include "currency/RefillTimer.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>

#include "currency/StoreHeart.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"

namespace Quavera::Currency {
namespace {

// A countdown is kept well inside int so that the tick's decrement can never overflow, even when the store
// was edited; any negative value pays out at the next tick anyway.
constexpr std::int64_t kCountdownFloor = -1'000'000'000;
constexpr std::int64_t kCountdownCeiling = 1'000'000'000;

// Callers subtract in 64 bits and narrow here, so a difference too large for int ends at a bound
// instead of wrapping.
int ClampCountdown(std::int64_t value) {
    return static_cast<int>(std::clamp(value, kCountdownFloor, kCountdownCeiling));
}

// Reads digits at `pos` (1 to maxDigits of them) into `out`.
bool ReadNumber(std::string_view text, size_t& pos, int maxDigits, int& out) {
    // The callers ask for 4 digits at most, so `value` cannot overflow. With no digit at `pos` the
    // result is false, `out` is 0 and `pos` stays put.
    int value = 0, digits = 0;
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    out = value;
    return digits > 0;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// Seconds since 1970 of a calendar moment, or nullopt when a field is out of range.
std::optional<std::int64_t> ToEpochSeconds(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    // ReadNumber yields no negative fields, so the time needs only upper bounds. Month and day are
    // left to ymd.ok(), which refuses 2/30 or month 13.
    if (year < 1 || year > 9999 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    if (!ymd.ok()) return std::nullopt;
    const std::int64_t days = sys_days{ymd}.time_since_epoch().count();
    return days * 86'400 + hour * 3'600 + minute * 60 + second;
}

std::optional<std::int64_t> ParseUtcForm(std::string_view text) {
    size_t pos = 0;
    int y, mo, d, h, mi, s;
    if (text.size() != 20) return std::nullopt;
    // ReadNumber accepts fewer digits than its maximum, so the position is checked after each
    // field: "2026-1-" stops at 6 instead of 7 and is refused.
    if (!ReadNumber(text, pos, 4, y) || pos != 4 || !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, mo) ||
        pos != 7 || !Expect(text, pos, '-') || !ReadNumber(text, pos, 2, d) || pos != 10 ||
        !Expect(text, pos, 'T') || !ReadNumber(text, pos, 2, h) || pos != 13 || !Expect(text, pos, ':') ||
        !ReadNumber(text, pos, 2, mi) || pos != 16 || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, s) ||
        pos != 19 || !Expect(text, pos, 'Z'))
        return std::nullopt;
    return ToEpochSeconds(y, mo, d, h, mi, s);
}

// The wall-clock form earlier versions wrote: "12/23/2026 11:11:01 AM" or "12/23/2026 11:11:01".
std::optional<std::int64_t> ParseLocalForm(std::string_view text, int utcOffsetSeconds) {
    size_t pos = 0;
    int mo, d, y, h, mi, s;
    if (!ReadNumber(text, pos, 2, mo) || !Expect(text, pos, '/') || !ReadNumber(text, pos, 2, d) ||
        !Expect(text, pos, '/') || !ReadNumber(text, pos, 4, y) || !Expect(text, pos, ' ') ||
        !ReadNumber(text, pos, 2, h) || !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, mi) ||
        !Expect(text, pos, ':') || !ReadNumber(text, pos, 2, s))
        return std::nullopt;
    if (pos < text.size()) {
        const std::string_view rest = text.substr(pos);
        const bool am = rest == " AM", pm = rest == " PM";
        // Without a suffix the hour is read as 24-hour time. Beside AM or PM it must be 1 to 12,
        // and other trailing text refuses the whole string.
        if ((!am && !pm) || h < 1 || h > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM becomes 12 and 1 PM becomes 13.
        h = (h % 12) + (pm ? 12 : 0);
    }
    const auto local = ToEpochSeconds(y, mo, d, h, mi, s);
    if (!local) return std::nullopt;
    // The fields were counted as if they were UTC, so the offset comes off: 11:11:01 at an offset
    // of 25,200 s (7 hours) is 04:11:01 UTC.
    return *local - utcOffsetSeconds;
}

std::int64_t EpochSeconds(Engine::Clock::TimePoint moment) {
    // Rounds down as FormatTimeEndGame does, so saving and reading back within one second gives 0
    // elapsed.
    return std::chrono::floor<std::chrono::seconds>(moment).time_since_epoch().count();
}

}  // namespace

bool TickRefill(RefillCounter& counter, float scaledSeconds) {
    if (counter.balance >= counter.ceiling) {
        counter.countdown = ClampCountdown(static_cast<std::int64_t>(counter.interval));
        return false;
    }
    // A NaN, infinite or negative frame time adds nothing. A NaN sum would fail the `< 1` test
    // below and count as a tick.
    if (std::isfinite(scaledSeconds) && scaledSeconds > 0.0f) counter.accumulated += scaledSeconds;
    if (counter.accumulated < 1.0f) return false;
    counter.accumulated = 0.0f;
    counter.countdown = ClampCountdown(static_cast<std::int64_t>(counter.countdown) - 1);
    // The countdown passes through 0 before it pays: at 0 the next tick makes it -1, which adds
    // the unit and restarts it at the interval.
    if (counter.countdown >= 0) return false;
    counter.countdown = ClampCountdown(static_cast<std::int64_t>(counter.interval));
    ++counter.balance;
    return true;
}

// With 2 of 5 units, an interval of 60 s and 150 s elapsed, 2.5 units are due against 3 missing,
// so the balance becomes 4 and the half unit is dropped.
RefillBalance CatchUpRefill(RefillBalance start, int ceiling, float intervalSeconds, std::int64_t elapsedSeconds) {
    if (!std::isfinite(intervalSeconds) || intervalSeconds <= 0.0f) return start;
    const std::int64_t elapsed = std::max<std::int64_t>(elapsedSeconds, 0);
    const double interval = intervalSeconds;
    RefillBalance result = start;
    // The result may be negative: a countdown of 20 after 30 s becomes -10, and TickRefill pays
    // that unit at its next tick.
    if (interval > static_cast<double>(elapsed))
        result.countdown = ClampCountdown(static_cast<std::int64_t>(result.countdown) - elapsed);
    const double units = static_cast<double>(elapsed) / interval;
    const double missing = static_cast<double>(ceiling) - static_cast<double>(result.balance);
    // Compared as doubles before the cast, so a very long absence cannot overflow int. A balance
    // above the ceiling makes `missing` negative, lands here and is kept by the max.
    if (units >= missing) {
        result.balance = std::max(result.balance, ceiling);
        return result;
    }
    result.balance += static_cast<int>(units);  // below `missing`, so it fits
    // A countdown of exactly 0 is replaced by the interval less the elapsed time: 60 s and 20 s
    // give 40.
    if (result.balance < ceiling && result.countdown == 0)
        result.countdown = ClampCountdown(static_cast<std::int64_t>(interval - static_cast<double>(elapsed)));
    return result;
}

std::string FormatTimeEndGame(Engine::Clock::TimePoint utc) {
    using namespace std::chrono;
    const auto secs = floor<seconds>(utc);
    const auto day = floor<days>(secs);
    const year_month_day ymd{day};
    const hh_mm_ss hms{secs - day};
    char text[32];
    // The zero-padded widths matter: ParseUtcForm accepts exactly these 20 characters.
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return text;
}

std::optional<std::int64_t> ParseTimeEndGame(std::string_view text, int utcOffsetSeconds) {
    // The two forms cannot be confused: this one needs '-' after four digits, the other '/' after
    // one or two.
    if (auto utc = ParseUtcForm(text)) return utc;
    return ParseLocalForm(text, utcOffsetSeconds);
}

std::int64_t SecondsSinceTimeEndGame(std::string_view saved, const Engine::Clock& clock) {
    if (saved.empty()) return 0;
    const auto then = ParseTimeEndGame(saved, clock.UtcOffsetSeconds());
    if (!then) {
        Engine::Log::Warn("TimeEndGame \"", saved, "\" does not read as a date; no refill for the time closed");
        return 0;
    }
    const std::int64_t elapsed = EpochSeconds(clock.NowUtc()) - *then;
    if (elapsed < 0) {
        Engine::Log::Warn("TimeEndGame \"", saved, "\" lies ", -elapsed,
                          " s in the future (clock set back); no refill for the time closed");
        return 0;
    }
    return elapsed;
}

void RefillTimer::SaveTimeEndGame() {
    VariableSystem::SetTimeEndGame(FormatTimeEndGame(Engine::Clock::Current().NowUtc()));
    // The flush has to follow the set, or the store would keep the earlier moment.
    VariableSystem::Save();
}

void RefillTimer::Awake() {
    if (instance_ && instance_ != this) {
        // Only the extra timer's own object goes. Start and Update check the role again, so a
        // timer without it neither catches up nor ticks, which would pay units twice.
        world().Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void RefillTimer::Start() {
    if (instance_ != this) return;
    if (VariableSystem::Vibration())
        if (auto* device = world().service<Engine::Device>()) device->Vibrate(1, 1);
    CatchUp();
}

void RefillTimer::CatchUp() {
    // Read once, so hearts and spins are paid for the same stretch of time.
    const std::int64_t elapsed = SecondsSinceTimeEndGame(VariableSystem::TimeEndGame(), Engine::Clock::Current());

    // Only what the time closed changed is written: a stored value that reads as another (-3 hearts read as
    // 0) stays as it was stored when the catch-up leaves it alone.
    const RefillBalance heartsBefore{VariableSystem::StoreHeart(), VariableSystem::CountTimeGetHeart()};
    const RefillBalance hearts =
        CatchUpRefill(heartsBefore, VariableSystem::MaxHeart(), VariableSystem::TimeGetHeart(), elapsed);
    if (hearts.balance != heartsBefore.balance) VariableSystem::SetStoreHeart(hearts.balance);
    if (hearts.countdown != heartsBefore.countdown) VariableSystem::SetCountTimeGetHeart(hearts.countdown);

    const RefillBalance spinsBefore{VariableSystem::AmountFreeSpinLuckyWheel(),
                                    VariableSystem::CountTimeGetSpinFree()};
    const RefillBalance spins =
        CatchUpRefill(spinsBefore, VariableSystem::MaxSpinFree(), VariableSystem::TimeGetFreeSpin(), elapsed);
    if (spins.balance != spinsBefore.balance) VariableSystem::SetAmountFreeSpinLuckyWheel(spins.balance);
    if (spins.countdown != spinsBefore.countdown) VariableSystem::SetCountTimeGetSpinFree(spins.countdown);
}

void RefillTimer::Update() {
    if (instance_ != this) return;
    // Written when the second changes rather than every frame: the text holds whole seconds.
    std::string now = FormatTimeEndGame(Engine::Clock::Current().NowUtc());
    // `lastWritten_` starts empty, so the first frame writes in any case.
    if (now != lastWritten_) {
        VariableSystem::SetTimeEndGame(now);
        lastWritten_ = std::move(now);
    }
    TickHearts(Engine::Time::deltaTime);
    TickSpins(Engine::Time::deltaTime);
}

// The counter is rebuilt from the profile on each call, so hearts spent or given elsewhere are
// seen at once. Only the fraction of a second lives in this object.
void RefillTimer::TickHearts(float scaledSeconds) {
    RefillCounter hearts{VariableSystem::StoreHeart(), VariableSystem::MaxHeart(),
                         VariableSystem::CountTimeGetHeart(), VariableSystem::TimeGetHeart(), heartTimer_};
    const int countdownBefore = hearts.countdown;
    const bool granted = TickRefill(hearts, scaledSeconds);
    // Stored even when no tick came; otherwise the frames would never add up to a whole second.
    heartTimer_ = hearts.accumulated;
    // Most frames change nothing, and this test spares the store a write for them.
    if (hearts.countdown != countdownBefore) VariableSystem::SetCountTimeGetHeart(hearts.countdown);
    if (granted) {
        VariableSystem::SetStoreHeart(hearts.balance);
        CustomPlayerPrefs::SetInt(Data::StoreHeart::kInitHeartKey, 1);
    }
}

// Works as TickHearts does, with its own fraction in `spinTimer_`, so the two timers tick
// independently.
void RefillTimer::TickSpins(float scaledSeconds) {
    RefillCounter spins{VariableSystem::AmountFreeSpinLuckyWheel(), VariableSystem::MaxSpinFree(),
                        VariableSystem::CountTimeGetSpinFree(), VariableSystem::TimeGetFreeSpin(), spinTimer_};
    const int countdownBefore = spins.countdown;
    const bool granted = TickRefill(spins, scaledSeconds);
    spinTimer_ = spins.accumulated;
    if (spins.countdown != countdownBefore) VariableSystem::SetCountTimeGetSpinFree(spins.countdown);
    if (granted) VariableSystem::SetAmountFreeSpinLuckyWheel(spins.balance);
}

void RefillTimer::OnDestroy() {
    // A duplicate being destroyed must not clear the role of the timer that holds it.
    if (instance_ == this) instance_ = nullptr;
}

RefillTimer& CreateRefillTimer(Engine::World& world) {
    Engine::GameObject& object = world.Create("RefillTimer");
    world.DontDestroyOnLoad(object);
    return object.AddComponent<RefillTimer>();
}

}  // namespace Quavera::Currency
