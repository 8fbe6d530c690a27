/*
 * Runs the screen after a lost song. Show copies the session's results into the panel, logs the
 * loss, hides what appears later and then branches on the mode: duet and story songs get their
 * buttons at once, while a free-mode song starts Reveal, a routine that fills the banner, brings
 * in the grade, counts up the numbers and then calls ConfigButtons. An active exit button doubles
 * as the sign that the player may leave, which OnBack reads. The escape handler is held through
 * backId_ from Show until Hide or OnDestroy.
 */
#include "ui/gameplay/PanelLose.h"

#include "currency/StoreHeart.h"
#include "gameplay/SongDuet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRig.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTweens.h"
#include "services/SoundMusicManager.h"
#include "state/ActionHelper.h"
#include "state/Localization.h"
#include "state/StoryMode.h"
#include "profile/VariableSystem.h"
#include "ui/common/BossRig.h"
#include "ui/common/PopupGetHeart.h"
#include "ui/common/PopupNotEnough.h"
#include "ui/gameplay/GameplayFlow.h"
#include "ui/gameplay/GameplayPayout.h"
#include "ui/gameplay/UIGameplayManager.h"
#include "ui/gameplay/WinFreeMode.h"

using namespace Engine;
using Quavera::Services::SoundCue;
using Quavera::Services::SoundMusicManager;

