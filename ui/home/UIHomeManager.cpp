/*
 * Drives which panel of the home scene is on view, through handles that may be empty, so a move
 * whose target is absent does little or nothing. Start shows the main menu, then a song list if
 * the stored profile asks for one, then the music and the skin offer. Most openings share one
 * pattern: check the target, play the cue, show it, then hide the menu. Two pieces of state reach
 * beyond a single call: the static instance and update flag, which outlive a scene, and the tap
 * counter shared by the coin and heart buttons.
 */
#include "ui/home/UIHomeManager.h"

#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "services/SoundMusicManager.h"
#include "profile/VariableSystem.h"
#include "ui/common/PanelRate.h"
#include "ui/common/PopupNoNetwork.h"
#include "ui/home/HomeMusic.h"
#include "ui/home/PanelDailygift.h"
#include "ui/home/PanelGetSong.h"
#include "ui/home/PanelHack.h"
#include "ui/home/PanelHomeUI.h"
#include "ui/home/PanelLuckyWheel.h"
#include "ui/home/PanelOfferSkin.h"
#include "ui/home/PanelShopSkin.h"
#include "ui/home/PopupGiftSkin.h"
#include "ui/home/PanelOptions.h"
#include "ui/home/PanelQuest.h"
#include "ui/home/PanelSetting.h"
#include "ui/home/PopupListSongDuetMode.h"
#include "ui/home/PopupListSongFreemode.h"
#include "ui/home/PopupListSongStoryMode.h"
#include "ui/home/PopupUpdate.h"

using namespace Engine;

