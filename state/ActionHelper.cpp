/*
 * Turns a finished song's score into a percentage, grade and coins, and passes advert and
 * telemetry requests from screens to replaceable gateways. The state kept here is one owning
 * pointer per gateway, which starts on a logging default and is never left null. Song results
 * travel through VariableSystem: the player's note count must be in MaxScore before SetRatioRating
 * runs, and that call uses it up. A rewarded video is wrapped in a RewardRequest shared with the
 * gateway's answer closure, so that the screen's callback runs once whatever the gateway does with
 * the closure.
 */
#include "state/ActionHelper.h"

#include <cmath>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "state/FreeMode.h"
#include "state/Localization.h"
#include "profile/VariableSystem.h"

namespace {

// Until the ads service is wired: no video can be shown, so no reward is ever earned.
class LoggingAdsGateway : public AdsGateway {
public:
    void ShowRewardAds(std::string_view where, int level, std::function<void(bool)> answer) override {
        Engine::Log::Info("rewarded video asked for at ", where, ", level ", level,
                          ": no ads service, no reward");
        // Answers before returning, so with this gateway the screen's callback runs while its
        // ShowRewardAds call is still on the stack.
        answer(false);
    }
    // Overriding this form alone is enough: the base class's form with `then` calls it and runs
    // `then` straight after.
    void CheckShowInter(std::string_view where, std::string_view nameSong) override {
        Engine::Log::Info("interstitial asked for at ", where, " after ", nameSong, ": no ads service");
    }
};

class LoggingLogGateway : public LogGateway {
public:
    void LogRewardShow(std::string_view where, int level) override {
        Engine::Log::Info("rewarded video shown at ", where, ", level ", level);
    }
    void LogInterShow(std::string_view where, int level) override {
        Engine::Log::Info("interstitial shown at ", where, ", level ", level);
    }
    void LogStatusWinLose(LevelPassStatus status, float seconds, std::string_view nameSong,
                          int level) override {
        // Any status but Pass reads as "failed"; ActionHelper::LogStatusWinLose lets only Pass and
        // Fail through to here.
        Engine::Log::Info("level ", level, " (", nameSong, ") ",
                          status == LevelPassStatus::Pass ? "passed" : "failed", " after ", seconds, " s");
    }
};

// Returns the pointer itself by reference so that SetAdsGateway can replace it. The default is
// built on first use, so no start-up order matters.
std::unique_ptr<AdsGateway>& Ads() {
    static std::unique_ptr<AdsGateway> gateway = std::make_unique<LoggingAdsGateway>();
    return gateway;
}

std::unique_ptr<LogGateway>& Logs() {
    static std::unique_ptr<LogGateway> gateway = std::make_unique<LoggingLogGateway>();
    return gateway;
}

// One rewarded request: the first answer goes to the caller, later ones are dropped, and a request whose
// every copy of the answer is gone unanswered (a service torn down mid-video) is answered false.
class RewardRequest {
public:
    RewardRequest(std::string where, std::function<void(bool)> callBack)
        : where_(std::move(where)), callBack_(std::move(callBack)) {}
    // A copy would carry its own answered_ flag and destructor and could run the callback a second
    // time, so closures share one request through a shared_ptr instead.
    RewardRequest(const RewardRequest&) = delete;
    RewardRequest& operator=(const RewardRequest&) = delete;
    // May run while a gateway is being destroyed along with the closures it held. The callback
    // then runs inside this destructor, so it must not throw.
    ~RewardRequest() {
        if (!answered_) {
            Engine::Log::Warn("rewarded video at ", where_, " was dropped without an answer; no reward");
            Answer(false);
        }
    }

    void Answer(bool rewarded) {
        if (answered_) {
            Engine::Log::Warn("rewarded video at ", where_, " answered twice; the second answer is ignored");
            return;
        }
        // Set before the callback runs, so an answer arriving from inside the callback is dropped
        // too. The exchange empties callBack_ first, which frees its captures after the call even
        // if the gateway keeps the closure. An empty callback still counts as answered.
        answered_ = true;
        if (callBack_) std::exchange(callBack_, {})(rewarded);
    }

private:
    std::string where_;
    std::function<void(bool)> callBack_;
    bool answered_ = false;
};

// The finished song's best accuracy, found by name: (IdTabSelected, CurrentSong) point past the tab after
// a song offer has played a song from outside it.
void StoreBestRatio(const std::string& nameSong, float ratio) {
    const FreeModeConfig* song = Quavera::Data::FreeMode::GetSongByName(nameSong);
    // An unknown name gives null and stores nothing; a result equal to the stored best is not
    // written again.
    if (song && ratio > song->ratioRatingSong()) song->SetRatioRatingSong(ratio);
}

}  // namespace

Engine::Scheduler::Id ActionHelper::StartAction(Engine::Component& owner, std::function<void()> action,
                                                float delay, bool unscaleTime) {
    // Not-a-number and infinite delays also become 0, so the action runs at the next tick instead
    // of handing the scheduler a time it could never reach.
    const double seconds = std::isfinite(delay) && delay > 0 ? delay : 0.0;
    return owner.world().scheduler().Delay(
        owner, seconds, std::move(action),
        unscaleTime ? Engine::Scheduler::Clock::Real : Engine::Scheduler::Clock::Scaled);
}

DateTime ActionHelper::ConfigTimeLateMonth(const DateTime& date) {
    // The calendar carries day 32 into the next month and month 13 into the next year.
    return DateTime::FromCalendar(date.Year(), date.Month(), date.Day() + 1, 0, 0, 0, date.GetKind());
}

