#pragma once
#include <array>
#include <string>

#include "content/DataBoss.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"
#include "profile/GameEnums.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Quavera::UI {

class UIGameplayManager;

// The lose path: the "game over" banner fills in, the grade and the numbers count up (free mode), then
// replay or back to the song list. Paces the hearts prompt after free-mode losses.
class PanelLose : public PanelBase {
public:
    Engine::Handle<Engine::Button> btnReplay, btnSongList;
    Engine::Handle<Engine::Image> imgLose;    // the banner, revealed by its fill
    Engine::Handle<Engine::Image> imgRating;  // the grade badge
    Engine::Handle<Engine::GameObject> objRating, objTotalScore, objTotalScoreStoryMode;
    // A duet play's stars reached (SongDuet::tempStar), gold, the rest grey.
    Engine::Handle<Engine::GameObject> objStarsDuet;
    std::array<Engine::Handle<Engine::Image>, 3> imgStarsDuet;
    std::string sprStarGold = "art/duet/star_gold.svg", sprStarGray = "art/duet/star_gray.svg";
    Engine::Handle<Engine::Text> txtScore, txtCombo, txtNameBoss;
    Engine::Handle<Engine::Image> imgBoss;  // story mode: the opponent who won
    Engine::Handle<UIGameplayManager> manager;
    Engine::Ease curve = Engine::Ease::OutCubic;
    float timeTotal = 1.2f;  // count-up duration, and the delay before the buttons

    int totalScore = 0, totalCombo = 0, currentSong = 0, currentWeek = 0, levelCurrent = 0;
    NameMode typeMode = NameMode::FreeMode;
    ::TypePlay typePlay = ::TypePlay::Easy;
    Data::NameBoss nameBoss = Data::NameBoss::DjVolt;
    std::string nameSong;
    bool checkRevive = true;  // the skins' revive chance has not been used on this panel
    Engine::Handle<PanelBase> popupRevive;

    void Show() override;  // the entry of the lose path
    void OnClickReplay();
    void OnClickReturnListSong();
    // The skins' revive chance: a draw of 1..100 at most the skins' revive percent opens popupRevive, once.
    void ShowPopupRevive();

    // Whether a free-mode loss opens the hearts prompt now: its counter has come round and the player began
    // the play with 1, 3 or 5 hearts.
    static bool ShouldPromptHearts(int sessionShowGetHeart, int lastHeartCount);

private:
    void ConfigButtons();
    Engine::Routine Reveal();
    Engine::Routine CountUp(Engine::Handle<Engine::Text> text, int target, float duration);

    static constexpr float kUnplaced = -1e9f;
    float replayX_ = kUnplaced;  // the replay button's place beside the song-list button
};

}  // namespace Quavera::UI
