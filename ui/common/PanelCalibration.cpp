/*
 * Builds the timing popup and runs its two tests. A button starts a test, then Update drives the
 * click clock or the flashes, gathers taps through ReadTaps and calls Finish once there are enough
 * taps or the track is over. Finish turns the taps into errors in milliseconds, lets Calibrate
 * judge them and, if they are accepted, saves and applies the offset. Starting, resetting, hiding,
 * finishing and destroying all go through StopTest, which brings the panel back to idle.
 */
#include "ui/common/PanelCalibration.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "gameplay/Player.h"
#include "gameplay/Song.h"
#include "gameplay/SongRequest.h"
#include "gameplay/TimingStats.h"
#include "platform/audio/ClickTrack.h"
#include "platform/audio/SongClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "profile/CustomPlayerPrefs.h"
#include "services/SoundMusicManager.h"
#include "ui/common/PopupLayout.h"

using namespace Engine;

namespace Quavera::UI {

namespace {

constexpr double kFlashMs = 600;   // the visual test's beat: the tap test's 100 bpm
constexpr double kFlashOnMs = 90;  // how long the marker stays lit
constexpr double kFirstFlashMs = 1000;
constexpr float kPadPulse = 0.15f;
constexpr Color kPadColor = Color::Hex(0x4a3590);
constexpr Color kPadLit = Color::Hex(0x8f6bff);

// Only a positive value needs the plus added: 12 gives "+12 ms", 0 gives "0 ms", and -12 brings
// its own sign.
std::string Signed(int ms) {
    char text[24];
    std::snprintf(text, sizeof text, ms > 0 ? "+%d ms" : "%d ms", ms);
    return text;
}

// A stored value that is not finite or lies beyond 500 ms either way reads as 0; the rest round to
// the nearest whole number, halves away from zero. The preference itself is not corrected.
int StoredOffset(const char* key) {
    const float v = CustomPlayerPrefs::GetFloat(key, 0);
    return std::isfinite(v) && std::fabs(v) <= 500 ? static_cast<int>(std::lround(v)) : 0;
}

// Saved, and given to the song being played (the options opened from its pause) at once.
void ApplyAudio(int ms) {
    CustomPlayerPrefs::SetFloat("Audio Offset", static_cast<float>(ms));
    if (GamePlay::Song* song = GamePlay::Song::instance)
        if (SongClock* clock = song->clock()) clock->SetAudioOffset(ms);
}

void ApplyVisual(int ms) {
    CustomPlayerPrefs::SetFloat("Visual Offset", static_cast<float>(ms));
    GamePlay::Player::visualOffset = static_cast<float>(ms);
}

// Space counts whatever the lanes are bound to; otherwise the key must be the primary or secondary
// binding of one of the four lanes.
bool LaneKey(Key key) {
    if (key == Key::Space) return true;
    for (size_t i = 0; i < 4; ++i)
        if (key == GamePlay::Player::primaryKeyCodes[i] || key == GamePlay::Player::secondaryKeyCodes[i])
            return true;
    return false;
}

}  // namespace

PanelCalibration& PanelCalibration::Create(RectTransform& canvasRoot) {
    PopupFrame frame = BuildPopupFrame(canvasRoot, "PanelCalibration", {960, 1560}, "TIMING");
    RectTransform& card = *frame.card;
    auto& panel = frame.root->gameObject().AddComponent<PanelCalibration>();

    Text& info = UiFactory::CreateText(card, "txtInfo", "", 36, FontFace::TextBold, Color::Hex(0xFFE3F3));
    info.rectTransform().AnchorAt({0.5f, 0}, {0, 225}, {840, 180});
    panel.txtInfo = &info;

    // A radius of half the side makes a circle: 220 on a 440 square, and 150 on the 300 marker.
    // The pad has no click listener, because ReadTaps tests pointer positions against its
    // rectangle to keep each tap's own stamp.
    Image& pad = UiFactory::CreateImage(card, "imgPad", kPadColor);
    pad.cornerRadius = 220;
    pad.rectTransform().AnchorAt({0.5f, 0}, {0, 420}, {440, 440});
    panel.imgPad = &pad;
    Image& marker = UiFactory::CreateImage(pad.rectTransform(), "imgMarker", Color::White());
    marker.cornerRadius = 150;
    marker.raycastTarget = false;
    marker.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 0}, {300, 300});
    marker.gameObject().SetActive(false);
    panel.imgMarker = &marker;
    Text& count = UiFactory::CreateText(pad.rectTransform(), "txtCount", "TAP", 64, FontFace::Display);
    count.raycastTarget = false;
    panel.txtCount = &count;

    Text& audio = UiFactory::CreateText(card, "txtAudio", "", 42, FontFace::TextBold);
    audio.rectTransform().AnchorAt({0.5f, 0}, {0, 920}, {820, 60});
    panel.txtAudio = &audio;
    Text& visual = UiFactory::CreateText(card, "txtVisual", "", 42, FontFace::TextBold);
    visual.rectTransform().AnchorAt({0.5f, 0}, {0, 990}, {820, 60});
    panel.txtVisual = &visual;

    Button& tap =
        BuildButton(card, "btnTapTest", "TAP TEST", ButtonArt::Green, {0.5f, 1}, {-215, -330}, {400, 140});
    tap.onClick.AddListener(panel, [&panel] { panel.StartTapTest(); });
    panel.btnTapTest = &tap;
    Button& visualTest = BuildButton(card, "btnVisualTest", "VISUAL TEST", ButtonArt::Pink, {0.5f, 1},
                                     {215, -330}, {400, 140});
    visualTest.onClick.AddListener(panel, [&panel] { panel.StartVisualTest(); });
    panel.btnVisualTest = &visualTest;
    Button& reset =
        BuildButton(card, "btnResetOffsets", "RESET TO 0", ButtonArt::Blue, {0.5f, 1}, {0, -170}, {500, 130});
    reset.onClick.AddListener(panel, [&panel] { panel.ResetOffsets(); });
    panel.btnResetOffsets = &reset;
    Button& close = BuildCloseButton(card, "btnExit");
    close.onClick.AddListener(panel, [&panel] { panel.Hide(); });

    panel.panelName = "PanelCalibration";
    instance_ = &panel;
    frame.root->gameObject().SetActive(false);
    return panel;
}

