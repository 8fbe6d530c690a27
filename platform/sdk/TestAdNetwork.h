#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/sdk/AdNetwork.h"

namespace Engine {

class Canvas;
class Text;
class World;

// The desktop's stand-in for an ad SDK, keeping the real SDKs' contract: loads take a moment, events come
// from its own Update (never from inside the call that caused them), a show ends with exactly one Hidden or
// DisplayFailed, and IsReady holds only for a loaded, unshown ad. Each kind has its own look of our
// drawing, marked TEST AD: the full-screen kinds sit on a canvas above every game canvas, catch every press
// and count on the unscaled clock (a paused game does not hold them); the banner (bottom centre) and MREC
// (top centre) lie over the game without taking its presses. What each kind does is scripted (`Script`).
// Every call and every event is logged as "testads NAME call: ..." and "testads NAME event: KIND TYPE",
// so a test can read what happened. It lives on a persistent object: a scene change does not end an ad.
class TestAdNetwork : public Component, public AdNetwork {
public:
    // What one ad kind does.
    enum class Behaviour {
        Manual,             // loads; the player closes the ad (the window's default)
        Complete,           // loads; closes itself when its countdown ends, a video with its reward
        Refuse,             // loads; closes itself early, without a reward
        FailLoad,           // every load fails ("unavailable")
        NeverLoad,          // a load never answers, so the ad is never ready ("never-load", "not-ready")
        FailShow,           // loads; the show fails
        NeverHide,          // loads; shows, goes away, and never reports Hidden ("never")
        RewardAfterHidden,  // loads; a video's reward comes after its Hidden
        DuplicateHidden,    // loads; Hidden is reported twice
    };
    struct Script {
        std::array<Behaviour, kAdKinds> kinds{};
        // What the consent form does (TestConsent); kept here so one --ads text scripts everything.
        std::string consent = "not-required";
        Behaviour& operator[](AdKind kind) { return kinds[static_cast<int>(kind)]; }
        Behaviour operator[](AdKind kind) const { return kinds[static_cast<int>(kind)]; }
    };
    // Items separated by commas, read in order: KIND=WHAT with KIND interstitial, rewarded, appopen, banner,
    // mrec or consent, or a shorthand (complete, refuse, unavailable, manual) for every ad kind, so
    // "complete,rewarded=never" is everything filling but a video that never closes. Kinds not named keep
    // `base`'s.
    // nullopt, with the reason in `error`, for anything else.
    static std::optional<Script> ParseScript(std::string_view text, const Script& base, std::string& error);
    static Script Everything(Behaviour behaviour);

    static constexpr int kSortingOrder = 32000;      // full-screen ads: above every canvas of the game
    static constexpr int kViewSortingOrder = 30500;  // banner and MREC: over the game, under the overlays
    static constexpr const char* kCloseButton = "btnCloseAd";

    Script script;
    std::string name = "mediation";  // in the log lines
    float loadSeconds = 0.5f;        // unscaled seconds a load takes
    float initSeconds = 0.2f;        // unscaled seconds Initialize takes
    // Unscaled seconds an ad runs before it may close itself (and a video earns its reward).
    std::array<float, kAdKinds> countdownSeconds{3.0f, 5.0f, 3.0f, 0, 0};
    float refuseSeconds = 1.5f;  // Refuse: the ad closes itself this long after it opened
    double revenueUsd = 0.0125;  // what each impression reports

    // Makes the stand-in on a new persistent object of the world.
    static TestAdNetwork& Create(World& world, Script script, std::string name = "mediation");

    void SetListener(std::function<void(const AdEvent&)> listener) override;
    void SetConsent(bool personalised) override;
    void Initialize() override;
    void Load(AdKind kind, std::string_view unitId) override;
    bool IsReady(AdKind kind) const override;
    bool IsShowing() const override { return showing_.has_value(); }
    void Show(AdKind kind) override;
    void Hide(AdKind kind) override;
    void OpenDebugger() override;

    bool loading(AdKind kind) const { return slot(kind).loading; }
    bool viewShown(AdKind kind) const;             // banner or MREC on screen
    float shownSeconds() const { return shown_; }  // unscaled seconds the current full-screen ad has shown
    int calls() const { return calls_; }           // calls received, for tests
    // Closes the showing ad as its close button does.
    void Close();

    void Update() override;
    void OnDestroy() override;

private:
    struct Slot {
        bool loading = false;
        float loadElapsed = 0;
        bool ready = false;
        std::string unitId;
        Handle<Canvas> view;  // banner and MREC
    };
    Slot& slot(AdKind kind) { return slots_[static_cast<int>(kind)]; }
    const Slot& slot(AdKind kind) const { return slots_[static_cast<int>(kind)]; }
    void Call(std::string_view what, AdKind kind) const;
    void Send(AdEvent::Type type, AdKind kind, std::string message = {});
    void BuildFullScreen(AdKind kind);
    void BuildView(AdKind kind);
    void Finish(bool earned);
    void Refresh();

    std::function<void(const AdEvent&)> listener_;
    std::vector<AdEvent> pending_;
    std::array<Slot, kAdKinds> slots_;
    bool initializing_ = false;
    float initElapsed_ = 0;
    std::optional<AdKind> showing_;
    bool lingering_ = false;  // NeverHide: the ad is gone from the screen but never reported Hidden
    float shown_ = 0;
    int calls_ = 0;
    Handle<Canvas> canvas_;
    Handle<Text> countdown_;
    Handle<Text> footer_;
    unsigned long long backId_ = 0;
};

}  // namespace Engine
