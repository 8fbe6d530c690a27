// The whole game loop as a player goes through it, scripted against the real binary: a song, its result
// screens and the way home, with the coins and hearts checked at each step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/store/SqliteStore.h"
#include "tests/app/BinaryRun.h"

namespace {

class GameLoop : public ScriptedBinary {
protected:
    // Plays the tutorial on Normal (with the auto-player when `autoplay`) under `script`; the result line.
    nlohmann::json Play(const std::string& script, bool autoplay, const std::string& extra = "") {
        // extra goes straight after the other options, so it must begin with a space. The data
        // folder lies under the fixture's own dir, and the script text reaches the binary through
        // whatever Script returns for it.
        const BinaryRun run = RunBinary(
            "--headless --data-dir " + (dir / "data").string() + " --song tutorial --difficulty Normal" +
            (autoplay ? " --autoplay" : "") + extra + " --script " + Script(script));
        EXPECT_EQ(run.status, 0) << run.lastLine;
        // With exceptions turned off, a last line that is not JSON gives a discarded value instead
        // of a throw, and the check of "result" in the calling test then fails.
        return nlohmann::json::parse(run.lastLine, nullptr, false);
    }
};

// The tutorial's perfect run on Normal scores 1210: a quarter of it, 302 coins, is the win's reward.
constexpr int kReward = 302;

TEST_F(GameLoop, AWinPaysAQuarterOfTheScoreAndGoesHome) {
    // The steps run in order and the coins are checked twice, on the win panel and again at home,
    // so a reward paid late or paid a second time on the way home would show. 1210 / 4 is 302.5,
    // and the half coin is dropped.
    const auto line = Play(R"([
        {"wait": 1}, {"expect": {"scene": "SceneGameplay", "hearts": 6}},
        {"wait_for": {"panel": "PanelLuckyCoin"}, "timeout": 120}, {"wait": 1.5},
        {"tap": "btnBack"},
        {"wait_for": {"panel": "WinFreeMode"}, "timeout": 20}, {"expect": {"coins": 302}},
        {"tap": "WinFreeMode.btnBackHome"},
        {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 20},
        {"expect": {"scene": "SceneHome", "coins": 302}}])",
                           true);
    EXPECT_EQ(line["result"], "ok") << line;
    EXPECT_EQ(line["coins"], kReward);
}

// At the largest balance a win's coins are kept at it, not wrapped to about -2.1 billion, and so is the total
// earned that the lucky-coin bar adds them to.
TEST_F(GameLoop, AWinOnTheLargestBalanceKeepsItAndTheTotalEarned) {
    const auto line = Play(R"([
        {"wait_for": {"panel": "PanelLuckyCoin"}, "timeout": 120}, {"wait": 1.5},
        {"tap": "btnBack"},
        {"wait_for": {"panel": "WinFreeMode"}, "timeout": 20}, {"expect": {"coins": 2147483647}},
        {"tap": "WinFreeMode.btnBackHome"},
        {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 20}])",
                           true, " --set StoreCoin_Kub=2147483647 --set TotalCoinEarn_Kub=2147483500");
    EXPECT_EQ(line["result"], "ok") << line;
    EXPECT_EQ(line["coins"], 2147483647);
    auto profile = Engine::SqliteStore::Open((dir / "data" / "profile.db").string());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetInt("StoreCoin_Kub"), 2147483647);
    EXPECT_EQ(profile->GetInt("TotalCoinEarn_Kub", -1), 2147483647);
}

// Values a tool or a player stored with another type are read as the game's type where that is exact, and a
// run that only reads them leaves them as they were: text stays text, a float stays a float.
TEST_F(GameLoop, StoredValuesOfAnotherTypeAreReadAndSurviveARunThatOnlyReadsThem) {
    const auto file = (dir / "data" / "profile.db").string();
    std::filesystem::create_directories(dir / "data");
    {
        auto profile = Engine::SqliteStore::Open(file);
        ASSERT_NE(profile, nullptr);
        profile->SetString("StoreCoin_Kub", "500");
        profile->SetString("StoreHeart_Kub", "3");
        profile->SetFloat("AmountFreeSpinLuckyWheel_Kub", 1.0f);
        profile->SetFloat("TotalCoinEarn_Kub", 3.7f);
        profile->SetFloat("LevelCurrent_Kub", 1e20f);
        profile->SetString("IdSkinUsing_Kub", "2");
        profile->SetFloat("Vibration_Kub", 0.0f);
    }
    const BinaryRun run =
        RunBinary("--headless --data-dir " + (dir / "data").string() + " --script " + Script(R"([
        {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 20}, {"wait": 3},
        {"expect": {"coins": 500, "hearts": 3}}])"));
    ASSERT_EQ(run.status, 0) << run.lastLine;

    auto profile = Engine::SqliteStore::Open(file);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetString("StoreCoin_Kub"), "500");
    EXPECT_EQ(profile->GetString("StoreHeart_Kub"), "3");
    EXPECT_EQ(profile->GetFloat("AmountFreeSpinLuckyWheel_Kub"), 1.0f);
    EXPECT_EQ(profile->GetFloat("TotalCoinEarn_Kub"), 3.7f);
    EXPECT_EQ(profile->GetFloat("LevelCurrent_Kub"), 1e20f);
    EXPECT_EQ(profile->GetString("IdSkinUsing_Kub"), "2");
    EXPECT_EQ(profile->GetFloat("Vibration_Kub", -1.0f), 0.0f);
    std::ifstream log(dir / "data" / "quavera.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    for (const char* key : {"StoreCoin_Kub", "StoreHeart_Kub"})
        EXPECT_NE(text.find(std::string("stored value ") + key), std::string::npos)
            << key << " is not in the log";
}

