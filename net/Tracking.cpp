/*
 * Counts and filters game events and passes them to one process-wide analytics backend. Events
 * take two routes: LogEvent waits for Firebase_Analytics::ready(), while SendEvent needs only a
 * backend. The component's Start asks for the dependency check, whose answer is parked under a
 * mutex until Update takes it and enables collection. SetBackend has to come before Start, which
 * otherwise returns without asking. The counters live in the player preferences, so milestones
 * count over the stored total and not over one run.
 */
#include "net/Tracking.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "profile/CustomPlayerPrefs.h"

namespace Quavera::Tracking {

namespace {

constexpr std::array kAdMilestones = {1, 3, 5, 10, 15, 20, 30, 40, 50};
constexpr std::array kAdMilestonesWithoutOne = {3, 5, 10, 15, 20, 30, 40, 50};
constexpr std::array kLevelMilestones = {1, 3, 4, 5, 10, 20};
constexpr std::array kStartMilestones = {1, 2, 3, 4, 5, 10};
constexpr int kHighestTrackedLevel = 100;

// A template because the milestone arrays differ in length and so in type.
template <class List>
bool In(const List& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Returns a reference so that SetBackend can assign through it. The pointer is not owned here and
// is null until set, which is why callers test it before use.
Engine::Analytics*& Backend() {
    static Engine::Analytics* backend = nullptr;
    return backend;
}

// An event that comes too early is dropped silently; it is not queued for later.
void Event(const std::string& name, const std::vector<Engine::Analytics::Param>& params = {}) {
    if (Firebase_Analytics::ready() && Backend()) Backend()->LogEvent(name, params);
}

// Does not ask for Firebase readiness, so these events go out even while Event still drops its
// own.
void Revenue(const std::string& name) {
    if (Backend()) Backend()->SendEvent(name);
}

// Returns the new total, so the first call for a key gives 1. The total is stored whether or not
// it turns out to be a milestone.
int Bump(const char* key) {
    const int count = CustomPlayerPrefs::GetInt(key, 0) + 1;
    CustomPlayerPrefs::SetInt(key, count);
    return count;
}

// Unlike the silent test in Event, this one leaves a log line when a call is skipped.
bool Ready() {
    if (Firebase_Analytics::ready()) return true;
    Engine::Log::Info("Firebase not init - don't log");
    return false;
}

}  // namespace

void Firebase_Analytics::SetBackend(Engine::Analytics* analytics) {
    Backend() = analytics;
}
Engine::Analytics* Firebase_Analytics::backend() {
    return Backend();
}

void Firebase_Analytics::Awake() {
    // A duplicate removes its whole game object, and current_ keeps pointing at the first
    // instance.
    if (current_ && current_ != this) {
        world().Destroy(gameObject());
        return;
    }
    current_ = this;
}

void Firebase_Analytics::Start() {
    if (current_ != this || !Backend()) return;
    // The callback captures the shared answer instead of this, so it can run after the component
    // is gone. It only parks the text under the lock; acting on it is left to Update.
    Backend()->CheckDependencies([answer = answer_](std::string status) {
        std::lock_guard lock(answer->mutex);
        answer->status = std::move(status);
    });
}

void Firebase_Analytics::Update() {
    std::optional<std::string> status;
    {
        std::lock_guard lock(answer_->mutex);
        // The swap empties the parked answer, so it is handled once, and the lock is released
        // before the backend is called.
        status.swap(answer_->status);
    }
    if (!status) return;
    if (*status == "available") {
        if (Backend()) Backend()->EnableCollection();
        isInit_firebase = true;
    } else {
        Engine::Log::Error("Could not resolve all Firebase dependencies: ", *status);
    }
}

void Firebase_Analytics::OnDestroy() {
    // A duplicate destroyed by Awake must not clear the pointer to the live instance.
    if (current_ == this) current_ = nullptr;
}

// Sends one name over both routes: "inters_3" goes out as an event and "af_inters_3" as its
// counterpart. Before Firebase is ready, only the second gets through.
void CC_Tracking::LogEvent(const std::string& eventName) {
    Event(eventName);
    Revenue("af_" + eventName);
}

void CC_Tracking::LogInter() {
    const int count = Bump("ShowInterCount");
    Engine::Log::Info("Show ", count);
    // The fourth show is counted and logged but not reported; the fifth sends "inters_5".
    if (!In(kAdMilestones, count)) return;
    LogEvent("inters_" + std::to_string(count));
    Engine::Log::Info("inter show ", count, " times");
}

void CC_Tracking::LogReward() {
    const int count = Bump("ShowRVCount");
    Engine::Log::Info("Show ", count);
    if (!In(kAdMilestones, count)) return;
    // This yields "reward_5" and "af_reward_5", names distinct from the "af_rv_5" that
    // AppsflyerTracking::LogRewardAds sends.
    LogEvent("reward_" + std::to_string(count));
    Engine::Log::Info("rv show ", count, " times");
}

void CC_Tracking::PassLevel(int level) {
    // Levels above 100 are reported on neither route. Level 5 sends both "PassLevel_5" and
    // "af_pass_level_5", while level 7 is no milestone and sends only the first.
    if (level > kHighestTrackedLevel) return;
    Event("PassLevel_" + std::to_string(level));
    AppsflyerTracking::LogPassLevel(level);
}

void CC_Tracking::PlayLevel(int level) {
    // Readiness is tested here as well as in Event, so that the log line does not appear for a
    // dropped event.
    if (level > kHighestTrackedLevel || !Firebase_Analytics::ready()) return;
    Engine::Log::Warn("play level: ", level);
    Event("PlayLevel_" + std::to_string(level));
}

void CC_Tracking::LogSessionStart() {
    AppsflyerTracking::LogSessionStart();
}

void AppsflyerTracking::LogSessionStart() {
    const int count = Bump("SessionStartCount");
    // Sessions 1 to 5 and 10 are reported; later ones only raise the stored count.
    if (!In(kStartMilestones, count)) return;
    Revenue("af_session_start_" + std::to_string(count));
    Engine::Log::Info("LOG SESSION: ", count);
}

// Takes the caller's count and keeps no counter of its own, unlike CC_Tracking::LogInter. A count
// of 1 sends nothing here.
void AppsflyerTracking::LogInter(int count) {
    if (In(kAdMilestonesWithoutOne, count)) Revenue("af_inters_" + std::to_string(count));
}

void AppsflyerTracking::LogRewardAds(int count) {
    if (In(kAdMilestones, count)) Revenue("af_rv_" + std::to_string(count));
}

void AppsflyerTracking::LogPassLevel(int level) {
    if (In(kLevelMilestones, level)) Revenue("af_pass_level_" + std::to_string(level));
}

void AppsflyerTracking::LogAdRevenue(const std::string& adNetwork, const std::string& mediationNetwork,
                                     double eventRevenue, const std::string& revenueCurrency,
                                     const std::string& AdFormat) {
    // The comparison is exact: any other text, "max" included, is reported as AdMob.
    const bool max = mediationNetwork == "MAX";
    if (Backend())
        Backend()->LogAdRevenue(
            adNetwork,
            max ? Engine::Analytics::Mediation::AppLovinMax : Engine::Analytics::Mediation::GoogleAdMob,
            eventRevenue, revenueCurrency, {{"ad_type", AdFormat}});
    // Logged even without a backend, so this line does not prove that the revenue was sent.
    Engine::Log::Info("APPFLYER TRACKING AD REVENUE: network: ", adNetwork,
                      "--mediation: ", max ? "MAX" : "ADMOB", "--revenue: ", eventRevenue, revenueCurrency,
                      "--Adformat: ", AdFormat);
}

void AppsflyerTracking::LogAdmobPaid(long long micros, const std::string& currency,
                                     const std::string& AdFormat) {
    // The amount arrives in millionths of the currency unit: 2,500,000 becomes 2.5.
    LogAdRevenue("admob", "ADMOB", static_cast<double>(micros) / 1'000'000.0, currency, AdFormat);
}

void FirebaseTracking::SetUserProperty(const std::string& name, const std::string& value) {
    if (Ready() && Backend()) Backend()->SetUserProperty(name, value);
}
void FirebaseTracking::LogLevelReach(int level) {
    SetUserProperty("level_reach", std::to_string(level));
}
void FirebaseTracking::LogDaysPlaying(int day) {
    SetUserProperty("days_playing", std::to_string(day));
}
void FirebaseTracking::LogTotalSpent(int totalSpent) {
    SetUserProperty("total_spent", std::to_string(totalSpent));
}
void FirebaseTracking::LogTotalEarn(int totalEarn) {
    SetUserProperty("total_earn", std::to_string(totalEarn));
}

void FirebaseTracking::LogLevelStart(int level) {
    if (Ready()) Event("level_start", {{"level", std::to_string(level)}});
}
void FirebaseTracking::LogLevelWin(int level, float time) {
    // Numbers travel as text here; to_string gives a float six decimals, so 12.5 is sent as
    // "12.500000".
    if (Ready()) Event("level_win", {{"level", std::to_string(level)}, {"time", std::to_string(time)}});
}
void FirebaseTracking::LogLevelLose(int level, float time) {
    if (Ready()) Event("level_lose", {{"level", std::to_string(level)}, {"time", std::to_string(time)}});
}
void FirebaseTracking::LogRewardShow(int level, const std::string& adPlacement) {
    if (Ready()) Event("rewarded_video_show", {{"level", std::to_string(level)}, {"placement", adPlacement}});
}
void FirebaseTracking::LogInterShow(int level, const std::string& adPlacement) {
    if (Ready()) Event("interstitial_show", {{"level", std::to_string(level)}, {"placement", adPlacement}});
}

void FirebaseTracking::LogMediationImpression(const std::string& network, const std::string& adUnitId,
                                              const std::string& format, double revenue) {
    if (Firebase_Analytics::ready()) {
        // The currency is fixed, so revenue must already be in US dollars. It is passed as a
        // number, not as text like the level and time parameters above.
        const std::vector<Engine::Analytics::Param> params = {
            {"ad_platform", std::string("AppLovin")},
            {"ad_source", network},
            {"ad_unit_name", adUnitId},
            {"ad_format", format},
            {"value", revenue},
            {"currency", std::string("USD")},
        };
        Event("ad_impression", params);
        Event("ad_impression_mediation", params);
        Engine::Log::Info("SEND EVENT AD IMPRESSION: Network", network, "---AdID", adUnitId,
                          "---Format: ", format, "----Rev: ", revenue);
    }
    // Outside the readiness test, so the revenue is still reported when the two events above are
    // skipped.
    AppsflyerTracking::LogAdRevenue(network, "MAX", revenue, "USD", format);
}

}  // namespace Quavera::Tracking
