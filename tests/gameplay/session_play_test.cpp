// Judgement, score, health and the player's input through the real gameplay scene. Charts play at bpm 150
// (100 ms steps) and speed 2.5, so notes fall 0.0125 units a millisecond: a press at the strum time is a
// Sick, 30 ms early a Good, 50 ms early a Bad, 80 ms early a Shit, more than 100 ms early out of reach.
#include <gtest/gtest.h>

#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/gameplay/SessionWorld.h"

using namespace SessionTest;

namespace {

// Strum time of the first note in these charts. It is under the 4000 ms lead, so the note exists
// from the first frame of play.
constexpr double kDue = 3000;

TEST(SessionPlay, PressesAreRatedScoredAndHealedByTheirOffset) {
    struct Case {
        double offset;
        TypePlay difficulty;
        Rating rating;
        int points;
        float health;
        int combo;
    };
    const Case cases[] = {
        {0, TypePlay::Easy, Rating::Sick, 10, 110, 1},   {0, TypePlay::Hard, Rating::Sick, 12, 110, 1},
        {-30, TypePlay::Normal, Rating::Good, 8, 107, 1}, {70, TypePlay::Easy, Rating::Good, 7, 107, 1},
        {-50, TypePlay::Hard, Rating::Bad, 3, 102, 1},    {-80, TypePlay::Hard, Rating::Shit, 0, 100, 0},
    };
    for (const auto& c : cases) {
        SessionWorld w({.chart = ChartJson({{true, {{kDue, 1}}}}), .difficulty = c.difficulty});
        w.Tap(1, kDue + c.offset, 10);
        w.StepUntilMs(kDue + 200);
        ASSERT_EQ(w.recorder.judgements.size(), 1u) << "offset " << c.offset;
        EXPECT_EQ(w.recorder.judgements[0].rating, c.rating) << "offset " << c.offset;
        EXPECT_EQ(w.song().playerOneStats.currentScore, c.points) << "offset " << c.offset;
        EXPECT_EQ(w.song().health, c.health) << "offset " << c.offset;
        EXPECT_EQ(w.song().playerOneStats.currentCombo, c.combo);
        EXPECT_EQ(w.song().judgedPlayerNotes(), 1);
        // The score on screen is the score after this hit.
        EXPECT_EQ(w.hud().playerOneScoringText->text(), std::to_string(c.points));
    }
}

TEST(SessionPlay, ANoteLetPassCostsHealthPointsAndTheComboButScoreStaysAtZeroOrAbove) {
    // Normal: a Bad gives 2 points, a miss takes 11; the score stops at 0.
    SessionWorld w({.chart = ChartJson({{true, {{kDue, 0}, {kDue + 500, 0}}}}), .difficulty = TypePlay::Normal});
    w.Tap(0, kDue - 50, 10);
    w.StepUntilMs(kDue + 700);
    const auto& stats = w.song().playerOneStats;
    EXPECT_EQ(stats.totalBads, 1);
    EXPECT_EQ(stats.missedHits, 1);
    // Counts both the note that was hit and the one that passed.
    EXPECT_EQ(stats.totalNoteHits, 2);
    EXPECT_EQ(stats.currentCombo, 0);
    // The Bad brings 2 points and the miss would leave 2 - 11 = -9, so the score is held at 0.
    EXPECT_EQ(stats.currentScore, 0);
    EXPECT_EQ(w.song().health, 100 + 2 - 8);
    EXPECT_EQ(w.song().judgedPlayerNotes(), 2);
    ASSERT_EQ(w.recorder.judgements.size(), 2u);
    // A miss is recorded without a rating or a press time; readers must check both before using
    // them.
    EXPECT_FALSE(w.recorder.judgements[1].rating.has_value());
    EXPECT_FALSE(w.recorder.judgements[1].pressMs.has_value());
}

TEST(SessionPlay, AShitEndsTheComboAndHoldPiecesNeitherAddToItNorHeal) {
    std::vector<N> notes;
    for (int i = 0; i < 12; ++i) notes.push_back({kDue + 300.0 * i, 2});
    notes.push_back({kDue + 3600, 2});
    notes.push_back({kDue + 4200, 3, 400});  // a head and four pieces
    SessionWorld w({.chart = ChartJson({{true, notes}}), .musicSeconds = 12});
    for (int i = 0; i < 12; ++i) w.Tap(2, kDue + 300.0 * i, 10);
    // 80 ms early is still within the 100 ms of reach, so this press takes the note as a Shit and
    // does not count as an empty press.
    w.Tap(2, kDue + 3600 - 80, 10);
    w.StepUntilMs(kDue + 3700);
    // The best combo outlives the break: twelve Sicks stay on record while the running count goes
    // to 0.
    EXPECT_EQ(w.song().playerOneStats.highestCombo, 12);
    EXPECT_EQ(w.song().playerOneStats.currentCombo, 0);
    EXPECT_EQ(w.song().playerOneStats.totalShits, 1);
    const float health = w.song().health;
    const int score = w.song().playerOneStats.currentScore;
    // A hold caught whole on Easy: the head and its four pieces make 50 points; health moves for the head.
    w.Press(3, kDue + 4200);
    // The last piece is due at 4600 after kDue and is taken 20 ms later, so a release at 4800
    // leaves the hold whole.
    w.Press(3, kDue + 4800, false);
    w.StepUntilMs(kDue + 5000);
    EXPECT_EQ(w.song().playerOneStats.currentScore - score, 50);
    EXPECT_EQ(w.song().health, std::min(200.0f, health + 10));
    // One for the head; counting the four pieces as well would give 5.
    EXPECT_EQ(w.song().playerOneStats.currentCombo, 1);
    EXPECT_EQ(w.song().judgedPlayerNotes(), 12 + 1 + 5);
}

TEST(SessionPlay, ZeroHealthKillsOnceAndNoDieKeepsThePlayerAtOne) {
    std::vector<N> notes;
    // One note more than it takes to die, so the count of misses shows whether judging stops at
    // death.
    for (int i = 0; i < 14; ++i) notes.push_back({kDue + 200.0 * i, i % 4});
    for (bool noDie : {false, true}) {
        SessionWorld w({.chart = ChartJson({{true, notes}}), .noDie = noDie});
        w.StepUntilMs(kDue + 200 * 14 + 200);
        if (noDie) {
            EXPECT_FALSE(w.song().isDead);
            // Fourteen misses would take 112 health, but with noDie the loss stops at 1 and no
            // result is sent.
            EXPECT_EQ(w.song().health, 1);
            EXPECT_FALSE(w.recorder.result.has_value());
            continue;
        }
        ASSERT_TRUE(w.recorder.result.has_value());
        EXPECT_EQ(w.recorder.result->kind, SessionResult::Kind::Lose);
        EXPECT_TRUE(w.song().isDead);
        // 100 health is 13 misses of 8.
        EXPECT_EQ(w.song().playerOneStats.missedHits, 13);
        EXPECT_EQ(w.song().health, 0);
        w.StepSeconds(2);
        EXPECT_EQ(w.overlay.loses, 1);
    }
}

// The developer panel may switch no-die while a song plays; the session follows it from the next frame.
TEST(SessionPlay, NoDieSwitchedOnMidSongHoldsFromTheNextFrame) {
    std::vector<N> notes;
    for (int i = 0; i < 14; ++i) notes.push_back({kDue + 200.0 * i, i % 4});
    SessionWorld w({.chart = ChartJson({{true, notes}})});
    w.StepUntilMs(kDue + 200 * 4);
    EXPECT_GT(w.song().health, 1);
    VariableSystem::SetNoDie(true);
    w.StepUntilMs(kDue + 200 * 14 + 200);
    EXPECT_FALSE(w.song().isDead);
    EXPECT_EQ(w.song().health, 1);
    EXPECT_FALSE(w.recorder.result.has_value());
}

TEST(SessionPlay, TheOpponentScoresForItselfAndNeverTakesTheLastPoint) {
    // Two heads and, from the sustain of 200, two hold pieces: four notes for the opponent and
    // none for the player.
    SessionWorld w({.chart = ChartJson({{false, {{kDue, 0}, {kDue + 400, 1, 200}}}})});
    w.StepUntilPlay();
    w.song().health = 1;
    w.StepUntilMs(kDue + 1000);
    // An opponent's Sick takes 2 health, which would kill from 1, so the loss has to stop there.
    EXPECT_EQ(w.song().health, 1);
    EXPECT_EQ(w.song().playerTwoStats.totalSicks, 2);  // its heads are sung on the line: always Sick
    // Two heads at 10 each on Easy; the pieces bring no points, though countNoteEnemy includes
    // them.
    EXPECT_EQ(w.song().playerTwoStats.currentScore, 20);
    EXPECT_EQ(w.LiveNotes(false), 0);
    EXPECT_EQ(w.player().countNoteEnemy, 4);
    // The recorder receives the player's judgements, so the opponent's notes leave it empty.
    EXPECT_TRUE(w.recorder.judgements.empty());
}

TEST(SessionPlay, HealthAboveTheTopIsCutBackInTheSameFrame) {
    SessionWorld w({.chart = ChartJson({{true, {{kDue, 0}}}})});
    w.StepUntilPlay();
    w.song().health = 195;
    w.Tap(0, kDue, 10);
    w.StepUntilMs(kDue + 100);
    // 195 + 10 would be 205, and the top is 200.
    EXPECT_EQ(w.song().health, 200);
}

TEST(SessionPlay, AnEmptyPressCostsOneMissForItsLaneOnly) {
    SessionWorld w({.chart = ChartJson({{true, {{kDue + 2000, 0}}}}), .difficulty = TypePlay::Hard});
    w.StepUntilPlay();
    // Lane 1 holds no note at all. The press is never released, so a miss charged per frame
    // instead of per press would soon show.
    w.Press(1, 1000);  // held for many frames afterwards
    w.StepUntilMs(1500);
    EXPECT_EQ(w.song().playerOneStats.missedHits, 1);
    EXPECT_EQ(w.song().health, 92);
    EXPECT_TRUE(w.recorder.judgements.empty());  // an empty press is no note
    // Two lanes pressed in one frame: one miss each, not one for every flagged lane.
    w.Press(2, 1600);
    w.Press(3, 1601);
    w.StepUntilMs(1700);
    EXPECT_EQ(w.song().playerOneStats.missedHits, 3);
    // Lane 1 is still down when lanes 2 and 3 are pressed. Three presses at 8 each leave 76;
    // charging lane 1 again would take more.
    EXPECT_EQ(w.song().health, 100 - 3 * 8);
    EXPECT_EQ(w.song().playerOneStats.currentScore, 0);
}

TEST(SessionPlay, APressOnAHoldPieceOutOfReachCostsNothing) {
    // The head was missed; its long tail is the lane's front note, far above the line.
    SessionWorld w({.chart = ChartJson({{true, {{kDue, 0, 1500}}}})});
    w.StepUntilMs(kDue + 120);
    EXPECT_EQ(w.song().playerOneStats.missedHits, 1);
    w.Tap(0, kDue + 150, 10);
    w.StepUntilMs(kDue + 200);
    // A press in an empty lane would add a miss, but here hold pieces are still waiting in the
    // lane, so the count stays at the head's one.
    EXPECT_EQ(w.song().playerOneStats.missedHits, 1);
}

TEST(SessionPlay, AHoldReleasedEarlyLeavesItsOtherPiecesToBeMissed) {
    // The sustain of 300 gives pieces due at 3100, 3200 and 3300. The first is taken at about
    // 3120, before the release at 3150, and the other two pass.
    SessionWorld w({.chart = ChartJson({{true, {{kDue, 2, 300}}}})});
    w.Press(2, kDue);
    w.Press(2, kDue + 150, false);  // after the first piece (due 3100, taken 20 ms later)
    w.StepUntilMs(kDue + 600);
    const auto& stats = w.song().playerOneStats;
    EXPECT_EQ(stats.totalSicks, 2);  // the head and the first piece
    ASSERT_EQ(w.recorder.judgements.size(), 4u);
    EXPECT_FALSE(w.recorder.judgements[2].rating.has_value());
    EXPECT_FALSE(w.recorder.judgements[3].rating.has_value());
    EXPECT_TRUE(w.recorder.judgements[3].holdPiece);
    EXPECT_EQ(stats.currentCombo, 0);
    EXPECT_EQ(stats.missedHits, 0);  // pieces cost the combo only
    // 100 plus 10 for the head. Neither the piece that was caught nor the two that passed moved
    // health.
    EXPECT_EQ(w.song().health, 110);
}

TEST(SessionPlay, PressesBetweenFramesAreJudgedAtTheirOwnTime) {
    // 30 frames a second: a frame is 33 ms, as wide as the Sick band.
    struct Case {
        double offset;
        Rating rating;
    };
    // Sick lasts from 12 ms early (height 0.15) to 52 ms late (height -0.65), so +45 is inside and
    // +58 is not. Moving a press to the nearest frame could change its rating.
    const Case cases[] = {{-33, Rating::Good}, {-8, Rating::Sick}, {45, Rating::Sick}, {58, Rating::Good}};
    for (const auto& c : cases) {
        SessionWorld w({.chart = ChartJson({{true, {{kDue, 3}}}})});
        w.Tap(3, kDue + c.offset, 5);
        w.StepUntilMs(kDue + 200, 1.0 / 30);
        ASSERT_EQ(w.recorder.judgements.size(), 1u) << c.offset;
        // The recorded time must be that of the press itself, not that of the frame that handled
        // it.
        EXPECT_NEAR(*w.recorder.judgements[0].pressMs, kDue + c.offset, 1e-6) << c.offset;
        EXPECT_EQ(w.recorder.judgements[0].rating, c.rating) << c.offset;
    }
}

TEST(SessionPlay, ANoteIsHitOnceEvenWhenAutoPlayAndAHeldLaneReachItTogether) {
    SessionWorld w({.chart = ChartJson({{true, {{kDue, 1}, {kDue + 100, 1, 200}}}}), .autoPlay = true});
    // The lane goes down 20 ms early and is never released, so the player's input and auto play
    // compete for the second note and its pieces.
    w.Press(1, kDue - 20);
    w.StepUntilMs(kDue + 600);
    // Two heads and the two pieces of a 200 ms sustain; a fifth judgement would mean one was taken
    // twice.
    EXPECT_EQ(w.recorder.judgements.size(), 4u);
    EXPECT_EQ(w.song().judgedPlayerNotes(), 4);
    EXPECT_EQ(w.song().playerOneStats.missedHits, 0);
}

TEST(SessionPlay, AutoPlayTakesEveryNoteAsSickAtAnyFrameRate) {
    std::vector<N> notes;
    for (int i = 0; i < 30; ++i) notes.push_back({kDue + 120.0 * i, i % 4, i % 5 == 0 ? 300.0 : 0.0});
    // At 12 frames a second a frame lasts 83 ms, longer than the 80 ms a late note has. Auto play
    // must therefore take a note before the miss check can drop it.
    for (double frame : {1.0 / 240, 1.0 / 60, 1.0 / 12}) {
        SessionWorld w({.chart = ChartJson({{true, notes}}), .autoPlay = true});
        w.StepUntilMs(kDue + 120 * 30 + 500, frame);
        EXPECT_EQ(w.song().playerOneStats.missedHits, 0) << frame;
        EXPECT_EQ(w.song().playerOneStats.totalSicks, w.song().judgedPlayerNotes()) << frame;
        // Every fifth of the 30 notes carries 300 ms of sustain, which makes six holds of three
        // pieces, 48 judgements in all.
        EXPECT_EQ(w.song().judgedPlayerNotes(), 30 + 6 * 3) << frame;
    }
}

TEST(SessionPlay, ReleasingALaneWhileAnotherIsHeldKeepsItsPressedFlag) {
    SessionWorld w({.chart = ChartJson({{true, {{kDue + 3000, 0}}}}), .noDie = true});
    w.StepUntilPlay();
    w.Press(2, 1000);
    w.Press(0, 1100);
    w.Press(0, 1200, false);
    w.StepUntilMs(1300);
    // isClick is not the same as being down: the flag of lane 0 stays set while lane 2 is held,
    // although held(0) is already false. Code that needs the real state must ask held.
    EXPECT_TRUE(w.player().isClick[0]);
    EXPECT_EQ(w.player().arrNoteClick[0], -1);
    EXPECT_FALSE(w.player().held(0));
    EXPECT_TRUE(w.player().held(2));
    w.Press(2, 1400, false);
    w.StepUntilMs(1500);
    // With the last lane released, the flag of that lane is cleared.
    EXPECT_FALSE(w.player().isClick[2]);
}

}  // namespace

