#pragma once
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "profile/GameEnums.h"
#include "ui/common/RewardWait.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
class UiRig;
}  // namespace Engine

namespace Quavera::Data {
class StoreCoin;
}

namespace Quavera::UI::HomeUI {

// One tile of a skin-shop tab: the free-coin tile (index 0, up to five videos a day for coins) or a skin,
// locked, owned or equipped. Tapping an owned skin equips it; a locked one is previewed and sold through
// the tab's two buttons. Every payment and unlock is in the store, durably, before anything animates it,
// and each is paid once: a second tap meets an unlocked skin, a second video answer meets no wait.
// The tile's object is named ElementShopSkin[<kind>:<index>] (ElementShopSkin[boy:2]).
class ElementShopSkin : public Engine::Component {
public:
    static constexpr float kSize = 300;            // canvas units, square
    static constexpr float kUnlockSeconds = 0.8f;  // the unlock's burst
    static constexpr const char* kWhereCoin = "Reward_Shop_Skin";
    static constexpr const char* kWhereUnlock = "Reward_Shop_Skin_UnlockAds";

    static std::string ObjectName(SkinFor skinFor, int iDSkin);

    int iDSkin = 0;
    SkinFor skinFor = SkinFor::boy;
    int idCoinAds = 0;
    Engine::Handle<Engine::Image> imgSkin;      // arrow and food art; the rig's place on boy and girl tiles
    Engine::Handle<Engine::UiRig> rigSkin;      // boy and girl tiles: the character in this skin
    Engine::Handle<Engine::Image> imgSelect;    // selection ring
    Engine::Handle<Engine::Image> imgLock;      // padlock
    Engine::Handle<Engine::Image> imgEquipped;  // the tick of the skin worn
    Engine::Handle<Engine::Image>
        imgFrameName;                           // the tile's plate: sprFrameCoin, sprFrameSkin, sprFrameOwned
    Engine::Handle<Engine::Image> efectUnlock;  // the unlock's burst
    Engine::Handle<Engine::Text> txtName, txtCoinAmount, txtCountAds, txtFree;
    Engine::Handle<Engine::Button> button;
    Engine::Handle<Data::StoreCoin> storeCoin;  // the shop's counter
    std::string sprFrameCoin = "art/shop/tile_coin.svg";
    std::string sprFrameSkin = "art/shop/tile_locked.svg";
    std::string sprFrameOwned = "art/shop/tile_owned.svg";
    std::string sprFrameEquipped = "art/shop/tile_equipped.svg";
    std::function<void(int)> onSelect, onActiveBtns, onSetPrice;

    bool isCoinTile() const { return iDSkin == idCoinAds; }
    bool IsUnlocked() const;
    bool waitingVideo() const { return reward_.waiting(); }
    bool unlocking() const { return unlocking_; }

    void Init(std::function<void(int)> onSelect, std::function<void(int)> onActiveBtns,
              std::function<void(int)> onSetPrice, SkinFor skinFor);
    // Draws the tile from the store: free-coin counts, locked, owned or equipped.
    void Refresh();
    void CheckElementCoin();
    void SetSelected(bool isSelect);

    void OnClickSelect();
    void OnCompleteAdsCoin(bool isSuccess);
    // Coins: too few opens the not-enough popup and spends nothing; else the skin is paid, unlocked and
    // equipped, all durable, and then the burst plays and the counter counts down.
    void OnClickUnlock();
    void OnClickUnlockAds();
    // One video towards the skin: counted durably; at costAdsSkin the skin unlocks and is equipped.
    void OnCompleteAdsSkin(bool isSuccess);
    void CancelVideo() { reward_.Cancel(); }
    int GetCurrentSkinId() const;

    void OnDisable() override;

private:
    void SetUnlock();  // the store's unlock and equip are done; the burst and the cue
    void Equip();
    RewardWait reward_;
    bool unlocking_ = false;
};

}  // namespace Quavera::UI::HomeUI

// The free-coin tile and the skin tiles are the same tile; these name which one a tile is.
class ElementShop : public Quavera::UI::HomeUI::ElementShopSkin {};
class ElementShopCoin : public Quavera::UI::HomeUI::ElementShopSkin {};
