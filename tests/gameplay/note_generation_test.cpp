// Setup and note generation: the schedule, the start delays, sides, lanes, hold pieces and heights.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/gameplay/SessionWorld.h"

using namespace SessionTest;
using Quavera::GamePlay::NoteObject;

namespace {

// Returns the first note in list order that is still in play, skipping released ones that may
// remain in the lane. Null means the lane has none, so callers assert before using it. The song
// keeps ownership of the note.
const NoteObject* FirstNote(SessionWorld& w, bool player, int lane) {
    auto& lists = player ? w.song().player1NotesObjects : w.song().player2NotesObjects;
    for (const NoteObject* n : lists[static_cast<size_t>(lane)])
        if (!n->isReleased) return n;
    return nullptr;
}

TEST(NoteGeneration, NotesAreGeneratedFourSecondsAheadAndOnlyOnce) {
    // The second note comes within 4000 ms at clock 6000, which gives the test an exact frame to
    // look for.
    SessionWorld w({.chart = ChartJson({{true, {{3000, 0}, {10000, 1}}}}), .musicSeconds = 20});
    w.StepUntilPlay();
    // The first frame of play makes every note due within 4000 ms: the one at 3000, not the one at 10000.
    EXPECT_EQ(w.song().player1NotesObjects[0].size(), 1u);
    EXPECT_TRUE(w.song().player1NotesObjects[1].empty());
    while (w.ms() + 1000.0 / 60 < 6000) w.Step();
    // The loop stops while one more frame would reach 6000, so the clock is still short of it and
    // the note must not exist yet. The next step crosses 6000 and makes it.
    EXPECT_TRUE(w.song().player1NotesObjects[1].empty()) << "at " << w.ms();
    w.Step();
    ASSERT_EQ(w.song().player1NotesObjects[1].size(), 1u);
    w.StepUntilMs(8000);
    EXPECT_EQ(w.song().player1NotesObjects[1].size(), 1u);
    // Two seconds after the second note was made, no behaviour has been run again; a count of 2
    // would mean a duplicate note.
    for (const auto& behaviour : w.song()._noteBehaviours) EXPECT_EQ(behaviour.count, 1);
}

TEST(NoteGeneration, PlayBeginsAtTheLaterDelayAndTheMusicKeepsTheDifference) {
    struct Case {
        float note, music;
        double musicAheadSeconds;  // music position minus song clock, once both run
    };
    // The difference is the note delay minus the music delay. With 1.0 and 0.5 the music starts
    // half a second before the song clock, so it stays 0.5 ahead.
    const Case cases[] = {{1.0f, 0.5f, 0.5}, {0.5f, 1.0f, -0.5}, {0.0f, 0.0f, 0.0}};
    for (const auto& c : cases) {
        SessionWorld w({.chart = ChartJson({{true, {{9000, 0}}}}), .timeDelayNote = c.note, .timeDelayMusic = c.music});
        // Countdown, then the later of the two delays.
        double started = -1;
        // Bounded at 2000 frames so that a setup that never finishes fails the checks below
        // instead of hanging. The wait is timed from the first frame after the countdown, when
        // isPauseCountTime goes false.
        for (int i = 0; i < 2000 && !w.song().songSetupDone; ++i) {
            w.Step();
            if (started < 0 && !w.song().isPauseCountTime) started = Engine::Time::unscaledTime;
        }
        const double waited = Engine::Time::unscaledTime - started;
        // Start and finish are both seen on frame boundaries, so up to a frame and a half of error
        // is allowed.
        EXPECT_NEAR(waited, std::max(c.note, c.music), 1.5 / 60) << c.note << " " << c.music;
        w.StepSeconds(1.0);
        const double music = w.song().musicSources[0]->time();
        EXPECT_NEAR(music - w.ms() / 1000.0, c.musicAheadSeconds, 0.002) << c.note << " " << c.music;
    }
}

TEST(NoteGeneration, SideAndLaneComeFromTheCodeAndTheSection) {
    struct Case {
        int code;
        bool mustHitSection;
        bool hideUI;
        bool player;
        int lane;
    };
    // The lane is the code modulo 4. Codes 0 to 3 go to the side the section belongs to, higher
    // ones to the other side: code 5 in a must-hit section is the opponent's lane 1. With hideUI
    // set, both kinds go to the player.
    const Case cases[] = {
        {5, true, false, false, 1}, {5, false, false, true, 1}, {5, true, true, true, 1},
        {2, true, false, true, 2},  {2, false, false, false, 2}, {7, false, false, true, 3},
        {0, false, true, true, 0},  {12, true, false, false, 0},
    };
    for (const auto& c : cases) {
        SessionWorld w({.chart = ChartJson({{c.mustHitSection, {{3000, c.code}}}}), .hideUI = c.hideUI});
        w.StepUntilPlay();
        const NoteObject* n = FirstNote(w, c.player, c.lane);
        ASSERT_NE(n, nullptr) << "code " << c.code << " mustHit " << c.mustHitSection << " hideUI " << c.hideUI;
        EXPECT_EQ(n->mustHit, c.player);
        EXPECT_EQ(n->type, c.lane);
        // The layer follows the section and not the side, so a note that changes sides keeps the
        // layer of its section.
        EXPECT_EQ(n->layer, c.mustHitSection ? 1 : 2);
        // The other side must stay empty, which rules out a note made for both.
        EXPECT_EQ(w.LiveNotes(!c.player), 0);
    }
}

TEST(NoteGeneration, HoldPiecesOnePerWholeStepOfTheSustain) {
    // bpm 150: a step is 100 ms.
    struct Case {
        double sustain;
        int pieces;
    };
    // The sustain is divided by the step and rounded down: 350 / 100 gives three pieces and the
    // last 50 ms add none, while 99.9 gives no piece at all.
    const Case cases[] = {{0, 0}, {99.9, 0}, {100, 1}, {300, 3}, {350, 3}};
    for (const auto& c : cases) {
        SessionWorld w({.chart = ChartJson({{true, {{3000, 2, c.sustain}}}})});
        w.StepUntilPlay();
        EXPECT_FLOAT_EQ(w.song().stepCrochet, 100.0f);
        // At bpm 150 this is 60 / 150 = 0.4, the length of one beat in seconds.
        EXPECT_FLOAT_EQ(w.song().beatsPerSecond, 0.4f);
        const auto& lane = w.song().player1NotesObjects[2];
        // The head comes first and its pieces follow in time order, so index i is also the number
        // of steps after the head: piece 3 of a note at 3000 is due at 3300.
        ASSERT_EQ(lane.size(), static_cast<size_t>(1 + c.pieces)) << "sustain " << c.sustain;
        EXPECT_FALSE(lane[0]->susNote);
        EXPECT_EQ(lane[0]->isBeginNote, c.pieces > 0);
        for (int i = 1; i <= c.pieces; ++i) {
            EXPECT_TRUE(lane[i]->susNote);
            EXPECT_FLOAT_EQ(lane[i]->strumTime, 3000.0f + 100.0f * i);
            EXPECT_EQ(lane[i]->lastSusNote, i == c.pieces);
        }
    }
}

TEST(NoteGeneration, HeightsFollowTheClockFromTheReceptorRowAtZero) {
    SessionWorld w({.chart = ChartJson({{true, {{3000, 1}}}}, 150, 2.5)});
    w.StepUntilPlay();
    const NoteObject* n = FirstNote(w, true, 1);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(w.song().LineY(), 0.0f);
    EXPECT_EQ(w.song().player1Anchors[1]->transform().localPosition.y, 0.0f);
    // Speed 2.5: 0.0125 units per ms; 800 ms early the note is 10 units above the line, due it is on it.
    EXPECT_NEAR(n->HeightAt(2200), 10.0f, 1e-4);
    EXPECT_NEAR(n->HeightAt(3000), 0.0f, 1e-6);
    // The inverse of HeightAt: 0.25 units below the line at 0.0125 a millisecond is 20 ms after
    // the strum time. At that height the note's centre lies on the line.
    EXPECT_NEAR(n->TimeAtHeight(-0.25f), 3020.0, 1e-6);
    w.StepUntilMs(2200);
    // The drawn position must agree with the formula at the frame's own clock, which may be a
    // little past 2200.
    EXPECT_NEAR(n->transform().localPosition.y, n->HeightAt(w.ms()), 1e-5);
}

TEST(NoteGeneration, LanesAreFrontedBySmallestStrumTimeWhateverTheChartOrder) {
    // The first section lists its notes backwards and the second holds one that falls between
    // them, so the order has to hold across sections as well as within one.
    SessionWorld w({.chart = ChartJson({{true, {{3600, 0}, {3000, 0}}}, {true, {{3300, 0}}}})});
    w.StepUntilPlay();
    const auto& lane = w.song().player1NotesObjects[0];
    ASSERT_EQ(lane.size(), 3u);
    EXPECT_FLOAT_EQ(lane[0]->strumTime, 3000.0f);
    EXPECT_FLOAT_EQ(lane[1]->strumTime, 3300.0f);
    EXPECT_FLOAT_EQ(lane[2]->strumTime, 3600.0f);
    // A press at 3000 takes the 3000 note, not the one listed first.
    w.Tap(0, 3000);
    // At 3100 the notes at 3300 and 3600 are not yet due or missed, so exactly one judgement is
    // expected.
    w.StepUntilMs(3100);
    ASSERT_EQ(w.recorder.judgements.size(), 1u);
    EXPECT_FLOAT_EQ(w.recorder.judgements[0].strumMs, 3000.0f);
}

TEST(NoteGeneration, PooledNotesComeBackWithAFreshState) {
    // Many notes in one lane, fewer than the pool holds at once: every one is judged once, missed or hit.
    std::vector<N> notes;
    // With notes 150 ms apart and made 4000 ms ahead, about 27 are alive at once, so the 120 can
    // be served by far fewer objects.
    for (int i = 0; i < 120; ++i) notes.push_back({3000.0 + 150.0 * i, 3});
    SessionWorld w({.chart = ChartJson({{true, notes}}), .musicSeconds = 24, .noDie = true});
    for (int i = 0; i < 120; i += 2) w.Tap(3, 3000.0 + 150.0 * i);
    w.StepUntilMs(3000.0 + 150.0 * 120 + 200);
    EXPECT_EQ(w.recorder.judgements.size(), 120u);
    EXPECT_EQ(w.song().playerOneStats.totalSicks, 60);
    // Presses on an empty lane are counted here too, so exactly 60 also shows that each tap found
    // a note.
    EXPECT_EQ(w.song().playerOneStats.missedHits, 60);
    EXPECT_EQ(w.song().judgedPlayerNotes(), 120);
}

}  // namespace
