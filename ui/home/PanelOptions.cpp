/*
 * Builds the options screen in code, five tabs with a window each, and keeps its controls in step
 * with the stored settings. The steppers and their sliders write through OptionsV2, then
 * RefreshValues reads the stored values back and redraws labels and sliders without notifying, so
 * a change does not trigger itself again. Rebinding a key takes two steps that share binding_:
 * StartBinding records the waiting slot, and Update gives it the next fresh key press. Create has
 * to run before Open, which looks for the panel in the active scene.
 */
#include "ui/home/PanelOptions.h"

#include <cmath>
#include <cstdio>

#include "gameplay/HitErrorBar.h"
#include "gameplay/OptionsV2.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"
#include "services/SoundMusicManager.h"
#include "state/Localization.h"
#include "ui/common/PanelCalibration.h"
#include "ui/common/PopupLayout.h"

using namespace Engine;
using Quavera::GamePlay::OptionsV2;

namespace Quavera::UI::HomeUI {

namespace {

constexpr Vec2 kCard{1000, 1460};
constexpr float kInner = 860;      // width of a window's rows
constexpr float kWindowTop = 390;  // canvas units from the card's top
constexpr Color kLine = Color::Hex(0xD9C9FF);
constexpr Color kRefused = Color::Hex(0xFF8FA0);
// The order is the window order: Create fills windows[0] to windows[4] by these positions. The
// words also go into object names (btnTabPlay, objPlayWindow), so a rename changes those too.
constexpr const char* kTabs[] = {"Play", "Look", "Keys", "Timing", "Sound"};
// Indexed by lane, and by the action number that Update passes to Rebind, so the order has to
// match both.
constexpr const char* kLanes[] = {"Left", "Down", "Up", "Right"};

// Takes the untranslated text and translates it here. The box is 2.4 times the font size high,
// 76.8 units at size 32, and lets touches through to whatever lies behind it.
Text& Line(RectTransform& parent, const std::string& name, const std::string& text, float y, float size = 32,
           Color color = kLine) {
    Text& line =
        UiFactory::CreateText(parent, name, Localization::GetTranslation(text), size, FontFace::Text, color);
    line.rectTransform().AnchorAt({0.5f, 0}, {0, y}, {kInner, size * 2.4f}, {0.5f, 0});
    line.alignment = Text::HAlign::Left;
    line.raycastTarget = false;
    return line;
}

// A toggle with its explanation under it. The row takes 92 + 76.8 = 168.8 units, which is why
// callers place the next one 190 further down. It is built switched off, whatever the stored
// setting is.
Toggle& Switch(RectTransform& window, const std::string& name, const std::string& label,
               const std::string& why, float y) {
    Toggle& toggle =
        UiFactory::CreateToggle(window, name, Localization::GetTranslation(label), false, {kInner, 90});
    toggle.rectTransform().AnchorAt({0.5f, 0}, {0, y}, {kInner, 90}, {0.5f, 0});
    Line(window, name + "Why", why, y + 92);
    return toggle;
}

// Unlike Line and Switch, this shows the label as given, so callers translate words themselves.
Button& Small(RectTransform& parent, const std::string& name, const std::string& label, Vec2 anchor, Vec2 at,
              Vec2 size = {120, 96}) {
    Button& button = UiFactory::CreateButton(parent, name, label, size, UiFactory::kButton, 24);
    button.rectTransform().AnchorAt(anchor, at, size, {0.5f, 0});
    return button;
}

std::string Times(float speed) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1fx", static_cast<double>(speed));
    return text;
}

// Rounds to whole milliseconds, halves away from zero, and always prints a sign: 12.5 gives "+13
// ms", -10 gives "-10 ms" and 0 gives "+0 ms".
std::string Ms(float ms) {
    char text[24];
    std::snprintf(text, sizeof text, "%+d ms", static_cast<int>(std::lround(ms)));
    return text;
}

// A row with a value: its name and value on the left, - and + on the right, a slider under them.
Slider& Stepper(RectTransform& window, const std::string& name, const std::string& label, float y, float min,
                float max, Handle<Text>& value, Button*& down, Button*& up) {
    Text& title =
        UiFactory::CreateText(window, "txt" + name + "Label", Localization::GetTranslation(label), 44);
    title.rectTransform().AnchorAt({0.5f, 0}, {-kInner * 0.25f, y}, {kInner * 0.5f, 96}, {0.5f, 0});
    title.alignment = Text::HAlign::Left;
    Text& shown =
        UiFactory::CreateText(window, "txt" + name, "", 48, FontFace::Display, Color::Hex(0xFFF27A));
    shown.rectTransform().AnchorAt({0.5f, 0}, {40, y}, {220, 96}, {0.5f, 0});
    shown.alignment = Text::HAlign::Right;
    value = &shown;
    // Half the row is 430, so the centres lie at 230 and 370. With buttons 120 wide that leaves 20
    // units between them and puts the right one flush with the row's edge.
    down = &Small(window, "btn" + name + "Down", "-", {0.5f, 0}, {kInner * 0.5f - 200, y});
    up = &Small(window, "btn" + name + "Up", "+", {0.5f, 0}, {kInner * 0.5f - 60, y});
    // Starts at the minimum with an empty value label; RefreshValues puts in the stored value when
    // the panel shows.
    Slider& slider = UiFactory::CreateSlider(window, name + "Slider", min, max, min, {kInner, 80});
    slider.rectTransform().AnchorAt({0.5f, 0}, {0, y + 104}, {kInner, 80}, {0.5f, 0});
    return slider;
}

// On the 1460-unit card this leaves 1460 - 390 - 120 = 950 units of height. The windows share the
// same place, so one at a time is meant to be visible.
RectTransform& Window(RectTransform& card, const char* name) {
    RectTransform& window = UiFactory::CreateObject(card.world(), name, &card);
    window.StretchFill({0, kWindowTop, 0, 120});
    return window;
}

// Depth first, an object before its children, so the first panel in hierarchy order wins.
PanelOptions* FindIn(GameObject& object) {
    if (auto* panel = object.GetComponent<PanelOptions>()) return panel;
    for (int i = 0; i < object.transform().childCount(); ++i)
        if (PanelOptions* panel = FindIn(object.transform().GetChild(i)->gameObject())) return panel;
    return nullptr;
}

}  // namespace

