// The session's clock over sound devices that queue their sound: one whose audio thread stalls, one that
// plays faster than real time (SDL's dummy driver). The notes follow the sound heard, never the frames.
#include <gtest/gtest.h>

#include <cmath>

#include "testing/SimulatedAudioDevice.h"
#include "tests/gameplay/SessionWorld.h"

using namespace SessionTest;

namespace {

TEST(SessionClock, NotesFollowTheSoundHeardOverStallsAndAFastDevice) {
    struct Case {
        double speed;
        bool stall;
    };
    const Case cases[] = {{1.0, true}, {1.05, false}, {0.97, true}};
    std::vector<N> notes;
    for (int i = 0; i < 60; ++i) notes.push_back({3000.0 + 125.0 * i, i % 4, i % 7 == 0 ? 250.0 : 0.0});
    for (const auto& c : cases) {
        Testing::SimulatedAudioDevice sim({.rate = 48000, .buffer = 512, .speed = c.speed});
        if (c.stall) sim.Stall(5.0, 0.25);  // 2.6 s into the song: a quarter second of nothing heard
        SessionWorld w({.chart = ChartJson({{true, notes}}), .autoPlay = true, .device = &sim,
                        .musicClip = sim.MakeClip(12), .hostNow = [&sim] { return sim.HostNow(); },
                        .advance = [&sim](double t) { sim.RunUntil(t); }});
        w.StepUntilPlay();
        double last = w.ms(), worst = 0;
        const Engine::VoiceId voice = w.song().musicSources[0]->voice();
        while (w.ms() < 10500 && !w.recorder.result) {
            w.Step();
            ASSERT_GE(w.ms(), last) << "the clock ran backwards";
            last = w.ms();
            const double heard = sim.VoiceFrameAt(voice, sim.now()) / 48.0;  // ms of music heard
            if (heard > 0) worst = std::max(worst, std::fabs(w.ms() - heard));
        }
        EXPECT_LT(worst, 3.0) << "speed " << c.speed << " stall " << c.stall;
        EXPECT_EQ(w.song().playerOneStats.missedHits, 0) << "speed " << c.speed;
        EXPECT_EQ(w.song().judgedPlayerNotes(), w.song().chartNotes(true)) << "speed " << c.speed;
    }
}

}  // namespace