TEST_F(GameLoop, AVideoOnTheMultiplierBarPaysOneOfItsZonesOnce) {
    const auto line = Play(R"([
        {"wait_for": {"panel": "PanelLuckyCoin"}, "timeout": 120}, {"wait": 1},
        {"tap": "btnAds"}, {"wait": 7},
        {"wait_for": {"panel": "WinFreeMode"}, "timeout": 20},
        {"tap": "btnBackHome"},
        {"wait_for": {"scene": "SceneHome"}, "timeout": 20}])",
                           true);
    // Asserted, not just expected: after a failed script the coins would say nothing about the
    // bar.
    ASSERT_EQ(line["result"], "ok") << line;
    // The zone that is hit is not fixed here, so any of 604, 906, 1208 or 1510 will do. The plain
    // 302 is not among them, so a video that pays only the base reward fails.
    const std::set<int> zones{2 * kReward, 3 * kReward, 4 * kReward, 5 * kReward};
    EXPECT_TRUE(zones.count(line["coins"].get<int>())) << line["coins"];
}

TEST_F(GameLoop, ARefusedVideoLeavesTheBarOpenAndNoThanksPaysTheBaseReward) {
    const auto line = Play(R"([
        {"wait_for": {"panel": "PanelLuckyCoin"}, "timeout": 120}, {"wait": 1},
        {"tap": "btnAds"}, {"wait": 3},
        {"expect": {"panel": "PanelLuckyCoin", "coins": 0}},
        {"tap": "btnBack"},
        {"wait_for": {"panel": "WinFreeMode"}, "timeout": 30},
        {"tap": "btnBackHome"},
        {"wait_for": {"scene": "SceneHome"}, "timeout": 20}])",
                           true, " --ads rewarded=refuse");
    ASSERT_EQ(line["result"], "ok") << line;
    EXPECT_EQ(line["coins"], kReward);
}

TEST_F(GameLoop, EscapePausesTheSongAndEscapeAgainPlaysOn) {
    // The second Escape has to resume the song, because the lucky coin panel is waited for
    // afterwards and a song left paused would run into the 120 timeout.
    const auto line = Play(R"([
        {"wait": 8}, {"key": "Escape"}, {"wait": 1},
        {"expect": {"panel": "PanelPause"}},
        {"key": "Escape"},
        {"wait_for": {"panel": "PanelLuckyCoin"}, "timeout": 120}])",
                           true);
    EXPECT_EQ(line["result"], "ok") << line;
}

TEST_F(GameLoop, ALossPaysNothingAndAReplaySpendsAnotherHeart) {
    // Without the auto-player and with no key in the script the notes go unpressed, which is how
    // the loss comes about. Hearts still read 6 on the lose panel and 5 after the replay, so it is
    // the replay that spends one, not the loss.
    const auto line = Play(R"([
        {"wait_for": {"panel": "PanelLose"}, "timeout": 120}, {"wait": 4},
        {"expect": {"coins": 0, "hearts": 6}},
        {"tap": "btnReplay"}, {"wait": 1},
        {"expect": {"scene": "SceneGameplay", "hearts": 5}}])",
                           false);
    EXPECT_EQ(line["result"], "ok") << line;
}

TEST_F(GameLoop, AReplayWithNoHeartLeftAsksForOneInsteadOfGoingBelowZero) {
    // The --set option starts the run with a stored value of 1, and the script expects 0 hearts
    // once the song is on. The replay is therefore asked for with none left, and hearts must stay
    // at 0 while the popup shows.
    const auto line = Play(R"([
        {"wait": 1}, {"expect": {"hearts": 0}},
        {"wait_for": {"panel": "PanelLose"}, "timeout": 120}, {"wait": 4},
        {"tap": "btnReplay"}, {"wait": 1},
        {"expect": {"panel": "PopupGetHeart", "hearts": 0}}])",
                           false, " --set StoreHeart_Kub=1");
    EXPECT_EQ(line["result"], "ok") << line;
}

}  // namespace
