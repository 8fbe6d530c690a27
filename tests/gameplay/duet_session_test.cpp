// The duet session on the real duet scene and the virtual clock: catching, the stars, the miss and its
// revive, the lose and the win each once, and the coin shower.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/CoinDuet.h"
#include "gameplay/PlayerDuet.h"
#include "gameplay/PlayerMoveDuet.h"
#include "gameplay/PlayerMoveDuetTrigger.h"
#include "gameplay/SongDuet.h"
#include "state/DuetMode.h"
#include "tests/gameplay/SessionWorld.h"

namespace {

using Quavera::GamePlay::CoinDuet;
using Quavera::GamePlay::PlayerMoveDuet;
using Quavera::GamePlay::ScreenSide;
using Quavera::GamePlay::SongDuet;
using SessionTest::ChartJson;
using SessionTest::SessionResult;
using SessionTest::SessionWorld;

constexpr std::array<float, 4> kLaneX{-1.7f, -0.57f, 0.57f, 1.7f};

// One note in each lane, the player's, 400 ms apart from 2.6 s.
std::string FourNotes() {
    return ChartJson({{true, {{2600, 0}, {3000, 1}, {3400, 2}, {3800, 3}}}});
}

SessionWorld::Setup Duet(std::string chart, double musicSeconds = 6, bool autoPlay = true) {
    SessionWorld::Setup s;
    s.chart = std::move(chart);
    s.musicSeconds = musicSeconds;
    s.autoPlay = autoPlay;
    s.mode = NameMode::DuetMode;
    s.nameSong = "midnight-arcade";
    s.duet = true;
    return s;
}

SongDuet& Session(SessionWorld& w) {
    return static_cast<SongDuet&>(w.song());
}
PlayerMoveDuet& Move(SessionWorld& w) {
    return *Session(w).playerMove;
}

// Frames until `done` holds or `seconds` of game time have passed.
bool StepUntil(SessionWorld& w, const std::function<bool()>& done, double seconds = 60) {
    for (double t = 0; t < seconds; t += SessionWorld::kFrame) {
        if (done()) return true;
        w.Step();
    }
    return done();
}

TEST(DuetSession, AutoPlayCatchesEveryNoteThenTheShowerPaysFortyCoinsAndTheWinComesOnce) {
    SessionWorld w(Duet(FourNotes()));
    ASSERT_TRUE(StepUntil(
        w, [&] { return w.recorder.result.has_value(); }, 80));
    SongDuet& s = Session(w);
    EXPECT_EQ(w.recorder.result->kind, SessionResult::Kind::Win);
    ASSERT_TRUE(w.recorder.result->duet);
    EXPECT_EQ(w.recorder.result->duet->stars, 3);
    EXPECT_EQ(w.recorder.result->duet->catches, 4);
    EXPECT_EQ(s.countCoinDone(), 40);
    EXPECT_EQ(s.coinsCaught(), 40) << "auto-play steers under every coin";
    EXPECT_EQ(w.overlay.coins, 40);
    EXPECT_EQ(w.overlay.wins, 1);
    EXPECT_EQ(w.overlay.revives, 0);
    EXPECT_EQ(VariableSystem::TotalScore(), 200);
    const DuetModeConfig* song = Quavera::Data::DuetMode::GetSongConfigByName("midnight-arcade");
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->CountStar(), 3);
    // Waves 1 to 10 fall on the outer lanes, 11 to 20 on the inner ones; each wave's pair mirrors.
    ASSERT_EQ(s.coins.size(), 40u);
    for (size_t i = 0; i < 40; ++i) {
        const float want = i < 20 ? kLaneX[3] : kLaneX[2];
        EXPECT_FLOAT_EQ(std::fabs(s.coins[i]->transform().localPosition.x), want) << "coin " << i;
    }
    for (int i = 0; i < 120; ++i) w.Step();
    EXPECT_EQ(w.overlay.wins, 1);
    EXPECT_EQ(w.recorder.ends, 1);
}

