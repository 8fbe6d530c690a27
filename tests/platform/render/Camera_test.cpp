/*
 * Checks how a camera maps world units to screen pixels and back, which camera counts as main, and
 * what order and filter cameras apply when they draw. The conversion tests put a camera in a bare
 * World, set its screen size or viewport and compare the returned numbers. The others use
 * DrawnWorld, which ties the world to a fake device, and two of them draw a frame and read back
 * the recorded calls. World y grows upward while screen y grows downward from the top-left corner,
 * so expected pixels flip the sign of y.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "platform/render/ShapeRenderer.h"

using namespace Engine;

namespace {

struct ScreenCase {
    const char* label;
    Vec2 screenSize;
    Vec2 cameraAt;
    Vec2 world;
    Vec2 screen;
};

}  // namespace

// The offset from the camera is scaled and added to the screen centre, with y negated. World (1,
// 1) on 1080 x 1920 gives x = 540 + 192 = 732 and y = 960 - 192 = 768. With the camera at (3, -2),
// world (3, 3) is 5 units above it and so lands on the top edge.
TEST(Camera, ConvertsBetweenWorldAndScreenOnPortraitScreens) {
    // Size 5 shows 10 units of height: 192 px per unit at 1920 tall, 234 at 2340 (9:19.5).
    const ScreenCase cases[] = {
        {"9:16 centre", {1080, 1920}, {0, 0}, {0, 0}, {540, 960}},
        {"9:16 top edge", {1080, 1920}, {0, 0}, {0, 5}, {540, 0}},
        {"9:16 bottom edge", {1080, 1920}, {0, 0}, {0, -5}, {540, 1920}},
        {"9:16 top-left corner", {1080, 1920}, {0, 0}, {-2.8125f, 5}, {0, 0}},
        {"9:16 bottom-right corner", {1080, 1920}, {0, 0}, {2.8125f, -5}, {1080, 1920}},
        {"9:16 up and right", {1080, 1920}, {0, 0}, {1, 1}, {732, 768}},
        {"9:16 moved camera centre", {1080, 1920}, {3, -2}, {3, -2}, {540, 960}},
        {"9:16 moved camera top", {1080, 1920}, {3, -2}, {3, 3}, {540, 0}},
        {"9:19.5 centre", {1080, 2340}, {0, 0}, {0, 0}, {540, 1170}},
        {"9:19.5 top edge", {1080, 2340}, {0, 0}, {0, 5}, {540, 0}},
        {"9:19.5 down and right", {1080, 2340}, {0, 0}, {1, -1}, {774, 1404}},
        {"window 540x960 top edge", {540, 960}, {0, 0}, {0, 5}, {270, 0}},
    };
    World world;
    // One camera serves all the cases, so a scale or position kept from the previous case would
    // fail the next.
    Camera& camera = world.Create("Camera").AddComponent<Camera>();
    for (const auto& c : cases) {
        camera.screenSize = c.screenSize;
        camera.transform().localPosition = c.cameraAt;
        const Vec2 s = camera.WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.label;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f) << c.label;
        // The inverse starts from the expected pixel rather than from s, so an error in one
        // direction cannot cancel out in the other.
        const Vec2 w = camera.ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f) << c.label;
        EXPECT_NEAR(w.y, c.world.y, 1e-4f) << c.label;
    }
}

TEST(Camera, AspectAndVisibleAreaFollowTheOutput) {
    struct Case {
        Vec2 screenSize;
        float aspect;
        float halfWidth;
    };
    // Half the width is the size, 5, times the aspect: 1080 / 1920 = 0.5625 gives 2.8125.
    const Case cases[] = {
        {{1080, 1920}, 0.5625f, 2.8125f}, {{1080, 2340}, 0.4615f, 2.3077f}, {{1536, 2048}, 0.75f, 3.75f}};
    World world;
    Camera& camera = world.Create("Camera").AddComponent<Camera>();
    for (const auto& c : cases) {
        camera.screenSize = c.screenSize;
        EXPECT_NEAR(camera.aspect(), c.aspect, 1e-4f) << c.screenSize.y;
        const Bounds seen = camera.VisibleWorldBounds();
        EXPECT_NEAR(seen.max.x, c.halfWidth, 1e-4f) << c.screenSize.y;
        // The visible height stays at 5 units either side whatever the aspect; only the width
        // gives way.
        EXPECT_NEAR(seen.max.y, 5, 1e-5f);
        EXPECT_NEAR(seen.min.y, -5, 1e-5f);
    }
}

TEST(Camera, UsesTheDrawingDeviceSizeOnceListed) {
    DrawnWorld w(1080, 1920);
    Camera& camera = w.world.Create("Camera").AddComponent<Camera>();
    camera.screenSize = {1, 1};  // ignored while the layer's device has a size
    EXPECT_NEAR(camera.WorldToScreenPoint({0, 5}).y, 0, 1e-4f);
    w.device.Resize(540, 960);  // the window was made smaller
    // No frame is drawn after the resize, so the camera must ask the device for its size at each
    // call: 960 px over 10 units is 96.
    EXPECT_NEAR(camera.pixelsPerUnit(), 96, 1e-4f);
    EXPECT_NEAR(camera.WorldToScreenPoint({1, 0}).x, 270 + 96, 1e-3f);
}

TEST(Camera, ViewportMapsIntoItsPartOfTheScreen) {
    World world;
    Camera& camera = world.Create("Camera").AddComponent<Camera>();
    // The values are fractions of the screen: left, top, width, height. The default screen of 1080
    // x 1920 turns them into 540 px of offset and 540 px of width, so the centre is at 540 + 270 =
    // 810.
    camera.viewport = {0.5f, 0, 0.5f, 1};  // right half, as a split view would
    const Rect r = camera.pixelRect();
    EXPECT_EQ(r, (Rect{540, 0, 540, 1920}));
    EXPECT_NEAR(camera.aspect(), 0.28125f, 1e-5f);
    const Vec2 centre = camera.WorldToScreenPoint({0, 0});
    EXPECT_NEAR(centre.x, 810, 1e-3f);
    EXPECT_NEAR(centre.y, 960, 1e-3f);
}

TEST(Camera, MainIsTheFirstTaggedElseTheFirstCamera) {
    DrawnWorld w;
    EXPECT_EQ(Camera::main(w.world), nullptr);
    Camera& plain = w.world.Create("Plain").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(w.world), &plain);
    GameObject& firstTagged = w.world.Create("Tagged");
    firstTagged.tag = "MainCamera";
    Camera& tagged = firstTagged.AddComponent<Camera>();
    GameObject& secondTagged = w.world.Create("Tagged too");
    secondTagged.tag = "MainCamera";
    Camera& taggedToo = secondTagged.AddComponent<Camera>();
    // The plain camera was created first, yet a tag outranks age.
    EXPECT_EQ(Camera::main(w.world), &tagged);

    // A disabled component and an inactive object both take a camera out of the choice, which
    // falls to the next tagged one and then to the untagged one.
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(w.world), &taggedToo);
    secondTagged.SetActive(false);
    EXPECT_EQ(Camera::main(w.world), &plain);
    // Enabled again, the first tagged camera is main again: creation order, not the order of enabling.
    secondTagged.SetActive(true);
    tagged.SetEnabled(true);
    EXPECT_EQ(Camera::main(w.world), &tagged);
}

TEST(Camera, CamerasDrawInDepthOrderThenCreationOrder) {
    DrawnWorld w;
    struct Setup {
        float depth;
        Color background;
    };
    const Setup setups[] = {{1, Color::Hex(0x110000)}, {0, Color::Hex(0x002200)}, {1, Color::Hex(0x000033)}};
    for (const auto& s : setups) {
        Camera& c = w.world.Create("Camera").AddComponent<Camera>();
        c.depth = s.depth;
        c.backgroundColor = s.background;
    }
    w.Frame();
    // Nothing else is in the world, so each camera sends just its background, and the colour of
    // the first vertex tells which camera drew it.
    ASSERT_EQ(w.device.calls.size(), 3u);
    // Depth 0 goes first although it was created second; the two at depth 1 keep their creation
    // order.
    const Color expected[] = {setups[1].background, setups[0].background, setups[2].background};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w.device.calls[i].vertices[0].color, expected[i]) << i;
}

TEST(Camera, CullingMaskPicksTheObjectLayersDrawn) {
    DrawnWorld w;
    Camera& everything = w.world.Create("World camera").AddComponent<Camera>();
    everything.clearBackground = false;
    Camera& effects = w.world.Create("Effects camera").AddComponent<Camera>();
    effects.clearBackground = false;
    // Bit n of the mask admits object layer n, so this camera sees the spark on layer 5 but not
    // the ground, which keeps its default layer.
    effects.cullingMask = 1u << 5;
    effects.depth = 1;
    GameObject& ground = w.world.Create("Ground");
    ground.AddComponent<ShapeRenderer>().color = Color::Hex(0x00ff00);
    GameObject& spark = w.world.Create("Spark");
    spark.layer = 5;
    spark.AddComponent<ShapeRenderer>().color = Color::Hex(0xff0000);

    w.Frame();
    ASSERT_EQ(w.device.calls.size(), 3u);  // both by the first camera, the spark again by the second
    EXPECT_EQ(w.device.calls[0].vertices[0].color, Color::Hex(0x00ff00));
    EXPECT_EQ(w.device.calls[1].vertices[0].color, Color::Hex(0xff0000));
    EXPECT_EQ(w.device.calls[2].vertices[0].color, Color::Hex(0xff0000));
}