// The panel can be destroyed in the middle of a test without Hide being called, so the voice is
// stopped here as well.
void PanelCalibration::OnDestroy() {
    StopTest();
    PanelBase::OnDestroy();
}

bool OpenCalibration() {
    PanelCalibration* panel = PanelCalibration::instance();
    if (!panel) return false;
    panel->Show();
    return true;
}

void PanelCalibration::Show() {
    SoundShowPopup();
    if (!GamePlay::Song::instance) Services::SoundMusicManager::MusicHome(false);
    if (Text* t = txtInfo.get())
        t->SetText(
            "Tap test: tap on every click you hear. Visual test: tap each time the circle flashes. "
            "Use a lane key, Space, or tap the circle.");
    ShowValues();
    SetButtons(true);
    PanelBase::Show();
}

// Stopping a test does not bring the start buttons back; the next Show does that.
void PanelCalibration::Hide() {
    StopTest();
    SoundClickExit();
    PanelBase::Hide();
    if (!GamePlay::Song::instance) Services::SoundMusicManager::MusicHome(true);
}

// Taps carry input stamps, so flashes and the click clock must be read on the same time scale for
// their differences to mean anything. Unscaled frame time stands in when the stamp clock is absent
// or has no function set. The result is in seconds.
double PanelCalibration::StampNow() const {
    if (const auto* stamps = world().service<GamePlay::InputStampClock>(); stamps && stamps->now)
        return stamps->now();
    return Time::unscaledTime;
}

