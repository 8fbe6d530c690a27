#pragma once
#include <functional>
#include <string_view>

#include "state/ActionHelper.h"

namespace Engine {
class World;
}  // namespace Engine

namespace Quavera::Ads {

// ActionHelper's gateway into the ads: the facade (CC_Interface) and the pacing (AdsConfig). A rewarded
// request always gets exactly one answer: when no video is ready a short "no video available" toast shows
// and the answer is no reward at once; a video that ends, fails or is never reported hidden answers once.
// No full-screen advert shows while a song is being played.
class AdsService : public AdsGateway {
public:
    // `songPlaying` says whether a song is being played (not paused, not over), when no advert may cover
    // it; without one, none is.
    explicit AdsService(Engine::World& world, std::function<bool()> songPlaying = {});

    void ShowRewardAds(std::string_view where, int level, std::function<void(bool)> answer) override;
    void CheckShowInter(std::string_view where, std::string_view nameSong) override;
    void CheckShowInter(std::string_view where, std::string_view nameSong,
                        std::function<void()> then) override;

    static constexpr std::string_view kNoVideoTerm = "No video available";
    static constexpr float kToastSeconds = 2.0f;  // unscaled seconds the toast stays, then 0.3 s to fade

    // Shows the toast with the term's text on its own canvas; a second toast restarts the first.
    static void ShowToast(Engine::World& world, std::string_view term);

private:
    bool SongPlaying() const { return songPlaying_ && songPlaying_(); }

    Engine::World& world_;
    std::function<bool()> songPlaying_;
};

}  // namespace Quavera::Ads
