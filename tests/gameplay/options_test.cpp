// The gameplay options: stored records read back, or read as the defaults when damaged; the volume fields'
// one number form; the store read at launch; and what each option does to play: a note's height, a rating
// popup's place, the camera and the beat pulses, and the judgement that stays the same under them.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/CameraMovement.h"
#include "gameplay/OptionsV2.h"
#include "gameplay/RatingObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/JsonConvert.h"
#include "tests/gameplay/CleanOptions.h"
#include "tests/gameplay/SessionWorld.h"

using namespace SessionTest;
using OptionsTest::CleanOptions;
using Quavera::GamePlay::MiscOptions;
using Quavera::GamePlay::NoteObject;
using Quavera::GamePlay::OptionsV2;
using Quavera::GamePlay::Player;
using Quavera::GamePlay::RatingObject;
using Quavera::GamePlay::SavedKeybinds;
using Quavera::GamePlay::Song;
using Quavera::GamePlay::VolumeProperties;

namespace {

// A record is taken whole or not at all once it fails to read: the row with a string for
// enableDownscroll also has a valid enableMiddlescroll of true, and it still reads as all off.
// Absence is different, since a missing member just keeps its default.
TEST(OptionRecords, MiscOptionsRoundTripAndDamagedOnesReadAsAllOff) {
    MiscOptions on;
    // enableMiddlescroll stays false here, so the round trip has to bring back a false as well as
    // three trues, matching the first row below.
    on.enableDownscroll = on.enableGhostTapping = on.enableDesperateMode = true;
    struct Case {
        std::string text;
        bool downscroll, ghost, desperate, middle;
    };
    const Case cases[] = {
        {JsonConvert::SerializeObject(on), true, true, true, false},
        {R"({"enableMiddlescroll":true})", false, false, false, true},  // the rest keep their defaults
        {"", false, false, false, false},
        {"not json", false, false, false, false},
        {R"({"enableDownscroll":"yes","enableMiddlescroll":true})", false, false, false, false},
        {R"([true, true])", false, false, false, false},
        {R"({"enableDownscroll":true)", false, false, false, false},
    };
    // The checks in the loop are EXPECTs, so a failing row still reaches SetQuiet(false) below. An
    // ASSERT would return first and leave the setting on for the tests that follow.
    Engine::Log::SetQuiet(true);
    for (const Case& c : cases) {
        const MiscOptions read = OptionsV2::ReadMisc(c.text);
        EXPECT_EQ(read.enableDownscroll, c.downscroll) << c.text;
        EXPECT_EQ(read.enableGhostTapping, c.ghost) << c.text;
        EXPECT_EQ(read.enableDesperateMode, c.desperate) << c.text;
        EXPECT_EQ(read.enableMiddlescroll, c.middle) << c.text;
    }
    Engine::Log::SetQuiet(false);
}

TEST(OptionRecords, VolumesRoundTripAndMissingMembersKeepTheirDefaultsButARangeFaultResetsAll) {
    // Five different values, so two members swapped in writing or reading would show. 50.5 has an
    // exact binary form, which matters because the arrays are compared with plain equality.
    const VolumeProperties set{10, 20, 30, 40, 50.5f};
    struct Case {
        std::string text;
        std::array<float, 5> want;  // inst, voices, menu, miss, misc
    };
    // The defaults are 75, 75, 75, 30, 75. A lone missVol of 50 replaces only the 30, but beside
    // an instVol of 150 the same 50 is dropped and the 30 comes back. The ends 0 and 100 are in
    // range.
    const Case cases[] = {
        {JsonConvert::SerializeObject(set), {10, 20, 30, 40, 50.5f}},
        {"", {75, 75, 75, 30, 75}},
        {R"({"missVol":50})", {75, 75, 75, 50, 75}},
        {R"({"instVol":0,"miscVol":100})", {0, 75, 75, 30, 100}},
        {R"({"instVol":150,"missVol":50})", {75, 75, 75, 30, 75}},
        {R"({"voicesVol":-1})", {75, 75, 75, 30, 75}},
        {R"({"menuVol":"loud"})", {75, 75, 75, 30, 75}},
        {"{", {75, 75, 75, 30, 75}},
    };
    Engine::Log::SetQuiet(true);
    for (const Case& c : cases) {
        const VolumeProperties v = OptionsV2::ReadVolume(c.text);
        // The order here must match the order of want: inst, voices, menu, miss, misc. A new
        // volume needs a place in both, and in every row.
        const std::array<float, 5> got{v.instVol, v.voicesVol, v.menuVol, v.missVol, v.miscVol};
        EXPECT_EQ(got, c.want) << c.text;
    }
    Engine::Log::SetQuiet(false);
}

// A faulty list is not repaired key by key. The rows with a bad secondary4K that start with a
// usable "A" still expect "D" for the first lane, so one bad entry sends the entire list back to
// its defaults.
TEST(OptionRecords, KeybindsWithAnUnknownOrSharedKeyReadAsTheDefaults) {
    SavedKeybinds mine;
    mine.secondary4K[0] = "A";
    mine.pauseKeyCode = "P";
    struct Case {
        std::string text;
        const char* secondLeft;
        const char* pause;
    };
    // Uniqueness holds across both sets of keys: "Left" appears once in its row's list, but it is
    // already the first lane's primary key by default, so that list is refused.
    const Case cases[] = {
        {JsonConvert::SerializeObject(mine), "A", "P"},
        {R"({"pauseKeyCode":"Space"})", "D", "Space"},
        {R"({"secondary4K":["A","S","W"]})", "D", "Enter"},         // three keys for four lanes
        {R"({"secondary4K":["A","S","W","Nope"]})", "D", "Enter"},  // no such key
        {R"({"secondary4K":["Left","S","W","E"]})", "D", "Enter"},  // Left twice
        {R"({"pauseKeyCode":"Escape"})", "D", "Enter"},             // the back key
        {"[]", "D", "Enter"},
    };
    Engine::Log::SetQuiet(true);
    for (const Case& c : cases) {
        const SavedKeybinds k = OptionsV2::ReadKeybinds(c.text);
        EXPECT_EQ(k.secondary4K[0], c.secondLeft) << c.text;
        EXPECT_EQ(k.pauseKeyCode, c.pause) << c.text;
    }
    Engine::Log::SetQuiet(false);
}

// An out of range number is clamped, 150 to 100 and -3 to 0, while text of another form gives no
// value at all. "1e2", "nan" and "inf" are refused although the standard float parsers would
// accept them.
TEST(OptionRecords, AVolumeFieldTakesOnlyAPlainNumberAndClampsIt) {
    struct Case {
        const char* text;
        std::optional<float> want;
    };
    const Case cases[] = {
        {"50", 50.0f},         {"12.5", 12.5f},         {" 7 ", 7.0f},         {"0", 0.0f},
        {"100", 100.0f},       {"150", 100.0f},         {"-3", 0.0f},          {".5", 0.5f},
        {"", std::nullopt},    {"abc", std::nullopt},   {"1e2", std::nullopt}, {"50%", std::nullopt},
        {"nan", std::nullopt}, {"inf", std::nullopt},   {"1,5", std::nullopt}, {"-", std::nullopt},
        {".", std::nullopt},   {"1.2.3", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(OptionsV2::ParseVolume(c.text), c.want) << '"' << c.text << '"';
    // What VolumeText writes must parse back to the very same float. 99.9 is the telling case, as
    // it has no exact binary form and too few digits would bring back a neighbouring value.
    for (float v : {0.0f, 30.0f, 12.5f, 99.9f, 100.0f})
        EXPECT_EQ(OptionsV2::ParseVolume(OptionsV2::VolumeText(v)), v) << v;
}

// Gives each test its own empty store in memory, since googletest builds a new fixture object for
// every TEST_F. The options themselves are statics and outlive the fixture, so they need their own
// reset.
class OptionsStore : public ::testing::Test {
protected:
    void SetUp() override {
        CustomPlayerPrefs::SetStore(&store);
        Engine::Log::SetQuiet(true);
    }
    void TearDown() override {
        // The store is a member of this fixture, so the global pointer to it must be cleared
        // before the fixture is destroyed. googletest runs TearDown ahead of the destructor, and
        // also after a failed ASSERT.
        CustomPlayerPrefs::SetStore(nullptr);
        Engine::Log::SetQuiet(false);
    }
    CleanOptions clean;
    Engine::MemoryStore store;
};

TEST_F(OptionsStore, AtLaunchAnEmptyStoreGivesTheDefaultsAndDesperateModeBringsLiteMode) {
    OptionsV2::LoadStored();
    EXPECT_FALSE(OptionsV2::Downscroll || OptionsV2::LiteMode || OptionsV2::DesperateMode() ||
                 OptionsV2::GhostTapping);
    // Records hold volumes from 0 to 100, while the statics run from 0 to 1: the default 75
    // becomes 0.75 and the miss volume's 30 becomes 0.3.
    EXPECT_FLOAT_EQ(OptionsV2::instVolume, 0.75f);
    EXPECT_FLOAT_EQ(OptionsV2::voicesVolume, 0.75f);
    EXPECT_FLOAT_EQ(OptionsV2::menuVolume, 0.75f);
    EXPECT_FLOAT_EQ(OptionsV2::missVolume, 0.3f);
    EXPECT_FLOAT_EQ(OptionsV2::miscVolume, 0.75f);
    EXPECT_EQ(OptionsV2::NoteSpeed, 1.0f);

    // Lite mode is not named in this record, so the LiteMode expected after the load can only come
    // from desperate mode.
    CustomPlayerPrefs::SetString("MiscOptions", R"({"enableDesperateMode":true,"enableDownscroll":true})");
    CustomPlayerPrefs::SetFloat("Note Speed", 2.5f);
    OptionsV2::LoadStored();
    EXPECT_TRUE(OptionsV2::DesperateMode());
    EXPECT_TRUE(OptionsV2::LiteMode);
    EXPECT_TRUE(OptionsV2::Downscroll);
    EXPECT_EQ(OptionsV2::NoteSpeed, 2.5f);

    // Turning desperate mode off leaves lite mode as it was.
    OptionsV2::SetDesperateMode(false);
    EXPECT_TRUE(OptionsV2::LiteMode);

    // NoteSpeed is 2.5 when the first bad value is loaded, so reading 1 shows that the default is
    // put in rather than the old speed kept. NAN has its own case because every ordered comparison
    // with it is false, which lets it slip through a test such as "below the minimum or above the
    // maximum".
    for (float bad : {0.2f, 9.0f, NAN}) {
        CustomPlayerPrefs::SetFloat("Note Speed", bad);
        OptionsV2::LoadStored();
        EXPECT_EQ(OptionsV2::NoteSpeed, 1.0f) << bad;
    }
}

TEST_F(OptionsStore, KeysAreRebound_AConflictIsRefusedOnTheSpot_AndTheBindingsComeBackAfterARestart) {
    OptionsV2::LoadStored();
    // Rebind returns no value when it accepts the key and the reason as text when it refuses.
    // Actions 0 to 3 are the lanes and 4 is pause; the flag picks the lane's secondary key.
    EXPECT_EQ(OptionsV2::Rebind(0, true, Engine::Key::A), std::nullopt);
    EXPECT_EQ(Player::secondaryKeyCodes[0], Engine::Key::A);
    EXPECT_EQ(Player::primaryKeyCodes[0], Engine::Key::Left) << "the other key of the lane stays";

    struct Refusal {
        int action;
        bool secondary;
        Engine::Key key;
        const char* reason;
    };
    // The first row depends on the rebinding above, which gave A to the Left lane. Enter and J are
    // refused because of default bindings, and Escape is refused whether or not anything holds it.
    const Refusal refused[] = {
        {1, false, Engine::Key::A, "A is already Left"},
        {3, true, Engine::Key::Enter, "Enter is already Pause"},
        {4, false, Engine::Key::J, "J is already Up"},
        {2, false, Engine::Key::Escape, "Escape is the back key"},
    };
    for (const Refusal& r : refused) {
        EXPECT_EQ(OptionsV2::Rebind(r.action, r.secondary, r.key), std::string(r.reason));
    }
    // Action 1 was offered A in the first refusal, so its primary key still being Down shows that
    // the check comes before any change.
    EXPECT_EQ(Player::primaryKeyCodes[1], Engine::Key::Down) << "a refused key changes nothing";
    EXPECT_EQ(Player::pauseKey, Engine::Key::Enter);
    EXPECT_EQ(OptionsV2::Rebind(4, false, Engine::Key::P), std::nullopt);

    // A restart: the statics start over, the store stays.
    CleanOptions::Reset();
    // Checked between the reset and the load: with D back in the static, the A found after
    // LoadStored must have come from the store.
    EXPECT_EQ(Player::secondaryKeyCodes[0], Engine::Key::D);
    OptionsV2::LoadStored();
    EXPECT_EQ(Player::secondaryKeyCodes[0], Engine::Key::A);
    EXPECT_EQ(Player::pauseKey, Engine::Key::P);

    OptionsV2::ResetKeybinds();
    EXPECT_EQ(Player::secondaryKeyCodes[0], Engine::Key::D);
    EXPECT_EQ(Player::pauseKey, Engine::Key::Enter);
}

// In play.

std::string Passage() {
    // Sixteen player notes from 2600 to 7100 ms, 300 ms apart and going round the lanes. Those
    // with i of 2, 7 and 12 are 400 ms holds, at 3200, 4700 and 6200 ms. The opponent sings only
    // at 7800 and 8100 ms, so tests that stop by 7000 ms see the player alone.
    std::vector<N> notes;
    for (int i = 0; i < 16; ++i) notes.push_back({2600.0 + i * 300.0, i % 4, i % 5 == 2 ? 400.0 : 0.0});
    return ChartJson({{true, notes}, {false, {{7800, 1}, {8100, 2}}}}, 150, 2.0);
}

TEST(OptionsInPlay, ANoteIsDrawnAtItsHeightTimesTheNoteSpeedAndMirroredToTheTopRowInDownscroll) {
    struct Case {
        bool downscroll;
        float speed;
    };
    for (const Case c : {Case{false, 1}, Case{false, 2}, Case{true, 1}, Case{true, 0.5f}, Case{true, 3}}) {
        CleanOptions clean;
        OptionsV2::Downscroll = c.downscroll;
        OptionsV2::NoteSpeed = c.speed;
        SessionWorld w({.chart = Passage(), .musicSeconds = 12, .autoPlay = true});
        SCOPED_TRACE(std::string(c.downscroll ? "downscroll" : "upward") + " at " + std::to_string(c.speed) +
                     "x");
        w.StepUntilPlay();
        const float row = c.downscroll ? Song::kDownscrollLineY : 0.0f;
        EXPECT_FLOAT_EQ(w.song().ReceptorY(), row);
        EXPECT_FLOAT_EQ(w.song().player1Anchors[0]->transform().localPosition.y, row);
        int seen = 0;
        while (w.ms() < 6000) {
            w.Step();
            // Read after Step, so that HeightAt is asked about the same moment the note was just
            // placed for. A time from before the step would be a frame behind the drawn position.
            const double now = w.ms();
            for (const auto& lane : w.song().player1NotesObjects)
                for (const NoteObject* note : lane) {
                    if (note->isReleased || note->susNote) continue;
                    const float judged = note->HeightAt(now);
                    // HeightAt knows nothing of the note speed; the factor applies only to
                    // drawing. A judged height of 2 at speed 3 is drawn 6 units from the row: at 6
                    // with the row at 0, or at row - 6 in downscroll.
                    const float drawn = judged * c.speed;
                    EXPECT_NEAR(note->transform().localPosition.y, c.downscroll ? row - drawn : drawn, 1e-3f);
                    ++seen;
                }
        }
        // Without this count the test would pass even if no note had ever met the conditions in
        // the loop.
        EXPECT_GT(seen, 100);
        // Holds reach from each piece back towards the receptors: down, or up in downscroll.
        for (const auto& lane : w.song().player1NotesObjects)
            for (const NoteObject* piece : lane) {
                if (piece->susNote && !piece->isReleased && piece->_sprite) {
                    // A pivot of 1 puts the piece's position on its top edge, so it extends
                    // downwards; 0 puts it on the bottom edge, so it extends upwards. The loop
                    // above ended at 6000 ms, before the hold at 6200 ms is due.
                    EXPECT_EQ(piece->_sprite->pivot.y, c.downscroll ? 0.0f : 1.0f);
                }
            }
    }
}

TEST(OptionsInPlay, TheNoteSpeedLeavesTheJudgementAsItIs) {
    // Taps 30 ms early are Goods, on time Sicks, whatever the speed notes are drawn at.
    for (float speed : {0.5f, 1.0f, 3.0f}) {
        CleanOptions clean;
        OptionsV2::NoteSpeed = speed;
        SessionWorld w({.chart = ChartJson({{true, {{3000, 0}, {3600, 1}}}})});
        w.Tap(0, 3000 - 30, 10);
        w.Tap(1, 3600, 10);
        w.StepUntilMs(3900);
        // An ASSERT, because the next two lines index the list and would read past its end if a
        // tap had gone unjudged.
        ASSERT_EQ(w.recorder.judgements.size(), 2u) << speed;
        EXPECT_EQ(w.recorder.judgements[0].rating, Rating::Good) << speed;
        EXPECT_EQ(w.recorder.judgements[1].rating, Rating::Sick) << speed;
    }
}

// The rating popups of a played passage: their centres, and whether any moved or grew after it appeared.
struct Popups {
    std::vector<Engine::Vec2> at;
    bool moved = false;
};
// Steps the session up to untilMs, or to its result if that comes first, and records each popup's
// position on the first frame it is seen. Later frames are compared with that first one only in
// height and horizontal scale, so a sideways shift does not count as moving.
Popups WatchPopups(SessionWorld& w, double untilMs) {
    Popups out;
    std::map<const RatingObject*, std::pair<Engine::Vec2, float>> first;
    while (w.ms() < untilMs && !w.recorder.result) {
        w.Step();
        for (Engine::GameObject* root : w.world.activeScene().roots()) {
            if (root->name != "ratingObject" || !root->activeInHierarchy()) continue;
            const RatingObject* popup = root->GetComponent<RatingObject>();
            const Engine::Vec2 p = root->transform().localPosition;
            const float scale = root->transform().localScale.x;
            // try_emplace leaves an existing entry alone, so the comparison is with the first
            // frame and not the previous one. A slow drift of 0.00005 a frame therefore still
            // passes the 0.0001 limit by the third frame after.
            auto [it, fresh] = first.try_emplace(popup, p, scale);
            if (fresh) {
                out.at.push_back(p);
            } else if (std::fabs(it->second.first.y - p.y) > 1e-4f ||
                       std::fabs(it->second.second - scale) > 1e-4f) {
                out.moved = true;
            }
        }
        // A popup given back to its pool may come out again for the next hit.
        for (auto it = first.begin(); it != first.end();)
            it = it->first->gameObject().activeInHierarchy() ? std::next(it) : first.erase(it);
    }
    return out;
}

TEST(OptionsInPlay, RatingPopupsSitBeyondTheReceptorsAndHoldStillInLiteMode) {
    struct Case {
        bool downscroll, lite;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        CleanOptions clean;
        OptionsV2::Downscroll = c.downscroll;
        OptionsV2::LiteMode = c.lite;
        SessionWorld w({.chart = Passage(), .musicSeconds = 12, .autoPlay = true});
        SCOPED_TRACE(std::string(c.downscroll ? "downscroll" : "upward") + (c.lite ? ", lite" : ""));
        w.StepUntilPlay();
        const Popups popups = WatchPopups(w, 7000);
        // Stops here if too few popups were seen, since the placement loop below would pass on an
        // empty list.
        ASSERT_GT(popups.at.size(), 8u);
        const float row = w.song().ReceptorY();
        const float camera = w.stage().gamePlayCamera->transform().localPosition.y;
        for (const Engine::Vec2 p : popups.at) {
            if (c.downscroll) {
                EXPECT_GT(p.y, row + 0.5f) << "over the receptors";
                EXPECT_LT(p.y, camera + 5) << "on the screen";
            } else {
                EXPECT_LT(p.y, row - 0.5f) << "under the receptors";
                EXPECT_GT(p.y, camera - 5) << "on the screen";
            }
        }
        // An equality, so it fails both ways: if any popup moves in lite mode, or if none does
        // outside it.
        EXPECT_EQ(popups.moved, !c.lite) << "popups pop and rise, but not in lite mode";
    }
}

TEST(OptionsInPlay, LiteModeAndMiddlescrollKeepTheCameraAtRestAndLiteModeStopsTheBeatPulses) {
    struct Case {
        bool lite, middle;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        CleanOptions clean;
        OptionsV2::LiteMode = c.lite;
        OptionsV2::Middlescroll = c.middle;
        SessionWorld w({.chart = Passage(), .musicSeconds = 12, .autoPlay = true});
        SCOPED_TRACE(std::string(c.lite ? "lite" : "") + (c.middle ? "middlescroll" : ""));
        w.StepUntilPlay();
        // Taken before the first note is due, so it is the resting place that later positions are
        // measured from.
        const Engine::Vec2 rest = Quavera::GamePlay::CameraMovement::instance->transform().localPosition;
        const float laneZoom = w.stage().LaneZoom();
        float farthest = 0, deepestPulse = 0;
        // Runs past the opponent's notes at 7800 and 8100 ms, so that the singing changes sides
        // and the camera has a reason to swing.
        while (w.ms() < 8500) {
            w.Step();
            const Engine::Vec2 p = Quavera::GamePlay::CameraMovement::instance->transform().localPosition;
            farthest = std::max(farthest, std::hypot(p.x - rest.x, p.y - rest.y));
            // A smaller orthographic size shows less of the world, so a pulse inwards counts as
            // positive: a size of 4.9 against a lane zoom of 5 gives 0.1. Starting from 0, the
            // maximum ignores any widening.
            deepestPulse = std::max(deepestPulse, laneZoom - w.stage().gamePlayCamera->orthographicSize);
        }
        const bool still = c.lite || c.middle;
        if (still)
            EXPECT_LT(farthest, 1e-4f);
        else
            EXPECT_GT(farthest, 0.3f) << "the camera swings to whoever sings";
        // Middlescroll is not part of this condition: it holds the camera still but leaves the
        // beat pulses running, so its case must reach the lower branch.
        if (c.lite)
            EXPECT_EQ(deepestPulse, 0.0f);
        else
            EXPECT_GT(deepestPulse, 0.05f) << "the lanes pulse on the beat";
    }
}

TEST(OptionsInPlay, GhostTappingMakesAnEmptyPressFreeWithoutArmingTheLane) {
    for (bool ghost : {false, true}) {
        CleanOptions clean;
        OptionsV2::GhostTapping = ghost;
        SessionWorld w({.chart = ChartJson({{true, {{3000, 0}}}})});
        w.Tap(2, 2500, 10);  // nothing in lane 2
        w.Press(0, 2000);    // held from far too early: the note comes into reach of a held lane
        // The release comes 200 ms after the note's time, so lane 0 is held without a new press
        // all the while the note is in reach.
        w.Press(0, 3200, false);
        w.StepUntilMs(3500);
        SCOPED_TRACE(ghost ? "ghost tapping" : "plain");
        EXPECT_EQ(w.song().playerOneStats.missedHits, ghost ? 1 : 2);
        // Each miss costs 8 health. With ghost tapping both empty presses are free and only the
        // note is missed, leaving 92; without it two misses leave 84.
        EXPECT_EQ(w.song().health, ghost ? 100 - 8 : 100 - 8 - 8 + 0) << "two empty presses or the one note";
    }
}

}  // namespace