void PanelCalibration::StartTapTest() {
    StopTest();
    AudioDevice* device = world().service<AudioDevice>();
    if (!device) return;
    ClickTrack track;
    // With kTaps at 20 this makes 28 beats, eight spare for clicks the player misses. Update works
    // out the end of the track from the same sum, so the two must change together.
    track.beats = kTaps + 8;
    track.sampleRate = device->sampleRate();
    // Rendered once per panel; the device reads the whole file as it loads it.
    if (!clip_) {
        // The process id keeps two running copies of the game from sharing one file.
        const auto file =
            std::filesystem::temp_directory_path() / ("quavera-clicks-" + std::to_string(getpid()) + ".wav");
        // If writing or loading fails, clip_ stays empty and the next start tries again.
        if (track.WriteWav(file.string())) clip_ = device->LoadClip(file.string());
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing.
        std::filesystem::remove(file, ec);
    }
    if (!clip_) {
        Log::Warn("the click track could not be made; no tap test");
        if (Text* t = txtInfo.get()) t->SetText("The click track could not be played on this device.");
        return;
    }
    // The clock gets the panel's own stamp source, which lets SongMillisAt turn a tap's stamp into
    // a position on the click track. Capturing this works because the panel owns the clock.
    SongClock::Now stampNow = [this] { return StampNow(); };
    SongClock::Now hostNow;
    if (const auto* stamps = world().service<GamePlay::InputStampClock>()) hostNow = stamps->hostNow;
    clock_ = std::make_unique<SongClock>(*device, std::move(stampNow), std::move(hostNow));
    // The voice must exist before the clock can follow it.
    voice_ = device->Play(clip_, false, 1.0f, 0);
    clock_->Follow(voice_, 0);
    clock_->Resume();
    taps_.clear();
    test_ = Test::Tap;
    if (Text* t = txtInfo.get()) t->SetText("Listen for the clicks and tap on each one.");
    if (Text* t = txtCount.get()) t->SetText("0 / " + std::to_string(kTaps));
    SetButtons(false);
}

void PanelCalibration::StartVisualTest() {
    StopTest();
    taps_.clear();
    flashes_.clear();
    flashesShown_ = 0;
    startStamp_ = StampNow();
    test_ = Test::Visual;
    if (Text* t = txtInfo.get()) t->SetText("No sound this time: tap each time the circle flashes.");
    if (Text* t = txtCount.get()) t->SetText("0 / " + std::to_string(kTaps));
    SetButtons(false);
}

// Can be called with no test running. It clears test_, so a caller that needs to know which test
// ran must copy it first, as Finish does. The taps, the flashes and the buttons are left to the
// caller.
void PanelCalibration::StopTest() {
    if (voice_ != kNoVoice)
        if (AudioDevice* device = world().service<AudioDevice>()) device->Stop(voice_);
    voice_ = kNoVoice;
    clock_.reset();
    test_ = Test::None;
    if (Image* m = imgMarker.get()) m->gameObject().SetActive(false);
    if (Text* t = txtCount.get()) t->color = Color::White();
}

void PanelCalibration::ResetOffsets() {
    SoundClick();
    StopTest();
    ApplyAudio(0);
    ApplyVisual(0);
    if (Text* t = txtInfo.get()) t->SetText("Both offsets are back to 0 ms.");
    ShowValues();
    SetButtons(true);
}

void PanelCalibration::ShowValues() {
    if (Text* t = txtAudio.get()) t->SetText("Audio offset: " + Signed(StoredOffset("Audio Offset")));
    if (Text* t = txtVisual.get()) t->SetText("Visual offset: " + Signed(StoredOffset("Visual Offset")));
    // During a test this text is the tap counter, so "TAP" returns only if StopTest ran before
    // ShowValues.
    if (Text* t = txtCount.get(); t && test_ == Test::None) t->SetText("TAP");
}

// The close button is not in the list, so the player can leave in the middle of a test.
void PanelCalibration::SetButtons(bool idle) {
    for (const Handle<Button>& h : {btnTapTest, btnVisualTest, btnResetOffsets})
        if (Button* b = h.get()) b->gameObject().SetActive(idle);
}

void PanelCalibration::Update() {
    // Runs before the idle check so that the glow of the last tap still fades after the test ends.
    // With 0.06 s left of 0.15 the pad is 0.4 of the way to its lit colour.
    if (padPulse_ > 0) padPulse_ = std::max(0.0f, padPulse_ - Time::unscaledDeltaTime);
    if (Image* pad = imgPad.get()) pad->color = Color::Lerp(kPadColor, kPadLit, padPulse_ / kPadPulse);
    if (test_ == Test::None) return;
    if (test_ == Test::Tap && clock_) clock_->Update(Time::unscaledDeltaTime);
    if (test_ == Test::Visual) {
        const double ms = (StampNow() - startStamp_) * 1000 - kFirstFlashMs;
        // Beats count from the first flash, one second after the start. At 2250 ms, ms is 1250, so
        // the beat is 2, which began at 1200; being 50 ms old, it is still lit. Before the first
        // flash the beat is -1.
        const int beat = ms < 0 ? -1 : static_cast<int>(std::floor(ms / kFlashMs));
        if (beat >= flashesShown_) {
            // The stamp is taken in the frame that notices the beat, not computed from the
            // schedule. A beat skipped by a long frame adds no stamp.
            flashes_.push_back(StampNow());
            flashesShown_ = beat + 1;
        }
        const bool lit = beat >= 0 && ms - beat * kFlashMs < kFlashOnMs;
        if (Image* m = imgMarker.get()) m->gameObject().SetActive(lit);
        // The marker is white, so the white count on it changes to the pad's colour while it is
        // lit.
        if (Text* t = txtCount.get()) t->color = lit ? kPadColor : Color::White();
    }
    ReadTaps();
    if (Text* t = txtCount.get()) t->SetText(std::to_string(taps_.size()) + " / " + std::to_string(kTaps));
    // The tap test ends when the clock passes the track's length. The visual test ends at beat 28,
    // the 29th flash, 17.8 s after its start.
    const bool trackOver =
        test_ == Test::Tap ? clock_ && clock_->NowMillis() > ClickTrack{100, kTaps + 8}.lengthSeconds() * 1000
                           : flashesShown_ > kTaps + 8;
    if (static_cast<int>(taps_.size()) >= kTaps || trackOver) Finish();
}

