/*
 * Drives buttons with made-up finger gestures and checks clicks, held looks, lookup by path and
 * the raw pointer callbacks. A test builds its own UiWorld, sends a gesture or a click by path,
 * and compares counters bumped by onClick listeners. Recorder sits one level lower: it logs
 * callbacks in arrival order, so the last test can compare a whole sequence with its positions and
 * time stamps.
 */
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiTestWorld.h"

using Engine::Button;
using Engine::Color;
using Engine::PointerEventData;
using Engine::TouchPhase;
using Engine::UiFactory;
using Engine::Vec2;
using UiTest::UiWorld;

namespace {

// A 400 x 200 button centred at (540, 960): x 340..740, y 860..1060.
struct OneButton {
    // The listener captures this, so the object must stay where it was built: a copy or a move
    // would leave the clicks going to the old one. The button belongs to the world passed in, so
    // declare the UiWorld first.
    explicit OneButton(UiWorld& ui)
        : button(UiFactory::CreateButton(ui.root(), "btnPlay", "Play", {400, 200})) {
        button.onClick.AddListener([this] { ++clicks; });
    }
    Button& button;
    int clicks = 0;
};

}  // namespace

// A click needs the press and the release on the button. What lies between does not cancel it: a
// finger that goes 340 units away and comes back still clicks once.
TEST(UiButton, ClicksOnlyWhenReleasedOverItself) {
    struct Case {
        const char* gesture;
        std::vector<Vec2> path;  // down at the first point, moves through the middle ones, up at the last
        int clicks;
    };
    const Case cases[] = {
        {"tap", {{540, 960}, {540, 960}}, 1},
        {"small wobble", {{540, 960}, {550, 970}, {545, 965}}, 1},
        {"held near the edge", {{345, 865}, {345, 865}}, 1},
        {"moved out and released outside", {{540, 960}, {540, 1300}, {540, 1300}}, 0},
        {"moved out and back in", {{540, 960}, {540, 1300}, {560, 950}}, 1},
        {"pressed outside, released on it", {{540, 1300}, {540, 960}, {540, 960}}, 0},
    };
    for (const Case& c : cases) {
        // A new world for each gesture, so no held finger or count carries over into the next
        // case.
        UiWorld ui;
        OneButton b(ui);
        ui.Down(c.path.front());
        // Stops before the last point, which belongs to the release. A two-point path runs this
        // zero times, so the tap is a down and an up with no move between.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) ui.MoveTo(c.path[i]);
        ui.Up(c.path.back());
        EXPECT_EQ(b.clicks, c.clicks) << c.gesture;
    }
}

TEST(UiButton, HeldButtonShrinksAndDarkensButKeepsItsHitArea) {
    UiWorld ui;
    OneButton b(ui);
    auto* image = b.button.gameObject().GetComponent<Engine::Image>();
    ui.Down({540, 960});
    // The scale below is compared to within float rounding, so the shrink has to be finished, not
    // just under way, when it is read.
    ui.Frames(10);
    EXPECT_TRUE(b.button.pressed());
    // 0.92 of 400 x 200 is 368 x 184, so the drawing spans x 356..724 and y 868..1052. The point
    // (345, 865) is outside that but inside the full 340..740 by 860..1060; without this, a press
    // near the edge would lose its own button as it shrank.
    EXPECT_FLOAT_EQ(b.button.rectTransform().drawScale, 0.92f);
    EXPECT_EQ(image->stateTint(), b.button.pressedTint);
    EXPECT_EQ(ui.HitName({345, 865}), "btnPlay");  // inside the full rect, outside the shrunk drawing

    // The finger is still down here. Leaving the rect is enough to drop the held state and its
    // look, before any release.
    ui.MoveTo({540, 1300});
    ui.Frames(10);
    EXPECT_FALSE(b.button.pressed());
    EXPECT_FLOAT_EQ(b.button.rectTransform().drawScale, 1.0f);
    EXPECT_EQ(image->stateTint(), Color::White());
    ui.Up({540, 1300});

    b.button.interactable = false;
    ui.Frame();
    EXPECT_EQ(image->stateTint(), b.button.disabledTint);
}

// Presses are kept per finger id: lifting finger 1 clicks its own button and leaves the one under
// finger 2 held.
TEST(UiButton, TwoFingersPressTwoButtons) {
    UiWorld ui;
    Button& left = UiFactory::CreateButton(ui.root(), "Left", "L", {300, 300});
    left.rectTransform().anchoredPosition = {-300, 0};  // x 90..390
    Button& right = UiFactory::CreateButton(ui.root(), "Right", "R", {300, 300});
    right.rectTransform().anchoredPosition = {300, 0};  // x 690..990
    int lefts = 0, rights = 0;
    left.onClick.AddListener([&] { ++lefts; });
    right.onClick.AddListener([&] { ++rights; });

    ui.Down({200, 960}, 1);
    ui.Down({800, 960}, 2);
    EXPECT_TRUE(left.pressed());
    EXPECT_TRUE(right.pressed());
    ui.Up({200, 960}, 1);
    EXPECT_EQ(lefts, 1);
    EXPECT_EQ(rights, 0);
    EXPECT_TRUE(right.pressed());
    // The second finger slides onto the first button and lifts there: neither clicks.
    ui.MoveTo({200, 960}, 2);
    ui.Up({200, 960}, 2);
    EXPECT_EQ(lefts, 1);
    EXPECT_EQ(rights, 0);
}

