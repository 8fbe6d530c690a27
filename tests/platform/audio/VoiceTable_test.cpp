/*
 * Checks the frame arithmetic of the voice table without any device, by passing it the buffer
 * positions a device would reach. Requests such as Add, Pause, Resume and SetPaused wait until
 * Apply is called with the frame of a buffer, and take effect from that frame. A position is then
 * the start offset plus the frames since the voice's first buffer, less the frames it was held,
 * wrapped for a loop. Both tests are tables of cases worked out by that rule.
 */
#include "platform/audio/VoiceTable.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using Engine::AudioClip;
using Engine::AudioClipRef;
using Engine::VoiceId;
using Engine::VoiceTable;

namespace {

AudioClipRef Clip(std::int64_t frames) {
    return std::make_shared<const AudioClip>(nullptr, "clip", frames, 48000);
}

// One voice started at the buffer of frame 512, held and released at the buffers given, read at `at`.
TEST(VoiceTable, PositionFollowsHoldsAndWrapsALoop) {
    struct Case {
        const char* what;
        bool loop;
        std::int64_t frames, start;
        // Pairs in rising order: the buffer at which the hold is
        std::vector<std::pair<std::int64_t, std::int64_t>> holds;  // applied at; release -1: still held
        std::int64_t at, frame;
        bool ended;
    };
    // Held across its wrap, the loop has 3000 - 512 = 2488 frames behind it, less 1024 held, so
    // 1464, which wraps to 464. Inside the second hold the position is frozen at that hold's
    // start: 2048 - 512 - 512 = 1024. A hold released at its own buffer costs nothing.
    const Case cases[] = {
        {"before its first buffer", false, 1000, 200, {}, 300, 200, false},
        {"last frame of a one-shot", false, 1000, 0, {}, 512 + 999, 999, false},
        {"one-shot at its length", false, 1000, 0, {}, 512 + 1000, 0, true},
        {"one-shot begun mid-clip", false, 1000, 600, {}, 512 + 400, 0, true},
        {"loop begun near its end wraps", true, 1000, 900, {}, 512 + 300, 200, false},
        {"loop wraps twice", true, 1000, 0, {}, 512 + 2500, 500, false},
        {"loop held across its wrap", true, 1000, 0, {{1024, 2048}}, 3000, 464, false},
        {"held one-shot never ends", false, 1000, 0, {{1024, -1}}, 9000, 512, false},
        {"read inside the second hold", false, 10000, 0, {{1024, 1536}, {2048, 3072}}, 2560, 1024, false},
        {"after two holds", false, 10000, 0, {{1024, 1536}, {2048, 3072}}, 4096, 2048, false},
        {"held and released at one buffer", false, 10000, 0, {{1024, 1024}}, 2048, 1536, false},
    };
    for (const Case& c : cases) {
        VoiceTable table;
        const VoiceId id = table.NewId();
        table.Add(id, Clip(c.frames), c.loop, c.start, 1);
        table.Apply(512);
        for (const auto& [hold, release] : c.holds) {
            table.Pause(id, hold);
            table.Apply(hold);
            // Leaves the voice held for the reading, which keeps a one-shot from ending however
            // late it is read.
            if (release < 0) continue;
            table.Resume(id);
            table.Apply(release);
        }
        EXPECT_EQ(table.PositionFrames(id, c.at), c.frame) << c.what;
        EXPECT_EQ(table.Find(id)->EndedBy(c.at), c.ended) << c.what;
    }
}

// Voice a started at frame 0 and b at 512; what is asked between the buffers of 1024 and 1536 lands at
// 1536, on the voice it was asked for. Read at 2048.
TEST(VoiceTable, ChangesBetweenBuffersLandOnTheirOwnVoiceAtTheNext) {
    enum class Ask { Nothing, PauseA, PauseAndResumeA, StopAPlayC, MasterPause };
    struct Case {
        const char* what;
        Ask ask;
        std::int64_t a, b, c;  // frames played by 2048
        bool bHeld;
    };
    // Unheld, a has played 2048 frames by the reading and b, started at 512, has played 1536. A
    // hold from 1536 takes 512 off either, and a voice added in the gap has had 512.
    const Case cases[] = {
        {"nothing asked", Ask::Nothing, 2048, 1536, 0, false},
        {"a paused", Ask::PauseA, 1536, 1536, 0, false},
        {"a paused and resumed", Ask::PauseAndResumeA, 2048, 1536, 0, false},
        {"a stopped, c played", Ask::StopAPlayC, 0, 1536, 512, false},
        {"master pause", Ask::MasterPause, 1536, 1024, 0, true},
    };
    for (const Case& c : cases) {
        VoiceTable table;
        const AudioClipRef clip = Clip(48000);
        const VoiceId a = table.NewId();
        table.Add(a, clip, false, 0, 1);
        table.Apply(0);
        const VoiceId b = table.NewId();
        table.Add(b, clip, false, 0, 1);
        table.Apply(512);
        table.Apply(1024);
        // Stays kNoVoice unless c is played, and an unknown id reads position 0, as the removed a
        // does.
        VoiceId third = Engine::kNoVoice;
        switch (c.ask) {
            case Ask::Nothing:
                break;
            case Ask::PauseA:
                table.Pause(a, 1024);
                break;
            case Ask::PauseAndResumeA:
                table.Pause(a, 1024);
                table.Resume(a);
                break;
            case Ask::StopAPlayC:
                // The pause is still waiting when its voice is removed; it must vanish with a and
                // not fall on b or on the newly added c.
                table.Pause(a, 1024);
                table.Remove(a);
                third = table.NewId();
                table.Add(third, clip, false, 0, 1);
                break;
            case Ask::MasterPause:
                table.SetPaused(true);
                break;
        }
        table.Apply(1536);
        EXPECT_EQ(table.PositionFrames(a, 2048), c.a) << c.what;
        EXPECT_EQ(table.PositionFrames(b, 2048), c.b) << c.what;
        EXPECT_EQ(table.PositionFrames(third, 2048), c.c) << c.what;
        EXPECT_EQ(table.Find(b)->held, c.bHeld) << c.what;
    }
}

}  // namespace