// The stars light at 25 %, 50 % and 100 % of the music, and TotalScore follows them.
TEST(DuetSession, StarsLightAtTheirShareOfTheSong) {
    SessionWorld w(Duet(ChartJson({{false, {{1000, 0}}}}), 8));
    w.StepUntilPlay();
    struct Case {
        double share;
        int stars, score;
    };
    for (const Case c :
         {Case{0.20, 0, 0}, Case{0.26, 1, 50}, Case{0.49, 1, 50}, Case{0.51, 2, 100}, Case{0.98, 2, 100}}) {
        w.StepUntilMs(c.share * 8000);
        w.Step();
        EXPECT_EQ(Session(w).starID(), c.stars) << c.share;
        EXPECT_EQ(SongDuet::tempStar, c.stars) << c.share;
        if (c.stars > 0) {
            EXPECT_EQ(VariableSystem::TotalScore(), c.score) << c.share;
        }
    }
    ASSERT_TRUE(StepUntil(
        w, [&] { return Session(w).isSpawnCoin(); }, 10));
    EXPECT_EQ(Session(w).starID(), 3) << "the played-out song fills the bar";
}

// A catch needs the food within 0.55 units of the catcher's middle; a lane further off falls past.
TEST(DuetSession, ACatcherTakesFoodOverItAndNoneBeside) {
    struct Case {
        float catcherX;
        int lane;
        bool caught;
    };
    const Case cases[] = {
        {kLaneX[0], 0, true},        {kLaneX[0] + 0.5f, 0, true}, {kLaneX[0] + 0.6f, 0, false},
        {kLaneX[1], 0, false},       {-1.135f, 0, false},         {-1.135f, 1, false},
        {kLaneX[1] - 0.3f, 1, true},
    };
    for (const Case& c : cases) {
        SessionWorld w(Duet(ChartJson({{true, {{2600, c.lane}}}}), 6, false));
        w.StepUntilPlay();
        Move(w).triggerLeft->transform().localPosition.x = c.catcherX;
        StepUntil(
            w, [&] { return Session(w).catches() > 0 || w.overlay.revives > 0; }, 6);
        SCOPED_TRACE("catcher at " + std::to_string(c.catcherX) + ", lane " + std::to_string(c.lane));
        EXPECT_EQ(Session(w).catches(), c.caught ? 1 : 0);
        EXPECT_EQ(w.overlay.revives, c.caught ? 0 : 1);
    }
}

// Every note falls past untouched, yet the revive is offered once, and however often the offer closes the
// lose runs once: one end report, one lose panel. Running out of health kills nobody in a duet.
TEST(DuetSession, AMissOffersTheReviveOnceAndTheLoseRunsOnce) {
    SessionWorld w(Duet(FourNotes(), 6, false));
    w.StepUntilPlay();
    w.StepUntilMs(2600);
    StepUntil(
        w, [&] { return w.overlay.revives > 0; }, 3);
    EXPECT_EQ(w.overlay.revives, 1);
    EXPECT_TRUE(w.song().isPause);
    w.StepSeconds(2);
    EXPECT_EQ(w.overlay.revives, 1) << "the other notes stand still under the offer";
    w.song().health = 0;
    Session(w).BoySetLose();
    Session(w).BoySetLose();
    Session(w).SetLose();
    StepUntil(
        w, [&] { return w.overlay.loses > 0; }, 5);
    w.StepSeconds(2);
    EXPECT_FALSE(w.song().isDead) << "the base death check never fires";
    EXPECT_EQ(w.overlay.loses, 1);
    EXPECT_EQ(w.recorder.ends, 1);
    ASSERT_TRUE(w.recorder.result);
    EXPECT_EQ(w.recorder.result->kind, SessionResult::Kind::Lose);
    // The miss came at 2.6 s of 6: past the first star, which the song keeps as its best.
    EXPECT_EQ(w.recorder.result->duet->stars, 1);
    EXPECT_GE(Quavera::Data::DuetMode::GetSongConfigByName("midnight-arcade")->CountStar(), 1);
}