TEST(UiButton, NotInteractableWhenAGroupAboveSaysSo) {
    UiWorld ui;
    auto& panel = UiFactory::CreateObject(ui.world, "Panel", &ui.root());
    panel.StretchFill();
    auto& group = panel.gameObject().AddComponent<Engine::CanvasGroup>();
    Button& button = UiFactory::CreateButton(panel, "btnBuy", "Buy", {400, 200});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    // The group sits on the panel, not on the button, so this checks that the flag is inherited
    // from above.
    group.interactable = false;
    ui.Tap({540, 960});
    // Clicking from code passes through the same gate as a finger, and the return value tells
    // whether the click happened.
    EXPECT_FALSE(button.Click());
    EXPECT_EQ(clicks, 0);
    group.interactable = true;
    ui.Tap({540, 960});
    EXPECT_TRUE(button.Click());
    // One from the tap and one from Click(), both after the group was enabled again. The two
    // blocked attempts are not queued up and delivered later.
    EXPECT_EQ(clicks, 2);
}

TEST(UiButton, FoundAndClickedByPath) {
    UiWorld ui;
    auto& home = UiFactory::CreateObject(ui.world, "PanelHome", &ui.root());
    home.StretchFill();
    // The path alone fits both panels, so a lookup has to tell them apart by whether they are
    // active.
    auto& shop = UiFactory::CreateObject(ui.world, "PanelHome", &ui.root());  // same name, closed
    shop.StretchFill();
    Button& hidden = UiFactory::CreateButton(shop, "btnPlay", "Play", {400, 200});
    shop.gameObject().SetActive(false);
    Button& play = UiFactory::CreateButton(home, "btnPlay", "Play", {400, 200});
    int plays = 0, hiddenPlays = 0;
    play.onClick.AddListener([&] { ++plays; });
    hidden.onClick.AddListener([&] { ++hiddenPlays; });

    // A path may start below the canvas, as here, or at the canvas itself, as in the next check,
    // where "Text" is the button's first child.
    EXPECT_EQ(Engine::UiSystem::FindByPath(ui.world, "PanelHome/btnPlay"), &play.gameObject());
    EXPECT_EQ(Engine::UiSystem::FindByPath(ui.world, "Canvas/PanelHome/btnPlay/Text"),
              &play.gameObject().transform().GetChild(0)->gameObject());
    EXPECT_TRUE(Engine::UiSystem::Click(ui.world, "PanelHome/btnPlay"));
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(hiddenPlays, 0);

    EXPECT_EQ(Engine::UiSystem::FindByPath(ui.world, "PanelHome/btnNope"), nullptr);
    EXPECT_FALSE(Engine::UiSystem::Click(ui.world, "PanelHome/btnNope"));
    // With both panels inactive the path still names existing buttons, but Click refuses them and
    // the total stays at 1.
    home.gameObject().SetActive(false);
    EXPECT_FALSE(Engine::UiSystem::Click(ui.world, "PanelHome/btnPlay"));  // only inactive ones left
    EXPECT_EQ(plays + hiddenPlays, 1);
}

namespace {

// Writes down each callback instead of reacting to it, so a test can check the order as well as
// the contents.
class Recorder : public Engine::Component, public Engine::PointerHandler {
public:
    // Claims the drag for this object, which the begin, drag and end entries expected below depend
    // on.
    bool TakesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
    void OnDrag(const PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEventData& e) override { Note("end", e); }

    // Holds copies of the event's fields, so an entry stays valid after its callback has returned.
    struct Seen {
        std::string what;
        int finger;
        Vec2 position;
        double stamp;
    };
    std::vector<Seen> seen;

private:
    void Note(const char* what, const PointerEventData& e) {
        seen.push_back({what, e.fingerId, e.position, e.stamp});
    }
};

}  // namespace

TEST(UiButton, PointerHandlersGetFingerCanvasPositionAndStamp) {
    UiWorld ui(540, 960);  // half-size output: canvas units are two pixels each way
    // A fully transparent image still catches pointers, and its default rect covers the points
    // pressed below.
    Engine::Image& lane = UiFactory::CreateImage(ui.root(), "Lane", Color::Clear());
    auto& recorder = lane.gameObject().AddComponent<Recorder>();

    // Positions go in as output pixels and come out as canvas units: {100, 200} arrives as {200,
    // 400}. The stamps are set by hand, so the test can tell an event's own time from the time of
    // the frame that handles it.
    ui.input.PushPointer({7, TouchPhase::Began, {100, 200}, 1.25});
    ui.input.PushPointer({7, TouchPhase::Moved, {100, 220}, 1.30});
    ui.Frame();
    // Both events fall in one frame and share a position, yet each must be delivered with its own
    // stamp, 1.35 and 1.40.
    ui.input.PushPointer({7, TouchPhase::Moved, {100, 260}, 1.35});
    ui.input.PushPointer({7, TouchPhase::Ended, {100, 260}, 1.40});
    ui.Frame();

    // The move that crosses the threshold gives two entries, begin and drag, with the same
    // position and stamp. On release, up comes before end.
    struct Want {
        const char* what;
        Vec2 position;
        double stamp;
    };
    // 20 pixels is 40 units, past the threshold: the first move begins the drag, so no click follows.
    // The handler takes both, so its press is not cancelled by its own drag.
    const Want want[] = {{"down", {200, 400}, 1.25}, {"begin", {200, 440}, 1.30}, {"drag", {200, 440}, 1.30},
                         {"drag", {200, 520}, 1.35}, {"up", {200, 520}, 1.40},    {"end", {200, 520}, 1.40}};
    // Must stop the test on a mismatch, because the loop indexes the log by the length of the
    // expected list.
    ASSERT_EQ(recorder.seen.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        EXPECT_EQ(recorder.seen[i].what, want[i].what) << i;
        EXPECT_EQ(recorder.seen[i].finger, 7) << i;
        EXPECT_EQ(recorder.seen[i].position, want[i].position) << i;
        EXPECT_DOUBLE_EQ(recorder.seen[i].stamp, want[i].stamp) << i;
    }
}
