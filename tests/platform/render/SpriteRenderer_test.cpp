/*
 * Checks where a sprite's quad lands, how large it is and when its texture is loaded, using a fake
 * device that records draws and loads. SpriteWorld adds a camera and a sprite maker to the shared
 * DrawnWorld. A test sets fields on the sprite, then either asks the component directly or runs
 * Frame and reads what the device recorded. The recorded calls cover just the latest frame, while
 * loads pile up across frames, so a load count shows what the texture cache kept.
 */
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "WorldFixture.h"

using namespace Engine;

namespace {

struct SpriteWorld : DrawnWorld {
    SpriteWorld() {
        camera = &world.Create("Camera").AddComponent<Camera>();
        // A drawn background would be recorded beside the sprites and upset the tests that expect
        // exactly one call or none.
        camera->clearBackground = false;
    }
    // The image path is relative to the texture root, so "art/a.svg" is looked up as
    // "assets/art/a.svg". A size of {0, 0} asks for the image's natural size.
    SpriteRenderer& Sprite(Vec2 at, Vec2 size, std::string image = "art/a.svg") {
        GameObject& g = world.Create("Sprite");
        g.transform().localPosition = at;
        auto& s = g.AddComponent<SpriteRenderer>();
        s.image = std::move(image);
        s.size = size;
        return s;
    }
    Camera* camera = nullptr;
};

void ExpectNear(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

}  // namespace

TEST(SpriteRenderer, PivotAndFlipPlaceTheCorners) {
    // A 2 x 1 sprite at (1, 1). Corners are top-left, top-right, bottom-right, bottom-left on screen; the
    // uv at each corner shows which part of the image lands there.
    struct Case {
        const char* label;
        Vec2 pivot;
        bool flipX, flipY;
        // The pivot is a fraction of the size, counted from the bottom-left with y up: left = 1 -
        // pivot.x * 2 and top = 1 + (1 - pivot.y) * 1. Pivot {1, 1} therefore gives (-1, 1).
        Vec2 worldTopLeft;
        Vec2 uv[4];
    };
    // v grows downwards, so {0, 0} is the image's top-left. A flip exchanges these values between
    // corners and leaves the corners in place: under flip x the top-left corner takes {1, 0}.
    const Vec2 plain[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, false, false, {0, 1.5f}, {plain[0], plain[1], plain[2], plain[3]}},
        {"bottom-left pivot", {0, 0}, false, false, {1, 2}, {plain[0], plain[1], plain[2], plain[3]}},
        {"top-right pivot", {1, 1}, false, false, {-1, 1}, {plain[0], plain[1], plain[2], plain[3]}},
        {"bottom-centre pivot", {0.5f, 0}, false, false, {0, 2}, {plain[0], plain[1], plain[2], plain[3]}},
        {"flip x", {0.5f, 0.5f}, true, false, {0, 1.5f}, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}},
        {"flip y", {0.5f, 0.5f}, false, true, {0, 1.5f}, {{0, 1}, {1, 1}, {1, 0}, {0, 0}}},
        {"flip both", {0.5f, 0.5f}, true, true, {0, 1.5f}, {{1, 1}, {0, 1}, {0, 0}, {1, 0}}},
        {"flip x keeps the pivot", {0, 0}, true, false, {1, 2}, {{1, 0}, {0, 0}, {0, 1}, {1, 1}}},
    };
    for (const auto& c : cases) {
        SpriteWorld w;
        SpriteRenderer& s = w.Sprite({1, 1}, {2, 1});
        s.pivot = c.pivot;
        s.flipX = c.flipX;
        s.flipY = c.flipY;
        Vec2 corners[4];
        s.WorldCorners(corners);
        ExpectNear(corners[0], c.worldTopLeft, c.label);
        ExpectNear(corners[2], c.worldTopLeft + Vec2{2, -1}, c.label);

        w.Frame();
        ASSERT_EQ(w.device.calls.size(), 1u) << c.label;
        const auto& v = w.device.calls[0].vertices;
        ASSERT_EQ(v.size(), 4u);
        const Vec2 onScreen[4] = {corners[0], corners[1], corners[2], corners[3]};
        for (int i = 0; i < 4; ++i) {
            // Vertices keep the corner order, so index i means the same corner in world space, on
            // screen and in the uv table.
            ExpectNear(v[i].position, w.camera->WorldToScreenPoint(onScreen[i]), c.label);
            ExpectNear(v[i].uv, c.uv[i], c.label);
        }
    }
}

