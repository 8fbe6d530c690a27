#include "ui/gameplay/PanelPause.h"

#include "ads/MrecManager.h"
#include "currency/StoreHeart.h"
#include "gameplay/Song.h"
#include "gameplay/SongHud.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/SoundMusicManager.h"
#include "state/ActionHelper.h"
#include "state/FreeMode.h"
#include "profile/VariableSystem.h"
#include "ui/gameplay/UIGameplayManager.h"

using namespace Engine;
using Quavera::Services::SoundCue;
using Quavera::Services::SoundMusicManager;

namespace Quavera::UI {

namespace {

// About 0.63. Show puts this value back each time because OnClickContinue clears the tint for the
// countdown.
constexpr float kTintAlpha = 161.0f / 255.0f;

// An unset handle is skipped, so a layout without one of the buttons still works.
void SetShown(const Handle<Button>& button, bool on) {
    if (Button* b = button.get()) b->gameObject().SetActive(on);
}

}  // namespace

bool PanelPause::IsTrialSong() const {
    if (typeMode != NameMode::FreeMode) return false;
    // A song that is not found counts as not being a trial, so its restart goes by hearts instead
    // of a video.
    const FreeModeConfig* song = Data::FreeMode::GetSongByName(nameSong);
    return song && !song->isUnlock();
}

void PanelPause::Show() {
    PanelBase::Show();
    nameSong = VariableSystem::NameSong();
    idTab = VariableSystem::IdTabSelected();
    currentSong = VariableSystem::CurrentSong();
    levelCurrent = VariableSystem::LevelCurrent();
    typeMode = VariableSystem::TypeMode();
    if (Image* tint = imgTint.get()) tint->color = Color(0, 0, 0, kTintAlpha);
    if (RectTransform* card = objCard.get()) card->gameObject().SetActive(true);
    SetShown(btnContinue, true);
    SetShown(btnRestart, true);
    SetShown(btnQuit, true);
    isCount = false;
    timeCurrent = timeCount;
    ticker.Reset();
    if (Image* badge = imgADS.get()) badge->gameObject().SetActive(IsTrialSong());
    Time::timeScale = 0;
    if (GamePlay::Song* song = GamePlay::Song::instance) song->PauseSong();
}

void PanelPause::Hide() {
    // Cancelling first keeps a video answer that is still awaited from restarting a song the
    // player has gone back to.
    reward_.Cancel();
    isCount = false;
    PanelBase::Hide();
}

void PanelPause::OnDisable() {
    reward_.Cancel();
    PanelBase::OnDisable();
}

void PanelPause::OnClickContinue() {
    if (isCount) return;
    if (Image* tint = imgTint.get()) tint->color = Color(0, 0, 0, 0);
    if (RectTransform* card = objCard.get()) card->gameObject().SetActive(false);
    // The song's own countdown counts the player back in: the same 3, 2, 1 and "GO!" as play resumes.
    if (GamePlay::Song* song = GamePlay::Song::instance)
        if (GamePlay::SongHud* hud = song->hud.get()) hud->StartCountdown(static_cast<float>(timeCurrent));
    Time::timeScale = 1;
    isCount = true;
    SoundMusicManager::Cue(SoundCue::CountDown);
}

void PanelPause::Update() {
    if (!isCount) return;
    if (!ticker.Tick()) return;
    --timeCurrent;
    // Play resumes when the count would show 0: 3, 2, 1 take the three seconds.
    if (timeCurrent <= 0) {
        isCount = false;
        ContinueSong();
        return;
    }
    SoundMusicManager::Cue(SoundCue::CountDown);
}

void PanelPause::ContinueSong() {
    SoundMusicManager::Cue(SoundCue::ClickButtonExit);
    if (GamePlay::Song* song = GamePlay::Song::instance) song->ResumeSong();
    Hide();
}

void PanelPause::OnClickRestartSong() {
    if (isCount || reward_.waiting() || restarting_) return;
    if (GamePlay::Song* song = GamePlay::Song::instance; song && song->practising()) {
        // A practice costs nothing: no heart, no advert, and the stretch starts over in place.
        song->RestartPractice();
        ContinueSong();
        return;
    }
    if (!IsTrialSong()) {
        if (VariableSystem::StoreHeart() <= 0) {
            if (UIGameplayManager* m = manager.get()) m->ShowPopupGetHeart([this] { RestartAfterGetHeart(); });
            return;
        }
        RestartSong(true);
        return;
    }
    // A trial song: the video is the price. The song stands paused, so the advert never plays over music.
    reward_.Ask(*this, GameplayFlow::Placement("RestartSong_", typeMode), levelCurrent,
                [this](bool complete) { RestartSong(complete); });
}

void PanelPause::RestartSong(bool isComplete) {
    if (!isComplete || restarting_) return;
    // Never below 0: a trial restart paid by a video still goes ahead with no heart left to take.
    if (typeMode != NameMode::DuetMode) Data::StoreHeart::SpendHeart();
    Ads::MrecManager::ClearMrec();
    const auto reload = [self = Handle<PanelPause>(this)] {
        PanelPause* panel = self.get();
        if (!panel) return;
        Time::timeScale = 1;
        SoundMusicManager::Cue(SoundCue::ClickButton);
        GameplayFlow::ReloadGameplay(panel->world());
    };
    if (IsTrialSong()) {
        ActionHelper::LogRewardShow(GameplayFlow::Placement("Reward_RestartSong_", typeMode), nameSong);
        reload();
        return;
    }
    // The interstitial shows over the paused song and the scene reloads after it: never over the new
    // song's countdown or music.
    restarting_ = true;
    ActionHelper::CheckShowInter(GameplayFlow::Placement("Inter_RestartGame_", typeMode), nameSong, reload);
}

void PanelPause::OnClickQuitSong() {
    if (restarting_) return;
    Ads::MrecManager::ClearMrec();
    Time::timeScale = 1;
    SoundMusicManager::Cue(SoundCue::ClickButtonPlayFree);
    GameplayFlow::LoadHome(world());
    ActionHelper::CheckShowInter(GameplayFlow::Placement("Inter_BackHome_", typeMode), nameSong);
}

void PanelPause::OnClickBackHome() {
    Time::timeScale = 1;
    SoundMusicManager::Cue(SoundCue::ClickButton);
    if (UIGameplayManager* m = manager.get()) m->OnClickBackHome();
}

}  // namespace Quavera::UI
