#pragma once
#include <string>

#include "platform/engine/Handle.h"
#include "ui/gameplay/ResultSheet.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine

namespace Quavera::UI {

class PanelWin;

// The free-mode result sheet: the grade badge, the score and the best combo counted up, and the way home
// or back to the song list.
class WinFreeMode : public ResultSheet {
public:
    Engine::Handle<PanelWin> panelWin;
    Engine::Handle<Engine::Image> imgRating;
    Engine::Handle<Engine::Text> txtRating;  // the grade letter, when there is no badge picture for it
    Engine::Handle<Engine::Text> txtScore, txtCombo, txtNameSong;
    Engine::Handle<Engine::Button> btnBackHome, btnListSong;
    Engine::Handle<Engine::GameObject> objMrec;  // the card's MREC holder, under the song offer
    float timeInit = 1.5f;  // count-up duration, seconds
    int score = 0, combo = 0;
    std::string nameSong;

    // Fills the sheet; `grade` is the letter of the play's accuracy ("S" .. "D").
    void SetData(int score, int combo, const std::string& nameSong, const std::string& grade);
    // Counts the result for the offers and opens the song offer when it is due.
    void Show() override;

    // The badge picture of a grade: the catalogue's, else our own.
    static std::string GradeBadge(const std::string& grade);
};

}  // namespace Quavera::UI
