/*
 * Drives the main menu: it badges the buttons that have something to take, dresses and animates
 * the girl, and sends the mode buttons to the song list. Enabling or showing the panel runs
 * ConfigUIGame, which redraws the badges by force; after that Update recomputes them each frame as
 * one bit mask and redraws only when the mask differs. ShowIconNoti turns an answer into a badge
 * plus a pulse, and the pulse keeps itself going by restarting from its own tween's end.
 */
#include "ui/home/PanelHomeUI.h"

#include <algorithm>
#include <cmath>

#include "content/AsciiLower.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/UiRig.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "services/SoundMusicManager.h"
#include "profile/CustomPlayerPrefs.h"
#include "state/DataQuest.h"
#include "state/DataSkin.h"
#include "state/StoryMode.h"
#include "profile/VariableSystem.h"
#include "ui/home/HomeMusic.h"
#include "ui/home/PanelDailygift.h"
#include "ui/home/PanelLuckyWheel.h"
#include "ui/home/UIHomeManager.h"

using namespace Engine;

namespace Quavera::UI {

void PanelHomeUI::Awake() {
    panelName = "PanelHomeUI";
}

void PanelHomeUI::Start() {
    StartDance();
}

void PanelHomeUI::OnEnable() {
    PanelBase::OnEnable();
    // The quests' day starts here, before the visit itself counts.
    Data::DataQuest::ResetQuest();
    Data::DataQuest::SetAmountQuest(Data::QuestEvent::OpenHome, 1);
    ConfigUIGame();
}

bool PanelHomeUI::HasDailyGift() {
    return HomeUI::PanelDailygift::IsAvailable();
}

bool PanelHomeUI::HasLuckyWheelGift() {
    // -1 means no drawn gift is waiting. Slot 0 is a real slot, so the test has to be >= 0 and not
    // > 0.
    return HomeUI::PanelLuckyWheel::FreeSpins() > 0 ||
           CustomPlayerPrefs::GetInt(VariableSystem::SuffixedKey(HomeUI::PanelLuckyWheel::kGiftKey), -1) >= 0;
}

bool PanelHomeUI::HasQuestReward() {
    return Data::DataQuest::CanGetQuestReward();
}

// The mask holds 1 for the daily gift, 2 for the wheel, 4 for a quest reward and 8 for an
// affordable skin: a daily gift with a quest reward gives 5. badges_ starts at -1, which no mask
// equals, so the first call draws even when the mask is 0. One changed bit redraws the four
// buttons and restarts their pulses.
void PanelHomeUI::RefreshBadges(bool force) {
    const int now = (HasDailyGift() ? 1 : 0) | (HasLuckyWheelGift() ? 2 : 0) | (HasQuestReward() ? 4 : 0) |
                    (Data::DataSkin::EnoughCoinForSkin() ? 8 : 0);
    if (!force && now == badges_) return;
    badges_ = now;
    ShowIconNoti(btnDailyGift.get(), (now & 1) != 0);
    ShowIconNoti(btnLuckyWheel.get(), (now & 2) != 0);
    ShowIconNoti(btnDailyQuest.get(), (now & 4) != 0);
    ShowIconNoti(btnShopSkin.get(), (now & 8) != 0);
}

void PanelHomeUI::Update() {
    RefreshBadges(false);
}

void PanelHomeUI::ShowPanel() {
    if (Data::StoreCoin* coin = storeCoin.get()) coin->InitCoin();
    Show();
    ConfigUIGame();
}

bool PanelHomeUI::AnyNewStorySong() {
    for (const auto& week : Data::StoryMode::GetListSongConfig())
        for (const auto& song : week.listSongStoryMode)
            if (VariableSystem::GetUnlockAllSongStoryMode(Data::AsciiLower(song.nameSong))) return true;
    return false;
}

void PanelHomeUI::ConfigUIGame() {
    ShowIconNoti(btnStoryMode.get(), false);
    ShowIconNoti(btnStoryMode.get(), AnyNewStorySong());
    RefreshBadges(true);
    ChangeSkinGirl();
}

void PanelHomeUI::ShowIconNoti(Button* btn, bool isScale) {
    if (!btn) return;
    if (btn->transform().childCount() > 1) btn->transform().GetChild(1)->gameObject().SetActive(isScale);
    EffectScaleButton(btn, isScale);
}

void PanelHomeUI::EffectScaleButton(Button* btn, bool isScale) {
    if (!btn) return;
    RectTransform& rect = btn->rectTransform();
    Tweens::Kill(rect.gameObject());  // scale tweens belong to the object, so a restart never stacks pulses
    rect.transform().localScale = {1, 1};
    if (!isScale) return;
    Handle<PanelHomeUI> self(this);
    Handle<Button> button(btn);
    // The pulse is a chain, not a loop: 2 s of waiting and 0.3 s of growth, then the end callback
    // calls this method again, which snaps the scale back to 1. If the menu is hidden by then,
    // isShowing() is false and the chain stops at scale 1, until a forced refresh starts it anew.
    // The handles let the callback give up when the panel or the button is gone.
    UiTweens::Scale(rect, 1.2f, 0.3f).SetDelay(2.0f).SetEase(Ease::OutBounce).OnComplete([self, button] {
        PanelHomeUI* panel = self.get();
        Button* b = button.get();
        if (!panel || !b) return;
        panel->EffectScaleButton(b, panel->isShowing());
    });
}

void PanelHomeUI::ChangeSkinGirl() {
    UiRig* girl = skeGirl.get();
    if (!girl || !girl->data()) return;
    std::string name = Data::DataSkin::GetNameSkin(VariableSystem::IdSkinGirlUsing(), SkinFor::girl);
    if (name.empty()) name = "default";
    if (girl->skin() == name) return;
    // A refused skin leaves the girl as she was. After a change the slots are reset for the new
    // skin, and the zero step keeps the dance at its current time.
    if (!girl->SetSkin(name)) return;
    girl->SetSlotsToSetupPose();
    girl->Advance(0);
}

void PanelHomeUI::StartDance() {
    const float beat = HomeMusicBeat();
    if (UiRig* girl = skeGirl.get(); girl && girl->data() && girl->HasAnimation("idle")) {
        girl->SetAnimation("idle", true);
        // Stretch the idle loop to a whole number of beats, so each bob lands on one.
        const float length = girl->Duration("idle");
        // With a 2 s clip and a 0.6 s beat, 3.33 rounds to 3 beats, so the clip plays at 2 / 1.8 =
        // 1.11 speed and loops every 1.8 s. The minimum of one beat keeps a very short clip from
        // dividing by zero.
        const float beats = std::max(1.0f, std::round(length / beat));
        if (length > 0) girl->timeScale = length / (beats * beat);
    }
    if (skeGirl) return;
    // No rig yet: the speaker alone pumps on the beat, squashing from the floor.
    if (RectTransform* speaker = objSpeaker.get())
        UiTweens::Scale(*speaker, 1.035f, beat * 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void PanelHomeUI::OnClickPlayFree() {
    // ShowListSong takes no mode, so the mode is stored before the list opens; the other two mode
    // buttons keep the same order.
    VariableSystem::SetTypeMode(NameMode::FreeMode);
    Services::SoundMusicManager::Cue(Services::SoundCue::ClickButtonPlayFree);
    if (HomeUI::UIHomeManager* home = HomeUI::UIHomeManager::instance()) home->ShowListSong();
}

void PanelHomeUI::OnClickStoryMode() {
    VariableSystem::SetTypeMode(NameMode::StoryMode);
    Services::SoundMusicManager::Cue(Services::SoundCue::ClickButtonPlayFree);
    if (HomeUI::UIHomeManager* home = HomeUI::UIHomeManager::instance()) home->ShowListSong();
}

void PanelHomeUI::OnClickDuetMode() {
    VariableSystem::SetTypeMode(NameMode::DuetMode);
    Services::SoundMusicManager::Cue(Services::SoundCue::ClickButtonPlayFree);
    if (HomeUI::UIHomeManager* home = HomeUI::UIHomeManager::instance()) home->ShowListSong();
}

}  // namespace Quavera::UI