// OptionsV2 is added to the same object as the panel and receives the tabs, windows and several
// controls through its own fields. The root is switched off last, so the panel comes back built
// but hidden.
PanelOptions& PanelOptions::Create(RectTransform& canvasRoot) {
    PopupFrame frame = BuildPopupFrame(canvasRoot, "PanelOptions", kCard, Localization::GetUpper("Options"));
    RectTransform& card = *frame.card;
    auto& panel = frame.root->gameObject().AddComponent<PanelOptions>();
    panel.panelName = "PanelOptions";
    auto& options = frame.root->gameObject().AddComponent<OptionsV2>();
    panel.options = &options;

    // The tabs along the card's top; each shows its window.
    const float tabWidth = (kInner + 40) / 5.0f;
    std::array<RectTransform*, 5> windows{};
    for (int t = 0; t < 5; ++t) {
        Button& tab =
            UiFactory::CreateButton(card, std::string("btnTab") + kTabs[t], Localization::GetUpper(kTabs[t]),
                                    {tabWidth - 12, 96}, options.unselectedTabColor, 24);
        // Each tab has (860 + 40) / 5 = 180 units, so the centres run -360, -180, 0, 180, 360.
        // Tabs are 168 wide, which leaves gaps of 12.
        tab.rectTransform().AnchorAt({0.5f, 0}, {(t - 2) * tabWidth, 250}, {tabWidth - 12, 96}, {0.5f, 0});
        if (Text* label = ButtonLabel(tab)) {
            label->fontSize = 34;
            label->bestFit = true;
        }
        tab.onClick.AddListener(panel, [&panel, t] { panel.ShowTab(t); });
        // Pushed in the same pass as the window, so one index names both; ShowTab depends on that
        // pairing.
        options.allTabs.push_back(&tab);
        windows[static_cast<size_t>(t)] = &Window(card, (std::string("obj") + kTabs[t] + "Window").c_str());
        options.allWindows.push_back(&windows[static_cast<size_t>(t)]->gameObject());
    }

    RectTransform& play = *windows[0];
    options.downscrollToggle = &Switch(play, "downscrollToggle", "Downscroll",
                                       "The receptors at the top, the notes rising to them from below.", 0);
    options.middleScrollToggle =
        &Switch(play, "middleScrollToggle", "Middlescroll",
                "The stage holds still behind the lanes, which stay in the middle.", 190);
    options.ghostTappingToggle = &Switch(play, "ghostTappingToggle", "Ghost tapping",
                                         "A press with no note in reach costs nothing.", 380);
    // Every Stepper call overwrites these two, so a row's listeners have to be added before the
    // next row is built.
    Button* down = nullptr;
    Button* up = nullptr;
    Slider& speed = Stepper(play, "NoteSpeed", "Note speed", 580, OptionsV2::kMinNoteSpeed,
                            OptionsV2::kMaxNoteSpeed, panel.txtNoteSpeed, down, up);
    panel.noteSpeedSlider = &speed;
    down->onClick.AddListener(panel, [&panel] { panel.StepNoteSpeed(-0.1f); });
    up->onClick.AddListener(panel, [&panel] { panel.StepNoteSpeed(0.1f); });
    // The label and slider show what the setter stored, not the raw slider position. RefreshValues
    // moves the slider silently, so this listener is not called again from inside itself.
    speed.onValueChanged.AddListener(panel, [&panel](float v) {
        OptionsV2::SetNoteSpeed(v);
        panel.RefreshValues();
    });
    Line(play, "txtNoteSpeedWhy",
         "Times the song's own speed: faster spreads the notes further apart. Timing is judged the same.",
         780);

    RectTransform& look = *windows[1];
    options.liteModeToggle = &Switch(look, "liteModeToggle", "Lite mode",
                                     "No beat pulses, a still camera, rating popups that stay put.", 0);
    options.desperateModeToggle =
        &Switch(look, "desperateModeToggle", "Desperate mode",
                "Lite mode for the slowest phones: turning it on turns lite mode on.", 190);
    Toggle& safe =
        Switch(look, "colourSafeToggle", "Colour-safe arrows",
               "Lanes told apart by shape and brightness as well as colour, for colour-blind eyes.", 380);
    panel.colourSafeToggle = &safe;
    safe.onValueChanged.AddListener(panel, [](bool on) { OptionsV2::SetColourSafeArrows(on); });

    RectTransform& keys = *windows[2];
    Line(keys, "txtKeysWhy", "Tap a key, then press the new one. Each key does one thing.", 0);
    for (int lane = 0; lane < 5; ++lane) {
        const float y = 110 + static_cast<float>(lane) * 120;
        const char* name = lane < 4 ? kLanes[lane] : "Pause";
        Text& title =
            UiFactory::CreateText(keys, std::string("txtKey") + name, Localization::GetTranslation(name), 44);
        title.rectTransform().AnchorAt({0.5f, 0}, {-kInner * 0.5f + 130, y}, {260, 100}, {0.5f, 0});
        title.alignment = Text::HAlign::Left;
        for (int second = 0; second < (lane < 4 ? 2 : 1); ++second) {
            // Slots 0-3 are the lanes' first keys, 4-7 their second keys and 8 is pause. The
            // second key of Up (lane 2) is 2 + 4 = 6. StartBinding, Update and RefreshValues all
            // decode this numbering, so it has to change in all of them together.
            const int slot = lane < 4 ? lane + 4 * second : 8;
            Button& key = Small(keys,
                                std::string("btnKey") + name +
                                    (lane == 4 ? ""
                                     : second  ? "2"
                                               : "1"),
                                "", {0.5f, 0}, {-10.0f + static_cast<float>(second) * 290, y}, {270, 100});
            // The slot is captured by value, since the loop variable is gone by the time the key
            // is tapped.
            key.onClick.AddListener(panel, [&panel, slot] { panel.StartBinding(slot); });
            panel.keyButtons[static_cast<size_t>(slot)] = &key;
        }
    }
    Text& message = Line(keys, "txtKeyMessage", "", 720, 36, Color::Hex(0xFFF27A));
    panel.txtKeyMessage = &message;
    Button& reset = Small(keys, "btnResetKeys", Localization::GetTranslation("Default keys"), {0.5f, 0},
                          {0, 820}, {420, 100});
    reset.onClick.AddListener(panel, [&panel] {
        OptionsV2::ResetKeybinds();
        if (Text* m = panel.txtKeyMessage.get())
            m->SetText(Localization::GetTranslation("Arrows and D F J K, Enter to pause"));
        panel.RefreshValues();
    });

    RectTransform& timing = *windows[3];
    Slider& audio = Stepper(timing, "AudioOffset", "Audio offset", 0, -OptionsV2::kMaxOffsetMs,
                            OptionsV2::kMaxOffsetMs, panel.txtAudioOffset, down, up);
    panel.audioOffsetSlider = &audio;
    // Offsets slide in whole milliseconds, the unit the label shows.
    audio.wholeNumbers = true;
    down->onClick.AddListener(panel, [&panel] { panel.StepOffset(true, -10); });
    up->onClick.AddListener(panel, [&panel] { panel.StepOffset(true, 10); });
    audio.onValueChanged.AddListener(panel, [&panel](float v) {
        OptionsV2::SetOffset(OptionsV2::kAudioOffsetKey, v);
        panel.RefreshValues();
    });
    Line(timing, "txtAudioOffsetWhy",
         "For a sound that comes late (wireless headphones): lower it until hits feel on the beat.", 200);
    Slider& visual = Stepper(timing, "VisualOffset", "Visual offset", 380, -OptionsV2::kMaxOffsetMs,
                             OptionsV2::kMaxOffsetMs, panel.txtVisualOffset, down, up);
    panel.visualOffsetSlider = &visual;
    visual.wholeNumbers = true;
    down->onClick.AddListener(panel, [&panel] { panel.StepOffset(false, -10); });
    up->onClick.AddListener(panel, [&panel] { panel.StepOffset(false, 10); });
    visual.onValueChanged.AddListener(panel, [&panel](float v) {
        OptionsV2::SetOffset(OptionsV2::kVisualOffsetKey, v);
        panel.RefreshValues();
    });
    Line(timing, "txtVisualOffsetWhy",
         "Delays the notes as drawn: raise it when they reach the receptors before the beat.", 580);
    Toggle& errorBar = Switch(timing, "hitErrorBarToggle", "Hit-error bar",
                              "A tick beside the receptors for each press: left early, right late.", 690);
    panel.hitErrorBarToggle = &errorBar;
    errorBar.onValueChanged.AddListener(panel, [](bool on) { GamePlay::HitErrorBar::SetEnabled(on); });
    Button& tune = Small(timing, "btnOpenCalibration", Localization::GetTranslation("Tune my timing"),
                         {0.5f, 0}, {0, 880}, {520, 100});
    tune.onClick.AddListener(panel, [&panel] {
        // The timing panel saves both offsets; this screen shows them again when it closes.
        if (OpenCalibration()) panel.calibrating_ = true;
    });

    RectTransform& sound = *windows[4];
    // Ties a row's texts to the OptionsV2 handles it fills. It holds addresses of those handles,
    // so the loop below can assign each control without a branch per volume.
    struct Volume {
        const char* name;
        const char* label;
        Handle<Slider>* slider;
        Handle<InputField>* field;
    };
    const Volume volumes[] = {{"instVol", "Music", &options.instVolSlider, &options.instVolField},
                              {"voicesVol", "Voices", &options.voicesVolSlider, &options.voicesVolField},
                              {"missVol", "Misses", &options.missVolSlider, &options.missVolField},
                              {"menuVol", "Menus", &options.menuVolSlider, &options.menuVolField},
                              {"miscVol", "Other sounds", &options.miscVolSlider, &options.miscVolField}};
    for (size_t v = 0; v < 5; ++v) {
        const float y = static_cast<float>(v) * 170;
        const std::string name = volumes[v].name;
        Text& title =
            UiFactory::CreateText(sound, "txt" + name, Localization::GetTranslation(volumes[v].label), 40);
        title.rectTransform().AnchorAt({0.5f, 0}, {-kInner * 0.25f, y}, {kInner * 0.5f, 70}, {0.5f, 0});
        title.alignment = Text::HAlign::Left;
        Slider& slider = UiFactory::CreateSlider(sound, name + "Slider", 0, 100, 0, {kInner - 220, 80});
        // The slider is 640 wide and spans -430 to 210; the field spans 250 to 430, which leaves
        // 40 units between them.
        slider.rectTransform().AnchorAt({0.5f, 0}, {-110, y + 72}, {kInner - 220, 80}, {0.5f, 0});
        InputField& field = UiFactory::CreateInputField(sound, name + "Field", "0-100", {180, 90});
        field.characterLimit = 6;
        field.rectTransform().AnchorAt({0.5f, 0}, {kInner * 0.5f - 90, y + 67}, {180, 90}, {0.5f, 0});
        *volumes[v].slider = &slider;
        *volumes[v].field = &field;
    }
    Line(sound, "txtSoundWhy", "Kept for the mixer to come: a number from 0 to 100, typed or slid.", 850);

    Button& close = BuildCloseButton(card, "btnClose");
    close.onClick.AddListener(panel, [&panel] { panel.Hide(); });
    frame.root->gameObject().SetActive(false);
    return panel;
}

