#pragma once
#include <functional>
#include <string>

#include "gameplay/SongRequest.h"
#include "platform/engine/Handle.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Button;
class RectTransform;
class Text;
}  // namespace Engine

namespace Quavera::UI::HomeUI {

// Practice's setup, opened by a free-mode row's Practice button: the stretch (start and end, whole
// seconds) and the speed (50 to 100 %, in steps of 5) on steppers, "Where I last missed" when the newest
// kept replay of the song at that difficulty has a miss (the 8 s around it), and Start. Widgets:
// btnStartDown/Up, btnEndDown/Up, btnSpeedDown/Up, btnLastMiss, btnStart, btnClose; txtStart, txtEnd,
// txtSpeed.
class PanelPractice : public PanelBase {
public:
    static constexpr double kStepSeconds = 1;
    static constexpr double kStepSpeed = 0.05;
    static constexpr double kMinSeconds = 1;  // the shortest stretch
    static constexpr double kMissAround = 4;  // seconds either side of the last miss

    static PanelPractice& Create(Engine::RectTransform& canvasRoot);

    using StartFn = std::function<void(const GamePlay::SongRequest::Practice&)>;
    // For `song` (the catalogue's name) at `difficulty` ("Easy", ...), `lengthSeconds` long, under the
    // heading `title`; `start` is called with the choice.
    void Open(const std::string& title, const std::string& song, const std::string& difficulty,
              double lengthSeconds, StartFn start);

    double from = 0, to = 15, speed = 0.75, length = 60;  // seconds; the speed a factor

    void Step(int which, int direction);  // 0 start, 1 end, 2 speed; -1 or +1; clamped and redrawn
    void UseLastMiss();
    void OnClickStart();

    Engine::Handle<Engine::Text> txtSong, txtStart, txtEnd, txtSpeed, txtMissNote;
    Engine::Handle<Engine::Button> btnLastMiss, btnStart;

private:
    void Redraw();
    std::optional<double> lastMissMs_;
    StartFn start_;
};

}  // namespace Quavera::UI::HomeUI
