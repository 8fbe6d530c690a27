#include "platform/render/TextureCache.h"

#include <gtest/gtest.h>

#include <fstream>

#include "FakeRenderDevice.h"
#include "platform/engine/Log.h"
#include "tests/platform/store/TempFolder.h"

using Engine::TextureCache;

namespace {

// A rig part squashed and stretched by its animation is one texture, not one per pixel of squash.
TEST(TextureCache, SquashedSizesShareOneTexture) {
    FakeRenderDevice device;
    TextureCache cache(device, "assets");
    for (float h = 132; h <= 143; h += 0.5f) cache.Get("rigs/head.svg", 144, h);
    ASSERT_EQ(device.loads.size(), 1u);
    EXPECT_EQ(device.loads[0].width, TextureCache::Bucket(144));
    EXPECT_EQ(device.loads[0].height, TextureCache::Bucket(143));
    EXPECT_GE(device.loads[0].height, 143);
}

// In the background, a new size answers with the nearest one made until its own is uploaded; the first
// size of an image answers nothing; a caller that cannot wait gets it at once.
TEST(TextureCache, BackgroundSizesStandInUntilUploaded) {
    FakeRenderDevice device;
    TextureCache cache(device, "assets");
    const auto small = cache.Get("art/a.svg", 100, 100);  // made at once: the background is off
    cache.SetBackground(true);
    bool exact = true;
    const auto standIn = cache.Get("art/a.svg", 300, 300, &exact);
    EXPECT_FALSE(exact);
    EXPECT_EQ(standIn, small);
    EXPECT_EQ(cache.Get("art/b.svg", 50, 50, &exact), nullptr);
    EXPECT_FALSE(exact);
    cache.Finish();
    const auto big = cache.Get("art/a.svg", 300, 300, &exact);
    EXPECT_TRUE(exact);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->width(), TextureCache::Bucket(300));
    EXPECT_NE(cache.Get("art/b.svg", 50, 50, &exact), nullptr);
    EXPECT_TRUE(exact);
    EXPECT_EQ(device.loads.size(), 1u) << "only the first was made on the frame";
    EXPECT_NE(cache.Get("art/c.svg", 60, 60), nullptr) << "without `exact`, at once";
    EXPECT_EQ(device.loads.size(), 2u);
}

// A file that fails in the background is tried once more on the frame (where the device logs why), then
// remembered.
TEST(TextureCache, AFailedBackgroundLoadIsTriedOnTheFrameOnceAndRemembered) {
    FakeRenderDevice device;
    device.missing.push_back("assets/art/gone.svg");
    TextureCache cache(device, "assets");
    cache.SetBackground(true);
    bool exact = true;
    EXPECT_EQ(cache.Get("art/gone.svg", 64, 64, &exact), nullptr);
    cache.Finish();
    EXPECT_EQ(cache.Get("art/gone.svg", 64, 64, &exact), nullptr);
    EXPECT_TRUE(exact);
    cache.Get("art/gone.svg", 64, 64, &exact);
    EXPECT_EQ(device.loads.size(), 1u);
}

TEST(TextureCache, ReleasesWhatNoOneHoldsAndRemembersFailures) {
    FakeRenderDevice device;
    device.missing.push_back("assets/art/gone.svg");
    TextureCache cache(device, "assets");
    const auto held = cache.Get("art/held.svg", 64, 64);
    cache.Get("art/dropped.svg", 64, 64);
    cache.Get("art/gone.svg", 64, 64);
    EXPECT_EQ(cache.bytes(), 2u * 64 * 64 * 4);
    cache.ReleaseUnused();
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.bytes(), 64u * 64 * 4);
    EXPECT_EQ(cache.Get("art/held.svg", 64, 64), held);
    cache.Get("art/gone.svg", 64, 64);
    EXPECT_EQ(device.loads.size(), 3u) << "neither the held one nor the failure was read again";
}

// An SVG's own size comes from its root element without rasterising it; one without a size in pixels is
// rasterised to learn it.
TEST(TextureCache, NaturalSizeOfAnSvgReadsItsAttributes) {
    TempFolder folder;
    struct Case {
        const char* file;
        const char* root;
        Engine::Vec2 expected;
        size_t loads;
    };
    const Case cases[] = {
        {"double.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="260" height="240">)", {260, 240}, 0},
        {"single.svg", "<svg width='100px' height='50px' viewBox='0 0 10 5'>", {100, 50}, 0},
        {"percent.svg", R"(<svg width="100%" height="100%">)", {200, 100}, 1},
        {"none.svg", "<svg viewBox='0 0 10 5'>", {200, 100}, 1},
    };
    for (const Case& c : cases) {
        std::ofstream(folder.path() / c.file) << "<?xml version=\"1.0\"?>\n" << c.root << "</svg>";
        FakeRenderDevice device;
        TextureCache cache(device, folder.path().string());
        const Engine::Vec2 size = cache.NaturalSize(c.file);
        EXPECT_EQ(size.x, c.expected.x) << c.file;
        EXPECT_EQ(size.y, c.expected.y) << c.file;
        EXPECT_EQ(device.loads.size(), c.loads) << c.file;
    }
}

}  // namespace
