/*
 * Plays three small animations on a two-bone rig and checks the pose, queue, events, skins and
 * drawing that result. RigWorld parses the JSON below, puts a Rig component into a drawn world and
 * counts the events it sends. Most tests set an animation and call Advance with exact seconds,
 * then read the pose back by bone or slot name. Tests of drawing or of game time go through Frame
 * instead, where a step of 0 draws the current pose without moving it on.
 */
#include "platform/rig/Rig.h"

#include <gtest/gtest.h>

#include <map>

#include "../render/WorldFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

using namespace Engine;

namespace {

// One arm bone at (1, 0) on the root; "move" keys each of its channels with every curve, "beat" is a
// loop with two events, "swap" changes the hand's image, which the skin "gold" also replaces.
const char* kRig = R"({
  "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "x": 1 } ],
  "slots": [
    { "name": "back", "bone": "root", "attachment": "a",
      "attachments": { "a": { "image": "back.svg", "width": 2, "height": 1, "pivotX": 0, "pivotY": 0 } } },
    { "name": "hand", "bone": "arm", "attachment": "open", "color": "FF0000",
      "attachments": { "open": { "image": "open.svg", "width": 1, "height": 1, "x": 0.5 },
                       "fist": { "image": "fist.svg", "width": 1, "height": 1, "x": 0.5 } } }
  ],
  "skins": { "gold": { "hand": { "attachments": { "fist": { "image": "gold_fist.svg" } }, "tint": "808080" } } },
  "animations": {
    "move": { "duration": 1,
      "bones": { "arm": {
        "position": [ { "time": 0, "x": 0 }, { "time": 0.5, "x": 2, "curve": "stepped" },
                      { "time": 0.75, "x": 4, "curve": "ease" }, { "time": 1, "x": 6 } ],
        "rotation": [ { "time": 0, "value": 0 }, { "time": 1, "value": 90 } ],
        "scale": [ { "time": 0.5, "x": 1, "y": 1 }, { "time": 1, "x": 2, "y": 3 } ] } } },
    "beat": { "duration": 1, "loop": true,
      "bones": { "arm": { "position": [ { "time": 0, "x": 0 }, { "time": 1, "x": 10 } ] } },
      "events": [ { "time": 0, "name": "Beat" }, { "time": 0.5, "name": "Effect" } ] },
    "swap": { "duration": 0.5,
      "slots": { "hand": { "attachment": [ { "time": 0.2, "name": "fist" }, { "time": 0.4, "name": "" } ],
                           "color": [ { "time": 0, "color": "FFFFFF" }, { "time": 0.2, "color": "000000" } ] } },
      "events": [ { "time": 0.25, "name": "Effect" } ] }
  }
})";

// The constructor silences and empties the log, so a test that reads the log finds only what the
// rig reported since then. The destructor makes logging audible again.
struct RigWorld : DrawnWorld {
    RigWorld() {
        Log::SetQuiet(true);
        Log::TakeCaptured();
        data = RigData::Parse(kRig, "test rig");
        camera = &world.Create("Camera").AddComponent<Camera>();
        camera->clearBackground = false;
        GameObject& g = world.Create("Rig");
        rig = &g.AddComponent<Rig>();
        rig->SetData(data);
        // The callback's second argument is the event's time, which the counter ignores. It
        // captures this, so a RigWorld has to stay where it was built.
        rig->onEvent = [this](const std::string& name, float) { ++events[name]; };
    }
    ~RigWorld() { Log::SetQuiet(false); }
    // This is the arm's x relative to its parent bone, with the setup value of 1 included.
    float ArmX() const { return rig->Bone("arm")->position.x; }

    std::shared_ptr<const RigData> data;
    Camera* camera = nullptr;
    Rig* rig = nullptr;
    std::map<std::string, int> events;
};

}  // namespace

