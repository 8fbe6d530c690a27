/*
 * Builds a popup card for choosing a stretch of a song and a speed, and hands the choice to a
 * callback. Create makes the widgets once and leaves them inactive; Open must come before the
 * taps, as it sets the song length, the defaults, the last miss and the callback. The steppers and
 * the last-miss button change from, to and speed, and Redraw then copies these to the labels. Both
 * keep the stretch within 0 and length and at least kMinSeconds long.
 */
#include "ui/home/PanelPractice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gameplay/PracticeSelection.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/SoundMusicManager.h"
#include "state/Localization.h"
#include "ui/common/PopupLayout.h"

using namespace Engine;

namespace Quavera::UI::HomeUI {
namespace {

constexpr Color kLabel = Color::Hex(0xFFE3F3);

// A row of the card: its label on the left, then - value +.
Text& Stepper(PanelPractice& panel, RectTransform& card, const char* term, const std::string& name, float y,
              int which) {
    Text& label = UiFactory::CreateText(card, "txt" + name + "Label", Localization::GetTranslation(term), 44,
                                        FontFace::TextBold, kLabel);
    // With a centred pivot, 150 is half the label's width of 300, so its left edge sits at 60.
    label.rectTransform().AnchorAt({0, 0}, {60 + 150, y}, {300, 100}, {0.5f, 0.5f});
    label.shadow = true;
    Button& down =
        BuildButton(card, "btn" + name + "Down", "-", ButtonArt::Blue, {0, 0}, {420, y}, {120, 110});
    // which is copied, because Stepper has long returned when the tap comes.
    down.onClick.AddListener(panel, [&panel, which] { panel.Step(which, -1); });
    Text& value = UiFactory::CreateText(card, "txt" + name, "", 56, FontFace::Display, Color::White());
    value.rectTransform().AnchorAt({0, 0}, {600, y}, {220, 100}, {0.5f, 0.5f});
    value.shadow = true;
    Button& up = BuildButton(card, "btn" + name + "Up", "+", ButtonArt::Blue, {0, 0}, {780, y}, {120, 110});
    up.onClick.AddListener(panel, [&panel, which] { panel.Step(which, 1); });
    return value;
}

// Drops the fraction and never turns minutes into hours: 75.9 gives "1:15" and 3725 gives "62:05".
std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(s) / 60, static_cast<int>(s) % 60);
    return text;
}

}  // namespace

PanelPractice& PanelPractice::Create(RectTransform& canvasRoot) {
    PopupFrame frame =
        BuildPopupFrame(canvasRoot, "PanelPractice", {900, 1180}, Localization::GetUpper("Practice"));
    RectTransform& card = *frame.card;
    auto& panel = frame.root->gameObject().AddComponent<PanelPractice>();

    Text& song = UiFactory::CreateText(card, "txtSong", "", 48, FontFace::Display, Color::White());
    song.rectTransform().AnchorAt({0.5f, 0}, {0, 230}, {800, 80});
    song.shadow = true;
    panel.txtSong = &song;
    // The last argument is the number Step gets as which: 0 start, 1 end, 2 speed.
    panel.txtStart = &Stepper(panel, card, "Start", "Start", 360, 0);
    panel.txtEnd = &Stepper(panel, card, "End", "End", 500, 1);
    panel.txtSpeed = &Stepper(panel, card, "Speed", "Speed", 640, 2);

    Button& miss = BuildButton(card, "btnLastMiss", Localization::GetUpper("Where I last missed"),
                               ButtonArt::Pink, {0.5f, 0}, {0, 790}, {640, 110});
    miss.onClick.AddListener(panel, [&panel] { panel.UseLastMiss(); });
    panel.btnLastMiss = &miss;
    Text& note = UiFactory::CreateText(card, "txtMissNote", "", 34, FontFace::TextBold, kLabel);
    note.rectTransform().AnchorAt({0.5f, 0}, {0, 880}, {800, 60});
    panel.txtMissNote = &note;

    Button& start = BuildButton(card, "btnStart", Localization::GetUpper("Start"), ButtonArt::Green,
                                {0.5f, 1}, {0, -120}, {420, 150});
    start.onClick.AddListener(panel, [&panel] { panel.OnClickStart(); });
    panel.btnStart = &start;
    Button& close = BuildCloseButton(card, "btnClose");
    // Closing never calls the start callback, and the next Open resets the choice.
    close.onClick.AddListener(panel, [&panel] {
        panel.SoundClickExit();
        panel.Hide();
    });

    panel.panelName = "PanelPractice";
    frame.root->gameObject().SetActive(false);
    return panel;
}

