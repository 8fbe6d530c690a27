#pragma once
#include "platform/engine/Handle.h"
#include "ui/common/PanelBase.h"
#include "ui/gameplay/SecondTicker.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Quavera::UI {

// Story mode, between two songs of a week: "NEXT SONG IN 3, 2, 1", and the week's next song loads when the
// count would show 0, three seconds after the panel opened.
// No heart is spent between the songs of a week.
class PanelNextSong : public PanelBase {
public:
    Engine::Handle<Engine::Text> txtCount;
    Engine::Handle<Engine::Text> txtNextSong;  // the title of the song that comes next
    Engine::Handle<Engine::Button> btnHome;
    int timeCount = 3;

    bool isCount = false;
    int timeCurrent = 0;
    SecondTicker ticker;  // the countdown's steps
    int currentSong = 0, currentWeek = 0;

    void Show() override;
    void Hide() override;
    void OnClickHome();
    void Update() override;

    // "NEXT SONG IN" in the player's language, a line break and the number.
    static std::string CountText(int value);

private:
    void Refresh();
    void LoadNextSong();
};

}  // namespace Quavera::UI