// Returns false when the active scene holds no such panel, so the caller can tell that nothing
// opened.
bool PanelOptions::Open(World& world) {
    // The panel is hidden until opened, so it is found by its object, which stays in the scene.
    for (GameObject* root : world.activeScene().roots())
        if (PanelOptions* panel = FindIn(*root)) {
            panel->Show();
            return true;
        }
    return false;
}

void PanelOptions::Show() {
    SoundShowPopup();
    PanelBase::Show();
    if (OptionsV2* o = options.get()) {
        // Shown as stored now: a script or another screen may have changed them since.
        o->LoadMisc();
        o->LoadVolumeProperties();
    }
    // Set silently: a plain change would run the listeners from Create and write back the value
    // just read.
    if (Toggle* safe = colourSafeToggle.get()) safe->SetIsOnWithoutNotify(OptionsV2::ColourSafeArrows);
    if (Toggle* bar = hitErrorBarToggle.get()) bar->SetIsOnWithoutNotify(GamePlay::HitErrorBar::Enabled());
    if (Text* m = txtKeyMessage.get()) m->SetText("");
    // Cleared before RefreshValues, which skips the waiting slot and would otherwise leave its old
    // prompt in place of the key name.
    binding_ = -1;
    ShowTab(0);
    RefreshValues();
}

