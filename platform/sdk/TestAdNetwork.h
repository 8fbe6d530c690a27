#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/sdk/AdNetwork.h"

namespace Engine {

class Canvas;
class Text;
class World;

// The desktop's stand-in for the ad SDK: a full-screen test ad of our own drawing on a canvas above every
// game canvas, with a big countdown and a close button `btnCloseAd` that is there from the start. Closed
// once the countdown has run out, the ad rewards; closed before, it does not. It counts on the unscaled
// clock, so a paused game (timeScale 0) does not hold it, and its full-screen backdrop catches every press,
// so nothing under it can be touched while it shows. It lives on a persistent object: a scene change does
// not end an ad half-way.
class TestAdNetwork : public Component, public AdNetwork {
public:
    // What the ads do, as the command line or a test sets it.
    enum class Mode {
        Manual,       // the player closes the ad (the window's default)
        Complete,     // the ad closes itself when its countdown ends, with the reward (headless default)
        Refuse,       // the ad closes itself early, without the reward
        Unavailable,  // no video ever loads
    };
    // "complete", "refuse", "unavailable" or "manual"; nullopt for anything else.
    static std::optional<Mode> ParseMode(std::string_view name);

    static constexpr int kSortingOrder = 32000;  // above every canvas of the game
    static constexpr const char* kCloseButton = "btnCloseAd";

    Mode mode = Mode::Manual;
    float loadSeconds = 0.5f;       // unscaled seconds a load takes
    float countdownSeconds = 5.0f;  // unscaled seconds the video must run to earn its reward
    float refuseSeconds = 1.5f;     // Refuse: the ad closes itself this long after it opened
    // Scripted failures: the next load ends without a video; the next show fails at once.
    bool failNextLoad = false;
    bool failNextShow = false;

    // Makes the stand-in on a new persistent object of the world and starts its first load.
    static TestAdNetwork& Create(World& world, Mode mode);

    void LoadRewarded() override;
    bool IsRewardedReady() const override;
    bool IsShowing() const override { return showing_; }
    bool ShowRewarded(std::function<void(bool rewarded)> onClosed) override;

    bool loading() const { return loading_; }
    float shownSeconds() const { return shown_; }  // unscaled seconds the current ad has shown
    // Closes the showing ad as its close button does.
    void Close();

    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void Refresh();
    void Finish(bool rewarded);

    bool loading_ = false;
    bool ready_ = false;
    float loadElapsed_ = 0;
    bool showing_ = false;
    float shown_ = 0;
    std::function<void(bool)> onClosed_;
    Handle<Canvas> canvas_;
    Handle<Text> countdown_;
    Handle<Text> reward_;
    unsigned long long backId_ = 0;
};

}  // namespace Engine
