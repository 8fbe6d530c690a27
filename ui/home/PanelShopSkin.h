#pragma once
#include <vector>

#include "currency/StoreCoin.h"
#include "platform/engine/Handle.h"
#include "profile/GameEnums.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Button;
class RectTransform;
}  // namespace Engine

class TabShop;

namespace Quavera::UI::HomeUI {

// The skin shop over the home screen: one tab per kind (boy, girl, arrow, food), the shop's own coin
// counter and the way back home. The tabs and their tiles are built on the first showing in a scene.
class PanelShopSkin : public PanelBase {
public:
    static PanelShopSkin& Create(Engine::RectTransform& canvasRoot);

    Engine::Handle<Engine::Button> btnBackHome;
    Engine::Handle<Data::StoreCoin> storeCoin;
    bool isInit = false;
    Engine::Handle<TabShop> selectedTab;
    std::vector<Engine::Handle<TabShop>> tabs;

    void Show() override;
    void Hide() override;
    void Init();
    void OnSelectTab(int id);
    void OnClickUnlock();
    void OnClickUnlockAds();
    void OnClickBackHome();
    // The skin offer's way in: the first tab of the kind (else the first tab), then its tile idSkin.
    void OpenFromOfferSkin(SkinFor skinFor, int idSkin);

    void Awake() override;
};

}  // namespace Quavera::UI::HomeUI
