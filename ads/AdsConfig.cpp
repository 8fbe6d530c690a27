/*
 * Paces interstitials: a placement calls CheckShowInterAds, which either hands the request to
 * showInter or runs the caller's continuation at once. In timed mode Update raises isShowing and
 * the next request consumes it; in counting mode a stored counter decides. Both hang on
 * isAutoShowAds_, which GetConfig derives from timeAutoShowAds and a reward answer can switch.
 */
#include "ads/AdsConfig.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "profile/CustomPlayerPrefs.h"

using namespace Engine;

namespace Quavera::Ads {

AdsConfig& AdsConfig::Create(World& world, int indexShowAds, int timeAutoShowAds) {
    GameObject& object = world.Create("AdsConfig");
    world.DontDestroyOnLoad(object);
    AdsConfig& c = object.AddComponent<AdsConfig>();
    c.GetConfig(indexShowAds, timeAutoShowAds);
    Instance = &c;
    return c;
}

void AdsConfig::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AdsConfig::GetConfig(int index, int timeAuto) {
    timeAutoShowAds = timeAuto;
    indexShowAds = index;
    timer = 0;
    isShowing = false;
    isAutoShowAds_ = timeAutoShowAds > 0;
}

void AdsConfig::Update() {
    // The timer also stands still while an advert is already due, so a long wait does not build up
    // a second one.
    if (!isAutoShowAds_ || isShowing) return;
    timer += Time::deltaTime;
    if (timer >= static_cast<float>(timeAutoShowAds)) {
        isShowing = true;
        timer = 0;
    }
}

bool AdsConfig::CheckShowInterAds(std::string_view where, std::string_view nameSong,
                                  std::function<void()> then) {
    Log::Info("show interads");
    bool due = false;
    if (!isAutoShowAds_) {
        Log::Info("Show intern ads");
        int count = CustomPlayerPrefs::GetInt(kCountKey, 0) + 1;
        Log::Info("=================> Match played Number: ", count);
        // With indexShowAds 3 and a stored 0, two requests store 1 and 2; the third reaches 3, is
        // due and stores 0 again.
        if (count >= indexShowAds) {
            count = 0;
            Log::Info("=========SHOW ADS NORMAL============");
            due = true;
        }
        CustomPlayerPrefs::SetInt(kCountKey, count);
    } else if (isShowing) {
        isShowing = false;
        due = true;
    }
    if (due && showInter) {
        showInter(where, nameSong, std::move(then));
        return true;
    }
    // Reached when nothing is due, or when one is due but showInter is unset; `then` has not been
    // moved from on this path.
    if (then) then();
    return due;
}

void AdsConfig::OnHandlerWhenRewardAds(bool isReward) {
    // A reward switches to counting. isChangeByReward remembers that timed mode was on, so a later
    // false restores it but cannot turn it on for a game set up to count.
    if (isReward && isAutoShowAds_) {
        isAutoShowAds_ = false;
        isChangeByReward = true;
    } else if (!isReward && isChangeByReward) {
        isAutoShowAds_ = true;
        isChangeByReward = false;
    }
}

}  // namespace Quavera::Ads
