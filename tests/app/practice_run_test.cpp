// --practice: a stretch of a catalogue song looped at a speed, judged exactly on the slowed clock, and
// nothing kept: no heart spent, no score, no replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <tuple>
#include <vector>

#include "tests/app/BinaryRun.h"

namespace {

constexpr double kFromMs = 10000, kToMs = 25000;

using Note = std::tuple<double, int, bool>;  // strum ms, lane, hold piece

// Every judgement of a run (from --judgements), counted per note.
std::map<Note, int> Judged(const std::filesystem::path& file, std::string& faults) {
    std::map<Note, int> judged;
    std::ifstream in(file);
    const nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
    if (!all.is_array()) faults += "no judgements file; ";
    for (const nlohmann::json& j : all) {
        const double strum = j[0].get<double>();
        if (strum < kFromMs || strum >= kToMs)
            faults += "a note outside the stretch at " + j[0].dump() + "; ";
        if (j[2] != "sick") faults += "a " + j[2].get<std::string>() + " at " + j[0].dump() + "; ";
        if (!j[4].get<bool>() && (j[3].is_null() || j[3].get<double>() != strum))
            faults += "pressed at " + j[3].dump() + " for " + j[0].dump() + "; ";
        ++judged[{strum, j[1].get<int>(), j[4].get<bool>()}];
    }
    return judged;
}

class PracticeRun : public ScriptedBinary {};

// At every speed the same notes of the stretch, each judged once per pass, autoplay on the exact
// strum time: the notes and the clock are slowed together.
TEST_F(PracticeRun, LoopsTheStretchAndJudgesItExactlyAtEverySpeed) {
    std::map<Note, int> atFullSpeed;
    for (const double speed : {1.0, 0.75, 0.5}) {
        const auto judgements = dir / "judged.json";
        const BinaryRun run =
            RunBinary("--headless --data-dir " + (dir / "data").string() +
                      " --song tutorial --difficulty Easy --autoplay --practice 10-25 --speed " +
                      std::to_string(speed) + " --judgements " + judgements.string());
        ASSERT_EQ(run.status, 0) << speed << ": " << run.out;
        const nlohmann::json line = nlohmann::json::parse(run.lastLine, nullptr, false);
        EXPECT_EQ(line["result"], "win") << run.lastLine;
        EXPECT_EQ(line["miss"], 0) << run.lastLine;
        EXPECT_EQ(line["practice"]["passes"], 2) << run.lastLine;
        EXPECT_EQ(line["practice"]["speed"], speed) << run.lastLine;
        std::string faults;
        const std::map<Note, int> judged = Judged(judgements, faults);
        EXPECT_EQ(faults, "") << speed;
        ASSERT_GT(judged.size(), 10u) << speed;
        for (const auto& [note, times] : judged)
            EXPECT_EQ(times, 2) << "note at " << std::get<0>(note) << " lane " << std::get<1>(note)
                                << ", speed " << speed << ": a loop back spawns the stretch's notes again";
        EXPECT_GE(line["song_seconds"].get<double>(), kToMs / 1000) << "the last pass played to the end";
        if (speed == 1.0)
            atFullSpeed = judged;
        else
            EXPECT_EQ(judged, atFullSpeed) << speed;
        EXPECT_FALSE(std::filesystem::exists(dir / "data" / "replays")) << "a practice keeps no replay";
    }
}

// Through a script (as the list starts a song): no heart goes, and the best score stays as it was (the
// song played whole stores its 900 over the 1).
TEST_F(PracticeRun, SpendsNoHeartAndStoresNoScore) {
    const std::string script =
        Script(R"([{"wait_for": {"scene": "SceneGameplay"}, "timeout": 5}, {"expect": {"hearts": 7}},)"
               R"( {"wait_for": {"scene": "SceneHome"}, "timeout": 120},)"
               R"( {"expect": {"hearts": 7, "keys": {"tutorial_Easy_FreeMode_Score": 1}}}])");
    const BinaryRun run = RunBinary("--headless --data-dir " + (dir / "data").string() +
                                    " --set StoreHeart_Kub=7 --set tutorial_Easy_FreeMode_Score=1 --song "
                                    "tutorial --difficulty Easy --autoplay"
                                    " --practice 10-25 --speed 0.75 --script " +
                                    script);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(nlohmann::json::parse(run.lastLine, nullptr, false)["result"], "ok") << run.lastLine;
}

// From the free-mode list: the row's Practice opens the setup, its steppers move in seconds and steps of
// 5 %, and Start plays without a heart (the list's Play would spend one); the pause panel's restart
// starts the stretch over, at no cost either.
TEST_F(PracticeRun, TheListsPracticeStartsTheStretchWithoutAHeart) {
    const std::string script = Script(
        R"([{"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 30}, {"tap": "btnPlayFree"},)"
        R"( {"wait_for": {"panel": "PopupListSongFreemode"}}, {"wait": 0.5},)"
        R"( {"tap": "ElementListSong[tutorial].btnPractice"}, {"wait_for": {"panel": "PanelPractice"}},)"
        R"( {"tap": "PanelPractice.btnStartUp"}, {"tap": "PanelPractice.btnStartUp"},)"
        R"( {"tap": "PanelPractice.btnSpeedDown"}, {"tap": "PanelPractice.btnStart"},)"
        R"( {"wait_for": {"scene": "SceneGameplay"}, "timeout": 20}, {"wait": 5}, {"expect": {"hearts": 5}},)"
        R"( {"tap": "btnPause"}, {"wait": 1}, {"tap": "btnRestart"}, {"wait": 2},)"
        R"( {"expect": {"scene": "SceneGameplay", "hearts": 5}}])");
    const std::string err = (dir / "err.txt").string();
    const BinaryRun run = RunBinary(
        "--headless --data-dir " + (dir / "data").string() + " --set StoreHeart_Kub=5 --script " + script, "",
        err);
    EXPECT_EQ(run.status, 0) << run.out;
    std::ifstream log(err);
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("practice tutorial from 2000 to 15000 ms at 70 %"), std::string::npos) << text;
    EXPECT_EQ(text.find("play begins: tutorial"), text.rfind("play begins: tutorial"))
        << "restarted in place";
}

TEST(PracticeOptions, BadStretchesAndSpeedsAreRefused) {
    const char* cases[] = {"--song tutorial --practice 20-10",
                           "--song tutorial --practice 5-5.5",
                           "--song tutorial --practice ten-20",
                           "--song tutorial --practice 5-10 --speed 0.4",
                           "--song tutorial --practice 5-10 --speed 1.5",
                           "--practice 5-10",
                           "--song tutorial --speed 0.75",
                           "--song tutorial --mode duet --practice 5-10"};
    for (const char* args : cases) {
        const BinaryRun run = RunBinary(std::string("--headless ") + args);
        EXPECT_EQ(run.status, 2) << args << ": " << run.out;
    }
}

}  // namespace
