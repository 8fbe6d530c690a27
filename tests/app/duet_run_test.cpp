// Duet mode through the real binary: a command-line duet song, and a whole duet play from the home screen to
// the win sheet and back to the duet list, with the coins, the hearts and the stars checked.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/store/SqliteStore.h"
#include "tests/app/BinaryRun.h"

namespace {

class DuetRun : public ScriptedBinary {};

// Auto-play catches every one of the player's notes, the song fills its three stars and the shower's 40
// coins are all caught.
TEST_F(DuetRun, AnAutoPlayedDuetSongCatchesEveryNoteAndWinsThreeStars) {
    const BinaryRun run = RunBinary("--headless --data-dir " + (dir / "data").string() +
                                    " --song thunder-run --mode duet --autoplay");
    ASSERT_EQ(run.status, 0) << run.lastLine;
    const auto line = nlohmann::json::parse(run.lastLine, nullptr, false);
    ASSERT_TRUE(line.is_object()) << run.lastLine;
    EXPECT_EQ(line["result"], "win");
    EXPECT_EQ(line["stars"], 3);
    EXPECT_EQ(line["catches"], line["notes_player"]);
    EXPECT_GT(line["catches"].get<int>(), 100);
    EXPECT_EQ(line["coins_caught"], 40);
    EXPECT_EQ(line["miss"], 0);
}

TEST_F(DuetRun, ASongThatIsNotADuetSongIsAnError) {
    const BinaryRun run = RunBinary("--headless --data-dir " + (dir / "data").string() +
                                    " --song tutorial --mode duet --autoplay");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.lastLine.find("not a duet song"), std::string::npos) << run.lastLine;
}

// From the home screen's duet button to the win sheet with three stars, at 0 hearts: the play starts without
// one, the shower pays 40 coins and the win its 200, and the song keeps its three stars. (The list's Play
// turns the developer auto-play off, so the script turns it on after.)
TEST_F(DuetRun, AWholeDuetPlayFromHomeToTheWinSheetSpendsNoHeart) {
    const BinaryRun run = RunBinary("--headless --data-dir " + (dir / "data").string() +
                                    " --set StoreHeart_Kub=0 --script " + Script(R"([
        {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 20},
        {"tap": "btnDuetMode"},
        {"wait_for": {"panel": "PopupListSongDuetMode"}},
        {"tap": "ElementListSongDuetMode[midnight-arcade].btnPlay"},
        {"autoplay": true},
        {"wait": 1}, {"expect": {"scene": "SceneDuet", "hearts": 0}},
        {"wait_for": {"panel": "PanelLuckyCoin"}, "timeout": 300}, {"wait": 1.5},
        {"expect": {"coins": 40}},
        {"tap": "btnBack"},
        {"wait_for": {"panel": "WinDuetMode"}, "timeout": 20},
        {"expect": {"coins": 240}},
        {"tap": "WinDuetMode.btnListSong"},
        {"wait_for": {"scene": "SceneHome", "panel": "PopupListSongDuetMode"}, "timeout": 20}])"));
    ASSERT_EQ(run.status, 0) << run.lastLine;
    const auto line = nlohmann::json::parse(run.lastLine, nullptr, false);
    EXPECT_EQ(line["result"], "ok") << run.lastLine;
    auto profile = Engine::SqliteStore::Open((dir / "data" / "profile.db").string());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->GetInt("DuetMode_midnight-arcade_Star", 0), 3);
    EXPECT_EQ(profile->GetInt("StoreCoin_Kub", 0), 240);
}

TEST_F(DuetRun, ListSongsSaysHowEachSongOpensInDuetMode) {
    const BinaryRun run = RunBinary("--list-songs");
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("duet"), std::string::npos);
    for (const char* row : {"midnight-arcade", "lantern-hollow", "full-steam-swing"})
        EXPECT_NE(run.out.find(row), std::string::npos) << row;
    EXPECT_NE(run.out.find("500 coins\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("3 videos\n"), std::string::npos) << run.out;
}

}  // namespace
