#pragma once
#include <functional>
#include <string_view>

#include "platform/engine/Component.h"

namespace Engine {
class World;
}

namespace Quavera::Ads {

// The one facade every screen's advert goes through (by ActionHelper's gateway, AdsService): one
// operation per kind over CC_Ads and AppOpenAdManager, the flags that decide whether coming back to the
// game shows an app-open ad, and the store page the rating prompt opens.
class CC_Interface : public Engine::Component {
public:
    static inline CC_Interface* current = nullptr;
    static constexpr float kOverlayLead = 1;      // real seconds the overlay shows before the interstitial
    static constexpr float kAppOpenDelay = 0.1f;  // real seconds before an app-open request goes out
    static constexpr float kRateSeconds = 2;      // seconds after the store page with no app-open ad

    bool isJustLaunch = true;
    bool isRateProgress = false;
    std::function<void(bool)> overlay;  // the loading overlay: show (true) or hide
    std::function<void(std::string_view)> openStorePage;  // told the address opened

    // The https store page of the package the ads' settings name (AdsSettings::StoreUrl), the default
    // package's while the mediation is not made.
    static std::string StorePageUrl();

    static CC_Interface& Create(Engine::World& world);

    // The overlay, then a second later the interstitial; `then` once it is all over. With none ready,
    // no overlay and `then` at once.
    void ShowInterAds(std::string_view where, std::string_view nameSong, std::function<void()> then = {});
    // False, with `callback` not kept, when no video can show.
    bool ShowRewardAds(std::string_view where, int level, std::function<void(bool)> callback);
    void LoadBanner();
    void ShowBanner(std::string_view where, int level);
    void DestroyBanner();
    void ShowAppOpenAd();
    void RateInApp();  // opens StorePageUrl() on the device; no app-open ad for kRateSeconds after

    void Update() override;  // the game back in the foreground asks for an app-open ad
    void OnDestroy() override;
};

}  // namespace Quavera::Ads
