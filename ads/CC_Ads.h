#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "ads/AdsSettings.h"
#include "platform/engine/Component.h"
#include "platform/engine/Scheduler.h"
#include "platform/sdk/AdNetwork.h"

namespace Engine {
class World;
}

namespace Quavera::Ads {

// What the ads tell the rest of the game; every hook may be empty.
struct AdsHooks {
    std::function<bool()> songPlaying;  // a song is being played: no full-screen ad may cover it
    std::function<void(bool)> overlay;  // shows (true) or hides the loading overlay around an ad
    // An impression paid: the network ("mediation", "backup"), the kind, the unit, US dollars, and
    // whether the player consented to personalised ads.
    std::function<void(std::string_view, Engine::AdKind, std::string_view, double, bool)> revenue;
    std::function<void(Engine::AdKind)> displayed;  // a full-screen ad really reached the screen
    std::function<void()> rewarded;                 // a video paid its reward to a live request
};

// Saves the time scale and the audio device's pause it finds when a full-screen ad opens, stops both,
// and puts back exactly those values when the ad closes, fails or times out: an ad over the paused song
// leaves it paused. Begin and End are idempotent.
class FullScreenGuard {
public:
    void Begin(Engine::World& world);
    void End(Engine::World& world);
    bool up() const { return up_; }

private:
    bool up_ = false;
    float timeScale_ = 1;
    bool audioPaused_ = false;
};

// The one component that talks to the mediation SDK: it keeps one interstitial, one rewarded video and
// one app-open ad loaded (one load per kind in flight), the banner at the bottom and the MREC at the top,
// retries failed interstitial and video loads after 2^min(6, n) s, stops the game while a full-screen ad
// covers it, and reports every impression's revenue. With no interstitial or app-open ad of its own it
// asks the back-up (AppOpenAdManager). Nothing starts before Initialize, which waits for consent.
class CC_Ads : public Engine::Component {
public:
    static inline CC_Ads* Current = nullptr;

    static constexpr float kNormalAdLinger =
        2;                                  // seconds isShowingNormalAd outlives an interstitial or video
    static constexpr float kAoaLinger = 8;  // seconds isShowingAOA outlives an app-open ad
    static constexpr float kOverlaySeconds =
        1;  // real seconds between an interstitial's end and the overlay going
    float watchdogSeconds =
        90;  // real seconds a displayed ad may go without reporting hidden (videos run 30 s)

    int retryAttemptInter = 0;
    int retryAttemptReward = 0;
    bool isWatchedVideo = false;
    std::function<void(bool)> RewardedCompleteCallback;
    bool isShowingNormalAd = false;
    bool isShowingAOA = false;
    bool isWeakDevice = false;

    // Makes the manager on a new persistent object; `network` gives the SDK (nullptr once it is gone).
    static CC_Ads& Create(Engine::World& world, std::function<Engine::AdNetwork*()> network,
                          AdsSettings settings, AdsHooks hooks);

    // Delays for the n-th failed load in a row: 2, 4, 8, 16, 32, 64, 64, ... seconds.
    static float RetryDelay(int attempt);

    // Once consent is settled: hands the SDK the consent, initialises it (once), then loads every kind.
    void Initialize(bool personalised);
    bool initialized() const { return init_ == Init::Done; }
    bool personalised() const { return personalised_; }

    // Shows the interstitial, or the back-up's. `done` runs once: after the ad and the overlay are gone, or
    // 1 s after the request when neither could show. Refused while a song plays or a full-screen ad is up.
    void ShowInterstitial(std::function<void()> done = {});
    // Shows the video and keeps `callback` for its one answer. False when none is ready (nothing shown,
    // `callback` not kept) or a song plays.
    bool ShowRewardedAd(std::function<void(bool)> callback);
    void InitializeBannerAds();
    void ShowBanner();
    void HideBanner();
    void LoadMRec();
    void ShowMRec();
    void StopMRecAutoRefresh();
    void DestroyMREC();
    void ShowAdIfReady();  // an app-open ad: this SDK's, or the back-up's
    // An interstitial of either manager could show now (no song playing, no full-screen ad up).
    bool InterstitialReady() const;

    bool mrecShown() const { return mrecShown_; }
    bool bannerShown() const { return bannerShown_; }
    FullScreenGuard& guard() { return guard_; }
    const AdsHooks& hooks() const { return hooks_; }
    const AdsSettings& settings() const { return settings_; }
    bool FullScreenBusy() const;  // a full-screen ad of either manager is up, or closed moments ago

    // A full-screen ad of `kind` reached the screen, or ended (hidden, failed, or its watchdog fired);
    // `backup` for the back-up's ads, which report here so both share one guard and one watchdog. A
    // second end of the same show does nothing.
    void Opened(Engine::AdKind kind, bool backup);
    void Closed(Engine::AdKind kind, bool failed, bool backup);
    // Starts a show: the continuation and the record that one is under way, before the SDK answers.
    void BeginShow(Engine::AdKind kind, bool backup, std::function<void()> done);

    void OnDestroy() override;

private:
    enum class Init { None, Pending, Done };
    struct Showing {
        Engine::AdKind kind;
        bool backup = false;
        bool opened = false;
        std::function<void()> done;  // interstitial: the caller's continuation
        Engine::Scheduler::Id watchdog = 0;
    };
    Engine::AdNetwork* network() const { return network_ ? network_() : nullptr; }
    std::string_view UnitOf(Engine::AdKind kind) const;
    void Load(Engine::AdKind kind);
    void OnEvent(const Engine::AdEvent& event);
    void OnLoaded(const Engine::AdEvent& event, bool failed);
    void SetUpAll();
    void Linger(bool& flag, int& epoch, float seconds);
    void ArmWatchdog();

    std::function<Engine::AdNetwork*()> network_;
    AdsSettings settings_;
    AdsHooks hooks_;
    Init init_ = Init::None;
    bool personalised_ = false;
    std::array<bool, Engine::kAdKinds> loading_{};
    std::optional<Showing> showing_;
    FullScreenGuard guard_;
    bool bannerShown_ = false;
    bool bannerWanted_ = false;
    bool mrecShown_ = false;
    bool mrecWanted_ = false;
    int normalEpoch_ = 0;  // each show's linger clears its flag only if no newer show set it
    int aoaEpoch_ = 0;
};

}  // namespace Quavera::Ads