TEST(Rig, PoseAtTimes) {
    // Position keys: linear 0 -> 2, stepped 2 until 0.75, eased 4 -> 6; all added to the setup x of 1.
    // Rotation is linear 0 -> 90; scale holds its first key before 0.5.
    struct Case {
        float time, x, rotation;
        Vec2 scale;
    };
    // A key's curve shapes the span that starts at it. At 0.8 the eased span from 0.75 to 1 is 0.2
    // through, which eases to 0.104: 4 + 2 * 0.104 + 1 = 5.208. Scale at 0.6 is 0.2 of the way
    // from {1, 1} to {2, 3}. Time 3 is past the end and holds the last keys.
    const Case cases[] = {
        {0, 1, 0, {1, 1}},           {0.25f, 2, 22.5f, {1, 1}},    {0.5f, 3, 45, {1, 1}},
        {0.6f, 3, 54, {1.2f, 1.4f}}, {0.75f, 5, 67.5f, {1.5f, 2}}, {0.8f, 5.208f, 72, {1.6f, 2.2f}},
        {0.875f, 6, 78.75f, {1.75f, 2.5f}}, {1, 7, 90, {2, 3}},    {3, 7, 90, {2, 3}},
    };
    for (const auto& c : cases) {
        RigWorld w;
        ASSERT_TRUE(w.rig->SetAnimation("move", false));
        w.rig->Advance(c.time);
        const Rig::BonePose* p = w.rig->Bone("arm");
        EXPECT_NEAR(p->position.x, c.x, 1e-3f) << c.time;
        EXPECT_NEAR(p->rotation, c.rotation, 1e-3f) << c.time;
        EXPECT_NEAR(p->scale.x, c.scale.x, 1e-3f) << c.time;
        EXPECT_NEAR(p->scale.y, c.scale.y, 1e-3f) << c.time;
    }
}

TEST(Rig, LoopWrapsAndOneShotHoldsItsLastFrame) {
    struct Case {
        bool loop;
        float time, x;
        bool done;
    };
    // x runs from 0 to 10 over one second on top of the setup 1, so 0.25 gives 3.5. Looping at
    // exactly 2.0 lands on the start of a pass, x 1, and not on the end, x 11. A loop never counts
    // as done.
    const Case cases[] = {
        {true, 0.25f, 3.5f, false}, {true, 1.25f, 3.5f, false}, {true, 2.0f, 1, false},
        {false, 0.25f, 3.5f, false}, {false, 1.25f, 11, true},  {false, 7, 11, true},
    };
    for (const auto& c : cases) {
        RigWorld w;
        // The flag passed here decides, not the one in the data: "beat" is marked as a loop, yet
        // it stops at its end when played with false.
        w.rig->SetAnimation("beat", c.loop);
        w.rig->Advance(c.time);
        EXPECT_NEAR(w.ArmX(), c.x, 1e-3f) << c.loop << " " << c.time;
        EXPECT_EQ(w.rig->animationDone(), c.done) << c.loop << " " << c.time;
    }
}

TEST(Rig, QueuedAnimationStartsAfterTheCurrentPassAndItsDelay) {
    RigWorld w;
    w.rig->SetAnimation("move", false);
    w.rig->AddAnimation("beat", true, 0.5f);
    // "move" lasts 1 s and the delay adds 0.5, so "beat" is due at 1.5 and 1.2 is still too early.
    w.rig->Advance(1.2f);
    EXPECT_EQ(w.rig->animation(), "move");
    EXPECT_NEAR(w.ArmX(), 7, 1e-3f);  // holds the last frame through the delay
    // The total is now 1.6. The 0.1 s beyond the start is carried into "beat" instead of being
    // lost.
    w.rig->Advance(0.4f);
    EXPECT_EQ(w.rig->animation(), "beat");
    EXPECT_NEAR(w.rig->animationTime(), 0.1f, 1e-4f);

    // A loop plays to the end of the pass it is in when the next one is queued.
    w.rig->Advance(0.2f);
    w.rig->AddAnimation("move", false);
    // "beat" stood at 0.3 when "move" was queued. This step takes it to 0.9, and the next one to
    // 1.1, which is 0.1 past the end of the pass.
    w.rig->Advance(0.6f);
    EXPECT_EQ(w.rig->animation(), "beat");
    w.rig->Advance(0.2f);
    EXPECT_EQ(w.rig->animation(), "move");
    EXPECT_NEAR(w.rig->animationTime(), 0.1f, 1e-4f);

    // SetAnimation drops the queue.
    w.rig->AddAnimation("beat", true);
    w.rig->SetAnimation("swap", false);
    // Far beyond the 0.5 s of "swap", so a "beat" left in the queue would have taken over by now.
    w.rig->Advance(5);
    EXPECT_EQ(w.rig->animation(), "swap");
}

TEST(Rig, QueuedWithNothingPlayingWaitsInTheSetupPose) {
    RigWorld w;
    w.rig->AddAnimation("move", false, 0.5f);
    w.rig->Advance(0.4f);
    EXPECT_NEAR(w.ArmX(), 1, 1e-4f);
    // 0.75 s in total, less the 0.5 s delay. A quarter second into "move" the keyed x is 1, added
    // to the setup 1.
    w.rig->Advance(0.35f);
    EXPECT_NEAR(w.ArmX(), 2, 1e-3f);  // 0.25 s into "move"
}

