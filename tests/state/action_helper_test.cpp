/*
 * Checks ActionHelper's static helpers, mostly by running tables of inputs against expected
 * results. A test sets the state a helper reads, such as VariableSystem, the key store or the
 * catalogues, calls it, and then looks at the return value, the store or the captured log. Ads and
 * logging pass through gateways that ActionHelper holds, so a test installs its own and the
 * fixture removes them afterwards. Delayed actions have a separate fixture that steps a small
 * world frame by frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "content/DataSong.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/store/MemoryStore.h"
#include "state/ActionHelper.h"
#include "profile/CustomPlayerPrefs.h"
#include "state/FreeMode.h"
#include "state/Localization.h"
#include "profile/VariableSystem.h"
#include "tests/platform/engine/Probe.h"
#include "tests/platform/store/TempFolder.h"
#include "tests/state/AssetFolderFixture.h"

namespace {

// The hit ratings run from 1 to 4; the score table also tries 0 and 5, just outside that range,
// and expects no points for either.
constexpr int kSick = 1, kGood = 2, kBad = 3, kShit = 4;

class ActionHelperTest : public AssetFolderFixture {
protected:
    void TearDown() override {
        // ActionHelper keeps its gateways beyond the test body, while HeldAds and RecordingLogs
        // refer to vectors local to that body. Those vectors are gone by now, so the gateways must
        // be replaced before a later test can call them.
        ActionHelper::SetAdsGateway(nullptr);
        ActionHelper::SetLogGateway(nullptr);
        AssetFolderFixture::TearDown();
    }
    // A one-song game: "beta", sold for coins in the tab "hot".
    void UseOneSongCatalogues() {
        Write("data/songs.json", R"({"listSongConfig": [{"nameSong": "beta", "idSong": 0}]})");
        Write("data/freemode.json", R"({"songConfigGeneral": [{"nameTab": "hot"}], "listSongOpenBegin": [],
            "listSongConfig": [{"nameSong": "beta", "nameBoss": "DjVolt", "costSong": 100, "tabs": ["hot"]}]})");
        UseAssets(folder());
    }
};

TEST_F(ActionHelperTest, GradeLettersChangeAtTheirBounds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Lower bounds are inclusive: 95 is still S and 94.99 is A. Only -1 itself gives F; its
    // negative neighbours -0.5 and -2 fall through to D. NaN fails every comparison and ends with
    // an empty grade.
    const std::pair<float, const char*> cases[] = {
        {100, "S"}, {95, "S"},    {94.99f, "A"}, {65, "A"}, {64.99f, "B"}, {55, "B"}, {54.99f, "C"},
        {45, "C"},  {44.9f, "D"}, {0, "D"},      {-1, "F"}, {-0.5f, "D"},  {-2, "D"}, {nan, ""},
    };
    for (auto [ratio, grade] : cases) EXPECT_EQ(ActionHelper::GetText(ratio), grade) << ratio;
}

TEST_F(ActionHelperTest, HitScoresAddTheDifficultyBonus) {
    struct Case {
        int rating, player;
        TypePlay typePlay;
        int score;
    };
    // The expected score is a base plus 0, 1 or 2 for Easy, Normal or Hard. Sick has base 10 and
    // bad base 1; good has 7 for player 1 and 5 otherwise, so player 0 on Normal gets 5 + 1 = 6.
    // The lowest rating and unknown ratings score 0 without the bonus, and an unknown difficulty
    // adds nothing.
    const Case cases[] = {
        {kSick, 1, TypePlay::Easy, 10},
        {kSick, 1, TypePlay::Normal, 11},
        {kSick, 2, TypePlay::Hard, 12},
        {kGood, 1, TypePlay::Hard, 9},
        {kGood, 2, TypePlay::Easy, 5},
        {kGood, 1, TypePlay::Easy, 7},
        {kGood, 0, TypePlay::Normal, 6},
        {kBad, 1, TypePlay::Easy, 1},
        {kBad, 2, TypePlay::Hard, 3},
        {kShit, 1, TypePlay::Hard, 0},
        {0, 1, TypePlay::Hard, 0},
        {5, 1, TypePlay::Normal, 0},
        {kSick, 1, static_cast<TypePlay>(7), 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ActionHelper::GetScorePlus(c.rating, c.player, c.typePlay), c.score)
            << "rating " << c.rating << ", player " << c.player << ", difficulty "
            << static_cast<int>(c.typePlay);
    }
    // The overload that takes only a difficulty returns the bonus alone.
    EXPECT_EQ(ActionHelper::GetScorePlus(TypePlay::Hard), 2);
    EXPECT_EQ(ActionHelper::GetScorePlus(TypePlay::Normal), 1);
    EXPECT_EQ(ActionHelper::GetScorePlus(TypePlay::Easy), 0);
    EXPECT_EQ(ActionHelper::GetScorePlus(static_cast<TypePlay>(-1)), 0);
}

TEST_F(ActionHelperTest, WinPaysAQuarterOfTheScoreRoundedTowardsZero) {
    // Integer division by 4 drops the fraction: 1003 / 4 is 250.75 and pays 250. The -7 row tells
    // truncation from flooring, since -1.75 must become -1 and not -2.
    const std::pair<int, int> cases[] = {{1003, 250}, {1000, 250}, {3, 0}, {4, 1}, {0, 0}, {-7, -1}};
    for (auto [score, coins] : cases) EXPECT_EQ(ActionHelper::GetCoinGift(score), coins) << score;
}

TEST_F(ActionHelperTest, NextDayRollsOverMonthAndYearEnds) {
    struct Case {
        int year, month, day, hour;
        int nextYear, nextMonth, nextDay;
    };
    // The result is midnight of the following day, whatever the hour passed in. February is tried
    // in an ordinary year, in a leap year, in 1900 (divisible by 100, so not leap) and in 2000
    // (divisible by 400, so leap).
    const Case cases[] = {
        {2025, 1, 31, 9, 2025, 2, 1},   {2023, 2, 28, 0, 2023, 3, 1},  {2024, 2, 28, 23, 2024, 2, 29},
        {2024, 2, 29, 12, 2024, 3, 1},  {1900, 2, 28, 0, 1900, 3, 1},  {2000, 2, 28, 0, 2000, 2, 29},
        {2025, 4, 30, 18, 2025, 5, 1},  {2025, 9, 30, 1, 2025, 10, 1}, {2025, 8, 31, 0, 2025, 9, 1},
        {2025, 12, 31, 23, 2026, 1, 1}, {2024, 12, 31, 0, 2025, 1, 1}, {2025, 6, 14, 7, 2025, 6, 15},
    };
    for (const Case& c : cases) {
        const DateTime date =
            DateTime::FromCalendar(c.year, c.month, c.day, c.hour, 59, 59, DateTime::Kind::Local);
        const DateTime next = ActionHelper::ConfigTimeLateMonth(date);
        EXPECT_EQ(next,
                  DateTime::FromCalendar(c.nextYear, c.nextMonth, c.nextDay, 0, 0, 0, DateTime::Kind::Local))
            << c.year << "-" << c.month << "-" << c.day << " gave " << next.Year() << "-" << next.Month()
            << "-" << next.Day() << " " << next.Hour() << ":" << next.Minute();
    }
    // The date's kind must survive the rollover; the table above uses local dates only, so UTC is
    // checked separately.
    const DateTime utc = DateTime::FromCalendar(2025, 12, 31, 5, 0, 0, DateTime::Kind::Utc);
    EXPECT_EQ(ActionHelper::ConfigTimeLateMonth(utc).GetKind(), DateTime::Kind::Utc);
}

// The stored free-mode best accuracy: "RatioRatingSong" + lower-case name + mode + the
// song's stored difficulty.
std::string BestKey(const std::string& lowerName, const char* difficulty) {
    return "RatioRatingSong" + lowerName + "FreeMode" + difficulty;
}

TEST_F(ActionHelperTest, AccuracyOfAFinishedSong) {
    UseOneSongCatalogues();
    struct Case {
        const char* name;
        NameMode mode;
        TypePlay typePlay;
        int notes, score;
        float storedBest;  // < 0: none stored
        float ratio;
        float best;  // < 0: nothing stored afterwards
    };
    // The ratio is 100 * score / (notes * (10 + difficulty bonus)): 50 notes on Normal can earn
    // 550, so 440 gives 80. The ratio itself is not clamped and may be 130 or -20, but the stored
    // best stops at 100 and a negative ratio stores nothing. Where the result is 0, because of the
    // mode or the missing notes, an existing best stays as it was.
    const Case cases[] = {
        {"beta", NameMode::FreeMode, TypePlay::Normal, 50, 440, 85, 80, 85},  // a better best stays
        {"beta", NameMode::FreeMode, TypePlay::Normal, 50, 440, 70, 80, 80},  // a worse one is replaced
        {"beta", NameMode::FreeMode, TypePlay::Normal, 50, 440, -1, 80, 80},
        {"beta", NameMode::FreeMode, TypePlay::Hard, 10, 120, -1, 100, 100},
        {"Beta", NameMode::FreeMode, TypePlay::Hard, 10, 120, -1, 100, -1},  // no such song: no best
        {"gamma", NameMode::FreeMode, TypePlay::Hard, 10, 60, -1, 50, -1},
        {"beta", NameMode::FreeMode, TypePlay::Easy, 10, 50, -1, 50, 50},
        {"beta", NameMode::FreeMode, TypePlay::Easy, 10, 130, -1, 130, 100},  // the best is capped at 100
        {"beta", NameMode::FreeMode, TypePlay::Easy, 10, -20, -1, -20, -1},
        {"beta", NameMode::StoryMode, TypePlay::Normal, 50, 440, -1, 0, -1},  // other modes: 0, no best
        {"beta", NameMode::DuetMode, TypePlay::Hard, 50, 440, 10, 0, 10},
        {"beta", NameMode::FreeMode, TypePlay::Normal, 0, 0, -1, 0, -1},  // no notes: 0, not NaN
        {"beta", NameMode::FreeMode, TypePlay::Normal, 0, 300, 40, 0, 40},
    };
    for (const Case& c : cases) {
        // Emptying the store keeps one row's best accuracy from counting as the stored best of the
        // next.
        store.DeleteAll();
        VariableSystem::SetTypeMode(c.mode);
        VariableSystem::SetTypePlay(c.typePlay);
        VariableSystem::SetNameSong(c.name);
        // MaxScore goes in as the number of notes. SetRatioRating works out the highest possible
        // score from it and leaves it at 0, so it has to be set again before another call.
        VariableSystem::SetMaxScore(c.notes);
        // After a song offer the list position names no song of the tab; the song is found by name.
        VariableSystem::SetIdTabSelected(4);
        VariableSystem::SetCurrentSong(17);
        // The song list stores the chosen difficulty on the song, under its free-mode key.
        CustomPlayerPrefs::SetString("beta_FreeMode_Difficul", EnumName(c.typePlay));
        // The key is always beta's, even in the rows that play "Beta" or "gamma"; those rows show
        // that a song outside the catalogue does not write to beta's record.
        const std::string key = BestKey("beta", EnumName(c.typePlay).data());
        if (c.storedBest >= 0) CustomPlayerPrefs::SetFloat(key, c.storedBest);

        ActionHelper::SetRatioRating(c.score);

        const std::string where = std::string(c.name) + " " + std::string(EnumName(c.mode)) + " " +
                                  std::string(EnumName(c.typePlay)) + " " + std::to_string(c.notes) +
                                  " notes, " + std::to_string(c.score);
        EXPECT_FLOAT_EQ(VariableSystem::RatioRatingTMP(), c.ratio) << where;
        EXPECT_EQ(VariableSystem::MaxScore(), 0) << where;
        if (c.best < 0) {
            EXPECT_FALSE(CustomPlayerPrefs::HasKey(key)) << where;
        } else {
            // The fallback of -5 matches no expected best, so a missing key cannot pass for a
            // stored value.
            EXPECT_FLOAT_EQ(CustomPlayerPrefs::GetFloat(key, -5), c.best) << where;
        }
    }
    VariableSystem::SetTypeMode(NameMode::FreeMode);
    VariableSystem::SetTypePlay(TypePlay::Normal);
    // The last row left MaxScore at 0, so the note count is set afresh; 50 notes at 11 points each
    // make the 550 expected in the log.
    VariableSystem::SetMaxScore(50);
    ActionHelper::SetRatioRating(440);
    const std::string log = Engine::Log::TakeCaptured();
    for (const char* line : {"ratioRating = 80", "totalScore = 440", "RatioRatingTMP = 80", "MaxScore = 550"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
}

TEST_F(ActionHelperTest, DifficultyNamesInTheCurrentLanguage) {
    EXPECT_EQ(ActionHelper::GetLocalizeTypePlay(TypePlay::Easy), "EASY");
    EXPECT_EQ(ActionHelper::GetLocalizeTypePlay(TypePlay::Normal), "NORMAL");
    EXPECT_EQ(ActionHelper::GetLocalizeTypePlay(TypePlay::Hard), "HARD");
    EXPECT_EQ(ActionHelper::GetLocalizeTypePlay(static_cast<TypePlay>(3)), "");
    // Easy and Hard were already asked for in English, so the Spanish answers also show that a
    // name is looked up again after a language change.
    Localization::SetCurrentLanguage("Spanish");
    EXPECT_EQ(ActionHelper::GetLocalizeTypePlay(TypePlay::Easy), "FÁCIL");
    EXPECT_EQ(ActionHelper::GetLocalizeTypePlay(TypePlay::Hard), "DIFÍCIL");
}

TEST_F(ActionHelperTest, SongTitlesReadAsWords) {
    struct Case {
        const char* name;
        const char* title;
    };
    const Case cases[] = {
        {"midnight-arcade", "MIDNIGHT ARCADE"},
        {"tutorial", "TUTORIAL"},
        {"", ""},
        {"midnight_arcade", "MIDNIGHT ARCADE"},  // underscores part words as hyphens do
        {"full-steam_swing", "FULL STEAM SWING"},
        {"ghost--train_", "GHOST  TRAIN "},  // each separator is one space: nothing is trimmed or merged
        {"Crimson-Curtain", "CRIMSON CURTAIN"},
    };
    for (const Case& c : cases) EXPECT_EQ(ActionHelper::GetSongTitle(c.name), c.title) << c.name;
}

// A stand-in ads service that keeps the answer so a test can answer late, twice, or never.
class HeldAds : public AdsGateway {
public:
    explicit HeldAds(std::vector<std::function<void(bool)>>& held) : held_(held) {}
    void ShowRewardAds(std::string_view, int, std::function<void(bool)> answer) override {
        // The callback is only stored, so the test decides when it is called or destroyed.
        held_.push_back(std::move(answer));
    }
    void CheckShowInter(std::string_view, std::string_view) override {}

private:
    std::vector<std::function<void(bool)>>& held_;
};

TEST_F(ActionHelperTest, EveryRewardedRequestIsAnsweredExactlyOnce) {
    std::vector<bool> answers;
    const auto record = [&answers](bool rewarded) { answers.push_back(rewarded); };

    // With no gateway installed by the test, the answer must arrive before the call returns,
    // because the next line reads it straight away.
    ActionHelper::ShowRewardAds("UnlockSong", 3, record);  // the default service: no reward, at once
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_NE(Engine::Log::TakeCaptured().find("rewarded video asked for at UnlockSong, level 3"),
              std::string::npos);

    std::vector<std::function<void(bool)>> held;
    ActionHelper::SetAdsGateway(std::make_unique<HeldAds>(held));
    answers.clear();
    ActionHelper::ShowRewardAds("Revive", 1, record);
    ActionHelper::ShowRewardAds("X2", 1, record);
    ActionHelper::ShowRewardAds("Dropped", 1, record);
    ASSERT_EQ(held.size(), 3u);
    // The vector may have relocated its callbacks while growing. That must not count as letting
    // one go, so no answer may have arrived yet.
    EXPECT_TRUE(answers.empty());
    held[0](true);
    held[0](false);  // a second answer is ignored
    held[1](false);
    // Destroying an uncalled callback must itself answer false. Without that, a caller waiting for
    // the ad's outcome would never go on. The answers are therefore true, false, and false for the
    // dropped one.
    held.pop_back();  // the service lets one go without answering
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
    const std::string log = Engine::Log::TakeCaptured();
    EXPECT_NE(log.find("at Revive answered twice"), std::string::npos) << log;
    EXPECT_NE(log.find("at Dropped was dropped without an answer"), std::string::npos) << log;
}

// Writes each call as one line of text, so a single vector comparison checks the content, order
// and number of calls together.
class RecordingLogs : public LogGateway {
public:
    explicit RecordingLogs(std::vector<std::string>& lines) : lines_(lines) {}
    void LogRewardShow(std::string_view where, int level) override {
        lines_.push_back("reward " + std::string(where) + " " + std::to_string(level));
    }
    void LogInterShow(std::string_view where, int level) override {
        lines_.push_back("inter " + std::string(where) + " " + std::to_string(level));
    }
    void LogStatusWinLose(LevelPassStatus status, float seconds, std::string_view nameSong,
                          int level) override {
        // The status is written as its number and the seconds lose their fraction, so 93.5 appears
        // as 93.
        lines_.push_back("level " + std::to_string(static_cast<int>(status)) + " " +
                         std::to_string(int(seconds)) + " " + std::string(nameSong) + " " +
                         std::to_string(level));
    }

private:
    std::vector<std::string>& lines_;
};

TEST_F(ActionHelperTest, LogGatewayGetsTheCurrentLevelAndOnlyPassOrFail) {
    std::vector<std::string> lines;
    ActionHelper::SetLogGateway(std::make_unique<RecordingLogs>(lines));
    VariableSystem::SetLevelCurrent(6);
    // The level 6 in the expected lines comes from VariableSystem, not from an argument, and the
    // song name given here does not reach the gateway.
    ActionHelper::LogRewardShow("UnlockSong", "beta");
    ActionHelper::LogInterShow("Inter_WinGame_FreeMode");
    // Four statuses go in and two lines come out: Fail as 0 and Pass as 1. The two statuses for a
    // song that was passed before are filtered out.
    for (LevelPassStatus status : {LevelPassStatus::Fail, LevelPassStatus::Pass,
                                   LevelPassStatus::FailAfterPassed, LevelPassStatus::Repass})
        ActionHelper::LogStatusWinLose(status, 93.5f, "beta");
    EXPECT_EQ(lines,
              (std::vector<std::string>{"reward UnlockSong 6", "inter Inter_WinGame_FreeMode 6", "level 0 93 beta 6",
                                        "level 1 93 beta 6"}));
}

class StartActionTest : public EngineTest::EngineFixture {
protected:
    class Host : public Engine::Component {};
    Host& MakeHost() { return world.Create("Host").AddComponent<Host>(); }
};

TEST_F(StartActionTest, RunsOnceOnItsClockAndDiesWithItsOwner) {
    struct Case {
        float delay;
        bool unscaled;
        float timeScale;
        int frames;
        int runs;
    };
    // A 1 s delay is still pending after 59 frames and over after 61. With a time scale of 0 the
    // scaled clock stands still even for 600 frames, while the unscaled one runs on. Zero,
    // negative and NaN delays fire on the first frame, and 300 frames with a 0.5 s delay show that
    // the action does not repeat.
    const Case cases[] = {
        {1, false, 1, 59, 0},
        {1, false, 1, 61, 1},
        {1, false, 0, 600, 0},
        {1, true, 0, 61, 1},
        {0, false, 1, 1, 1},
        {-3, false, 1, 1, 1},
        {std::numeric_limits<float>::quiet_NaN(), false, 1, 1, 1},
        {0.5f, false, 1, 300, 1},
    };
    for (const Case& c : cases) {
        Engine::Time::timeScale = c.timeScale;
        Host& host = MakeHost();
        int runs = 0;
        ActionHelper::StartAction(
            host, [&runs] { ++runs; }, c.delay, c.unscaled);
        Run(c.frames);
        EXPECT_EQ(runs, c.runs) << c.delay << " s, unscaled " << c.unscaled << ", scale " << c.timeScale
                                << ", " << c.frames << " frames";
        // Some rows end with the action still pending, and it holds a reference to this
        // iteration's counter. Destroying the owner drops the action before the counter goes out
        // of scope.
        world.Destroy(host.gameObject());
        Engine::Time::timeScale = 1;
        Run(1);
    }

    // Two ways to stop an action: destroying its owner and cancelling its id. The cancelled one
    // has a host that stays alive, so only Cancel can have stopped it. Sixty frames go well past
    // both 0.5 s delays.
    Host& doomed = MakeHost();
    int runs = 0;
    ActionHelper::StartAction(
        doomed, [&runs] { ++runs; }, 0.5f, false);
    const Engine::Scheduler::Id cancelled = ActionHelper::StartAction(
        MakeHost(), [&runs] { ++runs; }, 0.5f, true);
    world.scheduler().Cancel(cancelled);
    world.Destroy(doomed.gameObject());
    Run(60);
    EXPECT_EQ(runs, 0);
}

}  // namespace