// A revive rewinds the song 2 s (never before its start) and play goes on: the next miss offers again.
TEST(DuetSession, AReviveRewindsTwoSecondsAndPlayGoesOn) {
    struct Case {
        double noteMs;
    };
    for (const Case c : {Case{800}, Case{4000}}) {
        SessionWorld w(Duet(ChartJson({{true, {{c.noteMs, 0}, {c.noteMs + 2500, 1}}}}), 9, false));
        w.StepUntilPlay();
        ASSERT_TRUE(StepUntil(
            w, [&] { return w.overlay.revives > 0; }, 8));
        const double missedAt = w.ms();
        Session(w).SetupForRevive(2);
        w.Step();
        SCOPED_TRACE("missed at " + std::to_string(missedAt));
        EXPECT_NEAR(w.ms(), std::max(0.0, missedAt - 2000), 40);
        EXPECT_TRUE(Session(w).isPlaying());
        EXPECT_FALSE(w.song().isPause);
        ASSERT_TRUE(StepUntil(
            w, [&] { return w.overlay.revives > 1; }, 8))
            << "the second note is missed again";
        EXPECT_EQ(w.overlay.loses, 0);
    }
}

// A coin both catchers touch in one step, or one touched in the frame it would fall out, counts once;
// the 40 coins end the shower once.
TEST(DuetSession, EveryShowerCoinResolvesOnceEvenUnderBothCatchers) {
    SessionWorld w(Duet(ChartJson({{false, {{1000, 0}}}}), 3, false));
    ASSERT_TRUE(StepUntil(
        w, [&] { return Session(w).isSpawnCoin(); }, 10));
    SongDuet& s = Session(w);
    // Both catchers stand on the outer-left lane, where the first ten waves' left coins fall.
    for (int i = 0; i < 60 * 20 && !s.won(); ++i) {
        Move(w).triggerLeft->transform().localPosition.x = kLaneX[0];
        Move(w).triggerRight->transform().localPosition.x = kLaneX[0];
        w.Step();
    }
    StepUntil(
        w, [&] { return s.won(); }, 30);
    EXPECT_TRUE(s.won());
    EXPECT_EQ(s.countCoinDone(), 40);
    EXPECT_EQ(s.coinsCaught(), 10) << "the ten left coins of the outer waves";
    EXPECT_EQ(w.overlay.coins, 10);
    EXPECT_EQ(w.overlay.wins, 1);
    for (const auto& h : s.coins) EXPECT_FALSE(h->OnAddScore()) << "an ended coin pays nothing more";
    EXPECT_EQ(w.overlay.coins, 10);
}

// A catcher's note is judged once: the follow-up input pass and a second report of the same (since
// pooled) note do nothing.
TEST(DuetSession, ACaughtNoteIsJudgedOnce) {
    SessionWorld w(Duet(ChartJson({{true, {{2600, 0}}}}), 6, false));
    w.StepUntilPlay();
    Move(w).triggerLeft->transform().localPosition.x = kLaneX[0];
    StepUntil(
        w, [&] { return Session(w).catches() > 0; }, 4);
    ASSERT_EQ(Session(w).catches(), 1);
    auto& player = static_cast<Quavera::GamePlay::PlayerDuet&>(w.player());
    Quavera::GamePlay::NoteObject* caught = player.currentNote();
    ASSERT_NE(caught, nullptr);
    player.SetHit(true, caught);
    player.Hit(0, w.ms());
    w.Step();
    EXPECT_EQ(Session(w).catches(), 1);
    EXPECT_EQ(w.overlay.revives, 0);
}

// Moving off a caught hold gives up the rest of it: its pieces leave the lane for their pool, and the
// hold costs no miss.
TEST(DuetSession, SteeringOffAHoldGivesUpItsRest) {
    SessionWorld w(Duet(ChartJson({{true, {{2600, 0, 1500}}}}), 6, false));
    w.StepUntilPlay();
    Move(w).triggerLeft->transform().localPosition.x = kLaneX[0];
    StepUntil(
        w, [&] { return Session(w).catches() > 0; }, 4);
    w.Step();
    const size_t free = w.song().holdNotesPool->freeCount();
    Move(w).triggerLeft->transform().localPosition.x = kLaneX[1] + 0.2f;
    w.Step();
    w.Step();
    EXPECT_GT(w.song().holdNotesPool->freeCount(), free);
    EXPECT_EQ(w.LiveNotes(true), 0);
    w.StepSeconds(3);
    EXPECT_EQ(w.overlay.revives, 0);
}