TEST(Rig, EventsFireOncePerPass) {
    struct Case {
        const char* label;
        bool loop;
        std::vector<float> steps;
        int beats, effects;
    };
    // A step includes its end and leaves out its start, apart from time 0 at the very beginning. A
    // step of 3.25 meets Beat at 0, 1, 2 and 3 and Effect at 0.5, 1.5 and 2.5. Two steps of 1.75
    // end exactly on 3.5, so that last Effect counts as well.
    const Case cases[] = {
        {"start delivers time 0", true, {0}, 1, 0},
        {"zero steps do not repeat it", true, {0, 0, 0.25f}, 1, 0},
        {"small steps", true, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 1, 1},
        {"an event exactly at the step end", true, {0.25f, 0.25f}, 1, 1},
        {"one big step crosses passes", true, {3.25f}, 4, 3},
        {"big steps in a row", true, {1.75f, 1.75f}, 4, 4},
        {"a one-shot fires once", false, {10, 10}, 1, 1},
    };
    for (const auto& c : cases) {
        RigWorld w;
        w.rig->SetAnimation("beat", c.loop);
        for (float s : c.steps) w.rig->Advance(s);
        // Indexing the map creates a missing name with a count of 0, so an event that never fired
        // compares as zero.
        EXPECT_EQ(w.events["Beat"], c.beats) << c.label;
        EXPECT_EQ(w.events["Effect"], c.effects) << c.label;
    }
}

TEST(Rig, EventsOfAQueuedEntryFireInTheSameStep) {
    RigWorld w;
    std::vector<std::pair<std::string, float>> got;
    // Replaces the counting callback, because order and times matter here. The time is the event's
    // place in its own animation, not the time since the step began.
    w.rig->onEvent = [&got](const std::string& name, float time) { got.emplace_back(name, time); };
    w.rig->SetAnimation("swap", false);
    w.rig->AddAnimation("beat", true);
    w.rig->Advance(1.2f);  // swap's Effect at 0.25, then beat from 0.5: Beat at 0, Effect at 0.5
    const std::vector<std::pair<std::string, float>> want = {{"Effect", 0.25f}, {"Beat", 0}, {"Effect", 0.5f}};
    EXPECT_EQ(got, want);
}

TEST(Rig, SkinsSwapImagesAndTint) {
    RigWorld w;
    EXPECT_EQ(w.rig->SlotImage("hand")->image, "open.svg");
    w.rig->SetAnimation("swap", false);
    // Past the "fist" key at 0.2 and before the hiding key at 0.4. The skin has to be tried here,
    // because "gold" replaces the image of "fist" and not of "open".
    w.rig->Advance(0.3f);
    EXPECT_EQ(*w.rig->SlotAttachment("hand"), "fist");
    EXPECT_EQ(w.rig->SlotImage("hand")->image, "fist.svg");
    ASSERT_TRUE(w.rig->SetSkin("gold"));
    EXPECT_EQ(w.rig->SlotImage("hand")->image, "gold_fist.svg");
    EXPECT_EQ(w.rig->SlotImage("back")->image, "back.svg");  // slots the skin leaves alone
    w.rig->Advance(0.15f);
    EXPECT_EQ(w.rig->SlotImage("hand"), nullptr);  // hidden by the "" key at 0.4

    // A new rig in its setup pose is needed, since the colour track of "swap" has already faded
    // the first rig's hand to black.
    RigWorld fresh;
    fresh.rig->SetSkin("gold");
    const Color c = fresh.rig->SlotColor("hand");  // red setup colour under a half-grey tint
    EXPECT_NEAR(c.r, 128 / 255.0f, 1e-4f);
    EXPECT_NEAR(c.g, 0, 1e-4f);
    // A failed SetSkin does not keep the old skin. It falls back to none, so the grey tint goes
    // and red returns to 1.
    EXPECT_FALSE(fresh.rig->SetSkin("silver"));
    EXPECT_NE(Log::TakeCaptured().find("no skin 'silver'"), std::string::npos);
    EXPECT_EQ(fresh.rig->skin(), "");
    EXPECT_NEAR(fresh.rig->SlotColor("hand").r, 1, 1e-4f);
}