namespace Quavera::UI::HomeUI {

std::string UIHomeManager::InstalledVersion() {
    return QUAVERA_VERSION;
}

void UIHomeManager::Awake() {
    // The first manager to wake keeps the slot; a later one doesn't replace it.
    if (!instance_) instance_ = this;
    CheckUpdate();
}

void UIHomeManager::OnDestroy() {
    // Only the holder clears the slot, so destroying a second manager leaves the live one
    // registered.
    if (instance_ == this) instance_ = nullptr;
}

void UIHomeManager::CheckUpdate() {
    if (isShowUpdate) return;
    const std::string installed = InstalledVersion();
    if (!PopupUpdate::IsNewer(installed, latestVersion)) return;
    // Set only once a newer version is found: a call made while latestVersion is still empty or
    // not newer leaves a later call free to prompt.
    isShowUpdate = true;
    if (PopupUpdate* popup = popupUpdate.get()) popup->ShowPanel(installed, latestVersion);
}

void UIHomeManager::Start() {
    VariableSystem::SetTotalScore(0);
    // The menu must come before the list, because ShowListSong hides it; in the other order both
    // would be on view.
    ShowPanelHomeUI();
    if (VariableSystem::ShowListSong()) ShowListSong();
    StartHomeMusic();
    // Last, so that it opens over whichever list came back.
    if (PanelOfferSkin* offer = panelOfferSkin.get()) offer->Show();
}

void UIHomeManager::Update() {
    // The reachability hook may be unset, and then no check is made. The CheckNetWork flag is
    // raised before the popup shows, so the following frames don't open it again.
    if (Device::isReachable && !Device::isReachable() && !VariableSystem::CheckNetWork()) {
        VariableSystem::SetCheckNetWork(true);
        if (PopupNoNetwork* popup = popupNoNetwork.get()) popup->Show();
    }
}

void UIHomeManager::ShowPanelHomeUI() {
    Services::SoundMusicManager::Cue(Services::SoundCue::ShowPopup);
    if (ObjectCurrency* bar = panelCoinHeart.get()) bar->Show();
    if (PanelHomeUI* menu = panelHomeUI.get()) menu->ShowPanel();
}

void UIHomeManager::ShowListSong() {
    // Cleared before the list is looked up, so the request is spent even when the handle is empty
    // and an early return leaves the main menu up.
    VariableSystem::SetShowListSong(false);
    switch (VariableSystem::TypeMode()) {
        case NameMode::StoryMode: {
            PopupListSongStoryMode* list = popupListSongStoryMode.get();
            if (!list) return;
            list->Show();
            if (ObjectCurrency* bar = panelCoinHeart.get()) bar->Hide();
            break;
        }
        case NameMode::FreeMode: {
            PopupListSongFreemode* list = popupListSongFreeMode.get();
            if (!list) return;
            list->Show();
            break;
        }
        case NameMode::DuetMode: {
            PopupListSongDuetMode* list = popupListSongDuetMode.get();
            if (!list) return;
            list->Show();
            break;
        }
    }
    if (PanelHomeUI* menu = panelHomeUI.get()) menu->Hide();
}

void UIHomeManager::ShowPopupNotEnough(TypeNotEnough, Data::StoreCoin* storeCoin) {
    if (PopupNotEnough* popup = popupNotEnough.get()) popup->ShowPopup(TypeNotEnough::Coin, storeCoin);
}

// With no popup the callback is dropped without being called.
void UIHomeManager::ShowPopupGetHeart(std::function<void()> callback) {
    // The popup plays its own popup cue; one is enough.
    if (PopupGetHeart* popup = popupGetHeart.get()) popup->ConfigAndShow(std::move(callback));
}

void UIHomeManager::OnClickGetHeart() {
    // The gesture ends on this same button, so it is tested first; otherwise the heart popup would
    // open as well.
    if (OnClickHeartHack()) return;
    ShowPopupGetHeart(nullptr);
}

void UIHomeManager::OnOffCurrency(bool isOn) {
    if (Data::StoreCoin* c = coin.get()) c->gameObject().SetActive(isOn);
    if (Data::StoreHeart* h = heart.get()) h->gameObject().SetActive(isOn);
}

void UIHomeManager::SetActiveStoreCoinListSong(bool isActive) {
    if (Data::StoreCoin* c = storeCoinListSong.get()) c->gameObject().SetActive(isActive);
}

void UIHomeManager::ShowPanelGetSong(bool isSongDuet, Engine::GameObject* objMrec) {
    Services::SoundMusicManager::Cue(Services::SoundCue::Win);
    if (PanelGetSong* panel = panelGetSong.get()) panel->Config(isSongDuet, objMrec);
}

namespace {

// Panel needs a Show() without arguments and its full definition included above. An empty handle
// returns before the cue and the hide, so the menu stays up.
template <typename Panel>
void ShowOverMenu(const Engine::Handle<Panel>& handle, const Engine::Handle<PanelHomeUI>& menu) {
    Panel* panel = handle.get();
    if (!panel) return;
    Services::SoundMusicManager::Cue(Services::SoundCue::ShowPopup);
    panel->Show();
    if (PanelHomeUI* m = menu.get()) m->Hide();
}

}  // namespace

void UIHomeManager::ShowPanelDailyGift() {
    ShowOverMenu(panelDailyGift, panelHomeUI);
}

void UIHomeManager::ShowPanelLuckyWheel() {
    ShowOverMenu(panelLuckyWheel, panelHomeUI);
}

void UIHomeManager::ShowPanelQuest() {
    ShowOverMenu(panelQuest, panelHomeUI);
}

void UIHomeManager::ShowPanelSetting() {
    ShowOverMenu(panelSetting, panelHomeUI);
}

// Doesn't go through ShowOverMenu, which would add a second cue and leave the bar on.
void UIHomeManager::ShowPanelRate() {
    PanelRate* rate = panelRate.get();
    if (!rate) return;
    if (ObjectCurrency* bar = panelCoinHeart.get()) bar->Hide();
    rate->Show();  // with its own popup cue; one is enough
    if (PanelHomeUI* menu = panelHomeUI.get()) menu->Hide();
}

void UIHomeManager::ShowPanelHack() {
    ShowOverMenu(panelHack, panelHomeUI);
}

void UIHomeManager::OnClickCoinHack() {
    const double now = Time::unscaledTime;
    // A gap of up to kHackTapSeconds extends the run, a longer one restarts it at 1. Taps at 0, 1,
    // 2 and 5 seconds count 1, 2, 3, 1.
    countClickCoin_ = now - lastHackTap_ <= kHackTapSeconds ? countClickCoin_ + 1 : 1;
    lastHackTap_ = now;
}

bool UIHomeManager::OnClickHeartHack() {
    const double now = Time::unscaledTime;
    // Coin taps at 0, 1, 2, 3 and 4 seconds make five, so a heart tap at 5.5 opens the panel; at
    // 6.5 it is too late.
    const bool open = countClickCoin_ >= kHackCoinTaps && now - lastHackTap_ <= kHackTapSeconds;
    // Any heart tap ends the run, whether or not it opened the panel, so the next attempt starts
    // from zero.
    countClickCoin_ = 0;
    lastHackTap_ = now;
    if (open) ShowPanelHack();
    return open;
}

void UIHomeManager::ShowPanelShopSkin() {
    ShowOverMenu(panelShopSkin, panelHomeUI);
}

void UIHomeManager::ShowPopupGiftSkin(SkinFor skinFor) {
    if (PopupGiftSkin* popup = popupGiftSkin.get()) popup->ShowFor(skinFor);
}

void UIHomeManager::ShowOptions() {
    if (PanelOptions* panel = panelOptions.get()) panel->Show();
}

ElementListSong* UIHomeManager::GetRandomElementSong() {
    PopupListSongFreemode* list = popupListSongFreeMode.get();
    // An empty list handle also gives nullptr, so callers must check the result.
    return list ? list->GetRandomElementSong(world().rulesRandom()) : nullptr;
}

}  // namespace Quavera::UI::HomeUI
