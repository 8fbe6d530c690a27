/*
 * Drives the toggle, dropdown, input field, back stack and tweens as a player or a script would,
 * with taps, typed text, keys and clicks by name. Each test builds its widgets in a UiWorld, whose
 * 1080 x 1920 canvas has y growing downwards and its centre at (540, 960). Queued keys and text
 * take effect in the next Frame(), so a frame comes between input and check. Listeners append to
 * vectors, so one comparison at the end shows both the order and the number of notifications.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextInputHost.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTweens.h"
#include "tests/platform/ui/UiTestWorld.h"

using Engine::Key;
using Engine::UiFactory;
using Engine::UiSystem;
using Engine::Vec2;
using UiTest::UiWorld;

TEST(UiToggle, ClickFlipsItAndShowsTheCheckMark) {
    UiWorld ui;
    Engine::Toggle& toggle = UiFactory::CreateToggle(ui.root(), "tglMusic", "Music", true);  // x 240..840
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    ui.Frame();
    EXPECT_TRUE(toggle.graphic->enabled());

    ui.Tap({700, 960});  // on the label: the whole row toggles
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(toggle.graphic->enabled());
    // A scripted click acts at once: the result is checked with no frame in between.
    EXPECT_TRUE(UiSystem::Click(ui.world, "tglMusic"));
    EXPECT_TRUE(toggle.isOn());
    // Turns it off again silently. The list below therefore has two entries, from the tap and the
    // scripted click, and not a third.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST(UiDropdown, OpensOverEverythingAndPicksAnOption) {
    UiWorld ui;
    Engine::Dropdown& dropdown =
        UiFactory::CreateDropdown(ui.root(), "ddDifficulty", {"Easy", "Normal", "Hard"});
    // Centred 300 below the middle, the button covers y 1060..1460 and so lies where the list will
    // open.
    UiFactory::CreateButton(ui.root(), "btnUnder", "Under", {600, 400}).rectTransform().anchoredPosition = {
        0, 300};
    std::vector<int> picks;
    dropdown.onValueChanged.AddListener([&](int v) { picks.push_back(v); });
    ui.Frame();
    EXPECT_EQ(dropdown.captionText->text(), "Easy");

    ui.Tap({540, 960});  // the dropdown spans y 905..1015; its list opens below at 1023
    ASSERT_TRUE(dropdown.expanded());
    EXPECT_EQ(dropdown.list()->name, "DropdownList");
    EXPECT_NEAR(dropdown.list()->GetComponent<Engine::RectTransform>()->canvasRect().y, 1023, 0.01f);
    // Items count from 0. With the list's top at 1023, 12 of padding and 110 per item, Item2 spans
    // 1255..1365 and 1310 is its middle.
    EXPECT_EQ(ui.HitName({540, 1310}), "Item2");  // over the button drawn under the list
    ui.Tap({540, 1310});
    EXPECT_FALSE(dropdown.expanded());
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(dropdown.captionText->text(), "Hard");
    // The dropdown reports itself closed at once, but the list object is looked up only after a
    // frame has given its removal time to finish.
    ui.Frame();
    EXPECT_EQ(UiSystem::FindByPath(ui.world, "DropdownList"), nullptr);

    // A press outside closes it without a change, and so does Escape.
    ui.Tap({540, 960});
    // At y 300 the tap misses both the dropdown and its open list.
    ui.Tap({540, 300});
    EXPECT_FALSE(dropdown.expanded());
    ui.Tap({540, 960});
    ui.input.PushKey({Key::Escape, true, false, 0});
    ui.Frame();
    EXPECT_FALSE(dropdown.expanded());

    // Scripted, by path.
    EXPECT_TRUE(UiSystem::Click(ui.world, "ddDifficulty"));
    // The list's path starts at its own name, not below the dropdown that opened it.
    EXPECT_TRUE(UiSystem::Click(ui.world, "DropdownList/Viewport/Content/Item1"));
    EXPECT_EQ(dropdown.value(), 1);
    // Two entries for two picks: closing by an outside press or by Escape must not notify.
    EXPECT_EQ(picks, (std::vector<int>{2, 1}));
}

TEST(UiDropdown, OpensUpwardsNearTheBottom) {
    UiWorld ui;
    Engine::Dropdown& dropdown =
        UiFactory::CreateDropdown(ui.root(), "ddLanguage", {"English", "Deutsch", "Español"});
    // Anchored to the bottom edge, 20 above it: 1920 - 20 - 110 = 1790. A list below would end at
    // 1900 + 8 + 354 = 2262, past the screen, so it has to open upwards, with its top at 1428.
    dropdown.rectTransform().AnchorAt({0.5f, 1}, {0, -20}, {600, 110});  // y 1790..1900
    ui.Frame();
    dropdown.Show();
    ASSERT_TRUE(dropdown.expanded());
    // Three 110-unit items and 12 of padding at each end, 8 above the dropdown.
    EXPECT_NEAR(dropdown.list()->GetComponent<Engine::RectTransform>()->canvasRect().y, 1790 - 8 - 354,
                0.01f);
}

namespace {

// Counts the calls so that the test can check that each start of text input is matched by one
// stop.
class FakeTextInput : public Engine::TextInputHost {
public:
    void StartTextInput() override { ++starts; }
    void StopTextInput() override { ++stops; }
    int starts = 0, stops = 0;
};

}  // namespace

TEST(UiInputField, TypesWhileFocusedAndEndsOnEnterOrAPressElsewhere) {
    UiWorld ui;
    FakeTextInput host;
    ui.world.SetService<Engine::TextInputHost>(&host);
    Engine::InputField& field = UiFactory::CreateInputField(ui.root(), "inpName", "Your name");
    // Input over the limit is cut, not refused as a whole: "An" plus "abcdefgh" keeps three of the
    // eight new characters and gives "Anabc".
    field.characterLimit = 5;
    std::vector<std::string> ends;
    field.onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    ui.Frame();
    EXPECT_TRUE(field.placeholder->enabled());

    ui.Tap({540, 960});
    ASSERT_TRUE(field.focused());
    EXPECT_EQ(host.starts, 1);
    ui.input.PushText("An\x01\xc3\xa9");  // a control character is dropped; é is one character
    ui.Frame();
    EXPECT_EQ(field.text(), "An\xc3\xa9");
    EXPECT_FALSE(field.placeholder->enabled());
    // Must remove both bytes of the é; taking one would leave broken UTF-8 behind.
    ui.input.PushKey({Key::Backspace, true, false, 0});
    ui.Frame();
    EXPECT_EQ(field.text(), "An");
    ui.input.PushText("abcdefgh");
    ui.Frame();
    EXPECT_EQ(field.text(), "Anabc");
    ui.Frames(2);
    // The caret sits after the text: the text area starts at 218 and "Anabc" is 5 x 24 wide.
    EXPECT_TRUE(field.caret->enabled());
    // 24 a character is half of size 48 in the fake font. The text ends at 218 + 120 = 338 and the
    // caret stands 2 further on.
    EXPECT_NEAR(field.caret->rectTransform().canvasRect().x, 218 + 120 + 2, 0.01f);

    ui.input.PushKey({Key::Enter, true, false, 0});
    ui.Frame();
    EXPECT_FALSE(field.focused());
    EXPECT_EQ(host.stops, 1);
    EXPECT_FALSE(field.caret->enabled());
    // Text that arrives without focus must be ignored, not kept for the next edit.
    ui.input.PushText("zz");
    ui.Frame();
    EXPECT_EQ(field.text(), "Anabc");

    ui.Tap({540, 960});
    // Empties the field while it is being edited; ending the edit must still report the empty
    // string.
    field.SetText("");
    ui.Tap({540, 300});
    EXPECT_FALSE(field.focused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Anabc", ""}));
    EXPECT_EQ(host.starts, 2);
    EXPECT_EQ(host.stops, 2);
}

TEST(UiBackStack, EscapeRunsTheNewestLiveCallback) {
    UiWorld ui;
    auto& home = UiFactory::CreateObject(ui.world, "PanelHome", &ui.root());
    auto& popup = UiFactory::CreateObject(ui.world, "PopupSettings", &ui.root());
    std::vector<std::string> backs;
    // The id is kept for PopBack. The popup's id is not needed, since its callback goes when its
    // object is destroyed.
    const auto homeId = ui.ui->PushBack(home, [&] { backs.push_back("home"); });
    ui.ui->PushBack(popup, [&] { backs.push_back("popup"); });
    // Press and release fall into the same frame and must count as one Escape.
    auto escape = [&] {
        ui.input.PushKey({Key::Escape, true, false, 0});
        ui.input.PushKey({Key::Escape, false, false, 0});
        ui.Frame();
    };
    escape();
    ui.world.Destroy(popup.gameObject());
    ui.Frame();
    escape();
    // Nothing is left on the stack after this, so the third Escape adds no entry.
    ui.ui->PopBack(homeId);
    escape();
    EXPECT_EQ(backs, (std::vector<std::string>{"popup", "home"}));

    // With an input field focused, Escape only ends the edit.
    ui.ui->PushBack(home, [&] { backs.push_back("home again"); });
    Engine::InputField& field = UiFactory::CreateInputField(ui.root(), "inpName", "Name");
    field.Focus();
    // The new callback is live, yet the count below stays at 2 because the focused field takes the
    // key.
    escape();
    EXPECT_FALSE(field.focused());
    EXPECT_EQ(backs.size(), 2u);
}

TEST(UiTweens, AnimateUiValuesToTheirEnds) {
    UiWorld ui;
    Engine::Image& bar = UiFactory::CreateImage(ui.root(), "Bar", Engine::Color::White());
    bar.fillMethod = Engine::Image::FillMethod::Horizontal;
    bar.fillAmount = 0;
    auto& group = bar.gameObject().AddComponent<Engine::CanvasGroup>();
    Engine::Button& button = UiFactory::CreateButton(ui.root(), "btnPlay", "Play", {400, 200});
    Engine::RectTransform& rt = button.rectTransform();

    // Linear, so that the half-way value can be worked out: 15 frames are 0.25 s of 0.5 s, a fill
    // of 0.5. Starting one frame late costs 1/30, about 0.033, which the 0.04 tolerance covers.
    Engine::UiTweens::Fill(bar, 1, 0.5f).SetEase(Engine::Ease::Linear);
    Engine::UiTweens::Fade(group, 0, 0.5f);
    Engine::UiTweens::Move(rt, {0, -300}, 0.5f);
    // Runs on the same transform as the move, but changes the scale, not the position. It swells
    // towards 1.2 and comes back to 1, so the scale is checked both midway and at the end.
    Engine::UiTweens::Pop(rt, 1.2f, 0.5f);
    ui.Frames(15);  // half way (give or take the frame in which the tweens read their start)
    EXPECT_NEAR(bar.fillAmount, 0.5f, 0.04f);
    EXPECT_GT(rt.transform().localScale.x, 1.1f);
    // Now 35 frames, about 0.58 s, have passed, so each 0.5 s tween is over and the end values can
    // be compared exactly.
    ui.Frames(20);
    EXPECT_FLOAT_EQ(bar.fillAmount, 1);
    EXPECT_FLOAT_EQ(group.alpha, 0);
    EXPECT_EQ(rt.anchoredPosition, (Vec2{0, -300}));
    EXPECT_EQ(rt.transform().localScale, (Vec2{1, 1}));
}
