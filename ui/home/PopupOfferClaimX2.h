#pragma once
#include <functional>
#include <string>

#include "platform/engine/Handle.h"
#include "ui/common/PanelBase.h"
#include "ui/common/RewardWait.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Quavera::UI::HomeUI {

// A reward offered once, or subValue times after a rewarded video. The owner pays it in `onClaim`, which
// runs at most once per opening: the buttons go dead at the first press, and a video's answer that comes
// after a claim or after the popup hid is dropped.
class PopupOfferClaimX2 : public PanelBase {
public:
    static PopupOfferClaimX2& Create(Engine::RectTransform& canvasRoot);

    Engine::Handle<Engine::Image> imgGift;
    Engine::Handle<Engine::Text> txtValueGift;
    Engine::Handle<Engine::Button> btnClaim, btnClaimX2;
    int valueGift = 100;
    int subValue = 2;
    std::string placement = "Daily_Gift";  // the video's placement; its reward is logged as "Reward_X2_" + it

    // onClaim(multiplier) grants valueGift * multiplier; `from` is the icon the reward flies from.
    void ShowPopup(std::string sprite, int valueGift, int subValue,
                   std::function<void(int multiplier, const Engine::RectTransform* from)> onClaim);
    void OnClickClaim();
    void OnClickClaimX2();
    void Hide() override;
    bool claimed() const { return claimed_; }
    bool waitingForVideo() const { return reward_.waiting(); }

private:
    void Claim(int multiplier);
    void SetButtonsUsable(bool on);
    std::function<void(int, const Engine::RectTransform*)> onClaim_;
    bool claimed_ = true;
    RewardWait reward_;
};

}  // namespace Quavera::UI::HomeUI
