// The timing panel through the real binary, headless: offered once on the first home screen, a tap test
// along the click track sets and saves the audio offset, uneven taps are refused and change nothing, and
// the reset puts the offsets back to 0. A key step lasts two frames, so 0.56 s of wait between them taps
// every 0.6 s, on the track's 100 bpm.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/BinaryRun.h"

namespace {

using CalibrationScript = ScriptedBinary;

const char* kOpen = R"(
        {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 30}, {"wait": 1},
        {"tap": "btnCalibrate"}, {"wait_for": {"panel": "PanelCalibration"}, "timeout": 2}, {"wait": 0.5},
        {"tap": "btnTapTest"},)";

TEST_F(CalibrationScript, TapsThirtyThreeMillisecondsLateSaveMinusThirtyThreeAtOnce) {
    // The first click is 1 s into the track; 1.033 s after the tap on the button the taps come two frames
    // late.
    const BinaryRun run = RunBinary("--headless --data-dir " + dir.string() + " --script " +
                                    Script(std::string("[") + kOpen + R"(
        {"wait": 1.033},
        {"key": "Left"}, {"wait": 0.56},
        {"key": "Down"}, {"wait": 0.56},
        {"key": "Space"}, {"wait": 0.56},
        {"key": "K"}, {"wait": 0.56},
        {"key": "Left"}, {"wait": 0.56},
        {"key": "Down"}, {"wait": 0.56},
        {"key": "Space"}, {"wait": 0.56},
        {"key": "K"}, {"wait": 0.56},
        {"key": "Left"}, {"wait": 0.56},
        {"key": "Down"}, {"wait": 0.56},
        {"key": "Space"}, {"wait": 0.56},
        {"key": "K"}, {"wait": 0.56},
        {"key": "Left"}, {"wait": 0.56},
        {"key": "Down"}, {"wait": 0.56},
        {"key": "Space"}, {"wait": 0.56},
        {"key": "K"}, {"wait": 0.56},
        {"key": "Left"}, {"wait": 0.56},
        {"key": "Down"}, {"wait": 0.56},
        {"key": "Space"}, {"wait": 0.56},
        {"key": "K"}, {"wait": 0.56},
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
        {"key": "Left"}, {"wait": 0.3},
        {"key": "Left"}, {"wait": 0.9},
        {"key": "Left"}, {"wait": 0.3},
        {"key": "Left"}, {"wait": 0.9},
        {"key": "Left"}, {"wait": 0.3},
        {"key": "Left"}, {"wait": 0.9},
        {"key": "Left"}, {"wait": 0.3},
        {"key": "Left"}, {"wait": 0.9},
        {"key": "Left"}, {"wait": 0.3},
        {"key": "Left"}, {"wait": 0.9},
        {"key": "Left"}, {"wait": 0.3},
        {"key": "Left"}, {"wait": 0.9},
        {"key": "Left"}, {"wait": 0.3},
        {"key": "Left"}, {"wait": 0.9},
        {"key": "Left"}, {"wait": 0.3},
        {"key": "Left"}, {"wait": 0.9},
        {"key": "Left"}, {"wait": 0.3},
        {"key": "Left"}, {"wait": 0.9},
        {"key": "Left"}, {"wait": 0.3},
        {"key": "Left"}, {"wait": 0.9},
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
