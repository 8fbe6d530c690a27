// The story mode's result sheets through the real binary, headless: a lost song's sheet has its way home
// (a button and Escape) that spends no heart, and the win sheet's high-score line names the record or says
// it is a new one.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/BinaryRun.h"

namespace {

constexpr const char* kOpenWeek = R"(
    {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 20},
    {"tap": "btnStoryMode"}, {"wait_for": {"panel": "PopupListSongStoryMode"}}, {"wait": 0.5},
    {"tap": "ElementListSongStoryMode[1].btnPlay"}, {"wait_for": {"scene": "SceneGameplay"}},)";

class StoryResultScript : public ScriptedBinary {
protected:
    // Five hearts and a refill far away, so a heart spent stays spent for the run; a player who has rated
    // the game, so no rating prompt covers the sheet.
    nlohmann::json Run(const std::string& script) {
        const BinaryRun run = RunBinary(
            "--headless --data-dir " + (dir / "data").string() +
            " --set StoreHeart_Kub=5 --set CountTimeGetHeart_Kub=100000 --set IsRate_Kub=1 --script " +
            Script(script));
        EXPECT_EQ(run.status, 0) << run.lastLine;
        return nlohmann::json::parse(run.lastLine, nullptr, false);
    }
    // The text of the first dumped widget of that name.
    std::string DumpedText(const std::string& file, const std::string& name) {
        std::ifstream in(dir / file);
        const auto widgets = nlohmann::json::parse(in, nullptr, false);
        if (widgets.is_array())
            for (const auto& w : widgets)
                if (w.value("name", "") == name) return w.value("text", "");
        return "<no " + name + ">";
    }
};

TEST_F(StoryResultScript, ALostStorySongGoesHomeByItsButtonOrEscapeWithoutSpendingAHeart) {
    for (const char* way : {R"({"tap": "PanelLose.btnBackHome"})", R"({"key": "Escape"})"}) {
        std::filesystem::remove_all(dir / "data");
        // No presses: the first song is lost; the week's heart went on its start.
        const auto line = Run(std::string("[") + kOpenWeek + R"(
            {"expect": {"hearts": 4}},
            {"wait_for": {"panel": "PanelLose"}, "timeout": 200}, {"wait": 1.5},
            )" + way + R"(,
            {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 10},
            {"expect": {"hearts": 4}}])");
        EXPECT_EQ(line["result"], "ok") << way << ": " << line;
    }
}

// Autoplay scores a week the same each time: the first run sets the record, the next one (a later launch,
// as a headless run stops after 600 s of game time) only ties it.
TEST_F(StoryResultScript, TheWinSheetSaysNewHighScoreThenNamesTheRecordItTied) {
    for (const char* dump : {"first.json", "second.json"}) {
        const auto line = Run(std::string(R"([{"autoplay": true},)") + kOpenWeek + R"(
            {"wait_for": {"panel": "PanelNextSong"}, "timeout": 400}, {"wait": 5},
            {"wait_for": {"panel": "PanelNextSong"}, "timeout": 400}, {"wait": 5},
            {"wait_for": {"panel": "PanelLuckyCoin"}, "timeout": 400}, {"wait": 1},
            {"tap": "PanelLuckyCoin.btnBack"}, {"wait_for": {"panel": "WinStoryMode"}}, {"wait": 2},
            {"dump": ")" + (dir / dump).string() +
                              R"("}])");
        ASSERT_EQ(line["result"], "ok") << dump << ": " << line;
    }

    EXPECT_EQ(DumpedText("first.json", "txtHighScore"), "NEW HIGH SCORE");
    // The last row is the week's total; the record it tied is that number.
    std::ifstream in(dir / "second.json");
    const auto widgets = nlohmann::json::parse(in, nullptr, false);
    std::string total;
    for (const auto& w : widgets)
        if (w.value("name", "") == "txtScoreSong") total = w.value("text", "");
    ASSERT_FALSE(total.empty());
    EXPECT_GT(std::stoi(total), 0);
    EXPECT_EQ(DumpedText("second.json", "txtHighScore"), "HIGH SCORE: " + total);
    EXPECT_EQ(DumpedText("second.json", "txtNameBoss"), "BOSS: DJ VOLT");
}

}  // namespace
