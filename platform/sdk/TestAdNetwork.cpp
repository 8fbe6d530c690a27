/*
 * Plays an ad SDK on the desktop: calls change the state of a slot per ad kind and queue events,
 * and Update delivers the queue to the listener before it advances the clocks. Load starts a
 * slot's timer, which Update turns into a ready ad or a failure as the script says; Show spends a
 * ready full-screen ad and builds its canvas. The countdown, the close button and the back press
 * all end an ad through Finish, which removes the canvas and queues the closing events. Banner and
 * MREC views have no countdown and stay until Hide.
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
#include "platform/sdk/TestAdArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace Engine {

using namespace TestAdArt;

// The words double as the KIND keys of ParseScript, so changing one changes the --ads syntax as
// well as the log.
std::string_view AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::AppOpen:
            return "appopen";
        case AdKind::Banner:
            return "banner";
        case AdKind::Mrec:
            return "mrec";
    }
    return "?";
}

std::string_view AdEventName(AdEvent::Type type) {
    switch (type) {
        case AdEvent::Type::Initialized:
            return "initialized";
        case AdEvent::Type::Loaded:
            return "loaded";
        case AdEvent::Type::LoadFailed:
            return "load-failed";
        case AdEvent::Type::Displayed:
            return "displayed";
        case AdEvent::Type::DisplayFailed:
            return "display-failed";
        case AdEvent::Type::Reward:
            return "reward";
        case AdEvent::Type::Hidden:
            return "hidden";
        case AdEvent::Type::Revenue:
            return "revenue";
    }
    return "?";
}

namespace {

using Behaviour = TestAdNetwork::Behaviour;

// Matches whole words, case included. Several words may name one behaviour: "closed-early" parses
// as Refuse and "not-ready" as NeverLoad. Unknown or empty text gives nullopt, and the caller
// words the error.
std::optional<Behaviour> ParseBehaviour(std::string_view what) {
    struct Name {
        std::string_view text;
        Behaviour behaviour;
    };
    static constexpr Name kNames[] = {
        {"manual", Behaviour::Manual},
        {"complete", Behaviour::Complete},
        {"refuse", Behaviour::Refuse},
        {"closed-early", Behaviour::Refuse},
        {"unavailable", Behaviour::FailLoad},
        {"fail-load", Behaviour::FailLoad},
        {"never-load", Behaviour::NeverLoad},
        {"not-ready", Behaviour::NeverLoad},
        {"fail-show", Behaviour::FailShow},
        {"never", Behaviour::NeverHide},
        {"reward-after-hidden", Behaviour::RewardAfterHidden},
        {"duplicate-hidden", Behaviour::DuplicateHidden},
    };
    for (const Name& n : kNames)
        if (n.text == what) return n.behaviour;
    return std::nullopt;
}

constexpr std::string_view kConsentAnswers[] = {"not-required", "obtained",  "denied",
                                                "error",        "no-answer", "manual"};

struct Look {
    const char* subtitle;
    const char* footer;
    Color backdrop;
    Color ring;
    Color ringDepth;
};

// Show sends banner and MREC to BuildView instead, so the default case stands for the
// interstitial.
Look LookOf(AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded:
            return {"REWARDED VIDEO", "REWARD IN", kNight, kPink, kPinkDepth};
        case AdKind::AppOpen:
            return {"APP OPEN AD", "BACK TO THE GAME IN", kTeal, kCyan, kCyanDepth};
        default:
            return {"INTERSTITIAL", "YOU CAN CLOSE IT IN", kNight, kYellow, Color::Hex(0xB38A10)};
    }
}

}  // namespace

TestAdNetwork::Script TestAdNetwork::Everything(Behaviour behaviour) {
    Script s;
    s.kinds.fill(behaviour);
    return s;
}

std::optional<TestAdNetwork::Script> TestAdNetwork::ParseScript(std::string_view text, const Script& base,
                                                                std::string& error) {
    Script script = base;
    if (text.empty()) {
        error = "--ads wants complete, refuse or unavailable (or manual, or KIND=WHAT,...), not ''";
        return std::nullopt;
    }
    // Items apply from left to right and a later one wins: "complete,rewarded=never" ends with
    // rewarded at NeverHide, while "rewarded=never,complete" sets it back to Complete. A comma at
    // the very end is accepted, but an empty item before another comma is an error.
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const size_t eq = item.find('=');
        if (eq == std::string_view::npos) {
            const std::optional<Behaviour> all = ParseBehaviour(item);
            // Only four behaviours may stand for every kind. The test is on the behaviour, not the
            // word, so "fail-load" passes like "unavailable", while "never" needs a KIND in front.
            if (!all || (*all != Behaviour::Manual && *all != Behaviour::Complete &&
                         *all != Behaviour::Refuse && *all != Behaviour::FailLoad)) {
                error = "--ads wants complete, refuse or unavailable (or manual, or KIND=WHAT,...), not '" +
                        std::string(item) + "'";
                return std::nullopt;
            }
            script.kinds.fill(*all);
            continue;
        }
        const std::string_view kind = item.substr(0, eq);
        const std::string_view what = eq == std::string_view::npos ? std::string_view{} : item.substr(eq + 1);
        if (kind == "consent") {
            if (std::find(std::begin(kConsentAnswers), std::end(kConsentAnswers), what) ==
                std::end(kConsentAnswers)) {
                error =
                    "--ads consent wants not-required, obtained, denied, error, no-answer or manual, not '" +
                    std::string(what) + "'";
                return std::nullopt;
            }
            script.consent = std::string(what);
            continue;
        }
        int index = -1;
        for (int k = 0; k < kAdKinds; ++k)
            if (AdKindName(static_cast<AdKind>(k)) == kind) index = k;
        if (index < 0) {
            error = "--ads knows interstitial, rewarded, appopen, banner, mrec and consent, not '" +
                    std::string(kind) + "'";
            return std::nullopt;
        }
        const std::optional<Behaviour> behaviour = ParseBehaviour(what);
        if (!behaviour) {
            error = "--ads " + std::string(kind) +
                    " wants complete, manual, refuse, unavailable, fail-load, never-load, fail-show, never, "
                    "reward-after-hidden or duplicate-hidden, not '" +
                    std::string(what) + "'";
            return std::nullopt;
        }
        script.kinds[static_cast<size_t>(index)] = *behaviour;
    }
    return script;
}

TestAdNetwork& TestAdNetwork::Create(World& world, Script script, std::string name) {
    GameObject& object = world.Create("TestAds_" + name);
    // Without this a scene change would end a running load or a showing ad, and its waiting events
    // would be lost.
    world.DontDestroyOnLoad(object);
    TestAdNetwork& ads = object.AddComponent<TestAdNetwork>();
    ads.script = std::move(script);
    ads.name = std::move(name);
    return ads;
}

void TestAdNetwork::Call(std::string_view what, AdKind kind) const {
    Log::Info("testads ", name, " call: ", what, " ", AdKindName(kind));
}

// Queues the event instead of calling the listener, so no listener runs inside the call that
// caused it. The unit id is copied now, so a later Load with another unit does not change an event
// already waiting.
void TestAdNetwork::Send(AdEvent::Type type, AdKind kind, std::string message) {
    AdEvent event;
    event.type = type;
    event.kind = kind;
    event.unitId = slot(kind).unitId;
    event.message = std::move(message);
    if (type == AdEvent::Type::Revenue) event.revenueUsd = revenueUsd;
    pending_.push_back(std::move(event));
}

void TestAdNetwork::SetListener(std::function<void(const AdEvent&)> listener) {
    listener_ = std::move(listener);
}

void TestAdNetwork::SetConsent(bool personalised) {
    ++calls_;
    Log::Info("testads ", name, " call: consent ", personalised ? "personalised" : "non-personalised");
}

// Starts the clock that Update runs up to initSeconds. A second call while it runs starts the wait
// again and still yields one Initialized.
void TestAdNetwork::Initialize() {
    ++calls_;
    Log::Info("testads ", name, " call: initialize");
    initializing_ = true;
    initElapsed_ = 0;
}

void TestAdNetwork::Load(AdKind kind, std::string_view unitId) {
    ++calls_;
    Call("load", kind);
    Slot& s = slot(kind);
    // A repeat during a load leaves the running timer and its unit id alone. Load does not clear
    // ready, so an ad already held can still be shown while the next one loads.
    if (s.loading) return;
    s.loading = true;
    s.loadElapsed = 0;
    s.unitId = std::string(unitId);
}

bool TestAdNetwork::IsReady(AdKind kind) const {
    const Slot& s = slot(kind);
    // Show clears ready, but another ad of the kind can finish loading while the first is on
    // screen; it counts as ready only once that one has closed.
    return s.ready && !(showing_ == kind);
}

bool TestAdNetwork::viewShown(AdKind kind) const {
    return slot(kind).view.get() != nullptr;
}

void TestAdNetwork::Show(AdKind kind) {
    ++calls_;
    Call("show", kind);
    Slot& s = slot(kind);
    if (!IsFullScreen(kind)) {
        // A view that is not loaded or is already up gets no event. ready stays set, so after Hide
        // the view can be shown again without a new Load, and that show reports revenue again.
        if (!s.ready || s.view.get()) return;
        BuildView(kind);
        Send(AdEvent::Type::Displayed, kind);
        Send(AdEvent::Type::Revenue, kind);
        return;
    }
    if (!s.ready || showing_) {
        Send(AdEvent::Type::DisplayFailed, kind, showing_ ? "another ad is showing" : "no ad is ready");
        return;
    }
    // From here on the ad is spent, even when the script makes the show fail, and the next show
    // needs a new Load. The refusal above comes earlier, so an ad held during another one's show
    // is kept.
    s.ready = false;
    if (script[kind] == Behaviour::FailShow) {
        Send(AdEvent::Type::DisplayFailed, kind, "the ad failed to show");
        return;
    }
    // Set before BuildFullScreen, which ends in a Refresh that reads showing_ and shown_.
    showing_ = kind;
    lingering_ = false;
    shown_ = 0;
    BuildFullScreen(kind);
    Send(AdEvent::Type::Displayed, kind);
    Send(AdEvent::Type::Revenue, kind);
}

// Destroys the view's canvas but keeps the slot's ready flag, from which Show can rebuild it.
// Full-screen kinds are ignored, as they end through Finish.
void TestAdNetwork::Hide(AdKind kind) {
    ++calls_;
    Call("hide", kind);
    if (IsFullScreen(kind)) return;
    if (Canvas* view = slot(kind).view.get()) world().Destroy(view->gameObject());
    slot(kind).view.reset();
}

void TestAdNetwork::OpenDebugger() {
    Log::Info("testads ", name, " call: debugger (the stand-in has none)");
}

void TestAdNetwork::Close() {
    // Index 1 is AdKind::Rewarded. Under Manual with the default 5 seconds, a video closed at 3.2
    // gives Hidden alone, and one closed at 5.1 gives Reward and then Hidden.
    if (showing_ && !lingering_) Finish(*showing_ == AdKind::Rewarded && shown_ >= countdownSeconds[1]);
}

void TestAdNetwork::Update() {
    // Events raised before this frame's step go out now; those raised during it wait for the next.
    std::vector<AdEvent> out = std::exchange(pending_, {});
    // The queue was swapped into a local, so a listener may call Load or Show, which append to
    // pending_, without disturbing this loop.
    for (const AdEvent& event : out) {
        Log::Info("testads ", name,
                  " event: ", event.type == AdEvent::Type::Initialized ? "sdk" : AdKindName(event.kind), " ",
                  AdEventName(event.type), event.message.empty() ? "" : " (", event.message,
                  event.message.empty() ? "" : ")");
        if (listener_) listener_(event);
    }
    const float dt = std::max(0.0f, Time::unscaledDeltaTime);
    // Time is added only while initializing_ holds. Initialized concerns no ad, so its kind is a
    // filler and the log prints "sdk" instead.
    if (initializing_ && (initElapsed_ += dt) >= initSeconds) {
        initializing_ = false;
        Send(AdEvent::Type::Initialized, AdKind::Interstitial);
    }
    for (int k = 0; k < kAdKinds; ++k) {
        const AdKind kind = static_cast<AdKind>(k);
        Slot& s = slot(kind);
        // NeverLoad leaves loading set, so further Load calls for the kind return early too.
        if (!s.loading || script[kind] == Behaviour::NeverLoad) continue;
        // With loadSeconds at 0.5 and frames of 0.25 s, the second frame completes the load;
        // IsReady holds from then on, and the listener hears Loaded in the third.
        if ((s.loadElapsed += dt) < loadSeconds) continue;
        s.loading = false;
        // A failed load does not touch ready, so an ad held from before stays usable.
        if (script[kind] == Behaviour::FailLoad) {
            Send(AdEvent::Type::LoadFailed, kind, "no fill");
        } else {
            s.ready = true;
            Send(AdEvent::Type::Loaded, kind);
        }
    }
    if (!showing_ || lingering_) return;
    const AdKind kind = *showing_;
    shown_ += dt;
    const float countdown = countdownSeconds[static_cast<size_t>(kind)];
    const Behaviour b = script[kind];
    // Taking at most half the countdown keeps the refusal ahead of the countdown's end when that
    // is shortened: 5 s gives min(1.5, 2.5) = 1.5, and 2 s gives min(1.5, 1) = 1.
    if (b == Behaviour::Refuse && shown_ >= std::min(refuseSeconds, countdown * 0.5f)) {
        Finish(false);
        return;
    }
    if (b != Behaviour::Manual && b != Behaviour::Refuse && shown_ >= countdown) {
        Finish(kind == AdKind::Rewarded);
        return;
    }
    Refresh();
}

// Only logs, since an event queued now would have no later Update to deliver it.
void TestAdNetwork::OnDestroy() {
    if (showing_ && !lingering_)
        Log::Info("testads ", name, " ends under a showing ", AdKindName(*showing_), " ad");
}

// Takes the ad off the screen and queues what the script says about its end. showing_ must be set,
// which Close and Update check first; the kind is copied because showing_ is reset before the
// events are queued.
void TestAdNetwork::Finish(bool earned) {
    const AdKind kind = *showing_;
    if (Canvas* canvas = canvas_.get()) world().Destroy(canvas->gameObject());
    canvas_.reset();
    // The back entry must go with the ad, or a later back press could still run its handler. A
    // backId_ of 0 means none was made.
    if (UiSystem* ui = world().service<UiSystem>(); ui && backId_) ui->PopBack(backId_);
    backId_ = 0;
    Log::Info("testads ", name, ": ", AdKindName(kind), " closed after ", shown_, " s",
              kind == AdKind::Rewarded ? (earned ? ", rewarded" : ", no reward") : "");
    const Behaviour b = script[kind];
    // Returns before any event is queued, so an earned reward goes unreported too.
    if (b == Behaviour::NeverHide) {
        // The SDK loses the ad: gone from the screen, never reported; the game's watchdog must notice.
        lingering_ = true;
        showing_.reset();
        return;
    }
    // Cleared before the events go out, so the listener can already show the next ad when Hidden
    // arrives. The usual order is Reward, then Hidden; RewardAfterHidden swaps them and
    // DuplicateHidden adds a second Hidden.
    showing_.reset();
    if (earned && b != Behaviour::RewardAfterHidden) Send(AdEvent::Type::Reward, kind);
    Send(AdEvent::Type::Hidden, kind);
    if (earned && b == Behaviour::RewardAfterHidden) Send(AdEvent::Type::Reward, kind);
    if (b == Behaviour::DuplicateHidden) Send(AdEvent::Type::Hidden, kind);
}

void TestAdNetwork::Refresh() {
    if (!showing_) return;
    const float left = countdownSeconds[static_cast<size_t>(*showing_)] - shown_;
    // Rounded up, so 2.4 s left reads 3 and 0 appears only when the time is up.
    const int secs = static_cast<int>(std::ceil(std::max(0.0f, left)));
    if (Text* t = countdown_.get()) t->SetText(std::to_string(secs));
    if (Text* t = footer_.get()) {
        const Look look = LookOf(*showing_);
        const bool done = left <= 0;
        t->SetText(done ? (*showing_ == AdKind::Rewarded ? "REWARD EARNED" : "YOU CAN CLOSE IT NOW")
                        : std::string(look.footer) + " " + std::to_string(secs) + " S");
        t->color = done ? kCyanLight : kLavender;
    }
}

void TestAdNetwork::BuildFullScreen(AdKind kind) {
    World& w = world();
    const Look look = LookOf(kind);
    Canvas& canvas = UiFactory::CreateCanvas(w, "CanvasTestAd", kSortingOrder);
    // The canvas is an object of its own and needs its own persistence, or a scene change would
    // remove it while showing_ stays set.
    w.DontDestroyOnLoad(canvas.gameObject());
    canvas_ = &canvas;
    RectTransform& root = canvas.rectTransform();

    // The backdrop covers the whole screen and catches every press, so nothing under the ad reacts.
    UiFactory::CreateImage(root, "imgBackdrop", look.backdrop);
    Badge(root, {0, 0}, {40, 96});

    Image& card = UiFactory::CreateImage(root, "imgCard", Color::White(), "art/ui/panel.svg");
    card.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 0}, {900, 1100});
    card.raycastTarget = false;
    RectTransform& c = card.rectTransform();

    Label(c, "txtTitle", "TEST AD", 170, kYellow, {0, -360}, {760, 200});
    Label(c, "txtSubtitle", std::string(look.subtitle) + " - A STAND-IN", 40, kLavender, {0, -230},
          {760, 60});

    // The countdown sits in a neon disc with a darker copy under it for depth, as the buttons have.
    Disc(c, "imgRingDepth", look.ringDepth, 440, {0, 64});
    Disc(c, "imgRing", look.ring, 440, {0, 20});
    // The smaller disc leaves a coloured band (440 - 360) / 2 = 40 wide around the number.
    Disc(c, "imgRingInner", kPanelBody, 360, {0, 20});
    countdown_ = &Label(c, "txtCountdown", "5", 250, Color::White(), {0, 30}, {340, 300});
    footer_ = &Label(c, "txtReward", "", 56, kLavender, {0, 360}, {760, 80});

    if (kind == AdKind::AppOpen) {
        // An app-open ad is left with a wide button under the card, the way the game is gone back to.
        Image& depth = UiFactory::CreatePanel(root, "imgCloseDepth", kCyanDepth, 60);
        depth.rectTransform().AnchorAt({0.5f, 1}, {0, -148}, {760, 130}, {0.5f, 1});
        depth.raycastTarget = false;
        Button& close =
            UiFactory::CreateButton(root, kCloseButton, "CONTINUE TO THE GAME", {760, 130}, kCyan, 60);
        close.rectTransform().AnchorAt({0.5f, 1}, {0, -160}, {760, 130}, {0.5f, 1});
        if (Text* x = close.gameObject().GetComponentInChildren<Text>()) {
            x->outlineWidth = 4;
            x->outlineColor = kArtOutline;
        }
        close.onClick.AddListener(*this, [this] { Close(); });
    } else {
        // The close button, round, with the darker copy under it that every chunky button has (13 at 140).
        Image& closeDepth = UiFactory::CreatePanel(root, "imgCloseDepth", look.ringDepth, 70);
        closeDepth.rectTransform().AnchorAt({1, 0}, {-48, 109}, {140, 140}, {1, 0});
        closeDepth.raycastTarget = false;
        Button& close = UiFactory::CreateButton(root, kCloseButton, "X", {140, 140}, look.ring, 70);
        close.rectTransform().AnchorAt({1, 0}, {-48, 96}, {140, 140}, {1, 0});
        if (Text* x = close.gameObject().GetComponentInChildren<Text>()) {
            x->outlineWidth = 5;
            x->outlineColor = kArtOutline;
        }
        close.onClick.AddListener(*this, [this] { Close(); });
    }

    // Back closes the ad only once its countdown has ended, whereas the close button calls Close
    // at any time. Without a UiSystem no entry is made and backId_ stays 0.
    if (UiSystem* ui = w.service<UiSystem>())
        backId_ = ui->PushBack(*this, [this] {
            if (showing_ && shown_ >= countdownSeconds[static_cast<size_t>(*showing_)]) Close();
        });
    Refresh();
}

void TestAdNetwork::BuildView(AdKind kind) {
    World& w = world();
    const bool banner = kind == AdKind::Banner;
    Canvas& canvas =
        UiFactory::CreateCanvas(w, banner ? "CanvasTestBanner" : "CanvasTestMrec", kViewSortingOrder);
    w.DontDestroyOnLoad(canvas.gameObject());
    // Hide and viewShown find the view through this handle, and Show uses it to avoid building a
    // second one.
    slot(kind).view = &canvas;
    RectTransform& root = canvas.rectTransform();
    // 320x50 and 300x250 points: the banner at three pixels a point across a 1080-wide screen, the MREC at
    // two and a half so it leaves the pause card's buttons in sight.
    const Vec2 size = banner ? Vec2{960, 150} : Vec2{750, 625};
    Image& frame = UiFactory::CreatePanel(root, banner ? "imgBanner" : "imgMrec", kYellow, 18);
    if (banner)
        frame.rectTransform().AnchorAt({0.5f, 1}, {0, 0}, size, {0.5f, 1});
    else
        frame.rectTransform().AnchorAt({0.5f, 0}, {0, 130}, size, {0.5f, 0});
    // It lies over the game without taking its presses: the game's buttons stay where the player knows them.
    frame.raycastTarget = false;
    // The inset of 6 on each side leaves the yellow frame as a border: the banner's 960 by 150
    // gives a body of 948 by 138.
    Image& body = UiFactory::CreatePanel(frame.rectTransform(), "imgBody", kPanelBody, 14);
    body.rectTransform().StretchFill({6, 6, 6, 6});
    body.raycastTarget = false;
    RectTransform& b = body.rectTransform();
    if (banner) {
        Badge(b, {0, 0.5f}, {24, -32});
        Label(b, "txtBanner", "BANNER 320x50 - A STAND-IN", 44, kLavender, {110, 0}, {640, 90});
        return;
    }
    Badge(b, {0, 0}, {24, 24});
    Label(b, "txtTitle", "TEST AD", 110, kYellow, {0, -150}, {640, 140});
    Label(b, "txtSubtitle", "MREC 300x250 - A STAND-IN", 38, kLavender, {0, -50}, {640, 60});
    Disc(b, "imgRingDepth", kPinkDepth, 250, {0, 150});
    Disc(b, "imgRing", kPink, 250, {0, 132});
    Label(b, "txtAd", "AD", 100, Color::White(), {0, 137}, {200, 130});
}

}  // namespace Engine
