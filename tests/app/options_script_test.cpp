// The options screen through the real binary, as a player uses it: options changed from the home screen,
// a song played with them (the rebound pause key pauses it), and all of them still set after a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/BinaryRun.h"

namespace {

class OptionsScript : public ScriptedBinary {
protected:
    BinaryRun Run(const std::string& script) {
        return RunBinary("--headless --data-dir " + (dir / "data").string() + " --script " + Script(script));
    }
};

constexpr const char* kStored =
    R"("keys": {"Note Speed": 2, "Visual Offset": 20, "Colour Safe Arrows": 1,
                "Keybinds": "{\"pauseKeyCode\":\"P\",\"primary4K\":[\"Left\",\"Down\",\"Up\",\"Right\"],\"secondary4K\":[\"D\",\"F\",\"J\",\"K\"]}",
                "MiscOptions": "{\"enableDebugMode\":false,\"enableDesperateMode\":false,\"enableDownscroll\":true,\"enableGhostTapping\":true,\"enableLiteMode\":false,\"enableMiddlescroll\":false,\"enableSongDuration\":false}"})";

// Into the tutorial from the free-mode list, pausing it with P and playing on, to its win.
constexpr const char* kPlayWithP = R"(
    {"autoplay": true}, {"tap": "btnPlayFree"}, {"wait": 1}, {"tap": "ElementTabFreeMode[chill].btnTab"}, {"wait": 0.5},
    {"tap": "ElementListSong[tutorial].btnPlay"},
    {"wait_for": {"scene": "SceneGameplay"}, "timeout": 20}, {"wait": 8},
    {"key": "P"}, {"wait": 1}, {"expect": {"panel": "PanelPause"}}, {"key": "P"},
    {"wait_for": {"panel": "PanelLuckyCoin"}, "timeout": 150})";

TEST_F(OptionsScript, OptionsSetOnTheHomeScreenPlayAtOnceAndHoldAfterARestart) {
    const std::string first = std::string(R"([
        {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 30},
        {"tap": "btnSetting"}, {"wait": 0.5}, {"tap": "PanelSetting.btnOptions"},
        {"wait_for": {"panel": "PanelOptions"}},
        {"tap": "downscrollToggle"}, {"tap": "ghostTappingToggle"},
        {"tap": "btnNoteSpeedUp"}, {"tap": "btnNoteSpeedUp"}, {"tap": "btnNoteSpeedUp"}, {"tap": "btnNoteSpeedUp"},
        {"tap": "btnNoteSpeedUp"}, {"tap": "btnNoteSpeedUp"}, {"tap": "btnNoteSpeedUp"}, {"tap": "btnNoteSpeedUp"},
        {"tap": "btnNoteSpeedUp"}, {"tap": "btnNoteSpeedUp"},
        {"tap": "btnTabLook"}, {"tap": "colourSafeToggle"},
        {"tap": "btnTabTiming"}, {"tap": "btnVisualOffsetUp"}, {"tap": "btnVisualOffsetUp"},
        {"tap": "btnTabKeys"}, {"tap": "btnKeyPause"}, {"key": "P"},
        {"tap": "btnKeyLeft2"}, {"key": "P"}, {"expect": {"panel": "PanelOptions"}},
        {"tap": "btnClose"}, {"wait": 0.5}, {"tap": "PanelSetting.btnBackHome"}, {"wait": 0.5}, {"expect": {)") +
                              kStored + "}}," + kPlayWithP + "]";
    const BinaryRun run = Run(first);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.lastLine.find(R"("result":"ok")"), std::string::npos) << run.lastLine;

    // A restart: the same data folder, every option as it was, the pause key too.
    const std::string second = std::string(R"([
        {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 30}, {"expect": {)") +
                               kStored + "}}," + kPlayWithP + "]";
    const BinaryRun again = Run(second);
    EXPECT_EQ(again.status, 0) << again.out;
    EXPECT_NE(again.lastLine.find(R"("result":"ok")"), std::string::npos) << again.lastLine;
}

// Every text the settings, the options' tabs and the timing panel show is in the terms table, in every
// language: a missing one shows its English name in Spanish and warns in the log.
TEST_F(OptionsScript, EveryTextOfTheSettingsOptionsAndTimingPanelsIsATerm) {
    for (const char* language : {"0", "3"}) {  // English and Spanish in the settings list's order
        SCOPED_TRACE(language);
        std::filesystem::remove_all(dir / "data");
        const BinaryRun run = RunBinary(
            "--headless --data-dir " + (dir / "data").string() + " --set IndexLanguageSelected_Kub=" + language +
            " --script " + Script(R"([
            {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 30},
            {"tap": "btnSkipCalibration"}, {"wait": 0.5}, {"tap": "btnSetting"}, {"wait": 0.5},
            {"tap": "PanelSetting.btnOptions"}, {"wait_for": {"panel": "PanelOptions"}},
            {"tap": "btnTabLook"}, {"tap": "btnTabKeys"}, {"tap": "btnKeyLeft1"}, {"tap": "btnResetKeys"},
            {"tap": "btnTabTiming"}, {"tap": "btnTabSound"}, {"tap": "btnTabTiming"},
            {"tap": "btnOpenCalibration"}, {"wait": 1}])"));
        ASSERT_EQ(run.status, 0) << run.lastLine;
        std::ifstream log(dir / "data" / "quavera.log");
        for (std::string line; std::getline(log, line);)
            EXPECT_EQ(line.find("term \""), std::string::npos) << line;
    }
}

}  // namespace
