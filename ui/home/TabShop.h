#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "profile/GameEnums.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class UiRig;
}  // namespace Engine

namespace Quavera::Data {
class StoreCoin;
}

namespace Quavera::UI::HomeUI {
class ElementShopSkin;
}

// One tab of the skin shop: its button in the tab bar and its page (the preview, the skin's name and
// skill, the two buy buttons and the tiles, index = catalogue index). Boy and girl pages preview on the
// character's rig, arrow pages the four notes, food pages the food. The tab's widgets are qualified by
// TabShop[<kind>]: TabShop[girl].btnBuy.
class TabShop : public Engine::Component {
public:
    // Builds the tab over the shop's body `pages`: its button in the strip at the top, at column `column`
    // of four, and its page under the strip, hidden.
    static TabShop& Create(Engine::RectTransform& pages, SkinFor skinFor, int column,
                           Engine::Handle<Quavera::Data::StoreCoin> storeCoin);

    SkinFor skinFor = SkinFor::boy;
    int idTab = 0;
    int idOpenDefault = 0;
    Engine::Handle<Engine::GameObject> objParent;  // the tiles' grid
    std::vector<Engine::Handle<Quavera::UI::HomeUI::ElementShopSkin>> listElementShopSkin;
    Engine::Handle<Engine::Image> imgSelected, imgDeselected;
    Engine::Handle<Engine::GameObject> tab;  // the page
    Engine::Handle<Engine::Button> btnTab;
    Engine::Handle<Engine::UiRig> skeletonPlayer;
    Engine::Handle<Engine::Image> imgLeft, imgDown, imgUp, imgRight, imgFood;
    Engine::Handle<Quavera::UI::HomeUI::ElementShopSkin> selectedSkin;
    Engine::Handle<Engine::Button> btnBuy, btnBuyAds;
    Engine::Handle<Engine::Text> txtBuy, txtBuyAds, txtSkill, txtNameSkin;
    Engine::Handle<Engine::GameObject> objSkill;  // the skill line's plate
    Engine::Handle<Quavera::Data::StoreCoin> storeCoin;
    std::function<void(int)> onSelect;

    bool isSkinCharacter() const { return skinFor == SkinFor::boy || skinFor == SkinFor::girl; }

    void Init(std::function<void(int)> onSelect, int idTab);
    void OnClickSelect();
    void OnSelect(bool isSelect);
    void OnSelectSkin(int idSkin);
    void SelectTile(int idSkin);  // as if the tile were tapped
    void SetActiveButtonsBuy(int idSkin);
    void SetPriceText(int idSkin);
    void SetImage(int idSkin);
    void SetSkeleton(int idSkin);
    void SetSkillText();
    void OnClickUnlock();
    void OnClickUnlockAds();
    void CancelVideos();  // every tile's wait ends: the shop closed

    Quavera::UI::HomeUI::ElementShopSkin* Tile(int idSkin) const;

private:
    Engine::Handle<Engine::RectTransform> tilesRoot_;
};
