#pragma once
#include <functional>

namespace Engine {

// The ad-mediation SDK as the game reaches it: rewarded videos that load in the background and then show
// full screen over everything. The desktop has no such SDK; TestAdNetwork stands in for it.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void LoadRewarded() = 0;           // starts loading a video, unless one is ready or loading
    virtual bool IsRewardedReady() const = 0;  // a video is loaded and no ad is showing
    virtual bool IsShowing() const = 0;        // an ad covers the screen now
    // Shows the loaded video. False, and onClosed is never called, when none is ready or it fails to show;
    // otherwise onClosed runs exactly once, from the frame loop, when the ad closes: true when the video ran
    // long enough to earn its reward.
    virtual bool ShowRewarded(std::function<void(bool rewarded)> onClosed) = 0;
};

}  // namespace Engine