namespace {

TEST(SessionPlay, AHoldBeingPlayedIsDrawnOnlyAboveTheLine) {
    for (bool opponent : {false, true}) {
        SessionWorld w({.chart = ChartJson({{!opponent, {{kDue, 0, 800}}}}), .autoPlay = true});
        // At 3250 the head and the pieces due at 3100 and 3200 have been taken, which leaves six
        // of the eight pieces live.
        w.StepUntilMs(kDue + 250);
        const auto& lane = (opponent ? w.song().player2NotesObjects : w.song().player1NotesObjects)[0];
        int live = 0;
        for (const auto* n : lane) {
            if (n->isReleased) continue;
            ++live;
            // The remaining pieces are marked as part of a hold in play even though their own time
            // has not come.
            EXPECT_TRUE(n->isEaten) << "opponent " << opponent;
            const float top = n->transform().localPosition.y;
            // A piece is drawn by its trail when that is enabled and by its sprite otherwise, so
            // the length is read from whichever is in use.
            const float drawn = n->_trail && n->_trail->enabled() ? n->_trail->size.y : n->_sprite->size.y;
            // The position is the top end and the length hangs down from it, so top minus length
            // is the lowest point drawn. It may dip below the line by 0.06 at most.
            EXPECT_GE(top - drawn, -0.06f) << "opponent " << opponent << " piece at " << n->strumTime;
        }
        // Guards against an empty lane, in which the loop above would check nothing and pass.
        EXPECT_GT(live, 3);
    }
}

}  // namespace
