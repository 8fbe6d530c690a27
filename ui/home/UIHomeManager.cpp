#include "ui/home/UIHomeManager.h"

#include <cctype>

#include "content/DataBoss.h"
#include "content/DataSong.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "services/SoundMusicManager.h"
#include "state/FreeMode.h"
#include "state/StoryMode.h"
#include "state/VariableSystem.h"
#include "ui/home/HomeMusic.h"
#include "ui/home/PanelHomeUI.h"
#include "ui/home/PopupNoNetwork.h"
#include "ui/home/PopupUpdate.h"

using namespace Engine;

namespace Quavera::UI::HomeUI {

namespace {

constexpr int kGameplayScene = 2;

std::string AsciiLower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string UIHomeManager::InstalledVersion() {
    return QUAVERA_VERSION;
}

void UIHomeManager::Awake() {
    if (!instance_) instance_ = this;
    CheckUpdate();
}

void UIHomeManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void UIHomeManager::CheckUpdate() {
    if (isShowUpdate) return;
    const std::string installed = InstalledVersion();
    if (!PopupUpdate::IsNewer(installed, latestVersion)) return;
    isShowUpdate = true;
    if (PopupUpdate* popup = popupUpdate.get()) popup->ShowPanel(installed, latestVersion);
}

void UIHomeManager::Start() {
    VariableSystem::SetTotalScore(0);
    ShowPanelHomeUI();
    if (VariableSystem::ShowListSong()) ShowListSong();
    StartHomeMusic();
}

void UIHomeManager::Update() {
    if (isReachable && !isReachable() && !VariableSystem::CheckNetWork()) {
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
    VariableSystem::SetShowListSong(false);
}

void UIHomeManager::ShowPopupNotEnough(TypeNotEnough, Data::StoreCoin* storeCoin) {
    if (PopupNotEnough* popup = popupNotEnough.get()) popup->ShowPopup(TypeNotEnough::Coin, storeCoin);
}

void UIHomeManager::ShowPopupGetHeart(std::function<void()> callback) {
    // The popup plays its own popup cue; one is enough.
    if (PopupGetHeart* popup = popupGetHeart.get()) popup->ConfigAndShow(std::move(callback));
}

void UIHomeManager::OnClickGetHeart() {
    ShowPopupGetHeart(nullptr);
}

void UIHomeManager::OnOffCurrency(bool isOn) {
    if (Data::StoreCoin* c = coin.get()) c->gameObject().SetActive(isOn);
    if (Data::StoreHeart* h = heart.get()) h->gameObject().SetActive(isOn);
}

void UIHomeManager::SetActiveStoreCoinListSong(bool isActive) {
    if (Data::StoreCoin* c = storeCoinListSong.get()) c->gameObject().SetActive(isActive);
}

bool UIHomeManager::PlayFreeMode() {
    const auto& tabs = Data::FreeMode::GetListSongGeneral();
    for (int idTab = 0; idTab < static_cast<int>(tabs.size()); ++idTab) {
        for (int idSong = 0; idSong < static_cast<int>(tabs[idTab].listModeContain.size()); ++idSong) {
            const FreeModeConfig* song = Data::FreeMode::GetSongInListGeneral(idTab, idSong);
            if (!song || !song->isUnlock()) continue;
            const std::string name = AsciiLower(song->nameSong);
            VariableSystem::SetTypeMode(NameMode::FreeMode);
            VariableSystem::SetNameSong(name);
            VariableSystem::SetCurrentSong(idSong);
            VariableSystem::SetIdTabSelected(idTab);
            VariableSystem::SetIDSong(Data::DataSong::GetIdByNameSong(name));
            VariableSystem::SetIdBoss(Data::DataBoss::GetIDByNameBoss(song->nameBoss));
            Services::SoundMusicManager::Cue(Services::SoundCue::ClickButton);
            VariableSystem::SetTypePlay(Data::FreeMode::GetTypePlay(idTab, idSong));
            if (!Data::StoreHeart::SpendHeart()) {
                Handle<UIHomeManager> self(this);
                ShowPopupGetHeart([self] {
                    if (UIHomeManager* home = self.get()) home->PlayFreeMode();
                });
                return false;
            }
            world().LoadScene(kGameplayScene);
            return true;
        }
    }
    Log::Warn("no free-mode song is unlocked; nothing to play");
    return false;
}

bool UIHomeManager::PlayStoryMode() {
    const auto& weeks = Data::StoryMode::GetListSongConfig();
    if (weeks.empty() || weeks.front().listSongStoryMode.empty()) {
        Log::Warn("the story has no week to play");
        return false;
    }
    const StoryModeConfig& week = weeks.front();
    const std::string name = AsciiLower(week.listSongStoryMode.front().nameSong);
    VariableSystem::SetNameSong(name);
    VariableSystem::SetIDSong(Data::DataSong::GetIdByNameSong(name));
    VariableSystem::SetIdBoss(
        week.listNameBoss.empty() ? 0 : Data::DataBoss::GetIDByNameBoss(week.listNameBoss.front()));
    VariableSystem::SetCurrentWeek(week.idWeek);
    VariableSystem::SetCurrentSong(0);
    Services::SoundMusicManager::Cue(Services::SoundCue::ClickButton);
    if (VariableSystem::StoreHeart() <= 0) {
        ShowPopupGetHeart(nullptr);
        return false;
    }
    // The week's difficulty is kept under story-mode keys, so the mode is set before it is read.
    VariableSystem::SetTypeMode(NameMode::StoryMode);
    const ::TypePlay difficulty = Data::StoryMode::GetTypePlay(week.idWeek, 0);
    VariableSystem::SetTypePlay(difficulty);
    for (int i = 0; i < static_cast<int>(week.listSongStoryMode.size()); ++i) {
        Data::StoryMode::SetTypePlay(week.idWeek, i, difficulty);
        VariableSystem::SetUnlockAllSongStoryMode(AsciiLower(week.listSongStoryMode[i].nameSong), 0);
    }
    Data::StoreHeart::SpendHeart();
    world().LoadScene(kGameplayScene);
    return true;
}

}  // namespace Quavera::UI::HomeUI
