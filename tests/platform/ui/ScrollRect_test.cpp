#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/platform/ui/UiTestWorld.h"

using Engine::Button;
using Engine::ScrollRect;
using Engine::UiFactory;
using Engine::Vec2;
using UiTest::UiWorld;

namespace {

// An 800 x 1000 list at (140, 460) of ten 200-unit items: item i spans y 460 + 200 i onwards.
struct List {
    explicit List(UiWorld& ui) : scroll(UiFactory::CreateScrollRect(ui.root(), "List", true)) {
        scroll.rectTransform().AnchorAt({0.5f, 0.5f}, {}, {800, 1000});
        for (int i = 0; i < 10; ++i) {
            Button& item =
                UiFactory::CreateButton(*scroll.content, "Item" + std::to_string(i), "Song", {780, 200});
            item.onClick.AddListener([this, i] { clicked.push_back(i); });
        }
        UiFactory::StackVertically(*scroll.content, 0, 0);
    }
    float y() const { return scroll.content->anchoredPosition.y; }
    ScrollRect& scroll;
    std::vector<int> clicked;
};

}  // namespace

TEST(UiScrollRect, DragPastTheThresholdScrollsInsteadOfClicking) {
    struct Case {
        const char* gesture;
        std::vector<Vec2> moves;  // after a press on item 0 at (540, 560)
        bool clicks;
        float contentY;  // before the release
    };
    const Case cases[] = {
        {"tap", {}, true, 0},
        {"wobble under the threshold", {{540, 570}, {545, 550}}, true, 0},
        // The drag starts where the threshold was crossed, so the list does not jump by it.
        {"drag up", {{540, 530}, {540, 430}}, false, -100},
        {"drag up in one move", {{540, 400}}, false, 0},
        {"sideways does not scroll a vertical list", {{600, 560}, {700, 560}}, false, 0},
    };
    for (const Case& c : cases) {
        UiWorld ui;
        List list(ui);
        ui.Frame();
        ui.Down({540, 560});
        for (Vec2 m : c.moves) ui.MoveTo(m);
        EXPECT_FLOAT_EQ(list.y(), c.contentY) << c.gesture;
        // Once the list has the finger the button no longer looks held.
        auto* item = Engine::UiSystem::FindByPath(ui.world, "Content/Item0")->GetComponent<Button>();
        EXPECT_EQ(item->pressed(), c.clicks) << c.gesture;
        ui.Up(c.moves.empty() ? Vec2{540, 560} : c.moves.back());
        EXPECT_EQ(list.clicked, c.clicks ? std::vector<int>{0} : std::vector<int>{}) << c.gesture;
    }
}

TEST(UiScrollRect, PulledPastTheTopSpringsBack) {
    UiWorld ui;
    List list(ui);
    ui.Down({540, 800});
    ui.MoveTo({540, 830});
    ui.MoveTo({540, 1130});
    // Past the edge the content follows less and less: 300 units of pull show as much less.
    EXPECT_GT(list.y(), 50.0f);
    EXPECT_LT(list.y(), 200.0f);
    ui.Up({540, 1130});
    ui.Frames(60);
    EXPECT_NEAR(list.y(), 0.0f, 0.5f);
}

TEST(UiScrollRect, FlickKeepsMovingThenStopsInsideTheEnds) {
    UiWorld ui;
    List list(ui);
    ui.Down({540, 1400});
    for (float y = 1370; y >= 900; y -= 60) ui.MoveTo({540, y});
    ui.Up({540, 900});
    const float released = list.y();
    ui.Frame();
    EXPECT_LT(list.y(), released);  // inertia carries it on
    ui.Frames(600);
    EXPECT_EQ(list.scroll.velocity(), Vec2{});
    EXPECT_GE(list.y(), -1000.5f);  // 2000 of content in a 1000 view
    EXPECT_LE(list.y(), 0.0f);
}

TEST(UiScrollRect, WheelScrollsWithinTheEnds) {
    UiWorld ui;
    List list(ui);
    ui.input.PushMouseMove(ui.canvas->ToPixels({540, 900}));
    ui.input.PushWheel({0, -2});
    ui.Frame();
    EXPECT_FLOAT_EQ(list.y(), -160);
    ui.input.PushWheel({0, 5});
    ui.Frame();
    EXPECT_FLOAT_EQ(list.y(), 0);
    list.scroll.SetNormalizedPosition({0, 1});
    EXPECT_FLOAT_EQ(list.y(), -1000);
    EXPECT_FLOAT_EQ(list.scroll.normalizedPosition().y, 1);
}

TEST(UiScrollRect, ContentIsClippedToTheViewport) {
    UiWorld ui;
    List list(ui);
    ui.Frame();
    // Item 6 lies below the viewport: drawn under the clip, and it catches nothing there.
    EXPECT_EQ(ui.HitName({540, 1700}), "");
    EXPECT_EQ(ui.HitName({540, 1400}), "Item4");
    bool sawClippedItem = false;
    for (const auto& d : ui.device.draws) {
        if (d.vertices.empty() || d.vertices[0].position.y < 1660) continue;
        ASSERT_TRUE(d.clip.has_value());
        EXPECT_EQ(*d.clip, (Engine::Rect{140, 460, 800, 1000}));
        sawClippedItem = true;
    }
    EXPECT_TRUE(sawClippedItem);
    EXPECT_FALSE(ui.device.clips.back().has_value());  // the clip is lifted after the list
}
