/*
 * Keeps the coins, hearts, lucky wheel, gift, skin and day-count properties. Balances pass through
 * ReadBalance and WriteBalance, which keep negative numbers from callers and from the store, while
 * refill periods pass through PeriodSeconds, which replaces unusable lengths with a default. The
 * other properties go straight to CustomPlayerPrefs. The remote heart period, the warning flags
 * and the currency event sink live only in memory, so they must be set again at each launch. The
 * setters of the two coin totals store first and then report to the sink.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"

namespace {

constexpr float kDefaultHeartMinutes = 1.0f;
// In minutes, like the heart default. It serves both when no period is stored and when the stored
// one is unusable.
constexpr float kDefaultFreeSpinMinutes = 120.0f;

float remoteHeartMinutes = kDefaultHeartMinutes;
// Cleared whenever a new remote period arrives, so each bad value gets its own warning.
bool warnedHeartPeriod = false;
// Not cleared anywhere, so a bad stored period is logged once a run however often it is read.
bool warnedFreeSpinPeriod = false;
VariableSystem::CurrencyEventSink currencyEvents;

// A period under a second would refill on every timer tick, so such a value is taken as damage.
float PeriodSeconds(float minutes, float defaultMinutes, bool& warned, const char* what) {
    // The product is tested and not the input, because a huge but finite number of minutes can
    // overflow to infinity here. NaN fails the same test. For example, 0.02 minutes gives 1.2
    // seconds and is kept, while 0.01 gives 0.6 and falls back.
    const float seconds = minutes * 60.0f;
    if (std::isfinite(seconds) && seconds >= 1.0f) return seconds;
    // The flag belongs to the caller, so heart and free-spin warnings are counted apart. The
    // getters can run often, and without it each read would log.
    if (!warned) {
        warned = true;
        Engine::Log::Warn(what, " of ", minutes, " minutes is not a usable refill period; using ",
                          defaultMinutes, " minutes");
    }
    return defaultMinutes * 60.0f;
}

// Must list the same base names that are passed to ReadBalance and WriteBalance. A new balance
// missing here is not recognised by IsBalanceKey.
constexpr std::string_view kBalances[] = {"StoreCoin", "StoreHeart", "TotalCoinEarn", "TotalCoinSpent",
                                          "AmountFreeSpinLuckyWheel"};

int ReadBalance(std::string_view base, int fallback) {
    const std::string key = VariableSystem::SuffixedKey(base);
    // The fallback goes through the same check as a stored number, so a negative MaxHeart reaches
    // StoreHeart as 0.
    const int stored = CustomPlayerPrefs::GetInt(key, fallback);
    if (stored >= 0) return stored;
    CustomPlayerPrefs::WarnOnce(
        key, "stored balance " + key + " of " + std::to_string(stored) + " is below 0; reading it as 0");
    return 0;
}

void WriteBalance(std::string_view base, int value) {
    const std::string key = VariableSystem::SuffixedKey(base);
    // Unlike the read side, this logs on every negative write: -5 is reported and 0 is stored.
    if (value < 0) Engine::Log::Warn("a balance of ", value, " for ", key, " was stored as 0");
    CustomPlayerPrefs::SetInt(key, std::max(0, value));
}

void ReportCurrency(const char* flow, int total) {
    // With no sink the event is dropped before LevelCurrent is read from the store.
    if (!currencyEvents) return;
    currencyEvents(
        VariableSystem::CurrencyEvent{flow, "coin", total, "ANYWHERE", VariableSystem::LevelCurrent()});
}

}  // namespace

bool VariableSystem::IsBalanceKey(std::string_view key) {
    // Matches by prefix because the game suffix can be any text. Any other key that begins with
    // one of these names, such as "StoreCoinBonus", would count as a balance too, so avoid such
    // names for new properties.
    return std::any_of(std::begin(kBalances), std::end(kBalances),
                       [key](std::string_view base) { return key.starts_with(base); });
}

int VariableSystem::StoreCoin() {
    return ReadBalance("StoreCoin", 0);
}
void VariableSystem::SetStoreCoin(int value) {
    WriteBalance("StoreCoin", value);
}

int VariableSystem::StoreHeart() {
    // Until hearts are first written the count follows MaxHeart; after that a change of the
    // maximum leaves it alone.
    return ReadBalance("StoreHeart", MaxHeart());
}
void VariableSystem::SetStoreHeart(int value) {
    WriteBalance("StoreHeart", value);
}

int VariableSystem::MaxHeart() {
    return CustomPlayerPrefs::GetInt(SuffixedKey("MaxHeart"), 7);
}

int VariableSystem::CountTimeGetHeart() {
    // The default is worked out on every call, even when a countdown is stored, so this read can
    // also trigger the bad-period warning. The cast drops fractions: a period of 90.5 seconds
    // starts at 90.
    return CustomPlayerPrefs::GetInt(SuffixedKey("CountTimeGetHeart"), static_cast<int>(TimeGetHeart()));
}
void VariableSystem::SetCountTimeGetHeart(int value) {
    CustomPlayerPrefs::SetInt(SuffixedKey("CountTimeGetHeart"), value);
}

float VariableSystem::TimeGetHeart() {
    return PeriodSeconds(remoteHeartMinutes, kDefaultHeartMinutes, warnedHeartPeriod, "remote TimeGetHeart");
}

void VariableSystem::SetRemoteTimeGetHeartMinutes(float minutes) {
    // Kept unchecked; the check happens in PeriodSeconds when TimeGetHeart is next read.
    remoteHeartMinutes = minutes;
    warnedHeartPeriod = false;
}

std::string VariableSystem::TimeEndGame() {
    return CustomPlayerPrefs::GetString(SuffixedKey("TimeEndGame"), "");
}
void VariableSystem::SetTimeEndGame(std::string_view value) {
    CustomPlayerPrefs::SetString(SuffixedKey("TimeEndGame"), value);
}

int VariableSystem::TotalCoinEarn() {
    return ReadBalance("TotalCoinEarn", 0);
}
void VariableSystem::SetTotalCoinEarn(int value) {
    // Stored before reporting, so a sink that reads the total back sees the new one. An unchanged
    // value is reported as well.
    WriteBalance("TotalCoinEarn", value);
    // Clamped the same way as in WriteBalance, so the event and the stored total agree.
    ReportCurrency("source", std::max(0, value));
}

int VariableSystem::TotalCoinSpent() {
    return ReadBalance("TotalCoinSpent", 0);
}
void VariableSystem::SetTotalCoinSpent(int value) {
    WriteBalance("TotalCoinSpent", value);
    // Spending is told apart by the flow name, not by sign; the total sent is 0 or more.
    ReportCurrency("sink", std::max(0, value));
}

void VariableSystem::SetCurrencyEventSink(CurrencyEventSink sink) {
    currencyEvents = std::move(sink);
}

int VariableSystem::AmountFreeSpinLuckyWheel() {
    // The 1 applies only while the key is missing. Once the spins are used up, the stored 0 is
    // returned.
    return ReadBalance("AmountFreeSpinLuckyWheel", 1);
}
void VariableSystem::SetAmountFreeSpinLuckyWheel(int value) {
    WriteBalance("AmountFreeSpinLuckyWheel", value);
}

int VariableSystem::MaxSpinFree() {
    return CustomPlayerPrefs::GetInt(SuffixedKey("MaxSpinFree"), 1);
}

int VariableSystem::CountTimeGetSpinFree() {
    return CustomPlayerPrefs::GetInt(SuffixedKey("CountTimeGetSpinFree"),
                                     static_cast<int>(TimeGetFreeSpin()));
}
void VariableSystem::SetCountTimeGetSpinFree(int value) {
    CustomPlayerPrefs::SetInt(SuffixedKey("CountTimeGetSpinFree"), value);
}

float VariableSystem::TimeGetFreeSpin() {
    // Comes from the store, where the heart period comes from the remote setting. A stored 0 makes
    // 0 seconds and so falls back to 7200.
    const float minutes =
        CustomPlayerPrefs::GetFloat(SuffixedKey("TimeGetFreeSpin"), kDefaultFreeSpinMinutes);
    return PeriodSeconds(minutes, kDefaultFreeSpinMinutes, warnedFreeSpinPeriod, "stored TimeGetFreeSpin");
}

bool VariableSystem::IsClickRotate() {
    return CustomPlayerPrefs::GetBool(SuffixedKey("IsClickRotate"), false);
}
void VariableSystem::SetIsClickRotate(bool value) {
    CustomPlayerPrefs::SetBool(SuffixedKey("IsClickRotate"), value);
}

int VariableSystem::DayOfYearQuest() {
    return CustomPlayerPrefs::GetInt(SuffixedKey("DayOfYearQuest"), 0);
}
void VariableSystem::SetDayOfYearQuest(int value) {
    CustomPlayerPrefs::SetInt(SuffixedKey("DayOfYearQuest"), value);
}

bool VariableSystem::IsClaimGiftQuest() {
    // The stored key is shorter than the property's name. Renaming it to match would forget gifts
    // already claimed.
    return CustomPlayerPrefs::GetBool(SuffixedKey("IsClaim"), false);
}
void VariableSystem::SetIsClaimGiftQuest(bool value) {
    CustomPlayerPrefs::SetBool(SuffixedKey("IsClaim"), value);
}

int VariableSystem::DateGift() {
    return CustomPlayerPrefs::GetInt(SuffixedKey("DateGift"), 0);
}
void VariableSystem::SetDateGift(int value) {
    CustomPlayerPrefs::SetInt(SuffixedKey("DateGift"), value);
}

int VariableSystem::Date() {
    // Easily confused with DateGift: this one is kept under "CountDateGift" and starts at 1, the
    // other under "DateGift" and starts at 0.
    return CustomPlayerPrefs::GetInt(SuffixedKey("CountDateGift"), 1);
}
void VariableSystem::SetDate(int value) {
    CustomPlayerPrefs::SetInt(SuffixedKey("CountDateGift"), value);
}

int VariableSystem::IdSkinUsing() {
    // Each of the four skin kinds has its own key and starts at 1, so choosing one leaves the
    // others as they are.
    return CustomPlayerPrefs::GetInt(SuffixedKey("IdSkinUsing"), 1);
}
void VariableSystem::SetIdSkinUsing(int value) {
    CustomPlayerPrefs::SetInt(SuffixedKey("IdSkinUsing"), value);
}

int VariableSystem::IdSkinGirlUsing() {
    return CustomPlayerPrefs::GetInt(SuffixedKey("IdSkinGirlUsing"), 1);
}
void VariableSystem::SetIdSkinGirlUsing(int value) {
    CustomPlayerPrefs::SetInt(SuffixedKey("IdSkinGirlUsing"), value);
}

int VariableSystem::IdSkinArrowUsing() {
    return CustomPlayerPrefs::GetInt(SuffixedKey("IdSkinArrowUsing"), 1);
}
void VariableSystem::SetIdSkinArrowUsing(int value) {
    CustomPlayerPrefs::SetInt(SuffixedKey("IdSkinArrowUsing"), value);
}

int VariableSystem::IdSkinFoodUsing() {
    return CustomPlayerPrefs::GetInt(SuffixedKey("IdSkinFoodUsing"), 1);
}
void VariableSystem::SetIdSkinFoodUsing(int value) {
    CustomPlayerPrefs::SetInt(SuffixedKey("IdSkinFoodUsing"), value);
}

int VariableSystem::DateCountAdsShop() {
    // No game suffix is added, so this day is shared by all game names. Adding one would make the
    // saved day read as missing.
    return CustomPlayerPrefs::GetInt("DateCountAdsShop", 0);
}
void VariableSystem::SetDateCountAdsShop(int value) {
    CustomPlayerPrefs::SetInt("DateCountAdsShop", value);
}

int VariableSystem::DayOfYear() {
    return CustomPlayerPrefs::GetInt(SuffixedKey("DayOfYear"), 0);
}
void VariableSystem::SetDayOfYear(int value) {
    CustomPlayerPrefs::SetInt(SuffixedKey("DayOfYear"), value);
}

int VariableSystem::TotalDaysPlaying() {
    return CustomPlayerPrefs::GetInt(SuffixedKey("TotalDaysPlaying"), 0);
}
void VariableSystem::SetTotalDaysPlaying(int value) {
    CustomPlayerPrefs::SetInt(SuffixedKey("TotalDaysPlaying"), value);
}
