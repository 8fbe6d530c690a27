/*
 * Asks which object catches a given point and checks that taps and drawing agree with the answer.
 * Hits go to the object drawn last at that point, passing over inactive objects, labels and groups
 * that do not block. Screen builds a shared scene and counts clicks, ExpectHits probes it by name,
 * and the tests then put popups, canvases or moved children over it or in its place.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestWorld.h"

using Engine::Color;
using Engine::Image;
using Engine::UiFactory;
using Engine::Vec2;
using UiTest::UiWorld;

namespace {

// Anchored to the parent's top-left corner, so r is relative to the parent. The icon at {10, 10,
// 60, 60} on ButtonA at (340, 560) covers x 350..410 and y 570..630.
Image& Box(Engine::RectTransform& parent, const std::string& name, Engine::Rect r, Color c = Color::White()) {
    Image& image = UiFactory::CreateImage(parent, name, c);
    image.rectTransform().AnchorAt({0, 0}, {r.x, r.y}, {r.w, r.h});
    return image;
}

// A home screen: a background, two overlapping buttons (B drawn later), an icon on A, a label that lets
// presses through, a group that does, and a hidden image.
struct Screen {
    // Creation order matters: later siblings lie on top, so the background must come first or it
    // would catch every press. The listeners capture this, so a Screen must not be copied or moved
    // while its buttons can still fire.
    explicit Screen(UiWorld& ui) {
        Box(ui.root(), "Background", {0, 0, 1080, 1920});
        Image& a = Box(ui.root(), "ButtonA", {340, 560, 400, 200});
        a.gameObject().AddComponent<Engine::Button>().onClick.AddListener([this] { ++clicksA; });
        UiFactory::CreateText(a.rectTransform(), "Label", "Play");
        Box(a.rectTransform(), "Icon", {10, 10, 60, 60});
        // Overlaps ButtonA in x 440..740, y 610..760. The probe (500, 700) lies in that area,
        // while (400, 700) is on A alone.
        Image& b = Box(ui.root(), "ButtonB", {440, 610, 400, 200});
        b.gameObject().AddComponent<Engine::Button>().onClick.AddListener([this] { ++clicksB; });
        auto& group = UiFactory::CreateObject(ui.world, "PassThrough", &ui.root());
        group.StretchFill();
        // Set on the group but meant for what is inside it: Ghost is an ordinary image that would
        // otherwise catch (150, 1450).
        group.gameObject().AddComponent<Engine::CanvasGroup>().blocksRaycasts = false;
        Box(group, "Ghost", {100, 1400, 300, 200});
        // Created last, so it would be the topmost object at (650, 1450) if being inactive did not
        // take it out.
        Box(ui.root(), "Hidden", {600, 1400, 300, 200}).gameObject().SetActive(false);
    }
    int clicksA = 0, clicksB = 0;
};

// A point and the name expected there; an empty name means that nothing catches it.
struct Probe {
    Vec2 at;
    const char* hit;
};

void ExpectHits(UiWorld& ui, std::initializer_list<Probe> probes, const char* when) {
    for (const Probe& p : probes)
        EXPECT_EQ(ui.HitName(p.at), p.hit) << when << " at " << p.at.x << "," << p.at.y;
}

}  // namespace

TEST(UiHitTesting, TopmostRaycastTargetCatchesThePointer) {
    UiWorld ui;
    Screen screen(ui);
    ui.Frame();
    ExpectHits(ui,
               {
                   {{200, 200}, "Background"},
                   {{360, 580}, "Icon"},     // a child over its parent
                   {{400, 700}, "ButtonA"},  // the label does not catch
                   {{500, 700}, "ButtonB"},  // the later sibling wins where they overlap
                   {{800, 780}, "ButtonB"},
                   {{150, 1450}, "Background"},  // through the group that does not block
                   {{650, 1450}, "Background"},  // through the inactive image
                   {{1100, 200}, ""},            // off the canvas
               },
               "home");

    // A tap in the overlap reaches only the upper button and is not passed on to the one beneath.
    ui.Tap({500, 700});
    EXPECT_EQ(screen.clicksA, 0);
    EXPECT_EQ(screen.clicksB, 1);
}

// What blocks is the image being there, not its opacity. The popup is created after the screen, so
// it covers all of it, and the dimmer is created before the close button, so it does not cover
// that.
TEST(UiHitTesting, TransparentDimmerBlocksWhatIsUnderIt) {
    UiWorld ui;
    Screen screen(ui);
    auto& popup = UiFactory::CreateObject(ui.world, "Popup", &ui.root());
    popup.StretchFill();
    UiFactory::CreateImage(popup, "Dimmer", Color::Clear());
    Image& close = Box(popup, "btnClose", {390, 1500, 300, 120});
    int closes = 0;
    close.gameObject().AddComponent<Engine::Button>().onClick.AddListener([&] { ++closes; });
    ui.Frame();
    ExpectHits(ui, {{{500, 700}, "Dimmer"}, {{400, 1550}, "btnClose"}, {{100, 100}, "Dimmer"}}, "popup open");

    // With the popup closed this point is on ButtonA alone, so a zero count below means the dimmer
    // took the tap.
    ui.Tap({400, 700});
    ui.Tap({400, 1550});
    EXPECT_EQ(screen.clicksA, 0);
    EXPECT_EQ(closes, 1);

    // Switching off the parent is enough: the dimmer under it stops catching too.
    popup.gameObject().SetActive(false);
    ui.Frame();
    ExpectHits(ui, {{{500, 700}, "ButtonB"}}, "popup closed");
}

TEST(UiHitTesting, CanvasesStackBySortingOrder) {
    UiWorld ui;
    Box(ui.root(), "Main", {0, 0, 1080, 1920}, Color::Clear());
    // Created after the main canvas but with a lower order, so the test fails if creation order
    // decides instead of the sorting order.
    Engine::Canvas& below = UiFactory::CreateCanvas(ui.world, "Below", -1);
    Box(below.rectTransform(), "Under", {0, 0, 1080, 1920});
    Engine::Canvas& above = UiFactory::CreateCanvas(ui.world, "Above", 5);
    Box(above.rectTransform(), "Toast", {0, 0, 200, 200});
    ui.Frame();
    ExpectHits(ui, {{{100, 100}, "Toast"}, {{500, 500}, "Main"}}, "three canvases");

    // Drawn in the same order: Under, Main, Toast.
    ASSERT_EQ(ui.device.draws.size(), 2u);  // the clear Main image draws nothing
    // Vertex 2 lies on the right edge of each quad, so its x tells the 1080-wide Under from the
    // 200-wide Toast.
    EXPECT_EQ(ui.device.draws[0].vertices[2].position.x, 1080);
    EXPECT_EQ(ui.device.draws[1].vertices[2].position.x, 200);
}

TEST(UiHitTesting, MovedAndDestroyedChildrenAreSeenAtOnce) {
    UiWorld ui;
    Image& left = Box(ui.root(), "Left", {0, 0, 500, 500});
    Image& right = Box(ui.root(), "Right", {500, 0, 500, 500});
    Image& item = Box(left.rectTransform(), "Item", {0, 0, 100, 100});
    ui.Frame();
    EXPECT_EQ(ui.HitName({50, 50}), "Item");
    // The item keeps its offset, not its place on screen: {0, 0} now means the corner of Right, so
    // it covers x 500..600. The next lookups run without a frame between, so they cannot rely on
    // an order saved from the last one.
    item.transform().SetParent(&right.transform());
    EXPECT_EQ(ui.HitName({50, 50}), "Left");
    EXPECT_EQ(ui.HitName({550, 50}), "Item");
    // The item reference must not be used from here on. The lookup comes after a frame.
    ui.world.Destroy(item.gameObject());
    ui.Frame();
    EXPECT_EQ(ui.HitName({550, 50}), "Right");
}
