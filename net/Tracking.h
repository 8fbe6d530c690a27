#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/sdk/Analytics.h"

namespace Quavera::Tracking {

// Starts the events service and says whether it is ready. The dependency check answers on the service's
// own thread; the answer is taken over on the main thread in Update, so isInit_firebase is only ever
// written there.
class Firebase_Analytics : public Engine::Component {
public:
    static Firebase_Analytics* current() { return current_; }
    static void SetBackend(Engine::Analytics* analytics);  // null: nothing is sent anywhere
    static Engine::Analytics* backend();
    static bool ready() { return current_ && current_->isInit_firebase; }

    bool isInit_firebase = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Answer {
        std::mutex mutex;
        std::optional<std::string> status;
    };
    static inline Firebase_Analytics* current_ = nullptr;
    std::shared_ptr<Answer> answer_ = std::make_shared<Answer>();
};

// Ad-view counters (kept in the settings store) and milestone events.
class CC_Tracking {
public:
    static void LogEvent(const std::string& eventName);  // events (when ready) and "af_" + name to revenue
    static void LogInter();   // "ShowInterCount" + 1; milestone 1, 3, 5, 10, 15, 20, 30, 40, 50: "inters_N"
    static void LogReward();  // "ShowRVCount" + 1; the same milestones: "reward_N"
    static void PassLevel(int level);  // up to 100: "PassLevel_N"; level milestones: "af_pass_level_N"
    static void PlayLevel(int level);  // up to 100 and ready: "PlayLevel_N"
    static void LogSessionStart();     // "SessionStartCount" + 1; 1-5 and 10: "af_session_start_N"
};

class AppsflyerTracking {
public:
    // mediationNetwork "MAX" is the AppLovin MAX kind, anything else Google AdMob; extra {"ad_type":
    // AdFormat}.
    static void LogAdRevenue(const std::string& adNetwork, const std::string& mediationNetwork,
                             double eventRevenue, const std::string& revenueCurrency,
                             const std::string& AdFormat);
    // A Google paid event: `micros` millionths of the currency unit, divided as floating point.
    static void LogAdmobPaid(long long micros, const std::string& currency, const std::string& AdFormat);
    static void LogSessionStart();
    static void LogInter(int count);      // "af_inters_N" at 3, 5, 10, 15, 20, 30, 40, 50
    static void LogRewardAds(int count);  // "af_rv_N" at 1, 3, 5, ... 50
    static void LogPassLevel(int level);  // "af_pass_level_N" at 1, 3, 4, 5, 10, 20
};

// Named events and user properties of the events service; every value is text. Skipped with
// "Firebase not init - don't log" until the service is ready.
class FirebaseTracking {
public:
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void LogLevelReach(int level);
    static void LogDaysPlaying(int day);
    static void LogTotalSpent(int totalSpent);
    static void LogTotalEarn(int totalEarn);
    static void LogLevelStart(int level);
    static void LogLevelWin(int level, float time);
    static void LogLevelLose(int level, float time);
    static void LogRewardShow(int level, const std::string& adPlacement);
    static void LogInterShow(int level, const std::string& adPlacement);
    // The mediation service's impression: two events of six parameters when ready, the revenue always.
    static void LogMediationImpression(const std::string& network, const std::string& adUnitId,
                                       const std::string& format, double revenue);
};

}  // namespace Quavera::Tracking