TEST(SpriteRenderer, FollowsTheParentChain) {
    SpriteWorld w;
    GameObject& parent = w.world.Create("Parent");
    parent.transform().localPosition = {2, 0};
    parent.transform().localRotation = 90;
    parent.transform().localScale = {2, 2};
    GameObject& child = w.world.Create("Child", &parent.transform());
    child.transform().localPosition = {1, 0};
    auto& s = child.AddComponent<SpriteRenderer>();
    s.image = "art/a.svg";
    s.size = {1, 1};
    // The sprite's own corner (-0.5, 0.5) is scaled to (-1, 1), turned to (-1, -1) and moved by
    // (2, 2), which ends at (1, 1).
    Vec2 c[4];
    s.WorldCorners(c);
    // The child sits at (2, 2); its 2 x 2 square is turned a quarter: its top edge faces -x.
    ExpectNear(c[0], {1, 1}, "top-left");
    ExpectNear(c[1], {1, 3}, "top-right");
    ExpectNear(c[2], {3, 3}, "bottom-right");
    ExpectNear(c[3], {3, 1}, "bottom-left");
    // A mirrored parent mirrors the sprite too.
    parent.transform().localRotation = 0;
    // The new transform counts at once, without a frame. The top-left is at x 1 - 0.5 = 0.5 inside
    // the parent, mirrored to -0.5, then moved by 2 to 1.5.
    parent.transform().localScale = {-1, 1};
    s.WorldCorners(c);
    ExpectNear(c[0], {1.5f, 0.5f}, "mirrored top-left");
}

TEST(SpriteRenderer, NaturalSizeComesFromPixelsPerUnit) {
    SpriteWorld w;
    w.device.natural["assets/art/wide.svg"] = {300, 150};
    struct Case {
        Vec2 size;
        float pixelsPerUnit;
        Vec2 drawn;
    };
    // 300 px at 100 per unit is 3 units, and an explicit size wins over the image. Zero pixels per
    // unit must give a zero size, not a division by zero.
    const Case cases[] = {
        {{0, 0}, 100, {3, 1.5f}}, {{0, 0}, 50, {6, 3}}, {{1, 2}, 100, {1, 2}}, {{0, 0}, 0, {0, 0}}};
    for (const auto& c : cases) {
        SpriteRenderer& s = w.Sprite({0, 0}, c.size, "art/wide.svg");
        s.pixelsPerUnit = c.pixelsPerUnit;
        ExpectNear(s.drawnSize(), c.drawn, std::to_string(c.pixelsPerUnit));
    }
}

TEST(SpriteRenderer, RasterisesAtTheDrawnPixelSizeAndReusesIt) {
    SpriteWorld w;
    w.Sprite({0, 0}, {1, 1});
    w.Frame();
    w.Frame();
    // 1 unit is 192 px at size 5: one load, a step at or above that.
    ASSERT_EQ(w.device.loads.size(), 1u);
    EXPECT_EQ(w.device.loads[0].width, TextureCache::Bucket(192));
    EXPECT_GE(w.device.loads[0].width, 192);

    w.camera->orthographicSize = 2.5f;  // zoomed in twice: 384 px, so a sharper texture
    w.Frame();
    ASSERT_EQ(w.device.loads.size(), 2u);
    EXPECT_GE(w.device.loads[1].width, 384);
    // Rounding up to a step may cost less than 13 percent: a need of 384 px has to stay under 434.
    EXPECT_LT(w.device.loads[1].width, 384 * 1.13f);
    w.camera->orthographicSize = 5;  // back: the first texture is still cached
    w.Frame();
    EXPECT_EQ(w.device.loads.size(), 2u);
    const auto* t = dynamic_cast<const FakeRenderDevice::FakeTexture*>(w.device.calls[0].texture);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), w.device.loads[0].width);
}

TEST(SpriteRenderer, TintAndAlphaReachTheVertices) {
    SpriteWorld w;
    SpriteRenderer& s = w.Sprite({0, 0}, {1, 1});
    s.color = Color(1, 0.5f, 0.25f, 0.5f);
    w.Frame();
    ASSERT_EQ(w.device.calls.size(), 1u);
    for (const auto& v : w.device.calls[0].vertices) EXPECT_EQ(v.color, s.color);
    // Zero alpha must drop the draw call itself, not just send invisible vertices.
    s.color.a = 0;
    w.Frame();
    EXPECT_TRUE(w.device.calls.empty());
}

TEST(SpriteRenderer, AMissingImageDrawsNothingAndIsTriedOnce) {
    SpriteWorld w;
    w.device.missing.push_back("assets/art/gone.svg");
    w.Sprite({0, 0}, {1, 1}, "art/gone.svg");
    // A second sprite with the same path shows that the failure is shared between sprites as well
    // as between frames.
    w.Sprite({1, 0}, {1, 1}, "art/gone.svg");
    w.Frame();
    w.Frame();
    EXPECT_TRUE(w.device.calls.empty());
    EXPECT_EQ(w.device.loads.size(), 1u);  // the cache remembers the failure
}
