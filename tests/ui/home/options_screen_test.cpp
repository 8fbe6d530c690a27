// The options screen over the home menu: its tabs, the toggles that set and store their switches at once,
// desperate mode bringing lite mode, the volume fields and sliders, and a key bound by pressing it.
#include <gtest/gtest.h>

#include "gameplay/HitErrorBar.h"
#include "gameplay/OptionsV2.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "profile/CustomPlayerPrefs.h"
#include "tests/gameplay/CleanOptions.h"
#include "tests/ui/home/HomeWorld.h"
#include "ui/common/PanelCalibration.h"
#include "ui/common/PopupLayout.h"
#include "ui/home/PanelOptions.h"

using Quavera::GamePlay::OptionsV2;
using Quavera::UI::HomeUI::PanelOptions;

namespace {

class OptionsScreen : public ::testing::Test {
protected:
    // The panel must exist and have run a frame before Open looks for it in the world. A failed
    // assertion here keeps the test body from running, so tests use options without checking it.
    void SetUp() override {
        panel = &PanelOptions::Create(home.root());
        home.Frame();
        ASSERT_TRUE(PanelOptions::Open(home.world));
        home.Frames(2);
        options = panel->options.get();
        ASSERT_NE(options, nullptr);
    }
    // Declared before the world, so it is built first and destroyed last. The option switches are
    // static and would otherwise carry over between tests.
    OptionsTest::CleanOptions clean;
    HomeTest::HomeWorld home;
    std::string Label(size_t slot) {
        Engine::Text* label = Quavera::UI::ButtonLabel(*panel->keyButtons[slot]);
        return label ? label->text() : "<none>";
    }
    PanelOptions* panel = nullptr;
    OptionsV2* options = nullptr;
};

// Checks all five windows and tab faces after each switch, so a window left open by the previous
// tab is caught.
TEST_F(OptionsScreen, EachTabShowsItsWindowAloneAndTakesTheSelectedColour) {
    for (int tab = 0; tab < 5; ++tab) {
        panel->ShowTab(tab);
        for (int w = 0; w < 5; ++w) {
            EXPECT_EQ(options->allWindows[static_cast<size_t>(w)]->activeSelf(), w == tab) << tab << " " << w;
            const Engine::Image* face =
                options->allTabs[static_cast<size_t>(w)]->gameObject().GetComponent<Engine::Image>();
            EXPECT_EQ(face->color, w == tab ? options->selectedTabColor : options->unselectedTabColor);
        }
    }
}

TEST_F(OptionsScreen, AToggleSetsItsOptionAtOnceAndStoresIt) {
    options->downscrollToggle->SetIsOn(true);
    options->ghostTappingToggle->SetIsOn(true);
    EXPECT_TRUE(OptionsV2::Downscroll);
    EXPECT_TRUE(OptionsV2::GhostTapping);
    // Reading back through ReadMisc keeps the test free of the stored format. Lite mode was not
    // touched and must be stored as off.
    const auto stored = OptionsV2::ReadMisc(CustomPlayerPrefs::GetString("MiscOptions", ""));
    EXPECT_TRUE(stored.enableDownscroll);
    EXPECT_TRUE(stored.enableGhostTapping);
    EXPECT_FALSE(stored.enableLiteMode);

    // Shown again as stored, after the switches were lost (a restart).
    OptionsTest::CleanOptions::Reset();
    // The reset loses the static switches but not the stored string. Showing the panel again must
    // restore both the toggle and the switch from it.
    panel->Hide();
    panel->Show();
    EXPECT_TRUE(options->downscrollToggle->isOn());
    EXPECT_TRUE(OptionsV2::Downscroll);
}

// Desperate mode never runs without lite mode. The rule holds from both sides, and the toggle that
// was not pressed has to follow too.
TEST_F(OptionsScreen, DesperateModeTurnsLiteModeOnAndLiteModeOffEndsDesperateMode) {
    options->desperateModeToggle->SetIsOn(true);
    EXPECT_TRUE(OptionsV2::DesperateMode());
    EXPECT_TRUE(OptionsV2::LiteMode);
    EXPECT_TRUE(options->liteModeToggle->isOn());
    EXPECT_TRUE(OptionsV2::ReadMisc(CustomPlayerPrefs::GetString("MiscOptions", "")).enableDesperateMode);

    options->liteModeToggle->SetIsOn(false);
    EXPECT_FALSE(OptionsV2::LiteMode);
    EXPECT_FALSE(OptionsV2::DesperateMode());
    EXPECT_FALSE(options->desperateModeToggle->isOn());
}

TEST_F(OptionsScreen, AVolumeFieldSetsItsVolumeAndSlider_ABadEntryPutsTheSlidersValueBack) {
    Engine::InputField& field = *options->missVolField;
    Engine::Slider& slider = *options->missVolSlider;
    EXPECT_EQ(field.text(), "30");
    EXPECT_FLOAT_EQ(OptionsV2::missVolume, 0.3f);
    struct Case {
        const char* typed;
        float volume;  // percent after it
        const char* shown;
    };
    // The cases run in order and each starts from the volume the last one left. "abc" and "" keep
    // 50, 250 is cut to 100, and -4 is raised to 0. "1e2" is refused rather than read as 100, so
    // 12.5 stays.
    const Case cases[] = {{"50", 50, "50"},    {"abc", 50, "50"},       {"", 50, "50"},
                          {"250", 100, "100"}, {"12.5", 12.5f, "12.5"}, {"1e2", 12.5f, "12.5"},
                          {"-4", 0, "0"}};
    for (const Case& c : cases) {
        // Sets the text silently and then raises the end-of-edit event, so the volume changes
        // through that event alone.
        field.SetTextWithoutNotify(c.typed);
        field.onEndEdit.Invoke(field.text());
        EXPECT_FLOAT_EQ(OptionsV2::missVolume, c.volume / 100) << c.typed;
        EXPECT_FLOAT_EQ(slider.value(), c.volume) << c.typed;
        EXPECT_EQ(field.text(), c.shown) << c.typed;
    }
    EXPECT_EQ(OptionsV2::ReadVolume(CustomPlayerPrefs::GetString("Volume", "")).missVol, 0);

    // The other direction, from slider to field. The slider and the store hold percent, 40, while
    // the static volume holds the fraction, 0.4.
    options->instVolSlider->SetValue(40);
    EXPECT_EQ(options->instVolField->text(), "40");
    EXPECT_FLOAT_EQ(OptionsV2::instVolume, 0.4f);
    EXPECT_EQ(OptionsV2::ReadVolume(CustomPlayerPrefs::GetString("Volume", "")).instVol, 40);
}

TEST_F(OptionsScreen, AKeyIsBoundByPressingIt_ATakenKeyIsRefusedWithTheReason) {
    panel->ShowTab(2);
    // Press and release go in separate frames, so no key is still down when the next binding
    // starts.
    auto press = [&](Engine::Key key) {
        home.input.PushKey({key, true, false, 0});
        home.Frame();
        home.input.PushKey({key, false, false, 0});
        home.Frame();
    };
    // Slots from 4 are second keys, so slot 4 is entry 0 of secondaryKeyCodes. Slot 1 below is
    // entry 1 of primaryKeyCodes, and slot 8 is the pause key.
    panel->StartBinding(4);  // left's second key
    press(Engine::Key::A);
    EXPECT_EQ(Quavera::GamePlay::Player::secondaryKeyCodes[0], Engine::Key::A);
    EXPECT_EQ(Label(4), "A");

    panel->StartBinding(1);  // down's first key
    EXPECT_EQ(Label(1), "Press a key");
    // K already belongs to Right, so the binding ends with the reason shown, and both the label
    // and the key go back to Down.
    press(Engine::Key::K);
    EXPECT_EQ(panel->txtKeyMessage->text(), "K is already Right");
    EXPECT_EQ(Label(1), "Down");
    EXPECT_EQ(Quavera::GamePlay::Player::primaryKeyCodes[1], Engine::Key::Down);

    panel->StartBinding(8);
    press(Engine::Key::Escape);
    EXPECT_EQ(Quavera::GamePlay::Player::pauseKey, Engine::Key::Enter) << "Escape keeps the old key";
}

TEST_F(OptionsScreen, NoteSpeedAndOffsetsStepWithinTheirRangesAndAreStored) {
    // Forty steps of 0.1 make 4.0, more than the whole range from 0.5 to 3.0, so each loop must
    // end at its limit wherever it began.
    for (int i = 0; i < 40; ++i) panel->StepNoteSpeed(0.1f);
    EXPECT_FLOAT_EQ(OptionsV2::NoteSpeed, 3.0f);
    for (int i = 0; i < 40; ++i) panel->StepNoteSpeed(-0.1f);
    EXPECT_FLOAT_EQ(OptionsV2::NoteSpeed, 0.5f);
    EXPECT_FLOAT_EQ(CustomPlayerPrefs::GetFloat("Note Speed", 0), 0.5f);
    EXPECT_EQ(panel->txtNoteSpeed->text(), "0.5x");
    // True steps the audio offset and false the visual one. Forty steps of -10 would give -400 but
    // stop at -300, while three steps of 10 give 30.
    for (int i = 0; i < 40; ++i) panel->StepOffset(true, -10);
    for (int i = 0; i < 3; ++i) panel->StepOffset(false, 10);
    EXPECT_FLOAT_EQ(CustomPlayerPrefs::GetFloat("Audio Offset", 0), -300);
    EXPECT_FLOAT_EQ(CustomPlayerPrefs::GetFloat("Visual Offset", 0), 30);
    EXPECT_FLOAT_EQ(Quavera::GamePlay::Player::visualOffset, 30);
    // The offset is static, so it is put back for the tests that follow.
    Quavera::GamePlay::Player::visualOffset = 0;
}

TEST(OptionsColourFields, AColourIsSixHexDigitsWithOrWithoutTheHash) {
    // Leading hashes are dropped, even two, and either letter case will do. The refused ones have
    // five digits, none, letters beyond F, and seven digits.
    for (const char* ok : {"00FFFF", "#00FFFF", "##12fa05"})
        EXPECT_TRUE(OptionsV2::OnArrowFieldUpdated(ok)) << ok;
    for (const char* bad : {"00FFF", "", "#GGGGGG", "00FFFF0"})
        EXPECT_FALSE(OptionsV2::OnArrowFieldUpdated(bad)) << bad;
}

// The timing tab holds the hit-error bar's switch and opens the timing panel; the offsets the panel saves
// are shown when it closes.
TEST_F(OptionsScreen, TheTimingTabSwitchesTheHitErrorBarAndOpensTheTimingPanel) {
    // The timing panel must be in the world before the button is clicked, since the click opens
    // this one.
    auto& calibration = Quavera::UI::PanelCalibration::Create(home.root());
    home.Frame();
    panel->ShowTab(3);
    ASSERT_TRUE(panel->hitErrorBarToggle.get());
    EXPECT_TRUE(panel->hitErrorBarToggle->isOn()) << "on for a new player";
    panel->hitErrorBarToggle->SetIsOn(false);
    EXPECT_FALSE(Quavera::GamePlay::HitErrorBar::Enabled());
    // The fallback is 1, so reading 0 proves the switch was really stored.
    EXPECT_EQ(CustomPlayerPrefs::GetInt("HitErrorBar", 1), 0);

    Engine::Button* tune = home.Find<Engine::Button>("btnOpenCalibration");
    ASSERT_NE(tune, nullptr);
    tune->Click();
    home.Frame();
    EXPECT_TRUE(calibration.isShowing());
    // Saved while the timing panel is open, so the options screen can show -40 only by reading the
    // offset again when that panel closes.
    CustomPlayerPrefs::SetFloat(OptionsV2::kAudioOffsetKey, -40);  // as a finished tap test saves it
    calibration.Hide();
    home.Frame();
    EXPECT_EQ(panel->txtAudioOffset->text(), "-40 ms");
    // Turns the bar back on, so the next test does not inherit the switch.
    Quavera::GamePlay::HitErrorBar::SetEnabled(true);
}

}  // namespace
