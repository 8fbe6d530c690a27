#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "content/DataBoss.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "profile/GameEnums.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
class UiRig;
}  // namespace Engine

namespace Quavera::UI::HomeUI {

// One week's page of the story list: the week's boss on its rig, its songs with a lock on each song still
// locked in free mode, its high score, and either the difficulty switch and Play (a playable week) or Try
// and the notice (the others). The page's object is named ElementListSongStoryMode[<idWeek + 1>], so scripts
// reach its widgets as ElementListSongStoryMode[1].btnPlay.
class ElementListSongStoryMode : public Engine::Component {
public:
    // Builds the page for week `idWeek` under `strip`, runs InitSong(true) and returns it.
    static ElementListSongStoryMode& Create(Engine::RectTransform& strip, int idWeek);
    // "ElementListSongStoryMode[3]" for idWeek 2.
    static std::string ObjectName(int idWeek);

    int idWeek = 0;
    std::vector<int> idSong;  // the week's song positions 0 .. n - 1
    bool isUnLock = false;    // playable: it has songs and each is unlocked in free mode
    bool isTry = false;       // the current start is a trial
    Data::NameBoss nameBoss = Data::NameBoss::DjVolt;  // the opponent of the week's first song

    Engine::Handle<Engine::Text> txtNameBoss, txtNameSong, txtScore, txtDifficul, txtNoti;
    Engine::Handle<Engine::RectTransform> objListSong;  // holds the song lines
    Engine::Handle<Engine::RectTransform> objDifficul;  // the difficulty switch
    Engine::Handle<Engine::Button> btnNextDifficul, btnBackDifficul, btnPlay, btnTry;
    Engine::Handle<Engine::Image> imgNoti;  // the "new" badge
    Engine::Handle<Engine::UiRig> skeletonBoss;
    // The song lines in song order; each line's first child is its lock marker.
    std::vector<Engine::Handle<Engine::RectTransform>> listTextContent;

    // Reads the week again: playable or not, boss, title, score and difficulty labels; with `init` the boss's
    // rig is loaded and posed and the song lines are made. Then ConfigButton.
    void InitSong(bool init);
    // Each time the list shows: the score again, playable again, and the week's difficulty back to Easy.
    void InitScore();
    // Lock markers; the difficulty switch and Play on a playable week, Try and the notice on the others; the
    // difficulty label says the stored difficulty.
    void ConfigButton();
    // The "new" badge shows exactly when the week is playable and a song of it carries the new-for-story flag
    // (a song shared with a week still locked marks only the open one).
    void CheckUnlockAllSongFirst();

    // id 0 steps the week's difficulty up (Easy, Normal, Hard, Easy), id 1 down; stored on its first song.
    void OnClickChangeDifficul(int id);
    // Starts the week's run: the selection of its first song, CurrentWeek and CurrentSong 0; then, with a
    // heart, TotalScore 0, the mode and the week's difficulty for every song, one heart spent and the
    // gameplay scene; with none, the heart popup with no follow-up. A week without songs does nothing.
    void OnClickPlay();
    // A week that is not playable: with a heart, a rewarded video "TrySongStoryMode"; once it completes the
    // week plays as with Play (spending a heart). A refused video changes nothing.
    void OnClickTry();

    ::TypePlay Difficulty() const;  // the week's stored difficulty (that of its first song)

    // A song was unlocked in free mode: when it belongs to a story week that is open now, the song is marked
    // new for story mode and, unless its week is already there, appended to the week order, so the list
    // brings the week forward. A song in no week marks and appends nothing.
    static void NoteUnlockInFreeMode(std::string_view nameSong);

    // The week holds a song carrying the new-for-story flag.
    static bool HasNewSong(int idWeek);

private:
    void ShowDifficulty();
    void Play();      // OnClickPlay's work, for Play and for a completed trial video
    void StartRun();  // with a heart: mode, difficulty, the heart, the gameplay scene

    bool waiting_ = false;
    bool started_ = false;
};

}  // namespace Quavera::UI::HomeUI
