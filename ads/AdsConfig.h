#pragma once
#include <functional>
#include <string_view>

#include "platform/engine/Component.h"

namespace Engine {
class World;
}

namespace Quavera::Ads {

// Decides whether an interstitial placement really shows one. Counting mode (timeAutoShowAds 0 or less)
// shows one at every indexShowAds-th request, the count kept across runs ("CountMatchShowAds"); timed
// mode shows one at the first request after timeAutoShowAds seconds of game time (a paused game or an ad
// on screen holds the timer).
class AdsConfig : public Engine::Component {
public:
    static inline AdsConfig* Instance = nullptr;
    static constexpr const char* kCountKey = "CountMatchShowAds";

    int timeAutoShowAds = 0;
    float timer = 0;
    bool isShowing = false;  // timed mode: one is due at the next request
    int indexShowAds = 1;
    bool isChangeByReward = false;
    // What a due placement runs (CC_Interface::ShowInterAds); `then` once it is over.
    std::function<void(std::string_view where, std::string_view nameSong, std::function<void()> then)>
        showInter;

    static AdsConfig& Create(Engine::World& world, int indexShowAds, int timeAutoShowAds);

    bool IsAutoShowAds() const { return isAutoShowAds_; }
    void GetConfig(int indexShowAds, int timeAutoShowAds);
    // True when the placement showed (or tried to show) an interstitial; `then` runs once either way.
    bool CheckShowInterAds(std::string_view where, std::string_view nameSong,
                           std::function<void()> then = {});
    void OnHandlerWhenRewardAds(bool isReward);

    void Update() override;
    void OnDestroy() override;

private:
    bool isAutoShowAds_ = false;
};

}  // namespace Quavera::Ads