void PanelPractice::Open(const std::string& title, const std::string& song, const std::string& difficulty,
                         double lengthSeconds, StartFn start) {
    start_ = std::move(start);
    // Whole seconds, and at least kMinSeconds, so that the clamps below never get an upper bound
    // under their lower one.
    length = std::max(kMinSeconds, std::floor(lengthSeconds));
    // A fresh setup each time: the first 15 s at three quarters, a speed players can follow at first.
    from = 0;
    // A 12.7 s song has length 12, so the stretch is 0 to 12 and not 0 to 15.
    to = std::min(15.0, length);
    speed = 0.75;
    const Device* device = world().service<Device>();
    lastMissMs_ =
        GamePlay::PracticeSelection::LastMiss(device ? device->dataDir() : std::string(), song, difficulty);
    if (Text* t = txtSong.get()) t->SetText(title);
    SoundShowPopup();
    Show();
    Redraw();
}

void PanelPractice::Step(int which, int direction) {
    SoundClick();
    // Each end is clamped against the other: with to at 15, from stops at 14, so the two can't
    // cross.
    if (which == 0) from = std::clamp(from + direction * kStepSeconds, 0.0, to - kMinSeconds);
    if (which == 1) to = std::clamp(to + direction * kStepSeconds, from + kMinSeconds, length);
    // Rounding to a twentieth keeps repeated steps of 0.05 from piling up floating-point error:
    // 0.75 goes to exactly the double nearest 0.8.
    if (which == 2) speed = std::clamp(std::round((speed + direction * kStepSpeed) * 20) / 20, 0.5, 1.0);
    Redraw();
}

void PanelPractice::UseLastMiss() {
    if (!lastMissMs_) return;
    SoundClick();
    // Milliseconds to seconds. A miss at 30.4 s gives 26 to 35, as the start is rounded down and
    // the end up.
    const double at = *lastMissMs_ / 1000;
    // The start is set first because the end's lower bound depends on it. Near an edge the stretch
    // is cut, not shifted: a miss at 2 s gives 0 to 6.
    from = std::clamp(std::floor(at - kMissAround), 0.0, length - kMinSeconds);
    to = std::clamp(std::ceil(at + kMissAround), from + kMinSeconds, length);
    Redraw();
}

// Hides the panel before the callback runs, and passes the stretch in milliseconds. With no
// callback the panel stays open.
void PanelPractice::OnClickStart() {
    SoundClick();
    if (!start_) return;
    Hide();
    start_({from * 1000, to * 1000, speed, 0});
}

void PanelPractice::Redraw() {
    if (Text* t = txtStart.get()) t->SetText(Seconds(from));
    if (Text* t = txtEnd.get()) t->SetText(Seconds(to));
    if (Text* t = txtSpeed.get())
        t->SetText(std::to_string(static_cast<int>(std::lround(speed * 100))) + " %");
    // UseLastMiss does nothing without a miss, so its button is disabled then.
    if (Button* b = btnLastMiss.get()) b->interactable = lastMissMs_.has_value();
    if (Text* t = txtMissNote.get())
        t->SetText(lastMissMs_
                       ? Localization::GetTranslation("Last miss at") + " " + Seconds(*lastMissMs_ / 1000)
                       : Localization::GetTranslation("No miss in your last play"));
}

}  // namespace Quavera::UI::HomeUI
