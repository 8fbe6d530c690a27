/*
 * Checks where rects end up: the canvas size and scale for several outputs, then anchored, nested,
 * scaled and turned rects inside it. Expected values are in canvas units with y growing downwards,
 * except in the drawing test, which compares output pixels. The tests place objects under the
 * canvas root, read canvasRect() and compare it through Near.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Image.h"
#include "tests/platform/ui/UiTestWorld.h"

using Engine::Rect;
using Engine::RectTransform;
using Engine::UiFactory;
using Engine::Vec2;
using UiTest::UiWorld;

namespace {

::testing::AssertionResult Near(const Rect& a, const Rect& b) {
    // Leaves room for float rounding from scales such as 1.0666667. All four fields must pass, and
    // a NaN in one of them fails, since its comparison is false. The result carries both rects, so
    // a failed check prints them.
    constexpr float kTolerance = 0.01f;
    if (std::fabs(a.x - b.x) < kTolerance && std::fabs(a.y - b.y) < kTolerance &&
        std::fabs(a.w - b.w) < kTolerance && std::fabs(a.h - b.h) < kTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "{" << a.x << ", " << a.y << ", " << a.w << ", " << a.h << "} expected {" << b.x << ", " << b.y
           << ", " << b.w << ", " << b.h << "}";
}

}  // namespace

// The scale is the smaller of width / 1080 and height / 1920, and the size is the output divided
// by it, so neither side drops below the reference. For 1536 x 2048 the ratios are 1.422 and
// 1.067; dividing by the second gives 1440 x 1920.
TEST(UiCanvasLayout, CanvasExpandsToHoldTheReference) {
    struct Case {
        int w, h;
        Vec2 size;
        float scale;
    };
    const Case cases[] = {
        {1080, 1920, {1080, 1920}, 1},           // 9:16
        {540, 960, {1080, 1920}, 0.5f},          // the desktop window
        {1080, 2340, {1080, 2340}, 1},           // 9:19.5
        {540, 1170, {1080, 2340}, 0.5f},         // 9:19.5 at half the pixels
        {1440, 1920, {1440, 1920}, 1},           // 3:4
        {1536, 2048, {1440, 1920}, 1.0666667f},  // 3:4, a tablet
    };
    for (const Case& c : cases) {
        UiWorld ui(c.w, c.h);
        ui.Frame();
        EXPECT_NEAR(ui.canvas->size().x, c.size.x, 0.01f) << c.w << "x" << c.h;
        EXPECT_NEAR(ui.canvas->size().y, c.size.y, 0.01f) << c.w << "x" << c.h;
        // Tighter than the size check because the scale multiplies coordinates: an error of 1e-5
        // is already about 0.02 units over a height of 1920.
        EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-5f) << c.w << "x" << c.h;
    }
}

TEST(UiCanvasLayout, AnchoredRectsFollowTheirEdgesOnEveryAspect) {
    struct Case {
        int w, h;
        Rect topBar, bottomButton, centredPanel, corner, filled;
    };
    // Top bar: 200 tall along the top. Bottom button: 600x160, 60 above the bottom. Panel: 900x1200
    // centred. Corner badge: 100x100, 20 in from the top-right. Fill: inset 40 at the sides, 240 top, 300
    // bottom.
    // clang-format off
    const Case cases[] = {
        {1080, 1920, {0, 0, 1080, 200}, {240, 1700, 600, 160}, {90, 360, 900, 1200}, {960, 20, 100, 100}, {40, 240, 1000, 1380}},
        {1080, 2340, {0, 0, 1080, 200}, {240, 2120, 600, 160}, {90, 570, 900, 1200}, {960, 20, 100, 100}, {40, 240, 1000, 1800}},
        {540, 1170, {0, 0, 1080, 200}, {240, 2120, 600, 160}, {90, 570, 900, 1200}, {960, 20, 100, 100}, {40, 240, 1000, 1800}},
        {1536, 2048, {0, 0, 1440, 200}, {420, 1700, 600, 160}, {270, 360, 900, 1200}, {1320, 20, 100, 100}, {40, 240, 1360, 1380}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The 540 x 1170 case expects the same rects as 1080 x 2340, because layout works in
        // canvas units and the pixel count only changes the scale.
        UiWorld ui(c.w, c.h);
        auto& top = UiFactory::CreateObject(ui.world, "Top", &ui.root());
        top.StretchTop(200);
        auto& bottom = UiFactory::CreateObject(ui.world, "Bottom", &ui.root());
        // The anchor also serves as the pivot, so the offset moves the bottom edge: 1920 - 60 =
        // 1860, less 160 gives y 1700, and 540 - 300 gives x 240. On the 1440-wide canvas x
        // becomes 720 - 300 = 420.
        bottom.AnchorAt({0.5f, 1}, {0, -60}, {600, 160});
        auto& panel = UiFactory::CreateObject(ui.world, "Panel", &ui.root());
        panel.AnchorAt({0.5f, 0.5f}, {0, 0}, {900, 1200});
        auto& corner = UiFactory::CreateObject(ui.world, "Corner", &ui.root());
        // Pivot at the top-right, so a negative x moves it inwards: 1080 - 20 - 100 = 960.
        corner.AnchorAt({1, 0}, {-20, 20}, {100, 100});
        auto& filled = UiFactory::CreateObject(ui.world, "Filled", &ui.root());
        // Insets go left, top, right, bottom: 1080 - 40 - 40 = 1000 wide and 1920 - 240 - 300 =
        // 1380 tall.
        filled.StretchFill({40, 240, 40, 300});
        ui.Frame();
        const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_TRUE(Near(top.canvasRect(), c.topBar)) << at;
        EXPECT_TRUE(Near(bottom.canvasRect(), c.bottomButton)) << at;
        EXPECT_TRUE(Near(panel.canvasRect(), c.centredPanel)) << at;
        EXPECT_TRUE(Near(corner.canvasRect(), c.corner)) << at;
        EXPECT_TRUE(Near(filled.canvasRect(), c.filled)) << at;
    }
}

// At 540 x 1170 the scale is 0.5, so the canvas rect {240, 2120, 600, 160} must be drawn at {120,
// 1060, 300, 80}.
TEST(UiCanvasLayout, DrawnPixelsAreCanvasUnitsTimesTheScale) {
    UiWorld ui(540, 1170);
    Engine::Image& button = UiFactory::CreateImage(ui.root(), "Bottom", Engine::Color::White());
    button.rectTransform().AnchorAt({0.5f, 1}, {0, -60}, {600, 160});
    ui.Frame();
    ASSERT_EQ(ui.device.draws.size(), 1u);
    const auto& v = ui.device.draws[0].vertices;
    // Starts inside out, so the first vertex sets all four limits. Taking the bounds keeps the
    // check free of the order in which vertices are emitted.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& p : v) {
        x0 = std::min(x0, p.position.x);
        y0 = std::min(y0, p.position.y);
        x1 = std::max(x1, p.position.x);
        y1 = std::max(y1, p.position.y);
    }
    EXPECT_TRUE(Near({x0, y0, x1 - x0, y1 - y0}, {120, 1060, 300, 80}));
}

// No frame runs in this test, so canvasRect() has to reflect each change to a parent at once.
TEST(UiCanvasLayout, NestedRectsTakeTheirParentsRectScaleAndRotation) {
    UiWorld ui;
    auto& panel = UiFactory::CreateObject(ui.world, "Panel", &ui.root());
    panel.StretchFill({100, 100, 100, 100});
    auto& header = UiFactory::CreateObject(ui.world, "Header", &panel);
    // 150 tall, 20 below the panel's top and 30 in at each side: x 100 + 30 = 130, y 100 + 20 =
    // 120, width 880 - 60 = 820.
    header.StretchTop(150, 20, 30, 30);
    auto& badge = UiFactory::CreateObject(ui.world, "Badge", &header);
    badge.AnchorAt({1, 0.5f}, {-10, 0}, {80, 80});
    EXPECT_TRUE(Near(panel.canvasRect(), {100, 100, 880, 1720}));
    EXPECT_TRUE(Near(header.canvasRect(), {130, 120, 820, 150}));
    EXPECT_TRUE(Near(badge.canvasRect(), {860, 155, 80, 80}));

    // Half scale on the panel shrinks everything under it towards the panel's pivot, its centre.
    panel.transform().localScale = {0.5f, 0.5f};
    // Distances from the centre (540, 960) are halved. The header's left edge, for instance, goes
    // from 130 to 540 - 410 / 2 = 335.
    EXPECT_TRUE(Near(panel.canvasRect(), {320, 530, 440, 860}));
    EXPECT_TRUE(Near(header.canvasRect(), {335, 540, 410, 75}));
    EXPECT_TRUE(Near(badge.canvasRect(), {700, 557.5f, 40, 40}));

    // A quarter turn counter-clockwise on screen, around the badge's own pivot (its right middle).
    panel.transform().localScale = {1, 1};
    badge.transform().localRotation = 90;
    // The header's right middle is (950, 195), and the badge's offset of -10 puts its pivot at x
    // 940.
    const Vec2 pivot = {940, 195};
    // Local points are measured from the pivot, so {-80, 0} is the far edge of the 80-wide badge.
    const Vec2 leftMiddle = badge.localToCanvas().Apply({-80, 0});
    EXPECT_NEAR(leftMiddle.x, pivot.x, 0.01f);
    EXPECT_NEAR(leftMiddle.y, pivot.y + 80, 0.01f);  // the left edge turned down under the pivot
    // canvasRect() gives the upright box around the turned badge: x 900..980, y 195..275.
    EXPECT_TRUE(Near(badge.canvasRect(), {900, 195, 80, 80}));
}

// The anchors span x 270..810 at y 960. Adding the offsets gives x 280..800 and y 910..990, hence
// 520 x 80. The off-centre pivot must not shift the rect or change the offsets read back.
TEST(UiCanvasLayout, OffsetsAndSizeAgree) {
    UiWorld ui;
    auto& r = UiFactory::CreateObject(ui.world, "R", &ui.root());
    r.anchorMin = {0.25f, 0.5f};
    r.anchorMax = {0.75f, 0.5f};
    r.pivot = {0, 1};
    r.SetOffsets({10, -50}, {-10, 30});
    EXPECT_TRUE(Near(r.canvasRect(), {280, 910, 520, 80}));
    EXPECT_EQ(r.offsetMin(), (Vec2{10, -50}));
    EXPECT_EQ(r.offsetMax(), (Vec2{-10, 30}));
}