namespace Quavera::UI {

namespace {

constexpr float kBannerSeconds = 0.7f;
constexpr float kRatingSeconds = 0.5f;
constexpr float kButtonSeconds = 0.7f;

// An empty handle is skipped, so callers need no check for a part that is not set or already gone.
template <typename T>
void SetActive(const Handle<T>& h, bool on) {
    if (T* t = h.get()) t->gameObject().SetActive(on);
}
void SetActive(const Handle<GameObject>& h, bool on) {
    if (GameObject* g = h.get()) g->SetActive(on);
}

void GrowIn(const Handle<Button>& button) {
    Button* b = button.get();
    if (!b) return;
    b->gameObject().SetActive(true);
    b->transform().localScale = {0, 0};
    if (TweenSystem* tweens = Tweens::Of(*b)) tweens->Scale(b->transform(), 1.0f, kButtonSeconds).SetEase(Ease::OutBack);
}

}  // namespace

bool PanelLose::ShouldPromptHearts(int sessionShowGetHeart, int lastHeartCount) {
    return sessionShowGetHeart >= VariableSystem::IndexShowGetHeart &&
           (lastHeartCount == 1 || lastHeartCount == 3 || lastHeartCount == 5);
}

void PanelLose::Show() {
    nameSong = VariableSystem::NameSong();
    totalScore = VariableSystem::TotalScore();
    totalCombo = VariableSystem::TotalCombo();
    currentSong = VariableSystem::CurrentSong();
    currentWeek = VariableSystem::CurrentWeek();
    typePlay = VariableSystem::TypePlay();
    typeMode = VariableSystem::TypeMode();
    levelCurrent = VariableSystem::LevelCurrent();
    nameBoss = Data::StoryMode::GetNameBoss(currentWeek, currentSong);
    // The play time loses its fraction before it is logged: 83.7 goes out as 83.
    ActionHelper::LogStatusWinLose(LevelPassStatus::Fail, static_cast<float>(static_cast<int>(VariableSystem::CountTimePlay())),
                                   nameSong);
    ActionHelper::CheckShowInter(GameplayFlow::Placement("Inter_LoseGame_", typeMode), nameSong);
    PanelBase::Show();
    SoundMusicManager::Cue(SoundCue::Lose);
    SoundMusicManager::MusicGameOver();

    // A panel shown again still holds the state of its last run, so the parts revealed later are
    // switched off first. OnBack relies on this too: with both exit buttons off, escape does
    // nothing.
    SetActive(txtCombo, false);
    SetActive(txtScore, false);
    SetActive(imgRating, false);
    SetActive(btnReplay, false);
    SetActive(btnSongList, false);
    SetActive(btnBackHome, false);
    SetActive(objTotalScoreStoryMode, false);
    SetActive(objStarsDuet, false);
    // Duet and story songs show the banner whole; for free mode Reveal sets it back to 0 and fills
    // it.
    if (Image* banner = imgLose.get()) banner->fillAmount = 1;

    // backId_ is 0 while no handler is registered, so a second Show without a Hide does not add
    // another. The handler holds a handle rather than `this`, as it could be called after the
    // panel is gone.
    if (backId_ == 0)
        if (auto* ui = world().service<UiSystem>()) {
            Handle<PanelLose> self(this);
            backId_ = ui->PushBack(*this, [self] {
                if (PanelLose* panel = self.get()) panel->OnBack();
            });
        }

    switch (typeMode) {
        case NameMode::DuetMode:
            ++VariableSystem::SessionShowOfferSong;
            SetActive(objRating, false);
            SetActive(objTotalScore, false);
            SetActive(objStarsDuet, true);
            // With tempStar at 2, stars 0 and 1 turn gold and star 2 grey.
            for (size_t i = 0; i < imgStarsDuet.size(); ++i)
                if (Image* star = imgStarsDuet[i].get())
                    star->sprite = static_cast<int>(i) < GamePlay::SongDuet::tempStar ? sprStarGold : sprStarGray;
            ConfigButtons();
            break;
        case NameMode::StoryMode: {
            SetActive(objRating, false);
            SetActive(objTotalScore, false);
            SetActive(objTotalScoreStoryMode, true);
            if (UiRig* rig = skeletonBoss.get()) {
                DressBossRig(*rig, nameBoss, {}, {1, 1, 1});
                // A rig that has no data after dressing is hidden; the boss's name below is set
                // regardless.
                rig->gameObject().SetActive(rig->data() != nullptr);
            }
            if (Text* boss = txtNameBoss.get())
                boss->SetText(Localization::GetUpper("Boss") + ": " +
                              Localization::ToUpper(Data::DataBoss::GetNameBossShow(nameBoss)));
            ConfigButtons();
            break;
        }
        case NameMode::FreeMode:
            ++VariableSystem::SessionShowOfferSong;
            ++VariableSystem::SessionShowGetHeart;
            ++VariableSystem::SessionShowOfferSkin;
            if (Image* badge = imgRating.get())
                badge->sprite = WinFreeMode::GradeBadge(ActionHelper::GetText(VariableSystem::RatioRatingTMP()));
            StartRoutine(Reveal());
            SetActive(objRating, true);
            SetActive(objTotalScore, true);
            // The counter is reset here only when the prompt is due. A loss begun with 2 or 4
            // hearts leaves it as it is, so the prompt waits for a later loss with 1, 3 or 5.
            if (ShouldPromptHearts(VariableSystem::SessionShowGetHeart, VariableSystem::LastHeartCount)) {
                if (UIGameplayManager* m = manager.get()) m->ShowPopupGetHeart({});
                VariableSystem::SessionShowGetHeart = 0;
            }
            break;
    }
}

// The waits match the lengths of the tweens they follow: with the default timeTotal the buttons
// come after 0.7 + 0.5 + 1.2 = 2.4 seconds. A missing banner or badge skips its tween but not its
// wait.
Routine PanelLose::Reveal() {
    if (Image* banner = imgLose.get()) {
        banner->fillAmount = 0;
        UiTweens::Fill(*banner, 1.0f, kBannerSeconds).SetEase(Ease::OutCubic);
    }
    co_await Wait(kBannerSeconds);
    if (Image* badge = imgRating.get()) {
        badge->gameObject().SetActive(true);
        badge->transform().localScale = {5, 5};
        if (TweenSystem* tweens = Tweens::Of(*this))
            tweens->Scale(badge->transform(), 1.0f, kRatingSeconds).SetEase(Ease::OutCubic);
    }
    co_await Wait(kRatingSeconds);
    for (auto [text, value] : {std::pair{txtScore, totalScore}, std::pair{txtCombo, totalCombo}}) {
        Text* t = text.get();
        if (!t) continue;
        t->gameObject().SetActive(true);
        t->SetText(std::to_string(value));
        // CountUp is not awaited, so score and combo count side by side and the one wait below
        // covers both. Values under 10 simply stay as set above.
        if (value >= 10) StartRoutine(CountUp(text, value, timeTotal));
    }
    co_await Wait(timeTotal);
    ConfigButtons();
}

// Counts one number up while a tween pulses its size. The handle is taken by value and looked up
// again after each suspension, because the text may be destroyed while the routine waits.
Routine PanelLose::CountUp(Handle<Text> text, int target, float duration) {
    Tween pulse;
    if (TweenSystem* tweens = Tweens::Of(*this))
        if (Text* t = text.get()) pulse = tweens->Scale(t->transform(), 1.1f, 0.05f).SetLoops(-1, LoopType::Yoyo);
    float clock = 0;
    Routine count = UiTweens::CountTo(0, target, duration, curve, clock, [text](int value) {
        Text* t = text.get();
        if (t) t->SetText(std::to_string(value));
        return t != nullptr;
    });
    co_await count;
    Text* t = text.get();
    if (!t) co_return;
    // The pulse loops without end, so it has to be killed here, and the scale put back from
    // wherever between 1 and 1.1 it stopped.
    pulse.Kill();
    t->transform().localScale = {1, 1};
    t->SetText(std::to_string(target));
}

void PanelLose::ConfigButtons() {
    // A story song's way out is home, in the song list's place beside the replay.
    GrowIn(btnReplay);
    GrowIn(typeMode == NameMode::StoryMode ? btnBackHome : btnSongList);
    // With the choices on screen, a revive skin may offer its free retry over them.
    if (typeMode != NameMode::DuetMode) ShowPopupRevive();
}

void PanelLose::OnClickReplay() {
    // Duet songs cost no heart. With none left in the other modes, the hearts popup receives this
    // same method as its callback, so the count is checked again before a heart is spent.
    if (typeMode != NameMode::DuetMode && VariableSystem::StoreHeart() <= 0) {
        if (UIGameplayManager* m = manager.get()) m->ShowPopupGetHeart([this] { OnClickReplay(); });
        return;
    }
    if (typeMode != NameMode::DuetMode) Data::StoreHeart::SpendHeart();
    SoundMusicManager::Cue(SoundCue::ClickButton);
    VariableSystem::SetTotalScore(0);
    GameplayFlow::ReloadGameplay(world());
}

void PanelLose::OnClickReturnListSong() {
    SoundMusicManager::Cue(SoundCue::ClickButtonPlayFree);
    VariableSystem::SetShowListSong(true);
    GameplayFlow::LoadHome(world());
}

void PanelLose::OnClickBackHome() {
    SoundClickExit();
    GameplayFlow::LoadHome(world());
}

void PanelLose::OnBack() {
    if (!isShowing()) return;
    // The two popups have different types, hence the casts to their common base for the loop.
    if (const UIGameplayManager* m = manager.get())
        for (const PanelBase* popup : {static_cast<const PanelBase*>(m->popupGetHeart.get()),
                                       static_cast<const PanelBase*>(m->popupNotEnough.get())})
            if (popup && popup->isShowing()) return;
    if (const PanelBase* popup = popupRevive.get(); popup && popup->isShowing()) return;
    // ConfigButtons shows just one of the two exits, so whichever is active tells where escape
    // leads.
    if (const Button* home = btnBackHome.get(); home && home->gameObject().activeSelf()) {
        OnClickBackHome();
        return;
    }
    if (const Button* list = btnSongList.get(); list && list->gameObject().activeSelf()) OnClickReturnListSong();
}

void PanelLose::ForgetBack() {
    // Hide and OnDestroy both come here; clearing the id makes the second call do nothing and lets
    // the next Show register again.
    if (backId_ == 0) return;
    if (auto* ui = world().service<UiSystem>()) ui->PopBack(backId_);
    backId_ = 0;
}

void PanelLose::Hide() {
    ForgetBack();
    PanelBase::Hide();
}

void PanelLose::OnDestroy() {
    ForgetBack();
    PanelBase::OnDestroy();
}

void PanelLose::ShowPopupRevive() {
    if (!checkRevive) return;
    // The percent is truncated, so 30.9 counts as 30 and draws 1 to 30 open the popup. At 0 none
    // does, since the lowest draw is 1.
    const int chance = static_cast<int>(GameplayPayout::SkinSkillPercent(SkillType::revive));
    const int draw = world().rulesRandom().Range(1, 101);
    if (draw > chance) return;
    // Only a winning draw uses up the chance; after a miss a later call draws again.
    checkRevive = false;
    if (PanelBase* popup = popupRevive.get()) popup->Show();
}

}  // namespace Quavera::UI
