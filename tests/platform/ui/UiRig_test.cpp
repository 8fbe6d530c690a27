/*
 * Checks how a rig is placed, drawn and timed inside a UI rect. One small rig with two slots and a
 * looping animation serves the tests that run in a world; the fake device records their triangles,
 * which are reduced to bounding boxes and compared. The placement test needs no world, since it
 * asks a bare component for its transform and applies that to single points.
 */
#include "platform/ui/UiRig.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/UiFactory.h"
#include "tests/platform/ui/UiTestWorld.h"

using namespace Engine;

namespace {

// The back's pivot is 0,0 on the root bone, so its left and bottom edges lie on the rig's origin;
// the mirror test relies on that. The hand hangs from a bone at x 1 and is raised by y 1, which
// keeps it clear of the back's bottom edge.
const char* kRig = R"({
  "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "x": 1 } ],
  "slots": [
    { "name": "back", "bone": "root", "attachment": "a",
      "attachments": { "a": { "image": "back.svg", "width": 2, "height": 1, "pivotX": 0, "pivotY": 0 } } },
    { "name": "hand", "bone": "arm", "attachment": "a",
      "attachments": { "a": { "image": "hand.svg", "width": 0.5, "height": 0.5, "y": 1 } } }
  ],
  "animations": { "wave": { "duration": 1, "loop": true,
    "bones": { "arm": { "rotation": [ { "time": 0, "value": 0 }, { "time": 1, "value": 360 } ] } } } }
})";

struct Box {
    float minX, maxX, minY, maxY;
};
Box BoxOf(const UiTest::FakeRenderDevice::DrawCall& d) {
    // Starts inside out, so the first vertex sets all four sides. A draw without vertices would
    // stay that way, with min above max.
    Box b{1e9f, -1e9f, 1e9f, -1e9f};
    for (const Vertex& v : d.vertices) {
        b.minX = std::min(b.minX, v.position.x);
        b.maxX = std::max(b.maxX, v.position.x);
        b.minY = std::min(b.minY, v.position.y);
        b.maxY = std::max(b.maxY, v.position.y);
    }
    return b;
}

// The base class is built first, so the canvas behind root() exists when the rig is attached.
struct RigUi : UiTest::UiWorld {
    RigUi() {
        RectTransform& place = UiFactory::CreateObject(world, "Mascot", &root());
        rig = &place.gameObject().AddComponent<UiRig>();
        rig->rectTransform().AnchorAt({0, 0}, {100, 200}, {400, 400});
        rig->SetData(RigData::Parse(kRig, "ui rig"));
    }
    UiRig* rig = nullptr;
};

}  // namespace

TEST(UiRig, PlacesRigUnitsInTheRect) {
    // Rig y goes up, the rect's y goes down; the origin is 0..1 of the rect from its bottom-left.
    struct Case {
        Vec2 origin;
        bool flip;
        Vec2 rigPoint, want;
    };
    // With origin 0.5,0 the rig's zero lands at x 10 + 0.5 * 200 = 110 and y 20 + 300 = 320, the
    // bottom middle. Point 1,1 then lands at 210,220, so a rig unit is 100 rect units here;
    // flipped, x goes the other way to 10.
    const Rect rect{10, 20, 200, 300};
    const Case cases[] = {
        {{0.5f, 0}, false, {0, 0}, {110, 320}},
        {{0.5f, 0}, false, {1, 1}, {210, 220}},
        {{0.5f, 0}, true, {1, 1}, {10, 220}},
        {{0, 1}, false, {0.5f, -1}, {60, 120}},
    };
    for (const auto& c : cases) {
        UiRig r;
        r.origin = c.origin;
        r.flipX = c.flip;
        const Vec2 got = r.RigToLocal(rect).Apply(c.rigPoint);
        EXPECT_NEAR(got.x, c.want.x, 1e-3f) << c.rigPoint.x << "," << c.rigPoint.y;
        EXPECT_NEAR(got.y, c.want.y, 1e-3f) << c.rigPoint.x << "," << c.rigPoint.y;
    }
}

TEST(UiRig, DrawsItsSlotsInOrderAndMirrorsAboutTheOrigin) {
    RigUi ui;
    ui.Frame();
    // The device forgets its draws when a frame begins, so this counts one frame: one draw for
    // each slot, back before hand.
    ASSERT_EQ(ui.device.draws.size(), 2u);
    const Box back = BoxOf(ui.device.draws[0]), hand = BoxOf(ui.device.draws[1]);
    EXPECT_NEAR(back.maxX - back.minX, 2 * (back.maxY - back.minY), 1e-2f);  // 2 x 1 rig units
    EXPECT_LT(hand.maxY, back.maxY);  // the hand sits higher on screen than the back's bottom edge
    ui.rig->flipX = true;
    ui.Frame();
    ASSERT_EQ(ui.device.draws.size(), 2u);
    const Box flipped = BoxOf(ui.device.draws[0]);
    EXPECT_NEAR(flipped.maxX, back.minX, 1e-2f);  // both edges lie on the origin
    EXPECT_NEAR(flipped.maxY, back.maxY, 1e-2f);
}

TEST(UiRig, PausesWithTheGameUnlessItRunsOnRealTime) {
    for (const bool unscaled : {false, true}) {
        RigUi ui;
        ui.rig->unscaledTime = unscaled;
        ui.rig->SetAnimation("wave");
        // Time scale is global. Fifteen frames of 1/60 s give 0.25 s of real time and none of
        // scaled time.
        Time::timeScale = 0;
        ui.Frames(15);
        EXPECT_NEAR(ui.rig->animationTime(), unscaled ? 0.25f : 0.0f, 1e-3f) << unscaled;
        // Without this the second pass and later tests would start with time stopped.
        Time::Reset();
    }
}
