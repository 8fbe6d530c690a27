#pragma once
#include "platform/engine/Handle.h"
#include "profile/GameEnums.h"
#include "ui/common/PanelOfferSong.h"

struct SkinConfig;

namespace Quavera::UI::HomeUI {

class PanelShopSkin;

// The skin offer when home opens: the first locked boy skin (else girl skin) sold for coins or videos,
// on its rig, leading to the shop. It opens every IndexShowOfferSkin free-mode results to a player within
// CoinOfferNotEnough coins of its price; only then are the song lists closed under it.
class PanelOfferSkin : public PanelOfferSong {
public:
    static PanelOfferSkin& Create(Engine::RectTransform& canvasRoot);

    const SkinConfig* skin = nullptr;
    SkinFor skinFor = SkinFor::none;
    int listIndex = 0;  // the skin's index in its list (idSkin + 1)
    Engine::Handle<PanelShopSkin> panelShopSkin;
    Engine::Handle<Engine::Button> btnOpenShop;

    // The skin offered now: the first locked skin sold for coins or videos, boys first; none: nullptr.
    static const SkinConfig* FirstLockedSkin(SkinFor& skinFor, int& listIndex);

    bool Config() override;
    bool ConfigNotEnoughCoin() override;
    void Fill() override;
    // Pays (never more than the balance), unlocks and equips, durably; then the shop shows.
    void OnClickBuyCoin() override;
    void Load() override;
    void OnClickOpenShop();

    void Awake() override;
};

}  // namespace Quavera::UI::HomeUI
