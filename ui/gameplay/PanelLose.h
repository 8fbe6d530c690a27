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
class UiRig;
}  // namespace Engine

namespace Quavera::UI {

class UIGameplayManager;

// The lose path: the "game over" banner fills in, the grade and the numbers count up (free mode), then
// replay or the way out: the song list, or home after a story song (whose list would start the week over).
// Escape takes the way out once it shows. Paces the hearts prompt after free-mode losses.
class PanelLose : public PanelBase {
public:
    Engine::Handle<Engine::Button> btnReplay, btnSongList, btnBackHome;
    Engine::Handle<Engine::Image> imgLose;    // the banner, revealed by its fill
    Engine::Handle<Engine::Image> imgRating;  // the grade badge
    Engine::Handle<Engine::GameObject> objRating, objTotalScore, objTotalScoreStoryMode;
    // A duet play's stars reached (SongDuet::tempStar), gold, the rest grey.
    Engine::Handle<Engine::GameObject> objStarsDuet;
    std::array<Engine::Handle<Engine::Image>, 3> imgStarsDuet;
    std::string sprStarGold = "art/duet/star_gold.svg", sprStarGray = "art/duet/star_gray.svg";
    Engine::Handle<Engine::Text> txtScore, txtCombo, txtNameBoss;
    Engine::Handle<Engine::UiRig> skeletonBoss;  // story mode: the opponent who won, on its rig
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
    void Hide() override;
    void OnClickReplay();
    void OnClickReturnListSong();
    // Home without a replay: no heart is spent.
    void OnClickBackHome();
    // Escape: the way out shown (home in story mode, else the song list); nothing before it shows or while
    // a popup is open over the panel.
    void OnBack();
    void OnDestroy() override;
    // The skins' revive chance: a draw of 1..100 at most the skins' revive percent opens popupRevive, once.
    void ShowPopupRevive();

    // Whether a free-mode loss opens the hearts prompt now: its counter has come round and the player began
    // the play with 1, 3 or 5 hearts.
    static bool ShouldPromptHearts(int sessionShowGetHeart, int lastHeartCount);

private:
    void ConfigButtons();
    void ForgetBack();
    Engine::Routine Reveal();
    Engine::Routine CountUp(Engine::Handle<Engine::Text> text, int target, float duration);

    unsigned long long backId_ = 0;
};

}  // namespace Quavera::UI