void PanelOptions::Hide() {
    Services::SoundMusicManager::Cue(Services::SoundCue::ClickButtonExit);
    // Closing also ends a wait for a key, so a later press cannot rebind the slot that was tapped.
    binding_ = -1;
    PanelBase::Hide();
}

// An index outside the windows is ignored. The tab list is read with the same index and no check
// of its own, so both lists need the same length.
void PanelOptions::ShowTab(int tab) {
    OptionsV2* o = options.get();
    if (!o || tab < 0 || tab >= static_cast<int>(o->allWindows.size())) return;
    if (GameObject* window = o->allWindows[static_cast<size_t>(tab)].get()) o->ChangeOptionsWindow(*window);
    if (Button* button = o->allTabs[static_cast<size_t>(tab)].get()) o->ChangeOptionsTab(*button);
}

// Steps from the current setting, not from the slider, then shows whatever the setter kept.
void PanelOptions::StepNoteSpeed(float by) {
    OptionsV2::SetNoteSpeed(OptionsV2::NoteSpeed + by);
    RefreshValues();
}

// With a stored audio offset of 20, the minus button stores 20 - 10 = 10 and the label turns to
// "+10 ms".
void PanelOptions::StepOffset(bool audio, float byMs) {
    const std::string_view key = audio ? OptionsV2::kAudioOffsetKey : OptionsV2::kVisualOffsetKey;
    OptionsV2::SetOffset(key, OptionsV2::Offset(key) + byMs);
    RefreshValues();
}

