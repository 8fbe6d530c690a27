/*
 * Builds a skin offer, decides whether it may open, draws it and sells it. Config picks a skin and
 * leaves it, its list, index and price in the panel's fields; Fill and Load read those fields, so
 * Config has to succeed first. Buying and the shop button both end with this panel hidden and the
 * skin shop asked to show. Progress towards the next offer is a session counter that Config tests
 * and Fill resets.
 */
#include "ui/home/PanelOfferSkin.h"

#include "ads/MrecManager.h"
#include "currency/StoreCoin.h"
#include "platform/engine/GameObject.h"
#include "platform/rig/RigData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRig.h"
#include "profile/VariableSystem.h"
#include "state/DataSkin.h"
#include "state/Localization.h"
#include "ui/common/PopupLayout.h"
#include "ui/home/PanelShopSkin.h"
#include "ui/home/PopupListSongDuetMode.h"
#include "ui/home/PopupListSongFreemode.h"
#include "ui/home/UIHomeManager.h"

using namespace Engine;
using Quavera::Data::DataSkin;

namespace Quavera::UI::HomeUI {

namespace {

void SetShown(Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

}  // namespace

PanelOfferSkin& PanelOfferSkin::Create(RectTransform& canvasRoot) {
    PopupFrame frame =
        BuildPopupFrame(canvasRoot, "PanelOfferSkin", {900, 1280}, Localization::GetUpper("New Look"));
    auto& panel = frame.root->gameObject().AddComponent<PanelOfferSkin>();
    panel.panelName = "PanelOfferSkin";
    BuildCard(panel, frame);
    Button& shop = BuildButton(*frame.card, "btnOpenShop", Localization::GetUpper("See in shop"),
                               ButtonArt::Green, {0.5f, 1}, {0, -150}, {560, 160});
    shop.onClick.AddListener(panel, [&panel] { panel.OnClickOpenShop(); });
    panel.btnOpenShop = &shop;
    frame.root->gameObject().SetActive(false);
    return panel;
}

void PanelOfferSkin::Awake() {
    panelName = "PanelOfferSkin";
}

// Walks the boy list, then the girl list, in stored order and stops at the first match. The two
// out-parameters are written on a match alone; with none they keep the caller's values. The result
// points at the list's own entry, not at a copy.
const SkinConfig* PanelOfferSkin::FirstLockedSkin(SkinFor& kind, int& index) {
    for (const SkinFor k : {SkinFor::boy, SkinFor::girl}) {
        const auto& list = DataSkin::GetListSkinConfig(k);
        for (size_t i = 0; i < list.size(); ++i) {
            const SkinConfig& s = list[i];
            // A skin with neither price is passed over. One with costSkin 0 and costAdsSkin 3
            // still qualifies, and the offer's price is then 0.
            if (s.isCoin || (s.costSkin <= 0 && s.costAdsSkin <= 0)) continue;
            if (DataSkin::CheckUnlockSkin(static_cast<int>(i), k)) continue;
            kind = k;
            index = static_cast<int>(i);
            return &s;
        }
    }
    return nullptr;
}

bool PanelOfferSkin::Config() {
    // A refusal leaves the counter as it is, so the next call can try again at once.
    if (VariableSystem::SessionShowOfferSkin < VariableSystem::IndexShowOfferSkin) return false;
    SkinFor kind = SkinFor::none;
    int index = 0;
    const SkinConfig* found = FirstLockedSkin(kind, index);
    if (!found) return false;
    skin = found;
    skinFor = kind;
    listIndex = index;
    // Set before ConfigNotEnoughCoin, which reads it.
    price = found->costSkin;
    if (!ConfigNotEnoughCoin()) return false;
    // Only an offer that opens closes the lists: a return to a list without one leaves it open.
    if (UIHomeManager* home = UIHomeManager::instance()) {
        if (PopupListSongFreemode* list = home->popupListSongFreeMode.get(); list && list->isShowing())
            list->OnClickBackHome();
        if (PopupListSongDuetMode* list = home->popupListSongDuetMode.get(); list && list->isShowing())
            list->OnClickBackHome();
    }
    return true;
}

// True when the balance is at most the margin short of the price, richer players included: at
// price 1000 with a margin of 200, 800 coins pass and 799 do not.
bool PanelOfferSkin::ConfigNotEnoughCoin() {
    return VariableSystem::StoreCoin() >= price - VariableSystem::CoinOfferNotEnough;
}

void PanelOfferSkin::Fill() {
    VariableSystem::SessionShowOfferSkin = 0;
    SetShown(imgDisc.get(), false);
    SetShown(btnBuyCoin.get(), false);
    SetShown(btnWatchAds.get(), false);
    SetShown(txtNotEnough.get(), false);
    SetShown(btnOpenShop.get(), true);
    if (UiRig* rig = ske.get()) {
        rig->gameObject().SetActive(true);
        rig->SetData(RigData::Load(DataSkin::GetSke(skinFor)));
        const bool boy = skinFor == SkinFor::boy;
        rig->transform().localScale = boy ? Vec2{1.5f, 1.5f} : Vec2{1, 1};
        rig->unitSize = boy ? 80 : 100;
        if (rig->data()) {
            const char* idle = boy ? "Idle" : "idle";
            // The idle name may start with either case, so the other spelling is tried when the
            // expected one is absent.
            if (!rig->HasAnimation(idle)) idle = boy ? "idle" : "Idle";
            rig->SetAnimation(idle, true);
            rig->SetSkin(skin ? skin->nameSkin : "default");
            rig->SetSlotsToSetupPose();
            rig->Advance(0);
        }
    }
    if (Text* t = txtNameSong.get())
        t->SetText(skin ? Localization::GetUpper(skin->nameSkin) : std::string());
    if (Text* t = txtOfferCoin.get()) t->SetText(Format(format, price));
}

void PanelOfferSkin::OnClickBuyCoin() {
    if (loading_ || !isShowing()) return;
    SoundClick();
    Load();
}

// Ownership is checked before payment, so a skin already unlocked is not charged again. A failed
// Spend returns before loading_ is set, which leaves the offer open for another try.
void PanelOfferSkin::Load() {
    if (loading_ || !skin) return;
    if (DataSkin::CheckUnlockSkin(listIndex, skinFor)) return;
    if (!Data::StoreCoin::Spend(price)) {
        if (UIHomeManager* home = UIHomeManager::instance())
            home->ShowPopupNotEnough(TypeNotEnough::Coin, nullptr);
        return;
    }
    loading_ = true;
    Ads::MrecManager::ClearMrec();
    DataSkin::SetUnlock(listIndex, true, skinFor);  // with the coins, durably
    DataSkin::SetSkinUsing(listIndex, skinFor);
    if (UIHomeManager* home = UIHomeManager::instance()) home->ShowPanelShopSkin();
    Hide();
}

void PanelOfferSkin::OnClickOpenShop() {
    if (loading_ || !isShowing()) return;
    SoundClick();
    // Copied before Hide, so the shop gets this offer's skin whatever closing does to the fields.
    const SkinFor kind = skinFor;
    const int index = listIndex;
    Hide();
    if (UIHomeManager* home = UIHomeManager::instance()) {
        home->ShowPanelShopSkin();
        if (PanelShopSkin* shop = home->panelShopSkin.get()) shop->OpenFromOfferSkin(kind, index);
    }
}

}  // namespace Quavera::UI::HomeUI
