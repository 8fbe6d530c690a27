// The free-mode list as a player goes through it, scripted against the real binary: a song chosen from a tab
// and played to its win, a song bought with coins, one unlocked by videos and a locked one tried. The runs
// start with 5 hearts and a refill far away, so a spent heart stays spent for the run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/store/SqliteStore.h"
#include "tests/app/BinaryRun.h"

namespace {

class FreeModeScript : public ScriptedBinary {
protected:
    nlohmann::json Run(const std::string& script, int coins) {
        const BinaryRun run = RunBinary(
            "--headless --data-dir " + (dir / "data").string() +
            " --set StoreCoin_Kub=" + std::to_string(coins) +
            " --set StoreHeart_Kub=5 --set CountTimeGetHeart_Kub=100000" +
            // A player past the tutorial, for whom the list opens on the hot tab, as on every launch.
            " --set tutorial_Easy_FreeMode_Score=1 --script " + Script(script));
        EXPECT_EQ(run.status, 0) << run.lastLine;
        return nlohmann::json::parse(run.lastLine, nullptr, false);
    }
    // The profile the run left behind.
    std::unique_ptr<Engine::SqliteStore> Profile() {
        return Engine::SqliteStore::Open((dir / "data" / "profile.db").string());
    }
};

constexpr const char* kOpenList = R"(
    {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 20},
    {"tap": "btnPlayFree"}, {"wait_for": {"panel": "PopupListSongFreemode"}}, {"wait": 0.5},)";

// The tutorial's perfect run on Normal scores 1210, and a quarter of it, 302 coins, is the win's reward.
TEST_F(FreeModeScript, ASongFromATabPlaysToItsWinAndHomeWithItsCoinsAndOneHeartLess) {
    const auto line = Run(std::string(R"([{"autoplay": true},)") + kOpenList + R"(
        {"tap": "ElementTabFreeMode[chill].btnTab"}, {"wait": 0.6},
        {"tap": "ElementListSong[tutorial].btnBackDifficul"}, {"tap": "ElementListSong[tutorial].btnBackDifficul"},
        {"tap": "ElementListSong[tutorial].btnNextDifficul"}, {"tap": "ElementListSong[tutorial].btnNextDifficul"},
        {"tap": "ElementListSong[tutorial].btnPlay"},
        {"wait_for": {"scene": "SceneGameplay"}}, {"expect": {"hearts": 4}},
        {"wait_for": {"panel": "PanelLuckyCoin"}, "timeout": 120}, {"wait": 1.5},
        {"tap": "btnBack"},
        {"wait_for": {"panel": "WinFreeMode"}, "timeout": 20},
        {"tap": "WinFreeMode.btnListSong"},
        {"wait_for": {"scene": "SceneHome", "panel": "PopupListSongFreemode"}, "timeout": 20},
        {"expect": {"coins": 402, "hearts": 4}},
        {"tap": "PopupListSongFreemode.btnBackHome"},
        {"wait_for": {"panel": "PanelHomeUI"}},
        {"expect": {"scene": "SceneHome", "coins": 402, "hearts": 4}}])",
                          100);
    EXPECT_EQ(line["result"], "ok") << line;
    auto profile = Profile();
    ASSERT_NE(profile, nullptr);
    // Normal, Easy, Hard, Easy, Normal: round the ends both ways and back to Normal, which was played.
    EXPECT_EQ(profile->GetInt("tutorial_Normal_FreeMode_Score"), 1210);
    EXPECT_EQ(profile->GetString("tutorial_FreeMode_Difficul"), "Normal");
    EXPECT_EQ(profile->GetInt("IdTabSelected_Kub"), 1) << "the list reopens on the tab played";
}

TEST_F(FreeModeScript, CoinsGivenOnTheCommandLineBuyALockedSongThatThenPlays) {
    const auto line = Run(std::string("[") + kOpenList + R"(
        {"tap": "ElementListSong[thunder-run].btnBuy"}, {"wait": 0.3},
        {"expect": {"coins": 50}}, {"wait": 1},
        {"tap": "ElementListSong[thunder-run].btnPlay"},
        {"wait_for": {"scene": "SceneGameplay"}}, {"expect": {"hearts": 4, "coins": 50}}])",
                          350);
    EXPECT_EQ(line["result"], "ok") << line;
    auto profile = Profile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetInt("thunder-run_FreeMode_IsUnLock"), 1);
    EXPECT_EQ(profile->GetInt("TotalCoinSpent_Kub"), 300);
}

TEST_F(FreeModeScript, FourVideosUnlockASongSoldForFour) {
    std::string steps;
    for (int i = 0; i < 4; ++i)
        steps += R"({"tap": "ElementListSong[lantern-hollow].btnWatchAds"}, {"wait": 6.5},)";
    const auto line = Run(std::string("[") + kOpenList + steps + R"(
        {"wait": 1}, {"tap": "ElementListSong[lantern-hollow].btnPlay"},
        {"wait_for": {"scene": "SceneGameplay"}}, {"expect": {"hearts": 4, "coins": 0}}])",
                          0);
    EXPECT_EQ(line["result"], "ok") << line;
    auto profile = Profile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetInt("lantern-hollow_AdWatched"), 4);
    EXPECT_EQ(profile->GetInt("lantern-hollow_FreeMode_IsUnLock"), 1);
}

TEST_F(FreeModeScript, ATrialOfALockedSongTakesNoHeartKeepsNoScoreAndReturnsToTheList) {
    const auto line = Run(std::string(R"([{"autoplay": true},)") + kOpenList + R"(
        {"tap": "ElementListSong[neon-whiskers].btnTrySongFreeMode"},
        {"wait_for": {"scene": "SceneGameplay"}, "timeout": 10}, {"expect": {"hearts": 5}},
        {"wait_for": {"scene": "SceneHome", "panel": "PopupListSongFreemode"}, "timeout": 200},
        {"expect": {"hearts": 5, "coins": 0}}])",
                          0);
    EXPECT_EQ(line["result"], "ok") << line;
    auto profile = Profile();
    ASSERT_NE(profile, nullptr);
    EXPECT_NE(profile->GetInt("neon-whiskers_FreeMode_IsUnLock"), 1);
    for (const char* level : {"Easy", "Normal", "Hard"})
        EXPECT_EQ(profile->GetInt(std::string("neon-whiskers_") + level + "_FreeMode_Score"), 0) << level;
}

}  // namespace
