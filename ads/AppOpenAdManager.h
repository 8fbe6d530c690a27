#pragma once
#include <functional>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/sdk/AdNetwork.h"

namespace Engine {
class World;
}

namespace Quavera::Ads {

// The direct ad network behind the mediation: it gathers consent first (the consent SDK's form), then
// initialises both networks (nothing loads or shows before), and keeps an app-open ad and a back-up
// interstitial of its own, each loaded tier by tier (a failed tier hands over to the next, up to the
// third). Weak devices get no app-open ad from it. The consent state is kept for the next run, and a
// consent error falls back on it.
class AppOpenAdManager : public Engine::Component {
public:
    static inline AppOpenAdManager* Instance = nullptr;
    static constexpr const char* kConsentKey = "AdsConsentState";  // ConsentService::Status as an int
    static constexpr float kShowingLinger = 10;                    // seconds isShowingAd outlives its ad

    bool isShowingAd = false;
    bool isWeakDevice = false;
    std::optional<bool> _isInitialized;  // none: not started; false: under way; true: done
    int tierIndex = 1;
    int tier_inter_index = 1;

    static AppOpenAdManager& Create(Engine::World& world, std::function<Engine::AdNetwork*()> network,
                                    std::function<Engine::ConsentService*()> consent, bool weakDevice);
    static Engine::ConsentService::Status KeptConsent();  // the state the last run settled on

    // The ads may be requested: consent is settled (or was settled in an earlier run).
    bool consentSettled() const { return settled_; }
    bool appOpenHeld() const { return appOpenReady_; }
    bool interstitialHeld() const { return interReady_; }
    bool AdOnScreen() const { return network() && network()->IsShowing(); }

    void ShowAdIfAvailable();
    // Shows the back-up interstitial (true) or starts loading one and shows nothing (false).
    bool ShowAdmobInterstitialAd();
    void LoadAd();
    void RequestAndLoadInterstitialAd();
    void InitializeGoogleMobileAds();
    void ReInitializeGoogleMobileAds();
    void ShowPrivacyOptions();  // the settings' privacy button

    void Start() override;
    void OnDestroy() override;

private:
    Engine::AdNetwork* network() const { return network_ ? network_() : nullptr; }
    Engine::ConsentService* consent() const { return consent_ ? consent_() : nullptr; }
    void ConsentAnswered(const std::string& error);
    void Settle(Engine::ConsentService::Status status);
    void Init(bool again);
    void OnEvent(const Engine::AdEvent& event);

    std::function<Engine::AdNetwork*()> network_;
    std::function<Engine::ConsentService*()> consent_;
    bool settled_ = false;
    bool appOpenLoading_ = false, appOpenReady_ = false;
    bool interLoading_ = false, interReady_ = false;
    int lingerEpoch_ = 0;
};

}  // namespace Quavera::Ads
