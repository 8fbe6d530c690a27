/*
 * Leads from a result sheet to the home scene, with or without a request for the song list.
 */
#include "ui/gameplay/ResultSheet.h"

#include "profile/VariableSystem.h"
#include "services/SoundMusicManager.h"
#include "ui/gameplay/GameplayFlow.h"

using Quavera::Services::SoundCue;
using Quavera::Services::SoundMusicManager;

namespace Quavera::UI {

void ResultSheet::OnClickBackHome() {
    SoundClickExit();
    GameplayFlow::LoadHome(world());
}

void ResultSheet::OnClickListSong() {
    SoundClick();
    SoundMusicManager::Cue(SoundCue::ClickButtonPlayFree);
    // Stored before the home scene is loaded, as the flag carries the request across.
    VariableSystem::SetShowListSong(true);
    GameplayFlow::LoadHome(world());
}

}  // namespace Quavera::UI