// The slot has to be 0 to 8, as it indexes keyButtons unchecked. It is recorded before the refresh
// so that tapping a second key moves the wait: with slot 1 waiting and slot 5 tapped, the refresh
// gives slot 1 its key name back and skips slot 5, which then gets the prompt.
void PanelOptions::StartBinding(int slot) {
    binding_ = slot;
    RefreshValues();
    if (Button* key = keyButtons[static_cast<size_t>(slot)].get())
        if (Text* label = ButtonLabel(*key)) label->SetText(Localization::GetTranslation("Press a key"));
    if (Text* m = txtKeyMessage.get()) m->SetText("");
}

void PanelOptions::Update() {
    // The calibration panel is polled rather than sending a signal. A missing instance counts as
    // closed, so the wait ends in that case too.
    if (calibrating_ && !(PanelCalibration::instance() && PanelCalibration::instance()->isShowing())) {
        calibrating_ = false;
        RefreshValues();
    }
    if (binding_ < 0) return;
    const Input* input = world().service<Input>();
    if (!input) return;
    for (const KeyEvent& e : input->keyEvents()) {
        // Releases and auto-repeats are passed over, so a key already held down is not taken as
        // the answer.
        if (!e.down || e.repeat) continue;
        // The wait ends before the key is looked at, so the refresh below redraws this slot's
        // label whether the key is accepted, refused or cancelled.
        const int slot = binding_;
        binding_ = -1;
        // Escape cancels and keeps the old binding, so it cannot be bound from here.
        if (e.key == Key::Escape) {
            RefreshValues();
            return;
        }
        // Turns the slot back into an action: slot 6 gives 6 % 4 = 2 (Up) as a second key. Pause
        // needs its own case, since 8 % 4 is 0 and would rebind Left.
        const int action = slot == 8 ? 4 : slot % 4;
        // A value here is the reason for refusal, shown as it is; an empty one means the key was
        // taken.
        const std::optional<std::string> refused = OptionsV2::Rebind(action, slot >= 4 && slot < 8, e.key);
        if (Text* m = txtKeyMessage.get()) {
            m->color = refused ? kRefused : Color::Hex(0xFFF27A);
            m->SetText(refused ? *refused
                               : std::string(KeyName(e.key)) + " is " +
                                     (slot == 8 ? std::string("Pause") : std::string(kLanes[action])));
        }
        RefreshValues();
        // One press answers one wait. Without this return, a second key pressed in the same frame
        // would be handled with slot -1.
        return;
    }
}

