#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/DataBoss.h"
#include "platform/engine/Scheduler.h"
#include "profile/DateTime.h"
#include "profile/GameEnums.h"

namespace Engine {
class Component;
}

// How a level ended, as the result screens report it; only Fail and Pass reach the telemetry.
enum class LevelPassStatus { Fail = 0, Pass = 1, FailAfterPassed = 2, Repass = 3 };

// Where screens send their advert requests. The ads issue installs the real one; the default below logs
// and answers every rewarded request with "no reward".
class AdsGateway {
public:
    virtual ~AdsGateway() = default;
    // Shows a rewarded video at placement `where` during level `level`. `answer` is called once, true only
    // when the video ran to its reward; it may be called later, from the frame loop.
    virtual void ShowRewardAds(std::string_view where, int level, std::function<void(bool)> answer) = 0;
    // Shows an interstitial at placement `where` after song `nameSong` if the pacing rules allow one now.
    virtual void CheckShowInter(std::string_view where, std::string_view nameSong) = 0;
    // The same, and `then` runs once when it is over: after the interstitial closed, or at once when none
    // was due. A screen that must not go on under the advert (a restart's reload) waits for it.
    virtual void CheckShowInter(std::string_view where, std::string_view nameSong, std::function<void()> then) {
        CheckShowInter(where, nameSong);
        if (then) then();
    }
};

// Where screens send their telemetry events. The telemetry issue installs the real one; the default logs.
class LogGateway {
public:
    virtual ~LogGateway() = default;
    // A rewarded video was offered at placement `where`; `level` is LevelCurrent.
    virtual void LogRewardShow(std::string_view where, int level) = 0;
    // An interstitial went up at placement `where`.
    virtual void LogInterShow(std::string_view where, int level) = 0;
    // A level ended with Pass or Fail after `seconds` of play; the record reports difficulty Normal.
    virtual void LogStatusWinLose(LevelPassStatus status, float seconds, std::string_view nameSong,
                                  int level) = 0;
};

// Small rules shared by the whole game, and the gateways through which screens ask for adverts and
// report events.
class ActionHelper {
public:
    // Runs `action` once after `delay` seconds (real time when unscaleTime, else scaled game time, which a
    // paused game holds back); a delay of 0 or less runs it at this frame's scheduler tick. The action
    // belongs to `owner` and is dropped if the owner is destroyed first. The id cancels it on the owner's
    // world scheduler.
    static Engine::Scheduler::Id StartAction(Engine::Component& owner, std::function<void()> action,
                                             float delay, bool unscaleTime);

    // 00:00 of the calendar day after `date`, in the same kind; December 31 rolls into the next year.
    static DateTime ConfigTimeLateMonth(const DateTime& date);

    // Turns the finished song's judged score into its accuracy percentage. MaxScore holds the count of the
    // player's notes; the attainable score is that times 12 (Hard), 11 (Normal) or 10 (Easy). In free mode
    // the percentage is totalScore / attainable x 100 and becomes the song's best accuracy (at most 100)
    // when it beats it; the song is found by NameSong. Other modes, and a song without notes, give 0 and
    // write no best. The percentage goes to RatioRatingTMP; MaxScore goes back to 0.
    static void SetRatioRating(int totalScore);

    // Grade letter of a percentage: exactly -1 "F"; from 95 "S", 65 "A", 55 "B", 45 "C", below "D";
    // not a number "".
    static std::string GetText(float valueRatio);

    // Difficulty bonus added to a hit's score: Hard 2, Normal 1, anything else 0.
    static int GetScorePlus(::TypePlay typePlay);
    // Score of one hit. `rating` is the judgement as the session numbers it (Sick 1, Good 2, Bad 3, Shit 4):
    // Sick 10, Good 7 for player 1 and 5 for any other, Bad 1, each plus the difficulty bonus; Shit and any
    // other number 0.
    static int GetScorePlus(int rating, int player, ::TypePlay typePlay);

    // Coins a win pays: a quarter of the score, rounded towards zero.
    static int GetCoinGift(int totalScore);

    // The difficulty's name in the current language, upper case ("Eazy", "Normal", "Hard"); "" for a value
    // outside TypePlay.
    static std::string GetLocalizeTypePlay(::TypePlay typePlay);

    // A song's name as every screen shows it: upper case, with the hyphens and underscores of its id as
    // spaces ("midnight-arcade" and "midnight_arcade" show as "MIDNIGHT ARCADE").
    static std::string GetSongTitle(std::string_view nameSong);

    // The current opponent's picture of that kind: DataBoss::GetSprite(IdBoss, typeSprite).
    static Quavera::Data::BossSprite GetSprite(Quavera::Data::TypeSprite typeSprite);

    // Gateways. `where` is the placement string the ads and telemetry know the screen by.
    static void CheckShowInter(std::string_view where, std::string_view nameSong);
    static void CheckShowInter(std::string_view where, std::string_view nameSong, std::function<void()> then);
    // `callBack` is called exactly once: a second answer from the gateway is ignored, and a request the
    // gateway drops without answering is answered false when its last copy goes.
    static void ShowRewardAds(std::string_view where, int level, std::function<void(bool)> callBack);
    static void LogRewardShow(std::string_view where, std::string_view nameSong);  // nameSong is not reported
    static void LogInterShow(std::string_view where);
    // Pass and Fail are reported with LevelCurrent; the other statuses report nothing.
    static void LogStatusWinLose(LevelPassStatus status, float time, std::string_view nameSong);

    // Installs the services behind the gateways; nullptr puts back the logging defaults.
    static void SetAdsGateway(std::unique_ptr<AdsGateway> gateway);
    static void SetLogGateway(std::unique_ptr<LogGateway> gateway);
};
