#pragma once
#include <functional>

#include "currency/StoreCoin.h"
#include "platform/engine/Handle.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Button;
class RectTransform;
class Text;
}  // namespace Engine

namespace Quavera::UI {

// The popup shown when coins (or hearts) run short. For coins it offers a rewarded video worth
// CoinOfferNotEnough (200) coins; for hearts it leads to the heart popup.
class PopupNotEnough : public PanelBase {
public:
    // Builds the popup, hidden, over the whole of `canvasRoot` (a dimmed backdrop and a card).
    static PopupNotEnough& Create(Engine::RectTransform& canvasRoot);

    Engine::Handle<Engine::Text> txtNotEnough;     // title
    Engine::Handle<Engine::Text> txtValueAdsCoin;  // "+ 200"
    Engine::Handle<Engine::Button> btnAdsCoin;
    Engine::Handle<Engine::Button> btnHeart;
    Engine::Handle<Data::StoreCoin> storeCoin;  // the counter a granted advert animates

    // Set by the home screen: opens its heart popup. Empty elsewhere (the heart button then only hides).
    std::function<void()> openGetHeart;
    // True on the home screen: a granted advert flies coins to the counter. In gameplay the balance only
    // grows.
    bool flightOnReward = false;

    static int valueCoinAds();  // VariableSystem::CoinOfferNotEnough

    // Fills the popup for the kind and shows it; `counter` may be nullptr.
    void ShowPopup(TypeNotEnough typeNotEnough, Data::StoreCoin* counter);
    void OnClickAdsCoin();  // rewarded video "GetCoinWhenNotEnough", level 0
    // Not completed: nothing, the popup stays. Completed: +200 coins, the reward is logged, the burst flight
    // runs on the counter (home screen only) and the popup hides.
    void CallBackRewardCoin(bool isComplete);
    void OnClickGetHeart();
    void OnClickHide();

    void Awake() override;

private:
    bool waiting_ = false;  // a video was asked for and has not answered
};

}  // namespace Quavera::UI
