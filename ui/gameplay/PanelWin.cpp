/*
 * Takes a win from the stored result to the sheet of its mode. Show copies the profile's values
 * into the fields, hides the sheets and calls SetCoin, which fills the free or story sheet and
 * works out the reward. The lucky-coin panel then takes over, or ShowWin runs at once if there is
 * none. SetCoin and ShowWin read the copied fields, so Show has to come first.
 */
#include "ui/gameplay/PanelWin.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "services/SoundMusicManager.h"
#include "state/ActionHelper.h"
#include "state/DataSkin.h"
#include "state/StoryMode.h"
#include "profile/VariableSystem.h"
#include "content/DataSong.h"
#include "ui/gameplay/GameplayFlow.h"
#include "ui/gameplay/GameplayPayout.h"
#include "ui/gameplay/PanelLuckyCoin.h"
#include "ui/gameplay/WinDuetMode.h"
#include "ui/gameplay/WinFreeMode.h"
#include "ui/gameplay/WinStoryMode.h"

using namespace Engine;
using Quavera::Services::SoundCue;
using Quavera::Services::SoundMusicManager;

namespace Quavera::UI {

int PanelWin::StoryWeekScore(int week) {
    const auto& weeks = Data::StoryMode::GetListSongConfig();
    // A week below 0 or past the end of the catalogue scores 0 instead of indexing outside the
    // list.
    if (week < 0 || week >= static_cast<int>(weeks.size())) return 0;
    int sum = 0;
    for (const SongInfor& song : weeks[static_cast<size_t>(week)].listSongStoryMode)
        sum += Data::StoryMode::GetRunScore(song.nameSong);
    return sum;
}

void PanelWin::Show() {
    nameSong = VariableSystem::NameSong();
    totalScore = VariableSystem::TotalScore();
    totalCombo = VariableSystem::TotalCombo();
    currentWeek = VariableSystem::CurrentWeek();
    typePlay = VariableSystem::TypePlay();
    typeMode = VariableSystem::TypeMode();
    // The inner cast drops the fraction of a second: a play time of 92.7 is logged as 92.
    ActionHelper::LogStatusWinLose(LevelPassStatus::Pass, static_cast<float>(static_cast<int>(VariableSystem::CountTimePlay())),
                                   nameSong);
    ActionHelper::CheckShowInter(GameplayFlow::Placement("Inter_WinGame_", typeMode), nameSong);
    PanelBase::Show();
    // The three sheets start hidden, so the one ShowWin opens later stands alone.
    if (WinFreeMode* sheet = winFreeMode.get()) sheet->Hide();
    if (WinStoryMode* sheet = winStoryMode.get()) sheet->Hide();
    if (WinDuetMode* sheet = winDuetMode.get()) sheet->Hide();
    SetCoin();
}

void PanelWin::SetCoin() {
    switch (typeMode) {
        case NameMode::FreeMode:
            if (WinFreeMode* sheet = winFreeMode.get())
                sheet->SetData(totalScore, totalCombo, nameSong,
                               ActionHelper::GetText(VariableSystem::RatioRatingTMP()));
            break;
        case NameMode::StoryMode: {
            // Replaces the last song's score with the week's before the reward is computed below:
            // stored runs of 1000, 2000 and 3000 pay out on 6000.
            totalScore = StoryWeekScore(currentWeek);
            // The boss shown is the one at song index 0 of the week, whichever song was just won.
            nameBoss = Data::StoryMode::GetNameBoss(currentWeek, 0);
            if (WinStoryMode* sheet = winStoryMode.get())
                sheet->SetData(totalScore, nameBoss, typePlay, nameSong, currentWeek);
            break;
        }
        // Nothing to fill in yet, as ShowWin hands the duet sheet its data. The reward uses the
        // score copied in Show.
        case NameMode::DuetMode:
            break;
    }
    const int reward = GameplayPayout::Reward(typeMode, totalScore);
    if (PanelLuckyCoin* lucky = panelLuckyCoin.get())
        lucky->ShowPanel(reward);
    else
        ShowWin();
}

void PanelWin::ShowWin() {
    switch (typeMode) {
        case NameMode::StoryMode:
            if (WinStoryMode* sheet = winStoryMode.get()) sheet->Show();
            break;
        case NameMode::DuetMode:
            // The session has recorded the song's three stars before it handed over.
            if (WinDuetMode* sheet = winDuetMode.get()) sheet->Config(3, nameSong);
            break;
        default:
            if (WinFreeMode* sheet = winFreeMode.get()) sheet->Show();
            break;
    }
}

void PanelWin::TotalText(Text& txtChange, int valueWant, float timeInit, std::string strPlus) {
    StartRoutine(CountUp(&txtChange, valueWant, timeInit, std::move(strPlus)));
}

// The parameters live in the coroutine's frame, so text handle and prefix outlast the call that
// started the count. The handle is tested again after each wait, because the text may be destroyed
// meanwhile.
Routine PanelWin::CountUp(Handle<Text> text, int target, float duration, std::string prefix) {
    if (!text.get()) co_return;
    text->gameObject().SetActive(true);
    Tween pulse;
    // The pulse loops without end, so it has to be killed by hand once the count is over.
    if (TweenSystem* tweens = Tweens::Of(*this))
        pulse = tweens->Scale(text->transform(), 1.1f, 0.05f).SetLoops(-1, LoopType::Yoyo);
    // Capturing prefix by reference works because this frame stays alive while it awaits the
    // count. last starts at -1 so that even a first value of 0 cues the sound; after that only a
    // changed number does.
    auto show = [text, &prefix, last = -1](int value) mutable {
        if (!text.get()) return false;
        text->SetText(prefix + std::to_string(value));
        if (value != last) SoundMusicManager::Cue(SoundCue::Total);
        last = value;
        return true;
    };
    Routine count = UiTweens::CountTo(0, target, duration, curve, timeCurrent, std::move(show));
    co_await count;
    // Killed before the early return, so the pulse also ends when the text is gone. It can stop
    // anywhere between 1 and 1.1, hence the scale reset below.
    pulse.Kill();
    if (!text.get()) co_return;
    text->transform().localScale = {1, 1};
    text->SetText(prefix + std::to_string(target));
}

}  // namespace Quavera::UI
