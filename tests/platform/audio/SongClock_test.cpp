#include "platform/audio/SongClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/audio/VirtualAudioDevice.h"
#include "testing/SimulatedAudioDevice.h"

using Engine::SongClock;
using Engine::VirtualAudioDevice;
using Engine::VoiceId;
using Testing::SimulatedAudioDevice;

namespace {

// A song on the simulated device, played through frames of a jittery frame loop. The stamp clock is the
// simulated time and the host clock is 12345 s ahead of it, so every conversion between them is tested.
struct SimulatedSong {
    SimulatedAudioDevice device;
    SongClock clock;
    VoiceId music = 0;
    double lead = 0;
    double t = 0;
    std::mt19937 rng{7};

    explicit SimulatedSong(SimulatedAudioDevice::Options o)
        : device(o),
          clock(
              device, [this] { return device.now(); }, [this] { return device.HostNow(); }) {}

    void StartMusic(double leadMillis, double seconds = 600) {
        lead = leadMillis;
        music = device.Play(device.MakeClip(seconds), false, 1, 0);
        clock.Follow(music, lead);
    }
    // Song ms the sound says at simulated time `at`.
    double Truth(double at) const {
        const double frame = device.VoiceFrameAt(music, at);
        return frame < 0 ? lead : frame * 1000.0 / device.sampleRate() + lead;
    }
    // One frame of about 1/fps seconds (within 10 %).
    void Frame(double fps) {
        const double dt = (1.0 / fps) * std::uniform_real_distribution<double>(0.9, 1.1)(rng);
        t += dt;
        device.RunUntil(t);
        clock.Update(dt);
    }
    double Error() const { return clock.NowMillis() - Truth(t); }
};

struct Errors {
    double worst = 0;       // largest |error|, ms
    double worstAhead = 0;  // largest error with the clock ahead of the sound, ms
    bool backwards = false;
};

Errors Play(SimulatedSong& song, double fps, double seconds, double settle = 1.0) {
    Errors e;
    double last = song.clock.NowMillis();
    const double end = song.t + seconds;
    while (song.t < end) {
        song.Frame(fps);
        if (song.clock.NowMillis() < last) e.backwards = true;
        last = song.clock.NowMillis();
        if (song.t < settle) continue;
        e.worst = std::max(e.worst, std::abs(song.Error()));
        e.worstAhead = std::max(e.worstAhead, song.Error());
    }
    return e;
}

TEST(SongClock, FollowsJitteryDevicesAtEveryBufferAndFrameRate) {
    struct Case {
        int buffer;
        double fps;
        double speed;
    };
    const Case cases[] = {{256, 60, 1.0},   {512, 60, 1.0},   {2048, 60, 1.0}, {256, 144, 1.0},
                          {512, 240, 1.0},  {2048, 240, 1.0}, {512, 60, 1.05}, {2048, 144, 1.05},
                          {256, 240, 0.95}, {2048, 60, 0.95}};
    for (const Case& c : cases) {
        SimulatedSong song({.buffer = c.buffer, .speed = c.speed, .seed = 11});
        song.StartMusic(250);
        const Errors e = Play(song, c.fps, 30);
        EXPECT_FALSE(e.backwards) << c.buffer << " frames at " << c.fps << " fps";
        EXPECT_LT(e.worst, 3.0) << c.buffer << " frames at " << c.fps << " fps, speed " << c.speed;
    }
}

TEST(SongClock, FastDeviceIsFollowedByItsFramesNotByWallTime) {
    SimulatedSong song({.buffer = 512, .speed = 1.05});
    song.StartMusic(0);
    Play(song, 60, 20);
    EXPECT_NEAR(song.clock.deviceRate(), 48000 * 1.05, 48000 * 0.001);
    // 20 s of wall time carried 21 s of music.
    EXPECT_NEAR(song.clock.NowMillis(), 21000, 3);
    EXPECT_NEAR(song.Error(), 0, 1.0);
}

TEST(SongClock, StalledDeviceHoldsTheClockAndPicksUpAfter) {
    for (const int buffer : {256, 512, 2048}) {
        SimulatedSong song({.buffer = buffer});
        song.StartMusic(0);
        Play(song, 144, 5);
        song.device.Stall(song.t + 0.01, 0.3);
        double before = song.clock.NowMillis();
        const Errors during = Play(song, 144, 0.4, 0);
        // Never more than a few ms ahead of the sound, although 300 ms passed with no sound.
        EXPECT_LT(during.worstAhead, 2.5) << buffer;
        EXPECT_FALSE(during.backwards) << buffer;
        EXPECT_LT(song.clock.NowMillis() - before, 400 - 300 + 50) << buffer;
        Play(song, 144, 1.0, 0);
        before = song.t;
        const Errors after = Play(song, 144, 5, before);
        EXPECT_LT(after.worst, 3.0) << buffer;
        EXPECT_FALSE(after.backwards) << buffer;
    }
}

// Paused by the session (which tells the clock) or only on the device (the master pause when the window
// goes away): either way the clock stops where the sound stopped, never goes back, and goes on with it.
TEST(SongClock, PausedMusicStopsTheClockWithTheSoundAndResumesWithIt) {
    for (const int buffer : {512, 2048}) {
        for (const bool told : {true, false}) {
            SimulatedSong song({.buffer = buffer});
            song.StartMusic(100);
            Play(song, 60, 3);
            song.device.Pause(song.music);
            if (told) song.clock.Pause();
            const double atPause = song.clock.NowMillis();
            const Errors pausing = Play(song, 60, 0.2, 1e9);
            EXPECT_FALSE(pausing.backwards) << buffer << " told " << told;
            const double stopped = song.clock.NowMillis();
            const double bufferMs = buffer * 1000.0 / 48000;
            // The sound goes on for the buffers already handed over past the pause, at most two.
            EXPECT_LE(stopped - atPause, 2 * bufferMs + 1) << buffer << " told " << told;
            // Told, the clock stops with the sound; not told, at most a buffer past it, and holds there.
            EXPECT_NEAR(stopped, song.Truth(song.t), told ? 0.5 : bufferMs + 2) << buffer << " told " << told;
            EXPECT_GE(stopped, song.Truth(song.t) - 0.5) << buffer << " told " << told;
            Play(song, 60, 2, 1e9);
            EXPECT_DOUBLE_EQ(song.clock.NowMillis(), stopped) << buffer << " told " << told;

            song.device.Resume(song.music);
            if (told) song.clock.Resume();
            const Errors e = Play(song, 60, 3, song.t + 0.2);
            EXPECT_FALSE(e.backwards) << buffer << " told " << told;
            EXPECT_LT(e.worst, 3.0) << buffer << " told " << told;
        }
    }
}

TEST(SongClock, PressStampsAreConvertedToTheSongTimeOfTheirMoment) {
    struct Case {
        int buffer;
        double fps;
    };
    for (const Case c : {Case{512, 30}, Case{256, 60}, Case{2048, 1000}}) {
        SimulatedSong song({.buffer = c.buffer, .seed = 5});
        song.StartMusic(0);
        Play(song, c.fps, 2);
        double worst = 0, lastPress = -1e9;
        bool inOrder = true;
        for (int frame = 0; frame < 600; ++frame) {
            const double from = song.t;
            song.Frame(c.fps);
            // Three presses read between the previous frame and this one.
            for (int i = 1; i <= 3; ++i) {
                const double at = from + (song.t - from) * i / 4;
                const double ms = song.clock.SongMillisAt(at);
                worst = std::max(worst, std::abs(ms - song.Truth(at)));
                inOrder = inOrder && ms >= lastPress;
                lastPress = ms;
            }
        }
        EXPECT_LT(worst, 3.0) << c.buffer << " at " << c.fps << " fps";
        EXPECT_TRUE(inOrder);
        // A stamp after the frame is this frame's time, one before the previous frame that one's.
        EXPECT_DOUBLE_EQ(song.clock.SongMillisAt(song.t + 1), song.clock.NowMillis());
    }
}

TEST(SongClock, FrameTimeClockRunsOnScaledTimeUntilTheMusic) {
    VirtualAudioDevice device;
    double now = 0;
    SongClock clock(device, [&] { return now; });
    clock.Update(0.5);
    EXPECT_EQ(clock.NowMillis(), 0) << "stopped until started";
    clock.Start(-40);
    now += 0.1;
    clock.Update(0.1);
    EXPECT_NEAR(clock.NowMillis(), 60, 1e-9);
    EXPECT_NEAR(clock.SongMillisAt(now - 0.05), 10, 1e-9);
    clock.Pause();
    clock.Update(0.1);
    EXPECT_NEAR(clock.NowMillis(), 60, 1e-9);
    clock.Resume();
    clock.Update(0.0);  // a time scale of 0 stops it too
    clock.Update(0.02);
    EXPECT_NEAR(clock.NowMillis(), 80, 1e-9);
}

// The headless path: the virtual device advanced by the frame loop, read as it is.
TEST(SongClock, VirtualDeviceIsReadExactlyAndTheSameEveryRun) {
    const auto run = [](std::vector<double>& out) {
        VirtualAudioDevice device;
        double now = 3.0;  // the stamp clock need not start with the device
        SongClock clock(device, [&] { return now; });
        clock.SetAudioOffset(-20);
        clock.Start(0);
        const double step = 1.0 / 60.0;
        for (int frame = 0; frame < 30; ++frame) {
            now += step;
            device.Advance(step);
            clock.Update(step);
        }
        const VoiceId music = device.Play(device.CreateClip("song", 2.0), false, 1, 0);
        clock.Follow(music, 500);
        double tapMs = 0, tapStamp = -1;
        for (int frame = 0; frame < 200; ++frame) {
            now += step;
            device.Advance(step);
            clock.Update(step);
            out.push_back(clock.NowMillis());
            out.push_back(clock.SongMillisAt(now - step / 2));
            if (frame > 0 && device.IsPlaying(music)) {
                EXPECT_DOUBLE_EQ(clock.NowMillis(), device.PositionFrames(music) / 48.0 + 500 - 20);
                EXPECT_NEAR(clock.SongMillisAt(now - step / 2), clock.NowMillis() - 1000 * step / 2, 1e-9);
                // A recorded press fed with StampAt before the frame it falls in is judged at its time.
                if (tapStamp >= 0) {
                    EXPECT_NEAR(clock.SongMillisAt(tapStamp), tapMs, 1e-9);
                }
                tapMs = clock.NowMillis() + 5;
                tapStamp = clock.StampAt(tapMs);
            }
        }
        // Past the clip's end it goes on with the device's frames: 200 frames of 800 after the start.
        EXPECT_NEAR(clock.NowMillis(), 200 * 800 / 48.0 + 480, 1e-9);
    };
    std::vector<double> first, second;
    run(first);
    run(second);
    EXPECT_EQ(first, second);
}

TEST(SongClock, FollowTakesTheSoundsValueAndHoldsUntilTheVoiceIsHeard) {
    SimulatedSong song({.buffer = 1024});
    song.clock.Start(0);
    Play(song, 60, 0.52, 1e9);
    const double frameValue = song.clock.NowMillis();
    ASSERT_GT(frameValue, 500);
    song.StartMusic(500);
    song.Frame(60);
    EXPECT_NEAR(song.clock.NowMillis(), 500, 25) << "the sound's value, not the frame clock's";
    const Errors e = Play(song, 60, 3, song.t + 0.1);
    EXPECT_FALSE(e.backwards);
    EXPECT_LT(e.worst, 3.0);
}

TEST(SongClock, AudioOffsetShiftsTheSongTime) {
    for (const double offset : {-120.0, 0.0, 45.0}) {
        SimulatedSong song({.buffer = 512});
        song.clock.SetAudioOffset(offset);
        song.StartMusic(0);
        Play(song, 60, 2);
        EXPECT_NEAR(song.Error(), offset, 3.0) << offset;
    }
}

// Practice: the music is the stretched sound, so a heard ms is worth `tempo` chart ms, on the frame-time
// clock before it, on the virtual device's exact frames and on a jittery device alike.
TEST(SongClock, TempoScalesHeardTimeIntoChartTime) {
    for (const double tempo : {0.5, 0.75, 1.0}) {
        VirtualAudioDevice device;
        double now = 0;
        SongClock clock(device, [&] { return now; });
        clock.SetTempo(tempo);
        clock.SetAudioOffset(-20);
        clock.Start(0);
        const double step = 1.0 / 60.0;
        now += 0.5;
        device.Advance(0.5);
        clock.Update(0.5);
        EXPECT_NEAR(clock.NowMillis(), 500 * tempo, 1e-9) << tempo;
        const VoiceId music = device.Play(device.CreateClip("stretched", 10.0), false, 1, 0);
        clock.Follow(music, 4000);
        for (int frame = 0; frame < 120; ++frame) {
            now += step;
            device.Advance(step);
            clock.Update(step);
            if (frame == 0) continue;
            EXPECT_DOUBLE_EQ(clock.NowMillis(), (device.PositionFrames(music) / 48.0 - 20) * tempo + 4000)
                << tempo;
            const double press = clock.NowMillis() - 3;
            EXPECT_NEAR(clock.SongMillisAt(clock.StampAt(press)), press, 1e-6) << tempo;
        }
    }
    for (const int buffer : {512, 2048}) {
        SimulatedSong song({.buffer = buffer, .seed = 5});
        song.clock.SetTempo(0.75);
        song.StartMusic(0);
        double worst = 0;
        bool backwards = false;
        double last = song.clock.NowMillis();
        while (song.t < 20) {
            song.Frame(60);
            backwards |= song.clock.NowMillis() < last;
            last = song.clock.NowMillis();
            if (song.t > 1) worst = std::max(worst, std::abs(song.clock.NowMillis() - song.Truth(song.t) * 0.75));
        }
        EXPECT_FALSE(backwards) << buffer;
        EXPECT_LT(worst, 3.0 * 0.75) << buffer;
    }
}

TEST(SongClock, TempoOutsidePracticeRangeIsClamped) {
    VirtualAudioDevice device;
    SongClock clock(device, [] { return 0.0; });
    const std::pair<double, double> cases[] = {{0.2, 0.5}, {1.5, 1.0}, {0.6, 0.6}, {std::nan(""), 0.6}};
    for (auto [given, want] : cases) {
        clock.SetTempo(given);
        EXPECT_EQ(clock.tempo(), want) << given;
    }
}

}  // namespace
