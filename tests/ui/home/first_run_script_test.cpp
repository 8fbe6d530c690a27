// A new player's first Play, scripted against the real binary on a fresh data folder: the free-mode list
// leads to the tutorial (its tab, on top, on Easy, marked "START HERE") until the tutorial is won, and then
// opens as it always has.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/store/SqliteStore.h"
#include "tests/app/BinaryRun.h"

namespace {

// What a dump of the free-mode list shows: the top row's song and difficulty, and who wears the badge.
struct ListShown {
    std::string tab;      // the tab whose list is shown, from the rows' paths
    std::string topSong;  // the song of the highest row
    std::string topDifficulty;
    std::string badgeOn;  // the song whose row shows "START HERE"; empty when none does
};

std::string Between(const std::string& text, const std::string& open, char close) {
    const auto at = text.find(open);
    if (at == std::string::npos) return "";
    const auto from = at + open.size();
    return text.substr(from, text.find(close, from) - from);
}

ListShown ReadList(const std::filesystem::path& file) {
    ListShown shown;
    std::ifstream in(file);
    const auto widgets = nlohmann::json::parse(in, nullptr, false);
    EXPECT_TRUE(widgets.is_array()) << file;
    if (!widgets.is_array()) return shown;
    float top = 1e9f;
    for (const auto& w : widgets) {
        const std::string path = w.value("path", "");
        const std::string song = Between(path, "ElementListSong[", ']');
        if (song.empty()) continue;
        if (w["name"] == "btnPlay" && w["rect"][1].get<float>() < top) {
            top = w["rect"][1].get<float>();
            shown.topSong = song;
            shown.tab = Between(path, "PopupListSong[", ']');
        }
        if (w["name"] == "txtStartHere") {
            EXPECT_EQ(w["text"], "START HERE");
            shown.badgeOn = song;
        }
    }
    for (const auto& w : widgets)
        if (Between(w.value("path", ""), "ElementListSong[", ']') == shown.topSong &&
            w.value("name", "").starts_with("txtDifficul"))
            shown.topDifficulty = w.value("text", "");
    return shown;
}

class FirstRunScript : public ScriptedBinary {
protected:
    BinaryRun Run(const std::string& script) {
        return RunBinary("--headless --data-dir " + (dir / "data").string() + " --script " + Script(script));
    }
    std::string OpenListAndDump(const std::string& name) {
        return R"({"tap": "btnPlayFree"}, {"wait_for": {"panel": "PopupListSongFreemode"}}, {"wait": 0.5},
                  {"dump": ")" +
               (dir / name).string() + R"("})";
    }
};

TEST_F(FirstRunScript, PlayLeadsANewPlayerToTheTutorialOnEasyUntilItIsWon) {
    const BinaryRun first =
        Run(R"([{"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 20},
        {"autoplay": true}, )" +
            OpenListAndDump("fresh.json") + R"(,
        {"tap": "ElementListSong[tutorial].btnPlay"},
        {"wait_for": {"panel": "PanelLuckyCoin"}, "timeout": 200}, {"wait": 1.5},
        {"tap": "PanelLuckyCoin.btnBack"}, {"wait_for": {"panel": "WinFreeMode"}},
        {"tap": "WinFreeMode.btnBackHome"}, {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}},
        )" + OpenListAndDump("won.json") +
            "]");
    ASSERT_EQ(first.status, 0) << first.lastLine;

    const ListShown fresh = ReadList(dir / "fresh.json");
    EXPECT_EQ(fresh.tab, "chill") << "the tab that holds the tutorial";
    EXPECT_EQ(fresh.topSong, "tutorial");
    EXPECT_EQ(fresh.topDifficulty, "EASY");
    EXPECT_EQ(fresh.badgeOn, "tutorial");

    // Won once: no badge; the list reopens on the tab last played, as after any play.
    const ListShown won = ReadList(dir / "won.json");
    EXPECT_EQ(won.badgeOn, "");
    EXPECT_EQ(won.tab, "chill");
    {
        auto profile = Engine::SqliteStore::Open((dir / "data" / "profile.db").string());
        ASSERT_NE(profile, nullptr);
        EXPECT_GT(profile->GetInt("tutorial_Easy_FreeMode_Score"), 0) << "the win is what ends the lead";
    }

    // The next launch opens on the first tab again, its own top song on its own difficulty.
    const BinaryRun second =
        Run(R"([{"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 20},
        )" + OpenListAndDump("next.json") +
            "]");
    ASSERT_EQ(second.status, 0) << second.lastLine;
    const ListShown next = ReadList(dir / "next.json");
    EXPECT_EQ(next.tab, "hot");
    EXPECT_EQ(next.topSong, "midnight-arcade");
    EXPECT_EQ(next.topDifficulty, "NORMAL");
    EXPECT_EQ(next.badgeOn, "");
}

}  // namespace
