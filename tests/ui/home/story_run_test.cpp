// A whole story week through the real binary, headless: home, the story list, the week's three songs with
// the next-song countdowns between them, the win sheet and home again.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/BinaryRun.h"
#include "platform/store/SqliteStore.h"
#include "profile/CustomPlayerPrefs.h"
#include "state/StoryMode.h"
#include "profile/VariableSystem.h"
#include "ui/gameplay/GameplayPayout.h"

namespace {

using StoryRun = ScriptedBinary;

// In the script the page index counts from 1, so ElementListSongStoryMode[1] is week id 0. One
// press on the next difficulty makes the run Normal. The heart count goes from 9 to 8 at Play and
// must still be 8 after the last song.
TEST_F(StoryRun, AWeekPlaysItsSongsInARowForOneHeartAndPaysItsTotal) {
    // Nine hearts, above the refill ceiling of seven, so none come back while the week plays.
    const std::string script = Script(R"([
        {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 20},
        {"autoplay": true},
        {"tap": "btnStoryMode"},
        {"wait_for": {"panel": "PopupListSongStoryMode"}, "timeout": 2},
        {"tap": "btnNext"}, {"wait": 0.5}, {"tap": "btnBack"}, {"wait": 0.5},
        {"tap": "ElementListSongStoryMode[1].btnNextDifficul"},
        {"tap": "ElementListSongStoryMode[1].btnPlay"},
        {"wait_for": {"scene": "SceneGameplay"}, "timeout": 5},
        {"expect": {"hearts": 8, "coins": 0}},
        {"wait_for": {"panel": "PanelNextSong"}, "timeout": 400}, {"wait": 5},
        {"wait_for": {"panel": "PanelNextSong"}, "timeout": 400}, {"wait": 5},
        {"expect": {"hearts": 8}},
        {"wait_for": {"panel": "PanelLuckyCoin"}, "timeout": 400}, {"wait": 1},
        {"tap": "PanelLuckyCoin.btnBack"},
        {"wait_for": {"panel": "WinStoryMode"}, "timeout": 10}, {"wait": 2},
        {"tap": "WinStoryMode.btnBackHome"},
        {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 10},
        {"expect": {"hearts": 8}}])");
    const BinaryRun run =
        RunBinary("--headless --data-dir " + (dir / "data").string() +
                  " --set StoreHeart_Kub=9 --set IsRate_Kub=1 --script " + script);  // rated: no prompt
    const std::string& line = run.lastLine;
    ASSERT_EQ(run.status, 0) << line;
    // With exceptions switched off, a line that is not JSON yields a discarded value instead of a
    // throw. The is_object check then fails with the line itself in the message.
    const auto result = nlohmann::json::parse(line, nullptr, false);
    ASSERT_TRUE(result.is_object()) << line;
    EXPECT_EQ(result["result"], "ok") << line;

    // What the run left in the profile: each song's run score, the total, the week's best scores at Normal.
    {
        // The binary has ended by now, so this reads what it really saved to disk and not the
        // state of a live process.
        auto profile = Engine::SqliteStore::Open((dir / "data" / "profile.db").string());
        ASSERT_NE(profile, nullptr);
        // The preferences are given a raw pointer while profile keeps ownership. It therefore has
        // to be set back to null before the block ends and the store is closed.
        CustomPlayerPrefs::SetStore(profile.get());
        const auto& week = Quavera::Data::StoryMode::GetListSongConfig().at(0);
        int total = 0;
        for (const SongInfor& song : week.listSongStoryMode) {
            const int score = Quavera::Data::StoryMode::GetRunScore(song.nameSong);
            EXPECT_GT(score, 0) << song.nameSong << " was played";
            total += score;
        }
        EXPECT_EQ(VariableSystem::CurrentWeek(), 0);
        // The last song has no successor, so the index stays at size - 1, which is 2 for a week of
        // three.
        EXPECT_EQ(VariableSystem::CurrentSong(), static_cast<int>(week.listSongStoryMode.size()) - 1);
        VariableSystem::SetTypeMode(NameMode::StoryMode);
        // The best scores are kept per difficulty, so this has to ask for Normal. With one play in
        // a new profile they equal the sum of the run scores.
        EXPECT_EQ(Quavera::Data::StoryMode::GetTotalScoreSong(0, TypePlay::Normal), total);
        // The script found 0 coins at the start, so the final count is the reward alone. Paying
        // per song as well would make it larger.
        EXPECT_EQ(result["coins"], Quavera::UI::GameplayPayout::Reward(NameMode::StoryMode, total))
            << "the week pays on its total, once";
        CustomPlayerPrefs::SetStore(nullptr);
    }
}

// Page [2] is week id 1, which is locked in a new profile. That profile has 7 hearts: a rewarded
// ad leads to gameplay with 6, a refused one leaves 7 at home.
TEST_F(StoryRun, TryStartsALockedWeekOnlyWhenTheTestAdRewards) {
    struct Case {
        const char* ads;
        const char* scene;
        int hearts;
    };
    for (const Case& c : {Case{"complete", "SceneGameplay", 6}, Case{"refuse", "SceneHome", 7}}) {
        // The second case would otherwise inherit the profile of the first, which has already
        // spent a heart.
        std::filesystem::remove_all(dir / "data");
        const std::string script = Script(R"([
            {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 20},
            {"tap": "btnStoryMode"}, {"wait_for": {"panel": "PopupListSongStoryMode"}, "timeout": 2},
            {"tap": "btnNext"}, {"wait": 0.5}, {"tap": "ElementListSongStoryMode[2].btnTry"}, {"wait": 8}])");
        // The ad outcome is fixed on the command line, so the same script serves both cases. Its
        // closing wait gives the ad and any scene change time to finish before the result is
        // reported.
        const BinaryRun run = RunBinary("--headless --ads " + std::string(c.ads) + " --data-dir " +
                                        (dir / "data").string() + " --script " + script);
        const std::string& line = run.lastLine;
        ASSERT_EQ(run.status, 0) << c.ads << ": " << line;
        const auto result = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(result.is_object()) << line;
        EXPECT_EQ(result["scene"], c.scene) << c.ads;
        EXPECT_EQ(result["hearts"], c.hearts) << c.ads;
    }
}

}  // namespace