// GetNewPos lengthens a drag by the boost and keeps each character in its range; facing turns only past
// the shared 0.2 units of drag.
TEST(DuetMove, ADragIsBoostedClampedAndTurnsPastTheThreshold) {
    SessionWorld w(Duet(FourNotes(), 6, false));
    w.StepUntilPlay();
    PlayerMoveDuet& m = Move(w);
    auto& left = m.triggerLeft->transform();
    const float pxPerUnit = 1920.0f / 10.0f;
    // Facing first, while nothing has been dragged: 0.09-unit drags to the left turn the character on the
    // third (0.27 > 0.2), not before.
    left.localScale.x = 1;
    const float step = 0.09f * pxPerUnit;
    m.GetNewPos({300, 1500}, {300 - step, 1500}, ScreenSide::left);
    m.GetNewPos({300, 1500}, {300 - step, 1500}, ScreenSide::left);
    EXPECT_GT(left.localScale.x, 0);
    m.GetNewPos({300, 1500}, {300 - step, 1500}, ScreenSide::left);
    EXPECT_LT(left.localScale.x, 0);
    m.GetNewPos({300, 1500}, {300, 1500}, ScreenSide::left);
    EXPECT_LT(left.localScale.x, 0) << "no movement, no turn";
    struct Case {
        float fromX, dragUnits;
        float wantX;
    };
    // From the side's middle (-1.135): 0.5 right goes 0.562 (boost 0.062); 2 left hits the bound.
    for (const Case c :
         {Case{-1.135f, 0.5f, -1.135f + 0.562f}, Case{-1.135f, -0.5f, -1.135f - 0.562f},
          Case{-1.135f, -2.0f, m.left_1}, Case{-0.4f, 1.0f, m.left_2}, Case{-1.135f, 0, -1.135f}}) {
        left.localPosition.x = c.fromX;
        const float x0 = 200, x1 = x0 + c.dragUnits * pxPerUnit;
        const Engine::Vec2 got = m.GetNewPos({x0, 1500}, {x1, 1500}, ScreenSide::left);
        EXPECT_NEAR(got.x, c.wantX, 1e-3) << c.fromX << " by " << c.dragUnits;
        EXPECT_NEAR(left.localPosition.x, c.wantX, 1e-3);
    }
    const float rightBefore = m.triggerRight->transform().localPosition.x;
    EXPECT_FLOAT_EQ(m.GetNewPos({300, 1500}, {400, 1500}, ScreenSide::both).x, 100.0f / pxPerUnit);
    EXPECT_FLOAT_EQ(m.triggerRight->transform().localPosition.x, rightBefore) << "both moves nobody";
}

// Each finger drives the character of the half it landed on, whichever touch index it has later and
// wherever it wanders; lifting one leaves the other in charge of its own.
TEST(DuetMove, EachFingerKeepsTheSideItLandedOn) {
    SessionWorld w(Duet(FourNotes(), 30, false));
    w.StepUntilPlay();
    PlayerMoveDuet& m = Move(w);
    auto& left = m.triggerLeft->transform();
    auto& right = m.triggerRight->transform();
    const auto push = [&](int finger, Engine::TouchPhase phase, float x) {
        w.input.PushPointer({finger, phase, {x, 1500}, Engine::Time::unscaledTime});
    };
    struct Move {
        int finger;
        Engine::TouchPhase phase;
        float x;
        int moved;  // -1 the left character, +1 the right, 0 neither
    };
    using P = Engine::TouchPhase;
    const Move moves[] = {
        {7, P::Began, 300, 0},  {9, P::Began, 800, 0},  {7, P::Moved, 340, -1}, {9, P::Moved, 760, +1},
        {7, P::Ended, 340, 0},  {9, P::Moved, 720, +1},  // finger 9 is now touch 0: still the right one
        {9, P::Moved, 400, +1},                          // into the left half: still the right one
        {4, P::Began, 860, 0},  {4, P::Moved, 900, +1}, {9, P::Ended, 400, 0},  {4, P::Ended, 900, 0},
    };
    for (const Move& mv : moves) {
        const float l = left.localPosition.x, r = right.localPosition.x;
        push(mv.finger, mv.phase, mv.x);
        w.Step();
        SCOPED_TRACE("finger " + std::to_string(mv.finger) + " to " + std::to_string(mv.x));
        EXPECT_EQ(left.localPosition.x != l, mv.moved == -1);
        EXPECT_EQ(right.localPosition.x != r, mv.moved == +1);
    }
    EXPECT_EQ(m.SideOf(4), nullptr) << "a lifted finger is forgotten";
}

