/*
 * Plays the part of a rewarded-video network with a timer and a canvas built in code. Update runs
 * on unscaled frame time and takes a request from loading to ready; ShowRewarded uses up the ready
 * video, keeps the callback and builds the screen. The ad ends through the close button, the back
 * action or the mode's own timing, and Finish removes the screen, starts the next load and answers
 * the callback last.
 */
#include "platform/sdk/TestAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"

namespace Engine {
namespace {

// The art sheet's night, panel, outline and neon colours (assets/art/STYLE.md).
constexpr Color kNight = Color::Hex(0x07031C, 0.94f);
constexpr Color kOutline = Color::Hex(0x2B0B4A);
constexpr Color kYellow = Color::Hex(0xFFD23F);
constexpr Color kPink = Color::Hex(0xFF3EA5);
constexpr Color kPinkDepth = Color::Hex(0xB3145F);
constexpr Color kPanelBody = Color::Hex(0x26105E);
constexpr Color kCyanLight = Color::Hex(0x7FF3FF);
constexpr Color kLavender = Color::Hex(0xEBDDFF);

// Places the text by its centre offset from the parent's middle. The outline grows with the text:
// size 170 gets 11.9.
Text& Label(RectTransform& parent, const char* name, std::string text, float size, Color color, Vec2 at,
            Vec2 box) {
    Text& t = UiFactory::CreateText(parent, name, std::move(text), size, FontFace::Display, color);
    t.rectTransform().AnchorAt({0.5f, 0.5f}, at, box);
    t.outlineWidth = size * 0.07f;
    t.outlineColor = kOutline;
    t.shadow = true;
    t.bestFit = true;
    return t;
}

// A square panel whose corner radius is half its side, which makes it a circle. It takes no
// presses.
Image& Disc(RectTransform& parent, const char* name, Color color, float diameter, Vec2 at) {
    Image& disc = UiFactory::CreatePanel(parent, name, color, diameter * 0.5f);
    disc.rectTransform().AnchorAt({0.5f, 0.5f}, at, {diameter, diameter});
    disc.raycastTarget = false;
    return disc;
}

}  // namespace

// Matches exactly, including case; any other text gives nullopt, leaving the fallback to the
// caller.
std::optional<TestAdNetwork::Mode> TestAdNetwork::ParseMode(std::string_view name) {
    if (name == "manual") return Mode::Manual;
    if (name == "complete") return Mode::Complete;
    if (name == "refuse") return Mode::Refuse;
    if (name == "unavailable") return Mode::Unavailable;
    return std::nullopt;
}

TestAdNetwork& TestAdNetwork::Create(World& world, Mode mode) {
    GameObject& object = world.Create("TestAds");
    // Keeps the object across scene loads, so a load or a showing ad is not cut off by one.
    world.DontDestroyOnLoad(object);
    TestAdNetwork& ads = object.AddComponent<TestAdNetwork>();
    ads.mode = mode;
    ads.LoadRewarded();
    return ads;
}

void TestAdNetwork::LoadRewarded() {
    // Calling this again neither restarts a running load nor replaces a ready video.
    if (loading_ || ready_) return;
    loading_ = true;
    loadElapsed_ = 0;
}

bool TestAdNetwork::IsRewardedReady() const {
    // The mode is tested here too, so switching to Unavailable hides a video that has already
    // loaded.
    return ready_ && !showing_ && mode != Mode::Unavailable;
}

bool TestAdNetwork::ShowRewarded(std::function<void(bool)> onClosed) {
    if (!IsRewardedReady()) return false;
    // Used up before the failure branch, because LoadRewarded does nothing while ready_ is still
    // set.
    ready_ = false;
    if (failNextShow) {
        failNextShow = false;
        Log::Warn("test ad: the video failed to show");
        LoadRewarded();
        return false;
    }
    showing_ = true;
    shown_ = 0;
    onClosed_ = std::move(onClosed);
    Build();
    Log::Info("test ad: showing a rewarded video");
    return true;
}

void TestAdNetwork::Close() {
    // Closing early is allowed and earns nothing; with no ad showing the call has no effect.
    if (showing_) Finish(shown_ >= countdownSeconds);
}

void TestAdNetwork::Update() {
    // Unscaled, so the ad and its loading go on while the game's time is stopped.
    const float dt = std::max(0.0f, Time::unscaledDeltaTime);
    if (loading_) {
        loadElapsed_ += dt;
        if (loadElapsed_ >= loadSeconds) {
            loading_ = false;
            // A failed load leaves loading_ and ready_ both false, and nothing here tries again
            // until LoadRewarded is called. failNextLoad counts for one load.
            if (failNextLoad || mode == Mode::Unavailable) {
                failNextLoad = false;
                Log::Info("test ad: no video could be loaded");
            } else {
                ready_ = true;
            }
        }
    }
    if (!showing_) return;
    shown_ += dt;
    if (mode == Mode::Complete && shown_ >= countdownSeconds) {
        Finish(true);
        // Finish has taken the screen down, so the labels must not be refreshed after it.
        return;
    }
    // The cap of half the countdown makes a refusal come before the reward: with a 5 s countdown
    // and refuseSeconds at 3, it closes at 2.5 s.
    if (mode == Mode::Refuse && shown_ >= std::min(refuseSeconds, countdownSeconds * 0.5f)) {
        Finish(false);
        return;
    }
    Refresh();
}

void TestAdNetwork::OnDestroy() {
    // The world is ending under a showing ad: the request still gets its one answer.
    if (!showing_) return;
    // Cleared before the callback, so a Close called from inside it does nothing.
    showing_ = false;
    if (auto callback = std::exchange(onClosed_, {})) callback(false);
}

// All state is settled before the callback runs, so it finds no ad showing and the next load under
// way. The exchange empties onClosed_ first, which keeps the answer to one call.
void TestAdNetwork::Finish(bool rewarded) {
    showing_ = false;
    if (Canvas* canvas = canvas_.get()) world().Destroy(canvas->gameObject());
    canvas_.reset();
    if (UiSystem* ui = world().service<UiSystem>(); ui && backId_) ui->PopBack(backId_);
    backId_ = 0;
    Log::Info("test ad: closed after ", shown_, " s, ", rewarded ? "rewarded" : "no reward");
    LoadRewarded();
    if (auto callback = std::exchange(onClosed_, {})) callback(rewarded);
}

// Rounds up, so 4.2 s left reads 5 and 0 appears once the reward is earned. Either label may be
// gone, hence the checks.
void TestAdNetwork::Refresh() {
    const float left = countdownSeconds - shown_;
    if (Text* t = countdown_.get())
        t->SetText(left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "0");
    if (Text* t = reward_.get()) {
        t->SetText(left > 0 ? "REWARD IN " + std::to_string(static_cast<int>(std::ceil(left))) + " S"
                            : "REWARD EARNED");
        t->color = left > 0 ? kLavender : kCyanLight;
    }
}

void TestAdNetwork::Build() {
    World& w = world();
    Canvas& canvas = UiFactory::CreateCanvas(w, "CanvasTestAd", kSortingOrder);
    // The canvas has to outlive scene loads just as its owner does, or the ad would vanish while
    // showing_ stays true.
    w.DontDestroyOnLoad(canvas.gameObject());
    canvas_ = &canvas;
    RectTransform& root = canvas.rectTransform();

    // The backdrop covers the whole screen and catches every press, so nothing under the ad reacts.
    UiFactory::CreateImage(root, "imgBackdrop", kNight);

    Image& card = UiFactory::CreateImage(root, "imgCard", Color::White(), "art/ui/panel.svg");
    card.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 0}, {900, 1100});
    card.raycastTarget = false;
    RectTransform& c = card.rectTransform();

    Label(c, "txtTitle", "TEST AD", 170, kYellow, {0, -360}, {760, 200});
    Label(c, "txtSubtitle", "A STAND-IN FOR A VIDEO ADVERT", 40, kLavender, {0, -230}, {760, 60});

    // The countdown sits in a neon disc with a darker copy under it for depth, as the buttons have.
    Disc(c, "imgRingDepth", kPinkDepth, 440, {0, 64});
    Disc(c, "imgRing", kPink, 440, {0, 20});
    Disc(c, "imgRingInner", kPanelBody, 360, {0, 20});
    // The texts given here are placeholders; Refresh at the end of Build sets the real ones before
    // the first frame.
    countdown_ = &Label(c, "txtCountdown", "5", 250, Color::White(), {0, 30}, {340, 300});
    reward_ = &Label(c, "txtReward", "", 56, kLavender, {0, 360}, {760, 80});

    // The close button, round, with the darker copy under it that every chunky button has (13 at 140).
    Image& closeDepth = UiFactory::CreatePanel(root, "imgCloseDepth", kPinkDepth, 70);
    closeDepth.rectTransform().AnchorAt({1, 0}, {-48, 109}, {140, 140}, {1, 0});
    closeDepth.raycastTarget = false;
    Button& close = UiFactory::CreateButton(root, kCloseButton, "X", {140, 140}, kPink, 70);
    close.rectTransform().AnchorAt({1, 0}, {-48, 96}, {140, 140}, {1, 0});
    if (Text* x = close.gameObject().GetComponentInChildren<Text>()) {
        x->outlineWidth = 5;
        x->outlineColor = kOutline;
    }
    close.onClick.AddListener(*this, [this] { Close(); });

    // Unlike the close button, the back action does nothing until the countdown has run out. The
    // id is kept so that Finish can remove the handler.
    if (UiSystem* ui = w.service<UiSystem>())
        backId_ = ui->PushBack(*this, [this] {
            if (shown_ >= countdownSeconds) Close();
        });
    Refresh();
}

}  // namespace Engine
