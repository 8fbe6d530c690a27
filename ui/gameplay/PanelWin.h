#pragma once
#include <string>

#include "content/DataBoss.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"
#include "profile/GameEnums.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Text;
}

namespace Quavera::Data {
class StoreCoin;
}

namespace Quavera::UI {

class PanelLuckyCoin;
class WinDuetMode;
class WinFreeMode;
class WinStoryMode;

// The win path: copies the result, logs it, computes the coin reward and hands it to the multiplier panel,
// whose closing brings up the sheet of the mode.
class PanelWin : public PanelBase {
public:
    Engine::Ease curve = Engine::Ease::OutCubic;  // normalised count-up time -> fraction of the target shown
    float timeTotal = 1.5f;
    Engine::Handle<Data::StoreCoin> storeCoin;  // the coin counter rewards fly into
    Engine::Handle<WinFreeMode> winFreeMode;
    Engine::Handle<WinStoryMode> winStoryMode;
    Engine::Handle<WinDuetMode> winDuetMode;
    Engine::Handle<PanelLuckyCoin> panelLuckyCoin;

    // The one count-up clock: each running count-up adds the frame time to it, so two at once end in half
    // their duration.
    float timeCurrent = 0;
    int totalScore = 0, totalCombo = 0;
    std::string nameSong;
    int currentWeek = 0;
    NameMode typeMode = NameMode::FreeMode;
    ::TypePlay typePlay = ::TypePlay::Easy;
    Data::NameBoss nameBoss = Data::NameBoss::DjVolt;

    void Show() override;  // the entry of the win path
    void ShowWin();        // the sheet of the mode; the multiplier calls it when it hides
    // Counts `txtChange` up to `valueWant` over `timeInit` seconds, each value after `strPlus`.
    void TotalText(Engine::Text& txtChange, int valueWant, float timeInit, std::string strPlus);

    // The week's stored run scores, summed in catalogue order (story mode).
    static int StoryWeekScore(int week);

private:
    void SetCoin();
    Engine::Routine CountUp(Engine::Handle<Engine::Text> text, int target, float duration, std::string prefix);
};

}  // namespace Quavera::UI
