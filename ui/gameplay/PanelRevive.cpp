/*
 * Runs a timed offer: Show starts the clock, Update runs it down, and either a finished video or
 * OnClickClose settles it. Both endings test open_ and clear it, so whichever comes first shuts
 * out the other. reward_ holds the video request, which Show, OnClickClose, Hide and OnDisable
 * cancel.
 */
#include "ui/gameplay/PanelRevive.h"

#include <cmath>

#include "gameplay/Song.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "profile/VariableSystem.h"
#include "state/DataQuest.h"
#include "ui/gameplay/UIGameplayManager.h"

using namespace Engine;

namespace Quavera::UI {

void PanelRevive::Show() {
    PanelBase::Show();
    if (UIGameplayManager* m = manager.get()) m->ShowPanelInfo(false);
    SetButtons(true);
    if (Button* close = btnClose.get()) close->gameObject().SetActive(false);
    timeLeft_ = timeShow;
    open_ = true;
    reward_.Cancel();
    ShowTime();
}

// Drops the fraction, so 5.9 seconds left shows 5 and the last second shows 0. The max keeps a
// long final frame from showing a negative number.
void PanelRevive::ShowTime() {
    if (Text* t = txtTime.get()) t->SetText(std::to_string(static_cast<int>(std::max(timeLeft_, 0.0f))));
}

void PanelRevive::Update() {
    // The session is paused under the offer; its clock is real time, and it stops while a video plays.
    if (!open_ || reward_.waiting()) return;
    timeLeft_ -= Time::unscaledDeltaTime;
    ShowTime();
    // The close button appears at half time, with 3 seconds left of the default 6. The activeSelf
    // test keeps it from being activated again on later frames.
    if (timeLeft_ <= timeShow * 0.5f)
        if (Button* close = btnClose.get(); close && !close->gameObject().activeSelf()) close->gameObject().SetActive(true);
    if (timeLeft_ <= 0) OnClickClose();
}

void PanelRevive::SetButtons(bool interactable) {
    if (Button* b = btnClose.get()) b->interactable = interactable;
    if (Button* b = btnRevive.get()) b->interactable = interactable;
}

void PanelRevive::OnClickRevive() {
    if (!open_ || reward_.waiting()) return;
    SoundClick();
    SetButtons(false);
    reward_.Ask(*this, GameplayFlow::Placement("PanelRevive_", VariableSystem::TypeMode()),
                VariableSystem::LevelCurrent(), [this](bool ok) { OnCallBack(ok); });
}

void PanelRevive::OnCallBack(bool isSuccess) {
    if (!open_) return;
    // A video that did not count leaves the offer open with the time it had left, and gives the
    // buttons back.
    if (!isSuccess) {
        SetButtons(true);
        return;
    }
    // Cleared before the song is rewound, so a late close cannot run the lose sequence on a
    // revived song.
    open_ = false;
    SetButtons(false);
    Data::DataQuest::SetAmountQuest(Data::QuestEvent::Revive, 1);
    if (GamePlay::Song* song = GamePlay::Song::instance) song->SetupForRevive(VariableSystem::TimeRevert);
    PanelBase::Hide();
    if (UIGameplayManager* m = manager.get()) m->ShowPanelInfo(true);
}

// Update calls this too when time runs out, so the click sound is heard then as well. The open_
// test keeps the lose sequence from starting twice.
void PanelRevive::OnClickClose() {
    if (!open_) return;
    open_ = false;
    reward_.Cancel();
    SoundClick();
    SetButtons(false);
    PanelBase::Hide();
    if (GamePlay::Song* song = GamePlay::Song::instance) song->BoySetLose();
}

void PanelRevive::Hide() {
    open_ = false;
    reward_.Cancel();
    PanelBase::Hide();
}

void PanelRevive::OnDisable() {
    open_ = false;
    reward_.Cancel();
    PanelBase::OnDisable();
}

}  // namespace Quavera::UI
