/*
 * Counts down between two story songs, then moves the profile on by one song and reloads the
 * gameplay scene. Show takes its copy of week and song and sets isCount, which gates Update. Each
 * ticker step lowers timeCurrent and either cues and redraws the number or, on reaching 0, hands
 * over to LoadNextSong.
 */
#include "ui/gameplay/PanelNextSong.h"

#include <string>

#include "content/AsciiLower.h"
#include "content/DataBoss.h"
#include "content/DataSong.h"
#include "platform/ui/Text.h"
#include "services/SoundMusicManager.h"
#include "state/Localization.h"
#include "state/ActionHelper.h"
#include "state/StoryMode.h"
#include "profile/VariableSystem.h"
#include "ui/gameplay/GameplayFlow.h"

using namespace Engine;
using Quavera::Services::SoundCue;
using Quavera::Services::SoundMusicManager;

namespace Quavera::UI {

std::string PanelNextSong::CountText(int value) {
    return Localization::GetUpper("Next song in") + "\n" + std::to_string(value);
}

void PanelNextSong::Refresh() {
    if (Text* text = txtCount.get()) text->SetText(CountText(timeCurrent));
}

void PanelNextSong::Show() {
    PanelBase::Show();
    SoundMusicManager::Cue(SoundCue::CountDown);
    currentSong = VariableSystem::CurrentSong();
    currentWeek = VariableSystem::CurrentWeek();
    // Only looks ahead: the stored song index stays as it is until LoadNextSong, so going home
    // during the count does not advance it here.
    if (Engine::Text* title = txtNextSong.get())
        title->SetText(ActionHelper::GetSongTitle(Data::StoryMode::GetNameSongByID(currentWeek, currentSong + 1)));
    timeCurrent = timeCount;
    ticker.Reset();
    isCount = true;
    Refresh();
}

void PanelNextSong::Update() {
    if (!isCount) return;
    if (!ticker.Tick()) return;
    --timeCurrent;
    // The next song starts when the count would show 0, as the pause panel's does.
    if (timeCurrent <= 0) {
        LoadNextSong();
        return;
    }
    SoundMusicManager::Cue(SoundCue::CountDown);
    Refresh();
}

void PanelNextSong::LoadNextSong() {
    const int next = VariableSystem::CurrentSong() + 1;
    // The new index goes in first because the boss lookup below reads it back through
    // CurrentSong(). Name, id and boss are all stored before the reload is asked for.
    VariableSystem::SetCurrentSong(next);
    const std::string name = Data::StoryMode::GetNameSongByID(currentWeek, next);
    VariableSystem::SetNameSong(name);
    // The id lookup gets the name in ASCII lower case, while SetNameSong keeps the story
    // catalogue's spelling.
    VariableSystem::SetIDSong(Data::DataSong::GetIdByNameSong(Data::AsciiLower(name)));
    VariableSystem::SetIdBoss(Data::DataBoss::GetIDByNameBoss(
        Data::StoryMode::GetNameBoss(VariableSystem::CurrentWeek(), VariableSystem::CurrentSong())));
    GameplayFlow::ReloadGameplay(world());
    isCount = false;
    // The base Hide is called directly, since this class's own Hide would cue the exit click.
    PanelBase::Hide();
}

void PanelNextSong::OnClickHome() {
    // Stops the count, so that Update cannot load the next song on the way home.
    isCount = false;
    GameplayFlow::LoadHome(world());
}

void PanelNextSong::Hide() {
    SoundMusicManager::Cue(SoundCue::ClickButtonExit);
    isCount = false;
    PanelBase::Hide();
}

}  // namespace Quavera::UI
