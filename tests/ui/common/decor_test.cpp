// The shared decoration: the press feedback, the fill animation, the stage lights and the background fit.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "tests/platform/ui/UiTestWorld.h"
#include "ui/common/ActionToolAnimation.h"
#include "ui/common/LedController.h"
#include "ui/common/ScaleBackground.h"
#include "ui/common/ScaleButtonClick.h"

namespace {

using Quavera::UI::ActionToolAnimation;
using Quavera::UI::LedController;
using Quavera::UI::ScaleBackground;
using Quavera::UI::ScaleButtonClick;

// The expected scale is the camera view divided by the sprite size, each axis on its own, so the
// sprite's proportions may change. The view is twice `size` high and that times `aspect` wide:
// size 8 with aspect 1 gives 16 by 16, which over a 4 by 8 sprite is a scale of 4 by 2.
TEST(ScaleBackground, CoversTheCameraViewExactly) {
    struct Case {
        float size, aspect;
        Engine::Vec2 sprite, expected;
    };
    const Case cases[] = {
        {5, 9.0f / 16.0f, {10, 10}, {0.5625f, 1}},
        {5, 9.0f / 19.5f, {5.625f, 10}, {0.8205128f, 1}},
        {8, 1, {4, 8}, {4, 2}},
        {5, 0.5f, {0, 10}, {1, 1}},  // a sprite with no width keeps its x scale
    };
    for (const Case& c : cases) {
        const Engine::Vec2 s = ScaleBackground::CoverScale(c.size, c.aspect, c.sprite);
        EXPECT_NEAR(s.x, c.expected.x, 1e-5) << c.size << " " << c.aspect;
        EXPECT_NEAR(s.y, c.expected.y, 1e-5) << c.size << " " << c.aspect;
    }
}

// Each test gets its own 1080 by 1920 UI world, where time moves only when the test steps frames;
// 60 frames make one second.
class DecorTest : public ::testing::Test {
protected:
    UiTest::UiWorld ui{1080, 1920};
};

TEST_F(DecorTest, APressShrinksTheButtonToNineTenthsAndTheReleaseGrowsItBack) {
    Engine::Button& button = Engine::UiFactory::CreateButton(ui.root(), "btn", "GO", {300, 150});
    button.gameObject().AddComponent<ScaleButtonClick>();
    ui.Frame();
    EXPECT_FLOAT_EQ(button.pressedScale, 1.0f) << "the button's own press look is off";
    // Half of 1080 by 1920, a point that lies on the button.
    const Engine::Vec2 centre{540, 960};
    ui.Down(centre);
    // Nine frames are 0.15 s, by which time the shrink must have reached its end value; the
    // release gets the same time to grow back.
    ui.Frames(9);
    EXPECT_NEAR(button.transform().localScale.x, ScaleButtonClick::kPressed, 1e-4);
    ui.Up(centre);
    ui.Frames(9);
    EXPECT_NEAR(button.transform().localScale.x, 1.0f, 1e-4);
    // The scale is back at 1 here, so any shrinking seen after the next press could only come from
    // that press.
    button.interactable = false;
    ui.Down(centre);
    ui.Frames(9);
    EXPECT_FLOAT_EQ(button.transform().localScale.x, 1.0f) << "not while it cannot be pressed";
    ui.Up(centre);
}

TEST_F(DecorTest, TheFillRunsItsCurveAndTheFirstRunStopsAtHalfASecond) {
    Engine::Image& image = Engine::UiFactory::CreateImage(ui.root(), "img", Engine::Color::White());
    // The object is switched off before the component is added, so that enabling it later starts
    // the fill with the image, duration and restart mode already set.
    image.gameObject().SetActive(false);
    auto& fill = image.gameObject().AddComponent<ActionToolAnimation>();
    fill.img = &image;
    fill.timeAction = 1;
    fill.onEnableObject = ActionToolAnimation::OnEnableObject::restart;
    image.gameObject().SetActive(true);
    ui.Frames(15);  // the start's run, a quarter of a second in (linear)
    EXPECT_NEAR(image.fillAmount, 0.25f, 0.02f);
    // This makes 60 frames in all, the full `timeAction` of 1 s, yet the fill must have stayed at
    // the half it had reached after 30.
    ui.Frames(45);
    EXPECT_FALSE(fill.running());
    EXPECT_NEAR(image.fillAmount, 0.5f, 0.02f) << "cut short at 0.5 s";
    image.gameObject().SetActive(false);
    image.gameObject().SetActive(true);  // a whole run
    ui.Frames(30);
    EXPECT_NEAR(image.fillAmount, 0.5f, 0.02f);
    fill.ATPause();
    // Unpaused, these 30 frames would complete the 1 s run and fill the image.
    ui.Frames(30);
    EXPECT_NEAR(image.fillAmount, 0.5f, 0.02f) << "paused";
    image.gameObject().SetActive(false);
    image.gameObject().SetActive(true);
    // Ten frames more than the 1 s run needs, so the end value can be compared without the
    // tolerance used in mid-run.
    ui.Frames(70);
    EXPECT_FLOAT_EQ(image.fillAmount, 1.0f) << "a whole run ends full";
}

TEST_F(DecorTest, TheLightsSwingBetweenTheirAnglesAndTheLampTakesOpaqueColours) {
    Engine::Image& led = Engine::UiFactory::CreateImage(ui.root(), "led", Engine::Color::White());
    Engine::Image& lamp = Engine::UiFactory::CreateImage(ui.root(), "lamp", Engine::Color::White());
    auto& lights = led.gameObject().AddComponent<LedController>();
    lights.imgLed = &led;
    lights.imgLamp = &lamp;
    lights.angleBegin = -20;
    lights.angleEnd = 15;
    // Lies outside the range -20 to 15, so the first angle read counts as a change.
    float lastTarget = 1000;
    int changes = 0;
    for (int step = 0; step < 5; ++step) {
        // One frame over a second, so each step passes a moment at which a new angle is due.
        ui.Frames(61);
        EXPECT_GE(lights.angle, -20.0f);
        EXPECT_LE(lights.angle, 15.0f);
        if (lights.angle != lastTarget) ++changes;
        lastTarget = lights.angle;
        // The rotation is checked apart from the target `angle`, since a swing that overshot would
        // leave the range even with a valid target.
        const float rotation = led.transform().localRotation;
        EXPECT_GE(rotation, -20.0f - 1e-3f);
        EXPECT_LE(rotation, 15.0f + 1e-3f);
        for (float channel : {lamp.color.r, lamp.color.g, lamp.color.b}) {
            EXPECT_GE(channel, 1.0f / 255.0f - 1e-6f);
            EXPECT_LE(channel, 254.0f / 255.0f + 1e-6f);
        }
        EXPECT_FLOAT_EQ(lamp.color.a, 1.0f);
    }
    // Five steps can give at most five changes, so one repeated angle is tolerated.
    EXPECT_GE(changes, 4) << "a new angle every second";
    // Colours are drawn directly here, as the lamp shows only a few; each channel must be a whole
    // number from 1 to 254 once multiplied by 255.
    for (int i = 0; i < 200; ++i) {
        const Engine::Color c = LedController::RandomColor(ui.world);
        for (float channel : {c.r, c.g, c.b}) {
            const float whole = channel * 255.0f;
            EXPECT_NEAR(whole, std::round(whole), 1e-3);
            EXPECT_GE(whole, 1.0f - 1e-3f);
            EXPECT_LE(whole, 254.0f + 1e-3f);
        }
    }
}

}  // namespace
