#pragma once
#include <optional>
#include <string>
#include <vector>

#include "content/DataBoss.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "profile/GameEnums.h"
#include "ui/gameplay/ResultSheet.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
class UiRig;
}  // namespace Engine

namespace Quavera::UI {

class PanelWin;

// One row of the story result sheet: a song of the week and its score, or (idSong equal to the week's song
// count) the week's total.
class ElementTotalScoreStoryMode : public Engine::Component {
public:
    int idSong = 0;
    Engine::Handle<Engine::Image> imgHorizon;  // the separator above the total
    Engine::Handle<Engine::Text> txtNameSong, txtScoreSong;

    void Init(int week);
};

// The story result sheet, shown after a week's last song: one row per song, the total, the week's opponent
// on its rig and the high-score line. Its next-song action is left out: the next-song countdown does that work
// between the songs of a week, and after the last song there is none.
class WinStoryMode : public ResultSheet {
public:
    Engine::Handle<PanelWin> panelWin;
    Engine::Handle<Engine::UiRig> skeletonBoss;  // the opponent, on its rig as the lists show it
    Engine::Handle<Engine::RectTransform> parentSpawn;  // rows are made here
    Engine::Handle<Engine::Text> txtNameBoss, txtTypePlay, txtHighScore;
    Engine::Handle<Engine::Button> btnBackHome, btnListSong;
    float timeTotal = 1.5f;
    int score = 0;
    std::string nameSong;
    Data::NameBoss nameBoss = Data::NameBoss::DjVolt;
    int currentWeek = 0;
    ::TypePlay typePlay = ::TypePlay::Easy;
    std::vector<Engine::Handle<ElementTotalScoreStoryMode>> rows;

    void SetData(int score, Data::NameBoss nameBoss, ::TypePlay typePlay, const std::string& nameSong,
                 int currentWeek);

    // The high-score line for a week total: "NEW HIGH SCORE" when it beats the best noted before the run
    // and the stored best now holds it (a trial stores none); otherwise "HIGH SCORE: " and the best now.
    static std::string HighScoreText(int total, std::optional<int> bestBefore, int bestNow);

private:
    void MakeRows();
};

}  // namespace Quavera::UI