// The single place where stored values reach the screen, called after each step, slide, rebind and
// reset. It may run from inside a slider's own listener, so sliders are set without notifying;
// otherwise the two would call each other.
void PanelOptions::RefreshValues() {
    if (Text* t = txtNoteSpeed.get()) t->SetText(Times(OptionsV2::NoteSpeed));
    if (Slider* s = noteSpeedSlider.get()) s->SetValueWithoutNotify(OptionsV2::NoteSpeed);
    const float audio = OptionsV2::Offset(OptionsV2::kAudioOffsetKey);
    const float visual = OptionsV2::Offset(OptionsV2::kVisualOffsetKey);
    if (Text* t = txtAudioOffset.get()) t->SetText(Ms(audio));
    if (Slider* s = audioOffsetSlider.get()) s->SetValueWithoutNotify(audio);
    if (Text* t = txtVisualOffset.get()) t->SetText(Ms(visual));
    if (Slider* s = visualOffsetSlider.get()) s->SetValueWithoutNotify(visual);
    const GamePlay::SavedKeybinds& k = OptionsV2::keybinds;
    for (size_t slot = 0; slot < keyButtons.size(); ++slot) {
        Button* button = keyButtons[slot].get();
        Text* label = button ? ButtonLabel(*button) : nullptr;
        // The slot waiting for a key keeps its "Press a key" prompt.
        if (!label || static_cast<int>(slot) == binding_) continue;
        // Slot 8 shows the pause key; slot 2 reads primary4K[2] and slot 6 reads secondary4K[2],
        // since 6 % 4 = 2.
        label->SetText(slot == 8 ? k.pauseKeyCode : (slot < 4 ? k.primary4K : k.secondary4K)[slot % 4]);
    }
}

}  // namespace Quavera::UI::HomeUI