TEST(Rig, ColourTrackBlendsUnderTheRigColour) {
    RigWorld w;
    w.rig->SetAnimation("swap", false);
    // Halfway between the white key at 0 and the black key at 0.2.
    w.rig->Advance(0.1f);
    EXPECT_NEAR(w.rig->SlotColor("hand").r, 0.5f, 1e-4f);
    w.rig->color = Color(1, 1, 1, 0.5f);
    // A zero-length frame draws the pose just set. Slots draw in list order, so calls[1] is the
    // hand, and the rig's colour multiplies the slot's.
    w.Frame(0);
    const auto calls = w.device.ImageCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NEAR(calls[1].vertices[0].color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(calls[1].vertices[0].color.a, 0.5f, 1e-4f);
    w.rig->color = Color::Clear();
    w.Frame(0);
    EXPECT_TRUE(w.device.ImageCalls().empty());
}

TEST(Rig, FlipMirrorsAboutTheObject) {
    RigWorld w;
    w.rig->transform().localPosition = {2, 1};
    Vec2 plain[4], flipped[4];
    ASSERT_TRUE(w.rig->SlotCorners("hand", plain));
    // The hand is 1 x 1, centred 0.5 right of the arm bone, which is 1 right of the root.
    EXPECT_NEAR(plain[0].x, 3, 1e-4f);
    EXPECT_NEAR(plain[1].x, 4, 1e-4f);
    EXPECT_NEAR(plain[0].y, 1.5f, 1e-4f);
    w.rig->flipX = true;
    ASSERT_TRUE(w.rig->SlotCorners("hand", flipped));
    for (int i = 0; i < 4; ++i) {
        // Mirroring about the object at x 2 sends x to 2 * 2 - x. Corners keep their index, so the
        // top-left at x 3 becomes a point at x 1, now on the right-hand side.
        EXPECT_NEAR(flipped[i].x, 4 - plain[i].x, 1e-4f) << i;
        EXPECT_NEAR(flipped[i].y, plain[i].y, 1e-4f) << i;
    }
    // Unflipped the rig covers x 2..4; flipped, the 2-wide back reaches left of the object instead.
    EXPECT_NEAR(w.rig->WorldBounds().min.x, 0, 1e-4f);
    EXPECT_NEAR(w.rig->WorldBounds().max.x, 2, 1e-4f);
}

TEST(Rig, DrawsSlotsInOrderAndSkipsHiddenOnes) {
    RigWorld w;
    w.Frame();
    auto calls = w.device.ImageCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_NE(calls[0].path().find("back.svg"), std::string::npos);
    EXPECT_NE(calls[1].path().find("open.svg"), std::string::npos);
    w.rig->SetAnimation("swap", false);
    // The "" key at 0.4 has hidden the hand, which must then produce no draw call at all.
    w.rig->Advance(0.45f);
    w.Frame(0);
    calls = w.device.ImageCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].path().find("back.svg"), std::string::npos);
}

TEST(Rig, FollowsTheGameScaledTime) {
    RigWorld w;
    w.rig->SetAnimation("beat", true);
    w.Frame(0.25);
    EXPECT_NEAR(w.rig->animationTime(), 0.25f, 1e-4f);
    // The game's time scale is shared static state, unlike the rig's own timeScale set further
    // down. The rig must obey both.
    Time::timeScale = 0;  // the pause panel
    for (int i = 0; i < 10; ++i) w.Frame(0.25);
    EXPECT_NEAR(w.rig->animationTime(), 0.25f, 1e-4f);
    EXPECT_EQ(w.events["Effect"], 0);
    Time::timeScale = 1;
    w.rig->timeScale = 2;
    // 0.125 s at double speed moves the rig from 0.25 to 0.5, exactly onto the Effect, which fires
    // because a step includes its end.
    w.Frame(0.125);
    EXPECT_NEAR(w.rig->animationTime(), 0.5f, 1e-4f);
    EXPECT_EQ(w.events["Effect"], 1);
    w.rig->timeScale = 0;
    w.Frame(0.25);
    EXPECT_NEAR(w.rig->animationTime(), 0.5f, 1e-4f);
    // Puts the shared time scale back so that it does not leak into other tests.
    Time::Reset();
}

TEST(Rig, UnknownNamesAreLoggedAndFallBack) {
    RigWorld w;
    w.rig->SetAnimation("beat", true);
    w.rig->Advance(0.5f);
    EXPECT_FALSE(w.rig->SetAnimation("dance", true));
    EXPECT_EQ(w.rig->animation(), "");
    // "beat" at 0.5 had the arm at x 6. The failed call stops it and restores the setup pose at
    // once, without another Advance.
    EXPECT_NEAR(w.ArmX(), 1, 1e-4f);  // setup pose
    EXPECT_FALSE(w.rig->AddAnimation("dance", false));
    EXPECT_FLOAT_EQ(w.rig->Duration("dance"), 0);
    EXPECT_FLOAT_EQ(w.rig->Duration("swap"), 0.5f);
    const std::string log = Log::TakeCaptured();
    EXPECT_NE(log.find("no animation 'dance'"), std::string::npos) << log;

    // A Rig with no data and no game object has to answer the same calls with zero, false or null.
    Rig empty;
    EXPECT_FLOAT_EQ(empty.Duration("idle"), 0);
    EXPECT_FALSE(empty.SetAnimation("idle", true));
    empty.Advance(1);
    EXPECT_EQ(empty.Bone("root"), nullptr);
}
