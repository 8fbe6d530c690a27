/*
 * Offers a free replay of the lost song or a way back. A retry locks both buttons and reloads the
 * scene, while closing only hides the popup.
 */
#include "ui/gameplay/PopupLuckyRetry.h"

#include "platform/ui/Button.h"
#include "services/SoundMusicManager.h"
#include "profile/VariableSystem.h"
#include "ui/gameplay/GameplayFlow.h"

namespace Quavera::UI {

using Services::SoundCue;
using Services::SoundMusicManager;

void PopupLuckyRetry::Show() {
    PanelBase::Show();
    SoundMusicManager::Cue(SoundCue::GiftSkin);
    // Both buttons are switched on again here because a retry leaves them off.
    for (const auto& button : {btnRetryFree, btnClose})
        if (Engine::Button* b = button.get()) b->interactable = true;
}

void PopupLuckyRetry::OnClickRetryFree() {
    // One tap only: the reload happens at the end of the frame.
    for (const auto& button : {btnRetryFree, btnClose})
        if (Engine::Button* b = button.get()) b->interactable = false;
    SoundMusicManager::Cue(SoundCue::ClickButtonPlayFree);
    // Zeroed before the reload, so the lost run's points do not stay in the profile.
    VariableSystem::SetTotalScore(0);
    GameplayFlow::ReloadGameplay(world());
}

void PopupLuckyRetry::OnClickClose() {
    SoundClickExit();
    Hide();
}

}  // namespace Quavera::UI
