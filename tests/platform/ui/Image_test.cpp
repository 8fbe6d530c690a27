/*
 * Checks what images send to a fake render device: positions, texture coordinates, colours and the
 * order of draw calls. A test places images, runs a frame and reads the recorded draws. Shapes are
 * judged by their bounds and total triangle area, so the way they are split into triangles is free
 * to change.
 */
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/CanvasGroup.h"
#include "tests/platform/ui/UiTestWorld.h"

using Engine::Color;
using Engine::Image;
using Engine::UiFactory;
using Engine::Vertex;
using UiTest::FakeRenderDevice;
using UiTest::UiWorld;

namespace {

// Anchored to the canvas's top-left corner. The tests here use the default output, where one
// canvas unit is one pixel, so r can be compared directly with drawn vertices.
Image& Place(UiWorld& ui, Engine::Rect r, Color c = Color::White(), std::string sprite = {}) {
    Image& image = UiFactory::CreateImage(ui.root(), "Image", c, std::move(sprite));
    image.rectTransform().AnchorAt({0, 0}, {r.x, r.y}, {r.w, r.h});
    return image;
}

// Adds half the absolute cross product of each index triple. The absolute value makes the winding
// irrelevant, and overlapping triangles count twice, so a matching total also speaks against
// overlaps.
float TriangleArea(const FakeRenderDevice::DrawCall& d) {
    float area = 0;
    for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
        const auto a = d.vertices[d.indices[i]].position, b = d.vertices[d.indices[i + 1]].position,
                   c = d.vertices[d.indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace

// The bar spans x 100..500. A quarter from the left ends at 100 + 100 = 200; 0.6 from the right
// starts at 500 - 240 = 260.
TEST(UiImage, HorizontalFillCutsThePictureAndItsUvs) {
    struct Case {
        Image::FillOrigin origin;
        float amount;
        float xMin, xMax;
    };
    const Case cases[] = {
        {Image::FillOrigin::Left, 0.25f, 100, 200},
        {Image::FillOrigin::Left, 1.0f, 100, 500},
        {Image::FillOrigin::Right, 0.25f, 400, 500},
        {Image::FillOrigin::Right, 0.6f, 260, 500},
    };
    for (const Case& c : cases) {
        UiWorld ui;
        Image& bar = Place(ui, {100, 200, 400, 100}, Color::White(), "art/bar.svg");
        bar.fillMethod = Image::FillMethod::Horizontal;
        bar.fillOrigin = c.origin;
        bar.fillAmount = c.amount;
        ui.Frame();
        ASSERT_EQ(ui.device.draws.size(), 1u);
        const auto& d = ui.device.draws[0];
        ASSERT_NE(d.texture, nullptr);
        // Rasterised for the whole bar, whatever part of it shows.
        EXPECT_GE(d.texture->width(), 400);
        float lo = 1e9f, hi = -1e9f;
        for (const Vertex& v : d.vertices) {
            lo = std::min(lo, v.position.x);
            hi = std::max(hi, v.position.x);
            // Each vertex shows the texel under it: the picture is cut, not squashed into the fill.
            EXPECT_NEAR(v.uv.x, (v.position.x - 100) / 400, 1e-5f) << c.amount;
            EXPECT_NEAR(v.uv.y, (v.position.y - 200) / 100, 1e-5f) << c.amount;
        }
        EXPECT_NEAR(lo, c.xMin, 1e-3f) << c.amount;
        EXPECT_NEAR(hi, c.xMax, 1e-3f) << c.amount;
        // The bounds alone would miss a hole or a missing triangle. A quarter fill must cover 100
        // x 100 = 10000.
        EXPECT_NEAR(TriangleArea(d), (c.xMax - c.xMin) * 100, 0.5f) << c.amount;
    }

    UiWorld ui;
    Image& empty = Place(ui, {100, 200, 400, 100});
    empty.fillMethod = Image::FillMethod::Horizontal;
    // An empty fill must send no draw call at all, not one with zero width.
    empty.fillAmount = 0;
    ui.Frame();
    EXPECT_TRUE(ui.device.draws.empty());
}

TEST(UiImage, RadialFillSweepsClockwiseFromTheTop) {
    // On a square the swept area grows linearly at every eighth of a turn.
    for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 0.875f, 1.0f}) {
        UiWorld ui;
        Image& dial = Place(ui, {0, 0, 200, 200});
        dial.fillMethod = Image::FillMethod::Radial360;
        dial.fillAmount = amount;
        ui.Frame();
        ASSERT_EQ(ui.device.draws.size(), 1u);
        // Each eighth of a turn is a triangle with base 100 and height 100, so 5000 of the 40000.
        // Between eighths the area is not linear: 0.1 of a turn covers about 3633, not 4000, so
        // other amounts cannot simply be added to the list.
        EXPECT_NEAR(TriangleArea(ui.device.draws[0]), amount * 40000, 1.0f) << amount;
    }
    UiWorld ui;
    Image& dial = Place(ui, {0, 0, 200, 200});
    dial.fillMethod = Image::FillMethod::Radial360;
    dial.fillAmount = 0.25f;
    ui.Frame();
    // The area is the same whichever way the fill sweeps, so only the positions show that it
    // starts at the top and runs clockwise.
    for (const Vertex& v : ui.device.draws[0].vertices) {  // the top-right quarter only
        EXPECT_GE(v.position.x, 100 - 1e-3f);
        EXPECT_LE(v.position.y, 100 + 1e-3f);
    }
}

TEST(UiImage, RoundedPanelCutsItsCorners) {
    UiWorld ui;
    Image& panel = Place(ui, {0, 0, 300, 200}, Color::Hex(0x2a1a55));
    panel.cornerRadius = 40;
    ui.Frame();
    ASSERT_EQ(ui.device.draws.size(), 1u);
    // Each corner loses its 40 x 40 square less a quarter circle, about 1373 for all four, leaving
    // about 58627. The 0.5% tolerance, about 293, leaves room for arcs built from straight pieces
    // but still fails an uncut panel of 60000.
    const float exact = 300 * 200 - (4 - 3.14159265f) * 40 * 40;
    EXPECT_NEAR(TriangleArea(ui.device.draws[0]), exact, exact * 0.005f);
    EXPECT_EQ(ui.device.draws[0].texture, nullptr);
}

// A 2:1 picture in a 200 x 200 rect is 200 wide and 100 tall, which leaves 50 above and 50 below.
TEST(UiImage, PreserveAspectFitsThePictureCentred) {
    UiWorld ui;  // the fake pictures are 64 x 32
    Image& icon = Place(ui, {0, 0, 200, 200}, Color::White(), "art/icon.svg");
    icon.preserveAspect = true;
    ui.Frame();
    ASSERT_EQ(ui.device.draws.size(), 1u);
    float top = 1e9f, bottom = -1e9f;
    for (const Vertex& v : ui.device.draws[0].vertices) {
        top = std::min(top, v.position.y);
        bottom = std::max(bottom, v.position.y);
    }
    EXPECT_FLOAT_EQ(top, 50);
    EXPECT_FLOAT_EQ(bottom, 150);
}

// The colours serve as names. Drawing goes depth first: a child's whole subtree comes before the
// child's next sibling, so Grandchild is drawn before Second.
TEST(UiImage, ChildrenDrawOverParentsAndLaterSiblingsOverEarlier) {
    UiWorld ui;
    Image& parent = Place(ui, {0, 0, 1000, 1000}, Color(1, 0, 0));
    Image& first = UiFactory::CreateImage(parent.rectTransform(), "First", Color(0, 1, 0));
    UiFactory::CreateImage(first.rectTransform(), "Grandchild", Color(0, 0, 1));
    UiFactory::CreateImage(parent.rectTransform(), "Second", Color(1, 1, 0));
    ui.Frame();
    const Color order[] = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1), Color(1, 1, 0)};
    ASSERT_EQ(ui.device.draws.size(), std::size(order));
    for (size_t i = 0; i < std::size(order); ++i)
        EXPECT_EQ(ui.device.draws[i].vertices[0].color, order[i]) << i;

    // Moves First together with its child, so Second becomes the draw right after the parent.
    first.transform().SetAsLastSibling();
    ui.Frame();
    EXPECT_EQ(ui.device.draws[1].vertices[0].color, Color(1, 1, 0));
}

// A group also applies to the image on its own object, so the panel gets 0.5. The inner image
// multiplies both groups with its own colour: 0.5 x 0.5 x 0.8 = 0.2.
TEST(UiImage, CanvasGroupAlphaMultipliesDownTheTree) {
    UiWorld ui;
    Image& panel = Place(ui, {0, 0, 500, 500});
    auto& outer = panel.gameObject().AddComponent<Engine::CanvasGroup>();
    outer.alpha = 0.5f;
    Image& inner = UiFactory::CreateImage(panel.rectTransform(), "Inner", Color(1, 1, 1, 0.8f));
    inner.gameObject().AddComponent<Engine::CanvasGroup>().alpha = 0.5f;
    ui.Frame();
    ASSERT_EQ(ui.device.draws.size(), 2u);
    EXPECT_FLOAT_EQ(ui.device.draws[0].vertices[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(ui.device.draws[1].vertices[0].color.a, 0.2f);
    // At zero the whole subtree drops out of the draw list instead of being drawn invisibly.
    outer.alpha = 0;
    ui.Frame();
    EXPECT_TRUE(ui.device.draws.empty());
}
