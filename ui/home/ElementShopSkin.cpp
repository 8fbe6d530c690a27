/*
 * Draws one shop tile from what DataSkin stores and turns its taps into an equip, a coin purchase
 * or a rewarded video. Init takes the tab's callbacks and ends in Refresh, which can be run again
 * whenever the store changes. A coin purchase and the last video towards a skin both store the
 * unlock, equip the skin and then meet in the member SetUnlock, which plays the burst and tells
 * the tab. The coin video and the unlock video share one reward_ wait, and unlocking_ refuses
 * another purchase while the burst runs.
 */
#include "ui/home/ElementShopSkin.h"

#include "currency/StoreCoin.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRig.h"
#include "platform/ui/UiTweens.h"
#include "profile/VariableSystem.h"
#include "services/SoundMusicManager.h"
#include "state/ActionHelper.h"
#include "state/DataSkin.h"
#include "state/Localization.h"
#include "ui/home/UIHomeManager.h"

using namespace Engine;
using Quavera::Data::DataSkin;
using Quavera::Services::SoundCue;
using Quavera::Services::SoundMusicManager;

namespace Quavera::UI::HomeUI {

namespace {

// Tints a locked skin and also the coin tile once its videos for the day are used up.
constexpr Color kLockedGrey{0.5f, 0.5f, 0.5f, 1};

// Switches the whole object, not just the component. A null component is skipped, so a tile may
// leave out parts it has no use for.
void SetShown(Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

}  // namespace

std::string ElementShopSkin::ObjectName(SkinFor skinFor, int iDSkin) {
    return "ElementShopSkin[" + std::string(EnumName(skinFor)) + ":" + std::to_string(iDSkin) + "]";
}

// The coin tile answers false even though it is not for sale, so the purchase methods test
// isCoinTile() as well.
bool ElementShopSkin::IsUnlocked() const {
    return !isCoinTile() && DataSkin::CheckUnlockSkin(iDSkin, skinFor);
}

int ElementShopSkin::GetCurrentSkinId() const {
    return DataSkin::GetIdSkinUsing(skinFor);
}

// iDSkin and idCoinAds must be set before this call, because isCoinTile() compares them and
// decides what is drawn. An empty callback is allowed: each is tested before it is called, and
// receives iDSkin.
void ElementShopSkin::Init(std::function<void(int)> select, std::function<void(int)> activeBtns,
                           std::function<void(int)> setPrice, SkinFor kind) {
    onSelect = std::move(select);
    onActiveBtns = std::move(activeBtns);
    onSetPrice = std::move(setPrice);
    skinFor = kind;
    if (Image* art = imgSkin.get()) {
        art->sprite = isCoinTile() ? "art/ui/icon_coin_pile.svg" : DataSkin::GetSpriteDemo(iDSkin, skinFor);
        // A food picture is a note, drawn small; the tile shows it at twice the size.
        const bool food = skinFor == SkinFor::food && !isCoinTile();
        // 85 units at scale 2 cover 170, the same space as other art at 170 and scale 1. Both
        // values are written in either case, so a second Init with another kind leaves no old
        // scale behind.
        const float scale = food ? 2.0f : 1.0f;
        art->transform().localScale = {scale, scale};
        art->rectTransform().sizeDelta = food ? Vec2{85, 85} : Vec2{170, 170};
    }
    if (Text* name = txtName.get()) {
        name->SetText(isCoinTile() ? "" : Localization::GetUpper(DataSkin::GetNameSkin(iDSkin, skinFor)));
        SetShown(name, !isCoinTile());
    }
    SetShown(txtFree.get(), isCoinTile());
    // Refresh leaves the selection ring alone, so a tile drawn afresh has to clear it here.
    SetShown(imgSelect.get(), false);
    Refresh();
}

// Shows how many of today's videos are used. With a limit of five, a count of 3 reads "3/5" and
// the tile can be tapped; at 5 the art turns grey, both texts go and the button stops responding.
void ElementShopSkin::CheckElementCoin() {
    if (!isCoinTile()) return;
    const int count = DataSkin::GetCountAdsWatchedSkin(iDSkin, skinFor);
    const bool spent = count >= DataSkin::kMaxCoinAdsPerDay;
    if (Image* art = imgSkin.get()) art->color = spent ? kLockedGrey : Color::White();
    SetShown(txtCoinAmount.get(), !spent);
    SetShown(txtCountAds.get(), !spent);
    if (Text* t = txtCoinAmount.get())
        t->SetText(std::string("+").append(std::to_string(DataSkin::GetValueCoin(iDSkin))));
    if (Text* t = txtCountAds.get())
        t->SetText(std::to_string(count) + "/" + std::to_string(DataSkin::kMaxCoinAdsPerDay));
    if (Button* b = button.get()) b->interactable = !spent;
}

void ElementShopSkin::Refresh() {
    // The coin tile is neither owned nor worn, so it leaves before the store is asked about a
    // skin.
    if (isCoinTile()) {
        if (Image* frame = imgFrameName.get()) frame->sprite = sprFrameCoin;
        SetShown(imgLock.get(), false);
        SetShown(imgEquipped.get(), false);
        CheckElementCoin();
        return;
    }
    const bool unlocked = IsUnlocked();
    // Worn counts only together with unlocked, so a stored id whose skin is still locked draws as
    // locked, never as equipped.
    const bool equipped = unlocked && GetCurrentSkinId() == iDSkin;
    if (Image* frame = imgFrameName.get())
        frame->sprite = equipped ? sprFrameEquipped : unlocked ? sprFrameOwned : sprFrameSkin;
    SetShown(imgLock.get(), !unlocked);
    SetShown(imgEquipped.get(), equipped);
    const Color tint = unlocked ? Color::White() : kLockedGrey;
    if (Image* art = imgSkin.get()) art->color = tint;
    if (UiRig* rig = rigSkin.get()) rig->color = tint;
}

void ElementShopSkin::SetSelected(bool isSelect) {
    SetShown(imgSelect.get(), isSelect);
}

// Does not check ownership: callers make sure of the unlock first. A skin already worn is not
// written to the store again.
void ElementShopSkin::Equip() {
    if (DataSkin::GetIdSkinUsing(skinFor) == iDSkin) return;
    DataSkin::SetSkinUsing(iDSkin, skinFor);
}

void ElementShopSkin::OnClickSelect() {
    if (isCoinTile()) {
        // A second tap while a video is awaited must not ask for another.
        if (reward_.waiting()) return;
        if (DataSkin::GetCountAdsWatchedSkin(iDSkin, skinFor) >= DataSkin::kMaxCoinAdsPerDay) return;
        SoundMusicManager::Cue(SoundCue::ClickButton);
        // The answer can come after the tile is gone. The handle then gives null and the answer is
        // dropped, where a captured this would dangle.
        Handle<ElementShopSkin> self(this);
        reward_.Ask(*this, kWhereCoin, 0, [self](bool done) {
            if (ElementShopSkin* tile = self.get()) tile->OnCompleteAdsCoin(done);
        });
        return;
    }
    // Equipped first, so the tab redraws the marks with the new skin worn.
    const bool equip = IsUnlocked() && GetCurrentSkinId() != iDSkin;
    if (equip) Equip();
    SetSelected(true);
    if (onSelect) onSelect(iDSkin);
    // Uses the answer taken before Equip(); asking again here would find the skin worn and choose
    // the plain click.
    SoundMusicManager::Cue(equip ? SoundCue::Equip : SoundCue::ClickButton);
}

void ElementShopSkin::OnCompleteAdsCoin(bool isSuccess) {
    if (!isSuccess || !isCoinTile()) return;
    // Read again with the day rule: a video that ends after midnight, or after the fifth, pays by today's
    // count, and a sixth pays nothing.
    const int count = DataSkin::GetCountAdsWatchedSkin(iDSkin, skinFor);
    if (count >= DataSkin::kMaxCoinAdsPerDay) return;
    const SkinConfig* entry = DataSkin::GetSkin(iDSkin, skinFor);
    // Without an entry there is nowhere to keep the count, so no coins are paid either.
    if (!entry) return;
    // The count and the coins reach the disk together: Earn saves both durably.
    entry->SetCountAdsWatched(count + 1);
    const int coins = DataSkin::GetValueCoin(iDSkin);
    Data::StoreCoin::Earn(coins, true);
    ActionHelper::LogRewardShow(kWhereCoin, "");
    CheckElementCoin();
    // The balance already holds the coins, so this only draws them. A hidden counter, or a tile
    // without art to fly from, gets a plain redraw instead of the flight.
    if (Data::StoreCoin* counter = storeCoin.get()) {
        if (counter->gameObject().activeInHierarchy() && imgSkin.get())
            counter->EffectCoinFrom(imgSkin->rectTransform(), coins);
        else
            counter->InitCoin();
    }
}

void ElementShopSkin::OnClickUnlock() {
    // unlocking_ also covers the time of the burst, so a repeated tap cannot start a second
    // purchase.
    if (isCoinTile() || IsUnlocked() || unlocking_) return;
    const int cost = DataSkin::GetCostSkin(iDSkin, skinFor);
    // A price of zero or less means the skin is not sold for coins; it must not become a free
    // unlock.
    if (cost <= 0) return;
    Data::StoreCoin* counter = storeCoin.get();
    if (!Data::StoreCoin::Spend(cost)) {
        if (UIHomeManager* home = UIHomeManager::instance())
            home->ShowPopupNotEnough(TypeNotEnough::Coin, counter);
        return;
    }
    // The spend and the unlock reach the disk in one durable save; the equip follows in another.
    DataSkin::SetUnlock(iDSkin, true, skinFor);
    // The skin is paid for, so a video still awaited for it is dropped.
    reward_.Cancel();
    Equip();
    // Comes after Equip() so that its Refresh draws the tile as worn, not just owned.
    SetUnlock();
    if (counter) counter->SetCoin(cost, -1);
}

void ElementShopSkin::OnClickUnlockAds() {
    if (isCoinTile() || IsUnlocked() || unlocking_ || reward_.waiting()) return;
    if (DataSkin::GetCostAdsSkin(iDSkin, skinFor) <= 0) return;
    Handle<ElementShopSkin> self(this);
    reward_.Ask(*this, kWhereUnlock, 0, [self](bool done) {
        if (ElementShopSkin* tile = self.get()) tile->OnCompleteAdsSkin(done);
    });
}

// Counts one finished video. If the skin needs 3, the first and second are stored and the tab's
// price is redrawn; the third brings count to 3, skips that branch and unlocks.
void ElementShopSkin::OnCompleteAdsSkin(bool isSuccess) {
    // Bought with coins while the video played: the video counts for nothing.
    if (!isSuccess || isCoinTile() || IsUnlocked()) return;
    const int need = DataSkin::GetCostAdsSkin(iDSkin, skinFor);
    if (need <= 0) return;
    const int count = DataSkin::GetCountAdsWatchedSkin(iDSkin, skinFor) + 1;
    ActionHelper::LogRewardShow(kWhereUnlock, "");
    if (count < need) {
        DataSkin::SetCountAdsWatchedSkin(iDSkin, count, skinFor);
        if (onSetPrice) onSetPrice(iDSkin);
        return;
    }
    if (const SkinConfig* entry = DataSkin::GetSkin(iDSkin, skinFor)) entry->SetCountAdsWatched(count);
    DataSkin::SetUnlock(iDSkin, true, skinFor);  // with the last count, durably
    Equip();
    if (onSetPrice) onSetPrice(iDSkin);
    SetUnlock();
}

// Only presents the result: the unlock and the equip must already be stored, since Refresh and the
// tab's callbacks read them back.
void ElementShopSkin::SetUnlock() {
    unlocking_ = true;
    SoundMusicManager::Cue(SoundCue::Unlock);
    Refresh();
    if (onSelect) onSelect(iDSkin);
    if (onActiveBtns) onActiveBtns(iDSkin);
    // The burst grows from 0.4 to 1.4 while fading out over the same 0.8 s. Colour and scale are
    // reset first, because an earlier run leaves it large and transparent.
    if (Image* burst = efectUnlock.get()) {
        burst->gameObject().SetActive(true);
        burst->color = Color::White();
        burst->transform().localScale = {0.4f, 0.4f};
        UiTweens::Scale(burst->rectTransform(), 1.4f, kUnlockSeconds).SetEase(Ease::OutCubic);
        UiTweens::Fade(*burst, 0, kUnlockSeconds).SetEase(Ease::InQuad);
    }
    if (skinFor == SkinFor::boy || skinFor == SkinFor::girl)
        if (UIHomeManager* home = UIHomeManager::instance()) home->ShowPopupGiftSkin(skinFor);
    Handle<ElementShopSkin> self(this);
    // When the burst has had its time, purchases are let in again and the burst object is hidden.
    ActionHelper::StartAction(
        *this,
        [self] {
            ElementShopSkin* tile = self.get();
            if (!tile) return;
            tile->unlocking_ = false;
            SetShown(tile->efectUnlock.get(), false);
        },
        kUnlockSeconds, false);
}

void ElementShopSkin::OnDisable() {
    // A video still playing when the shop closes pays nothing when it ends.
    reward_.Cancel();
}

}  // namespace Quavera::UI::HomeUI
