#pragma once
#include <array>

#include "platform/engine/Handle.h"
#include "platform/engine/Tween.h"
#include "profile/GameEnums.h"
#include "ui/common/PanelBase.h"
#include "ui/gameplay/GameplayFlow.h"
#include "ui/gameplay/GameplayPayout.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Quavera::UI {

class PanelWin;

// The win screen's coin multiplier: an arrow sweeps over seven zones (x2 x3 x4 x5 x4 x3 x2); the player
// takes the plain reward, or stops the arrow and watches a video for the reward times the zone under it.
// The reward is granted once, in one step (balance and earned total in the same frame); the coin flight
// afterwards only draws it.
class PanelLuckyCoin : public PanelBase {
public:
    static constexpr float kBarScale = 2;  // canvas units per arrow unit: the bar is 740 wide

    Engine::Handle<PanelWin> panelWin;
    Engine::Handle<Engine::RectTransform> imgArrowLuckyWin;
    std::array<Engine::Handle<Engine::GameObject>, GameplayPayout::kZoneCount> listObjFrameChoose;
    Engine::Handle<Engine::Text> txtCoinBtnAds, txtCoinGift;
    Engine::Handle<Engine::Button> btnAds, btnBack;
    Engine::Handle<Engine::RectTransform> imgCoinBtnAds, imgCoinGift;
    float timeTotal = 1.5f;   // seconds of the multiplied count-up
    float timeBack = 1.0f;    // seconds before the plain-reward button shows
    float timeClose = 4.0f;   // seconds from the flight to the result sheet

    bool isChangeTextADS = false;
    int valueADSIncress = 1;
    int valueCoin = 0;
    int valueAds = 0;
    NameMode typeMode = NameMode::FreeMode;

    void ShowPanel(int valueCoin);
    void OnClickBack();
    void OnClickADS();
    void Hide() override;  // and the win panel shows its sheet

    float arrowX() const { return arrowX_; }  // arrow units, kArrowLeft..kArrowRight
    void SetArrowX(float x);                  // places the arrow (and, while tracking, picks the zone)
    bool granted() const { return granted_; }
    bool waitingForVideo() const { return reward_.waiting(); }

    void OnDisable() override;

private:
    void Grant(int multiplier);
    void StopArrow();
    void TrackZone();
    void SetButtonsUsable(bool on);

    float arrowX_ = GameplayPayout::kArrowRight;
    int litZone_ = -1;
    bool granted_ = false;
    Engine::Tween sweep_;
    RewardWait reward_;
};

}  // namespace Quavera::UI
