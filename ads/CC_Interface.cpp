/*
 * Passes the screens' ad requests to CC_Ads, looking up CC_Ads::Current at each call so that a
 * request made without a manager shows nothing. Interstitials and app-open ads go out through
 * scheduler delays counted in real time, and their callbacks look the manager up again. Update
 * turns a regained focus into an app-open request, which isJustLaunch and isRateProgress can hold
 * back.
 */
#include "ads/CC_Interface.h"

#include <string>
#include <utility>

#include "ads/AppOpenAdManager.h"
#include "ads/AdsSettings.h"
#include "ads/CC_Ads.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "profile/VariableSystem.h"
#include "state/ActionHelper.h"

using namespace Engine;

namespace Quavera::Ads {

CC_Interface& CC_Interface::Create(World& world) {
    GameObject& object = world.Create("CC_Interface");
    world.DontDestroyOnLoad(object);
    CC_Interface& facade = object.AddComponent<CC_Interface>();
    current = &facade;
    return facade;
}

void CC_Interface::OnDestroy() {
    // A newer instance may have taken `current` since; destroying this one must leave that pointer
    // alone.
    if (current == this) current = nullptr;
}

void CC_Interface::ShowInterAds(std::string_view where, std::string_view nameSong,
                                std::function<void()> then) {
    // The delayed callback outlives this call, so it needs its own copy: the text behind `where`
    // may be gone a second later.
    const std::string place(where);
    CC_Ads* ready = CC_Ads::Current;
    if (!ready || !ready->InterstitialReady()) {
        // Nothing to show: the screen is not held a second under an empty overlay for it.
        Log::Info("ads: no interstitial ready at ", place, "; telemetry only, level ",
                  VariableSystem::LevelCurrent());
        if (AppOpenAdManager* backup = AppOpenAdManager::Instance) backup->RequestAndLoadInterstitialAd();
        if (then) then();
        return;
    }
    if (overlay) overlay(true);
    // Real time: the restart and quit placements ask from the pause panel, where game time stands still.
    world().scheduler().Delay(
        *this, kOverlayLead,
        [this, place, then = std::move(then)]() mutable {
            // The manager can be destroyed while the overlay leads in. ShowInterstitial takes over
            // the continuation when it exists; otherwise the overlay must come down and `then`
            // must run here, or the screen would wait under it for good.
            if (CC_Ads* ads = CC_Ads::Current) {
                ads->ShowInterstitial(std::move(then));
            } else {
                if (overlay) overlay(false);
                if (then) then();
            }
            ActionHelper::LogInterShow(place);
        },
        Scheduler::Clock::Real);
    (void)nameSong;
}

bool CC_Interface::ShowRewardAds(std::string_view where, int level, std::function<void(bool)> callback) {
    Log::Info("ads: rewarded video asked for at ", where, ", level ", level);
    CC_Ads* ads = CC_Ads::Current;
    // Without a manager the right-hand side is not evaluated, so the result is false and
    // `callback` is never handed on.
    return ads && ads->ShowRewardedAd(std::move(callback));
}

void CC_Interface::LoadBanner() {
    if (CC_Ads* ads = CC_Ads::Current) ads->InitializeBannerAds();
}

void CC_Interface::ShowBanner(std::string_view, int) {
    if (CC_Ads* ads = CC_Ads::Current) ads->ShowBanner();
}

void CC_Interface::DestroyBanner() {
    if (CC_Ads* ads = CC_Ads::Current) ads->HideBanner();
}

void CC_Interface::ShowAppOpenAd() {
    if (isRateProgress) return;
    world().scheduler().Delay(
        *this, kAppOpenDelay,
        [] {
            if (CC_Ads* ads = CC_Ads::Current) ads->ShowAdIfReady();
        },
        Scheduler::Clock::Real);
}

std::string CC_Interface::StorePageUrl() {
    return AdsSettings::StoreUrl(CC_Ads::Current ? CC_Ads::Current->settings().storePageId
                                                 : AdsSettings::kDefaultStorePageId);
}

void CC_Interface::RateInApp() {
    // Raised before the page opens, so that a focus regained within kRateSeconds finds it set and
    // ShowAppOpenAd returns at once.
    isRateProgress = true;
    const std::string url = StorePageUrl();
    if (Device* device = world().service<Device>()) device->OpenURL(url);
    if (openStorePage) openStorePage(url);
    world().scheduler().Delay(
        *this, kRateSeconds, [this] { isRateProgress = false; }, Scheduler::Clock::Real);
}

void CC_Interface::Update() {
    const Input* input = world().service<Input>();
    // isJustLaunch starts true, so the focus gained at launch asks for no ad; requests begin once
    // it is set false.
    if (input && input->focusGainedThisFrame() && !isJustLaunch) ShowAppOpenAd();
}

}  // namespace Quavera::Ads