// Gathers this frame's presses from keys and pointers. Key repeats are skipped, so a held key
// counts once. Without a canvas, pointer taps are ignored but keys still count.
void PanelCalibration::ReadTaps() {
    const Input* input = world().service<Input>();
    if (!input) return;
    std::vector<double> stamps;
    for (const KeyEvent& e : input->keyEvents())
        if (e.down && !e.repeat && LaneKey(e.key)) stamps.push_back(e.stamp);
    const Image* pad = imgPad.get();
    const Canvas* canvas = pad ? pad->rectTransform().canvas() : nullptr;
    for (const PointerEvent& e : input->pointerEvents())
        if (e.phase == TouchPhase::Began && canvas &&
            pad->rectTransform().ContainsCanvasPoint(canvas->ToCanvas(e.position)))
            stamps.push_back(e.stamp);
    // Keys were collected before pointers, so sorting puts the two back in time order.
    std::sort(stamps.begin(), stamps.end());
    for (double stamp : stamps) {
        taps_.push_back(test_ == Test::Tap && clock_ ? clock_->SongMillisAt(stamp) : stamp);
        padPulse_ = kPadPulse;
    }
}

void PanelCalibration::Finish() {
    const Test test = test_;
    std::vector<double> errors;
    if (test == Test::Tap) {
        // StartTapTest changes only the beat count and the sample rate, so a default ClickTrack
        // has the same first beat and period as the one played.
        errors = GamePlay::ErrorsAgainstBeats(taps_, ClickTrack{}.firstBeatMs, ClickTrack{}.periodMs());
    } else {
        for (double tap : taps_) {
            // Twenty taps within the first second end the test before any flash. min_element would
            // then return the end iterator, which must not be dereferenced.
            if (flashes_.empty()) break;
            // Each tap is measured against the closest flash, before or after it. With flashes at
            // 10.0 and 10.6 s, a tap at 10.25 gives +250 ms and one at 10.35 gives -250 ms.
            const auto nearest = std::min_element(
                flashes_.begin(), flashes_.end(),
                [tap](double a, double b) { return std::fabs(a - tap) < std::fabs(b - tap); });
            errors.push_back((tap - *nearest) * 1000);
        }
    }
    StopTest();
    const GamePlay::Calibration c = GamePlay::Calibrate(errors);
    const char* what = test == Test::Tap ? "Audio" : "Visual";
    std::string line;
    if (!c.accepted) {
        line = c.refusal;
    } else {
        // A median of +40 ms is saved as -40 for audio and +40 for visual. The message gives both
        // the saved value and the raw median, so in the audio test their signs differ.
        const int stored = test == Test::Tap ? -c.offsetMs : c.offsetMs;
        test == Test::Tap ? ApplyAudio(stored) : ApplyVisual(stored);
        char spread[96];
        std::snprintf(spread, sizeof spread, " (your taps: median %+d ms, spread %d ms over %d taps).",
                      c.offsetMs, static_cast<int>(std::lround(c.spread.iqr())), c.spread.count);
        line = std::string(what) + " offset saved: " + Signed(stored) + spread;
    }
    Log::Info("calibration ", what, ": ", line);
    if (Text* t = txtInfo.get()) t->SetText(line);
    ShowValues();
    SetButtons(true);
}

}  // namespace Quavera::UI