// Call once per finished song: MaxScore is cleared at the end, so a second call would find no
// notes and overwrite RatioRatingTMP with 0.
void ActionHelper::SetRatioRating(int totalScore) {
    // A perfect play is a Sick (rating 1) on every note.
    const int perfect = VariableSystem::MaxScore() * GetScorePlus(1, 1, VariableSystem::TypePlay());
    float ratio = 0;
    if (VariableSystem::TypeMode() == NameMode::FreeMode) {
        if (perfect > 0) {
            // The cast to double keeps the division from truncating to 0. With 50 notes on Hard,
            // perfect is 50 x 12 = 600, so a score of 450 gives 75, which GetText grades "A".
            ratio = static_cast<float>(static_cast<double>(totalScore) / perfect * 100.0);
            StoreBestRatio(VariableSystem::NameSong(), ratio);
        } else {
            Engine::Log::Warn("song ", VariableSystem::NameSong(),
                              " ended with no notes of the player; accuracy 0");
        }
    }
    VariableSystem::SetRatioRatingTMP(ratio);
    Engine::Log::Info("ratioRating = ", ratio);
    Engine::Log::Info("totalScore = ", totalScore);
    Engine::Log::Info("RatioRatingTMP = ", VariableSystem::RatioRatingTMP());
    Engine::Log::Info("MaxScore = ", perfect);
    VariableSystem::SetMaxScore(0);
}

std::string ActionHelper::GetText(float valueRatio) {
    // Tested first, since -1 would otherwise fall through to "D". The bounds then go from high to
    // low and the first match wins, so 94.9 is "A". Not-a-number fails every comparison and
    // reaches the empty string.
    if (valueRatio == -1) return "F";
    if (valueRatio >= 95) return "S";
    if (valueRatio >= 65) return "A";
    if (valueRatio >= 55) return "B";
    if (valueRatio >= 45) return "C";
    if (valueRatio < 45) return "D";
    return "";
}

int ActionHelper::GetScorePlus(::TypePlay typePlay) {
    switch (typePlay) {
        case ::TypePlay::Hard:
            return 2;
        case ::TypePlay::Normal:
            return 1;
        default:
            return 0;
    }
}

int ActionHelper::GetScorePlus(int rating, int player, ::TypePlay typePlay) {
    switch (rating) {
        case 1:
            return 10 + GetScorePlus(typePlay);
        case 2:
            // The bonus is added after the player's base: on Hard a Good is worth 9 to player 1
            // and 7 to any other.
            return (player == 1 ? 7 : 5) + GetScorePlus(typePlay);
        case 3:
            return 1 + GetScorePlus(typePlay);
        default:
            return 0;
    }
}

int ActionHelper::GetCoinGift(int totalScore) {
    // Integer division drops the remainder: 450 pays 112, and a score below 4 pays nothing.
    return totalScore / 4;
}

std::string ActionHelper::GetSongTitle(std::string_view nameSong) {
    std::string title = Localization::ToUpper(nameSong);
    for (char& c : title)
        if (c == '-' || c == '_') c = ' ';
    return title;
}

std::string ActionHelper::GetLocalizeTypePlay(::TypePlay typePlay) {
    switch (typePlay) {
        case ::TypePlay::Easy:
            return Localization::GetUpper("Eazy");
        case ::TypePlay::Normal:
            return Localization::GetUpper("Normal");
        case ::TypePlay::Hard:
            return Localization::GetUpper("Hard");
    }
    // Reached only by a number cast to TypePlay that matches none of its three cases.
    return "";
}

Quavera::Data::BossSprite ActionHelper::GetSprite(Quavera::Data::TypeSprite typeSprite) {
    return Quavera::Data::DataBoss::GetSprite(VariableSystem::IdBoss(), typeSprite);
}

void ActionHelper::CheckShowInter(std::string_view where, std::string_view nameSong) {
    Ads()->CheckShowInter(where, nameSong);
}

void ActionHelper::CheckShowInter(std::string_view where, std::string_view nameSong, std::function<void()> then) {
    // `then` may run before this returns, as it does with the logging default, so a caller must
    // have finished its own work first.
    Ads()->CheckShowInter(where, nameSong, std::move(then));
}

void ActionHelper::ShowRewardAds(std::string_view where, int level, std::function<void(bool)> callBack) {
    // The request copies `where`, because its warnings may be logged long after the caller's view
    // has gone. This local also holds a share, so a gateway that discards the closure at once gets
    // its false answer only when this function returns.
    auto request = std::make_shared<RewardRequest>(std::string(where), std::move(callBack));
    Ads()->ShowRewardAds(where, level, [request](bool rewarded) { request->Answer(rewarded); });
}

void ActionHelper::LogRewardShow(std::string_view where, std::string_view) {
    Logs()->LogRewardShow(where, VariableSystem::LevelCurrent());
}

void ActionHelper::LogInterShow(std::string_view where) {
    Logs()->LogInterShow(where, VariableSystem::LevelCurrent());
}

void ActionHelper::LogStatusWinLose(LevelPassStatus status, float time, std::string_view nameSong) {
    if (status != LevelPassStatus::Pass && status != LevelPassStatus::Fail) return;
    Logs()->LogStatusWinLose(status, time, nameSong, VariableSystem::LevelCurrent());
}

void ActionHelper::SetAdsGateway(std::unique_ptr<AdsGateway> gateway) {
    // The new gateway is in place before the old one is destroyed. Closures the old one still held
    // go with it, so their screens are answered false during this call.
    Ads() = gateway ? std::move(gateway) : std::make_unique<LoggingAdsGateway>();
}

void ActionHelper::SetLogGateway(std::unique_ptr<LogGateway> gateway) {
    Logs() = gateway ? std::move(gateway) : std::make_unique<LoggingLogGateway>();
}
