#pragma once
#include <functional>
#include <string_view>

#include "state/ActionHelper.h"

namespace Engine {
class AdNetwork;
class World;
}  // namespace Engine

namespace Quavera::Ads {

// The game's adverts over the ad SDK (the desktop's stand-in, Engine::TestAdNetwork). A rewarded request
// always gets exactly one answer: when no video is ready a short "no video available" toast shows and the
// answer is no reward at once; when the SDK is gone mid-video the answer is no reward. No advert shows
// while a song is being played. Interstitials are only logged until the ads are paced.
class AdsService : public AdsGateway {
public:
    // `network` gives the SDK, or nullptr once it is gone; it is asked at each request. `songPlaying` says
    // whether a song is being played (not paused, not over), when no advert may cover it; without one, none is.
    AdsService(Engine::World& world, std::function<Engine::AdNetwork*()> network,
               std::function<bool()> songPlaying = {});

    void ShowRewardAds(std::string_view where, int level, std::function<void(bool)> answer) override;
    void CheckShowInter(std::string_view where, std::string_view nameSong) override;

    static constexpr std::string_view kNoVideoTerm = "No video available";
    static constexpr float kToastSeconds = 2.0f;  // unscaled seconds the toast stays, then 0.3 s to fade

    // Shows the toast with the term's text on its own canvas; a second toast restarts the first.
    static void ShowToast(Engine::World& world, std::string_view term);

private:
    bool SongPlaying() const { return songPlaying_ && songPlaying_(); }

    Engine::World& world_;
    std::function<Engine::AdNetwork*()> network_;
    std::function<bool()> songPlaying_;
};

}  // namespace Quavera::Ads