// While the revive offer is open nothing moves; after the miss both characters are back where they
// started, and a finger still down does not make them jump when play goes on.
TEST(DuetMove, APausedSessionFreezesTheCharactersAndARevivedOneDoesNotJump) {
    SessionWorld w(Duet(FourNotes(), 8, false));
    w.StepUntilPlay();
    PlayerMoveDuet& m = Move(w);
    auto& left = m.triggerLeft->transform();
    const float origin = left.localPosition.x;
    w.input.PushPointer({3, Engine::TouchPhase::Began, {300, 1500}, Engine::Time::unscaledTime});
    w.Step();
    w.input.PushPointer({3, Engine::TouchPhase::Moved, {340, 1500}, Engine::Time::unscaledTime});
    w.Step();
    ASSERT_NE(left.localPosition.x, origin);
    ASSERT_TRUE(StepUntil(
        w, [&] { return w.overlay.revives > 0; }, 8));
    EXPECT_FLOAT_EQ(left.localPosition.x, origin);
    w.input.PushPointer({3, Engine::TouchPhase::Moved, {100, 1500}, Engine::Time::unscaledTime});
    w.Step();
    EXPECT_FLOAT_EQ(left.localPosition.x, origin) << "paused";
    Session(w).SetupForRevive(2);
    w.Step();
    EXPECT_FLOAT_EQ(left.localPosition.x, origin) << "the first frame after the revive only finds the finger";
    w.input.PushPointer({3, Engine::TouchPhase::Moved, {120, 1500}, Engine::Time::unscaledTime});
    w.Step();
    EXPECT_GT(left.localPosition.x, origin);
    EXPECT_LT(left.localPosition.x, origin + 0.3f) << "moved by 20 pixels' worth, not by the paused 240";
}

// The keys: D and F steer the left character, the arrows the right one.
TEST(DuetMove, TwoKeyPairsSteerTheTwoCharacters) {
    SessionWorld w(Duet(FourNotes(), 30, false));
    w.StepUntilPlay();
    PlayerMoveDuet& m = Move(w);
    struct Case {
        Engine::Key key;
        int side, direction;
    };
    for (const Case c : {Case{Engine::Key::D, -1, -1}, Case{Engine::Key::F, -1, +1},
                         Case{Engine::Key::Left, +1, -1}, Case{Engine::Key::Right, +1, +1}}) {
        auto& mine = (c.side < 0 ? m.triggerLeft : m.triggerRight)->transform();
        auto& other = (c.side < 0 ? m.triggerRight : m.triggerLeft)->transform();
        mine.localPosition.x = c.side < 0 ? -1.135f : 1.135f;
        const float before = mine.localPosition.x, otherBefore = other.localPosition.x;
        w.input.PushKey({c.key, true, false, Engine::Time::unscaledTime});
        for (int i = 0; i < 6; ++i) w.Step();
        w.input.PushKey({c.key, false, false, Engine::Time::unscaledTime});
        w.Step();
        EXPECT_GT((mine.localPosition.x - before) * static_cast<float>(c.direction), 0.3f);
        EXPECT_FLOAT_EQ(other.localPosition.x, otherBefore);
    }
}

}  // namespace
