#include <gtest/gtest.h>

#include <string>

#include "app/FrameReport.h"
#include "platform/engine/Log.h"

using Engine::FramePhase;

namespace {

// A frame report on a clock the test moves by hand; a frame spends the given seconds in each phase.
struct Frames {
    double now = 0;
    int pumps = 0;
    FrameReport report{[this] { return now; }, 1.0 / 60, [this] { ++pumps; }};

    void Frame(std::string_view scene, std::array<double, FrameReport::kPhases> phases,
               const FrameReport::SongState& song = {}) {
        report.BeginFrame();
        now += phases[0];
        const FramePhase next[] = {FramePhase::Update, FramePhase::Scene, FramePhase::Draw,
                                   FramePhase::Present};
        for (int i = 0; i < 4; ++i) {
            report.Enter(next[i]);
            now += phases[i + 1];
        }
        report.EndFrame(scene, song, {});
    }
};

constexpr std::array<double, 5> kQuick{0.0001, 0.001, 0.0001, 0.002, 0.003};     // 6.2 ms
constexpr std::array<double, 5> kSlowDraw{0.0001, 0.001, 0.0001, 0.020, 0.003};  // 24.2 ms

TEST(FrameReport, SplitsTheWorkByPhaseAndScene) {
    Frames f;
    f.Frame("SceneHome", kQuick);
    f.Frame("SceneHome", kSlowDraw);
    f.Frame("SceneGameplay", kQuick);
    const auto& home = f.report.scenes().at("SceneHome");
    EXPECT_EQ(home.frames, 2);
    EXPECT_EQ(home.over, 1);
    EXPECT_NEAR(home.worst, 0.0242, 1e-9);
    EXPECT_NEAR(home.worstPhases[static_cast<int>(FramePhase::Draw)], 0.020, 1e-9);
    EXPECT_NEAR(home.phases[static_cast<int>(FramePhase::Present)], 0.006, 1e-9);
    EXPECT_EQ(f.report.scenes().at("SceneGameplay").over, 0);
    EXPECT_EQ(f.pumps, 12);  // four phase boundaries a frame
}

// The song's line counts the frames of a playing song past its first second, paused ones left out, and is
// logged once, when the session ends.
TEST(FrameReport, CountsTheSongsFramesFromItsFirstSecondToItsEnd) {
    Frames f;
    Engine::Log::SetQuiet(true);
    Engine::Log::TakeCaptured();
    struct Step {
        FrameReport::SongState song;
        bool slow;
    };
    const Step steps[] = {
        {{true, true, 500}, true},    // the first second: not counted, slow or not
        {{true, true, 1000}, false},  // counted
        {{true, true, 1016}, true},   // counted, over budget
        {{true, false, 1032}, true},  // paused: not counted
        {{true, true, 1048}, false},  // counted
        {{false, false, 0}, false},   // the result: the line
        {{false, false, 0}, true},    // after it: nothing more
    };
    for (const Step& s : steps) f.Frame("SceneGameplay", s.slow ? kSlowDraw : kQuick, s.song);
    ASSERT_TRUE(f.report.lastSong().has_value());
    EXPECT_EQ(f.report.lastSong()->frames, 3);
    EXPECT_EQ(f.report.lastSong()->over, 1);
    EXPECT_NEAR(f.report.lastSong()->worst, 0.0242, 1e-9);
    const std::string log = Engine::Log::TakeCaptured();
    EXPECT_NE(log.find("song frames: 3, over budget: 1, worst: 24.20 ms"), std::string::npos) << log;
    EXPECT_NE(
        log.find("frame over budget in the song at 1.02 s: 24.20 ms (events 0.10, update 1.00, scene 0.10, "
                 "draw 20.00, present 3.00)"),
        std::string::npos)
        << log;
    EXPECT_EQ(log.find("song frames", log.find("song frames") + 1), std::string::npos) << "logged once";
}

}  // namespace
