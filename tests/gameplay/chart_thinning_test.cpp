// Chart thinning: the cut-note, hold and horizon rules on small charts, and a session that thins.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gameplay/ChartThinning.h"
#include "tests/gameplay/SessionWorld.h"

using Quavera::GamePlay::ChartThinning;
using Quavera::GamePlay::NoteObject;
using Quavera::GamePlay::ScrollDirection;
using Quavera::GamePlay::ThinningRules;
using namespace SessionTest;

namespace {

constexpr float kStep = 100;  // ms per hold piece

// Lane lists as the session keeps them (each in strum-time order), of notes made by hand.
class Board {
public:
    ChartThinning::Lanes player, opponent;
    ChartThinning::Remove remove = [](NoteObject& n) { n.isReleased = true; };

    NoteObject& Tap(float ms, int lane, bool mine = true) { return Add(ms, lane, mine, false, false); }
    // A hold of `pieces` pieces, one every kStep after its head.
    NoteObject& Hold(float ms, int lane, int pieces, bool mine = true) {
        NoteObject& head = Add(ms, lane, mine, false, false);
        head.isBeginNote = true;
        for (int i = 1; i <= pieces; ++i)
            Add(ms + kStep * static_cast<float>(i), lane, mine, true, i == pieces);
        return head;
    }
    // The live notes of a side by time, then lane: "1000/0" a tap, "1000/0h" a hold's head, "1100/0p" a
    // piece.
    std::string Live(bool mine = true) const {
        std::vector<const NoteObject*> live;
        for (const auto& lane : mine ? player : opponent)
            for (const NoteObject* n : lane)
                if (!n->isReleased) live.push_back(n);
        std::sort(live.begin(), live.end(), [](const NoteObject* a, const NoteObject* b) {
            return a->strumTime != b->strumTime ? a->strumTime < b->strumTime : a->type < b->type;
        });
        std::ostringstream out;
        for (const NoteObject* n : live)
            out << (out.tellp() > 0 ? " " : "") << n->strumTime << "/" << n->type
                << (n->isBeginNote ? "h"
                    : n->susNote   ? "p"
                                   : "");
        return out.str();
    }

private:
    NoteObject& Add(float ms, int lane, bool mine, bool piece, bool tail) {
        auto note = std::make_unique<NoteObject>();
        note->strumTime = ms;
        note->type = lane;
        note->mustHit = mine;
        note->susNote = piece;
        note->lastSusNote = tail;
        note->dummyNote = false;
        auto& list = (mine ? player : opponent)[static_cast<std::size_t>(lane)];
        auto at = list.end();
        while (at != list.begin() && (*(at - 1))->strumTime > ms) --at;
        list.insert(at, note.get());
        notes_.push_back(std::move(note));
        return *notes_.back();
    }
    std::vector<std::unique_ptr<NoteObject>> notes_;
};

struct Placed {
    float ms;
    int lane;
    bool mine = true;
};

TEST(CutNoteRule, RemovesATapDueWithinTheDistanceOfAnEarlierNoteNotLastOfItsLane) {
    struct Case {
        const char* what;
        int distance;
        std::vector<Placed> before;
        Placed tap;
        bool removed;
    };
    const Case cases[] = {
        {"100 after a note of its lane", 120, {{870, 0}, {900, 0}}, {1000, 0}, true},
        {"130 after the nearest", 120, {{870, 0}}, {1000, 0}, false},
        {"exactly the distance", 120, {{850, 0}, {880, 0}}, {1000, 0}, true},
        {"another lane's latest is left out", 120, {{950, 1}}, {1000, 0}, false},
        {"another lane's earlier one counts", 120, {{950, 1}, {1400, 1}}, {1000, 0}, true},
        {"distance 0: a note at the same time", 0, {{1000, 1}, {1050, 1}}, {1000, 0}, true},
        {"distance 0: a later note", 0, {{1200, 1}, {1300, 1}}, {1000, 0}, true},
        {"distance 0: only earlier notes", 0, {{990, 1}, {995, 1}}, {1000, 0}, false},
        {"the opponent's notes remove the player's",
         120,
         {{900, 2, false}, {950, 2, false}},
         {1000, 0},
         true},
        {"the player's notes remove the opponent's",
         120,
         {{870, 0}, {900, 0}, {2000, 0}},
         {1000, 3, false},
         true},
        {"empty lanes", 120, {}, {1000, 0}, false},
        // Made out of time order, the tap is not the last of its lane: it must not count itself (a
        // difference of 0) nor be left out as "the last" while the note after it is counted.
        {"made before a later note of its lane", 120, {{870, 0}, {1100, 0}}, {1000, 0}, false},
    };
    for (const Case& c : cases) {
        Board b;
        for (const Placed& p : c.before) b.Tap(p.ms, p.lane, p.mine);
        NoteObject& tap = b.Tap(c.tap.ms, c.tap.lane, c.tap.mine);
        EXPECT_EQ(ChartThinning::CutNote(b.player, b.opponent, tap, c.distance, b.remove), c.removed)
            << c.what;
        EXPECT_EQ(tap.isReleased, c.removed) << c.what;
    }
}

TEST(CutNoteRule, ADuplicateIsFoundAndAnEarlierRemovedNoteIsNoLongerTheLast) {
    Board b;
    b.Tap(900, 0);
    b.Tap(1000, 0);
    NoteObject& same = b.Tap(1000.4f, 0);
    EXPECT_TRUE(ChartThinning::IsDuplicate(b.player, same)) << "same lane, same whole millisecond";
    NoteObject& other = b.Tap(1000.4f, 1);
    EXPECT_FALSE(ChartThinning::IsDuplicate(b.player, other)) << "another lane";

    // A note the rule removed stays in its list until the frame's end; the lane's last is then the live
    // note before it, which is left out as the last would be.
    Board c;
    c.Tap(880, 1);
    c.Tap(940, 1).isReleased = true;
    NoteObject& tap = c.Tap(1000, 0);
    EXPECT_FALSE(ChartThinning::CutNote(c.player, c.opponent, tap, 120, c.remove));
}

TEST(HoldRule, AnEarlierPlayerHoldInTheLaneGoesWhenTheHeadsAreUpTo300MsApart) {
    struct Case {
        const char* what;
        float second;  // the second hold's head; the first is at 0 with 3 pieces
        std::string live;
    };
    const Case cases[] = {
        // The first hold runs past the second's head: their pieces lie among each other in the lane.
        {"250 apart", 250, "250/0h 350/0p 450/0p"},
        {"300 apart", 300, "300/0h 400/0p 500/0p"},
        {"301 apart", 301, "0/0h 100/0p 200/0p 300/0p 301/0h 401/0p 501/0p"},
        {"0 apart", 0, "0/0h 0/0h 100/0p 100/0p 200/0p 200/0p 300/0p"},
    };
    for (const Case& c : cases) {
        Board b;
        b.Hold(0, 0, 3);
        NoteObject& head = b.Hold(c.second, 0, 2);
        ChartThinning::CutHold(b.player, head, kStep, b.remove);
        EXPECT_EQ(b.Live(), c.live) << c.what;
    }
    Board other;
    other.Hold(0, 1, 3);
    other.Tap(100, 0);
    NoteObject& head = other.Hold(250, 0, 2);
    EXPECT_FALSE(ChartThinning::CutHold(other.player, head, kStep, other.remove)) << "another lane, a tap";
    Board empty;
    NoteObject& lone = empty.Hold(250, 2, 1);
    empty.player[2].clear();
    EXPECT_FALSE(ChartThinning::CutHold(empty.player, lone, kStep, empty.remove)) << "an empty lane";
}

TEST(HoldRule, AHeadNotFoundInItsLaneRemovesNothing) {
    Board b;
    b.Hold(0, 0, 2);
    b.Tap(500, 0);
    Board elsewhere;
    const NoteObject& stranger = elsewhere.Hold(0, 0, 2);
    // Starting from the lane's first entry instead would take the hold at 0 with it.
    EXPECT_EQ(ChartThinning::RemoveHold(b.player[0], stranger, kStep, b.remove), 0);
    EXPECT_EQ(b.Live(), "0/0h 100/0p 200/0p 500/0");
    EXPECT_EQ(ChartThinning::RemoveHold(b.player[1], stranger, kStep, b.remove), 0) << "an empty lane";
}

// Heights for the horizon rule: a note's distance ahead of the receptor line is its strum time / 100, laid
// out the way the notes scroll.
struct Heights {
    float line = 0;
    ScrollDirection direction = ScrollDirection::Up;
    float Of(const NoteObject& n) const {
        const float ahead = n.strumTime / 100;
        return direction == ScrollDirection::Up ? line + ahead : line - ahead;
    }
    ChartThinning::Ahead Ahead() const {
        return [h = *this](const NoteObject& n) {
            return ChartThinning::AheadOfLine(h.Of(n), h.line, h.direction);
        };
    }
};

TEST(HorizonRule, KeepsOneTapInTheOffsetFarUpTheLanes) {
    struct Case {
        const char* what;
        std::vector<float> taps;  // lane = index % 4
        std::string live;
    };
    const Case cases[] = {
        // 10.0, 10.05, 10.6, 12.5: the chord stays, the third goes, the fourth is far enough.
        {"four taps and a last", {1000, 1005, 1060, 1250, 2000}, "1000/0 1005/1 1250/3 2000/0"},
        {"a chord after a near note goes", {1000, 1050, 1055, 3000}, "1000/0 3000/3"},
        {"near the receptors nothing goes", {200, 205, 260, 3000}, "200/0 205/1 260/2 3000/3"},
        {"the last entry is never the later one", {1000, 1060}, "1000/0 1060/1"},
        {"empty lanes", {}, ""},
    };
    for (const ScrollDirection direction : {ScrollDirection::Up, ScrollDirection::Down}) {
        const Heights heights{direction == ScrollDirection::Up ? 0.0f : 14.0f, direction};
        for (const Case& c : cases) {
            Board b;
            for (std::size_t i = 0; i < c.taps.size(); ++i) b.Tap(c.taps[i], static_cast<int>(i % 4));
            float destroyed = -1;
            ChartThinning::Horizon(b.player, 1.0f, kStep, heights.Ahead(), b.remove, &destroyed);
            EXPECT_EQ(b.Live(), c.live) << c.what << (direction == ScrollDirection::Up ? " up" : " down");
            if (std::string(c.what) == "four taps and a last") {
                EXPECT_EQ(destroyed, 1060);
            }
        }
    }
}

TEST(HorizonRule, DownscrollNeverThinsNotesNearTheReceptors) {
    // Downscroll: the receptor line at 14, notes rising to it from below. Notes 0.5 to 1.0 units from the
    // line stand at heights 13 to 13.5; read as heights, they would pass "at least 8" and go.
    Board b;
    for (float ms : {50.0f, 55.0f, 100.0f, 3000.0f}) b.Tap(ms, static_cast<int>(ms) % 4);
    const Heights down{14, ScrollDirection::Down};
    EXPECT_EQ(ChartThinning::Horizon(b.player, 1.0f, kStep, down.Ahead(), b.remove), 0);
    EXPECT_EQ(b.Live(), "50/2 55/3 100/0 3000/0");
}

TEST(HorizonRule, TheEarlierOfTwoHoldsStartingTogetherGoesWhole) {
    struct Case {
        const char* what;
        float second;  // the second head, in lane 1; the first is at 1000 in lane 0, 2 pieces
        std::string live;
    };
    const Case cases[] = {
        {"0.2 apart", 1020, "1020/1h 1120/1p 1220/1p 5000/3"},
        {"0.3 apart", 1030, "1000/0h 1030/1h 1100/0p 1130/1p 1200/0p 1230/1p 5000/3"},
    };
    for (const Case& c : cases) {
        Board b;
        b.Hold(1000, 0, 2);
        b.Hold(c.second, 1, 2);
        b.Tap(5000, 3);
        ChartThinning::Horizon(b.player, 1.0f, kStep, Heights{}.Ahead(), b.remove);
        EXPECT_EQ(b.Live(), c.live) << c.what;
    }
    Board near;
    near.Hold(100, 0, 2);
    near.Hold(110, 1, 2);
    near.Tap(5000, 3);
    EXPECT_EQ(ChartThinning::Horizon(near.player, 1.0f, kStep, Heights{}.Ahead(), near.remove), 0)
        << "heads 1.0 and 1.1 units from the line";
}

// A session whose chart thins with the cut-note rule at 120 ms.
SessionWorld::Setup Thinned(const std::string& chart, bool autoPlay = false) {
    SessionWorld::Setup setup{.chart = chart, .musicSeconds = 8, .autoPlay = autoPlay};
    setup.prepare = [](Quavera::GamePlay::Song& song) {
        song.thinning = std::make_unique<ChartThinning>(ThinningRules{.cutNote = true, .cutNoteMs = 120});
    };
    return setup;
}

std::string LiveNotes(SessionWorld& w) {
    std::vector<std::string> live;
    for (int lane = 0; lane < 4; ++lane)
        for (const NoteObject* n : w.song().player1NotesObjects[static_cast<std::size_t>(lane)])
            if (!n->isReleased)
                live.push_back(std::to_string(static_cast<int>(n->strumTime)) + "/" + std::to_string(lane));
    std::sort(live.begin(), live.end());
    std::string out;
    for (const std::string& s : live) out += (out.empty() ? "" : " ") + s;
    return out;
}

TEST(ThinnedSession, AChartInAnyOrderThinsTheSameNotes) {
    // Made in time order, 3100 follows 3000 in its lane by 100 ms and goes. Made in the order listed in
    // reverse, each note would be weighed before the notes due ahead of it were made, and all would stay.
    const std::vector<N> sorted{{3000, 0}, {3050, 1}, {3100, 0}, {3500, 2}, {3560, 2}, {3600, 3}};
    const std::vector<N> reversed(sorted.rbegin(), sorted.rend());
    const std::vector<N> shuffled{sorted[2], sorted[5], sorted[0], sorted[4], sorted[1], sorted[3]};
    std::string first;
    for (const auto* notes : {&sorted, &reversed, &shuffled}) {
        SessionWorld w(Thinned(ChartJson({Section{true, *notes}})));
        w.StepUntilPlay();
        const std::string live = LiveNotes(w);
        if (first.empty()) first = live;
        EXPECT_EQ(live, "3000/0 3050/1 3500/2 3600/3");
        EXPECT_EQ(live, first);
    }
}

TEST(ThinnedSession, AutoplayWinsAndJudgesOnlyTheNotesLeft) {
    SessionWorld w(
        Thinned(ChartJson({{true, {{2000, 0}, {2100, 0}, {2150, 1}, {2200, 0}, {3000, 2}}}}), true));
    w.StepUntilMs(1e9);
    ASSERT_TRUE(w.recorder.result);
    const SessionResult& r = *w.recorder.result;
    EXPECT_EQ(r.kind, SessionResult::Kind::Win);
    EXPECT_EQ(w.song().chartNotes(true), 5);
    // 2100 goes (100 after 2000 in its lane); 2200 then has only 2000, 200 before it, and stays.
    EXPECT_EQ(w.recorder.judgements.size(), 4u);
    EXPECT_EQ(r.stats.missedHits, 0);
}

}  // namespace
