#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/UiTestWorld.h"

using Engine::Slider;
using Engine::UiFactory;
using Engine::Vec2;
using UiTest::UiWorld;

namespace {

// A 700 x 80 slider centred on the canvas; its 80-unit knob travels x 230..850 (620 units) at y 960.
float XAt(float t) {
    return 230 + 620 * t;
}

}  // namespace

TEST(UiSlider, TapJumpsDragFollowsAndTheHandleKeepsItsGrip) {
    UiWorld ui;
    Slider& slider = UiFactory::CreateSlider(ui.root(), "sldVolume", 0, 10, 0);
    slider.wholeNumbers = true;
    std::vector<float> changes;
    slider.onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    ui.Frame();

    ui.Tap({XAt(0.3f), 960});  // on the track, away from the handle
    EXPECT_FLOAT_EQ(slider.value(), 3);
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 0.3f);
    EXPECT_FLOAT_EQ(slider.handleRect->anchorMin.x, 0.3f);

    // Grabbed 4 units right of the knob's centre: pressing does not move it, dragging keeps the 4.
    ui.Down({XAt(0.3f) + 4, 960});
    EXPECT_FLOAT_EQ(slider.value(), 3);
    ui.MoveTo({XAt(0.78f) + 4, 960});
    EXPECT_FLOAT_EQ(slider.value(), 8);  // 7.8 rounds to a whole number
    ui.MoveTo({2000, 960});
    EXPECT_FLOAT_EQ(slider.value(), 10);  // past the end
    ui.MoveTo({-500, 1500});
    EXPECT_FLOAT_EQ(slider.value(), 0);  // the finger may wander off the slider while dragging
    ui.Up({-500, 1500});
    EXPECT_EQ(changes, (std::vector<float>{3, 8, 10, 0}));
}

TEST(UiSlider, FollowsSmallMovesWithoutADragThreshold) {
    UiWorld ui;
    Slider& slider = UiFactory::CreateSlider(ui.root(), "sldSpeed", 0, 1, 0);
    ui.Frame();
    ui.Down({XAt(0.5f), 960});
    EXPECT_NEAR(slider.value(), 0.5f, 1e-5f);
    ui.MoveTo({XAt(0.5f) + 6.2f, 960});
    EXPECT_NEAR(slider.value(), 0.51f, 1e-5f);
    ui.Up({XAt(0.5f) + 6.2f, 960});

    slider.interactable = false;
    ui.Tap({XAt(0.9f), 960});
    EXPECT_NEAR(slider.value(), 0.51f, 1e-5f);
    slider.SetValue(7);
    EXPECT_FLOAT_EQ(slider.value(), 1);  // clamped from code too
}
