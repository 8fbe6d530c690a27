// The timing panel through the real binary, headless: offered once on the first home screen, a tap test
// along the click track sets and saves the audio offset, uneven taps are refused and change nothing, and
// the reset puts the offsets back to 0. A key step lasts two frames, so 0.56 s of wait between them taps
// every 0.6 s, on the track's 100 bpm.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/app/BinaryRun.h"

namespace {

using CalibrationScript = ScriptedBinary;

const char* kOpen = R"(
        {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 30}, {"wait": 1},
        {"tap": "btnCalibrate"}, {"wait_for": {"panel": "PanelCalibration"}, "timeout": 2}, {"wait": 0.5},
        {"tap": "btnTapTest"},)";

// The panel's 20 taps: the keys in turn, each followed by the next wait of `waits` in turn.
std::string Taps(const std::vector<std::string>& keys, const std::vector<double>& waits) {
    std::string steps;
    for (int i = 0; i < 20; ++i) {
        char wait[32];
        std::snprintf(wait, sizeof wait, "%g", waits[static_cast<size_t>(i) % waits.size()]);
        steps += R"({"key": ")" + keys[static_cast<size_t>(i) % keys.size()] + R"("}, {"wait": )" + wait + "},\n";
    }
    return steps;
}

TEST_F(CalibrationScript, TapsThirtyThreeMillisecondsLateSaveMinusThirtyThreeAtOnce) {
    // The first click is 1 s into the track; 1.033 s after the tap on the button the taps come two frames
    // late.
    const BinaryRun run = RunBinary("--headless --data-dir " + dir.string() + " --script " +
                                    Script(std::string("[") + kOpen + R"(
        {"wait": 1.033},
)" + Taps({"Left", "Down", "Space", "K"}, {0.56}) + R"(
        {"wait": 0.3},
        {"expect": {"panel": "PanelCalibration", "keys": {"Audio Offset": -33, "TimingOffered": 1}}},
        {"tap": "btnResetOffsets"},
        {"expect": {"keys": {"Audio Offset": 0}}}])"));
    EXPECT_EQ(run.status, 0) << run.lastLine;
}

TEST_F(CalibrationScript, UnevenTapsAreRefusedAndTheOfferComesOnlyOnce) {
    const BinaryRun run =
        RunBinary("--headless --data-dir " + dir.string() + " --set \"Audio Offset=12\" --script " +
                  Script(std::string("[") + kOpen + R"(
        {"wait": 1.0},
)" + Taps({"Left"}, {0.3, 0.9}) + R"(
        {"wait": 0.3},
        {"expect": {"keys": {"Audio Offset": 12}}}])"));
    EXPECT_EQ(run.status, 0) << run.lastLine;
    const BinaryRun again = RunBinary("--headless --data-dir " + dir.string() + " --script " + Script(R"([
        {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 30}, {"wait": 1},
        {"tap": "btnCalibrate"}])"));
    EXPECT_EQ(again.status, 1) << again.lastLine;
    EXPECT_NE(again.lastLine.find("btnCalibrate"), std::string::npos) << again.lastLine;
}

}  // namespace
