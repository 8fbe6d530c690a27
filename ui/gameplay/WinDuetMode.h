#pragma once
#include <array>
#include <string>

#include "platform/engine/Handle.h"
#include "ui/gameplay/ResultSheet.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Quavera::UI {

// The duet win sheet: the song's name and its stars (three after a win), the coins the shower paid, and
// the way back to the duet list or home.
class WinDuetMode : public ResultSheet {
public:
    std::array<Engine::Handle<Engine::Image>, 3> imgStars;
    std::string sprStarGold = "art/duet/star_gold.svg", sprStarGray = "art/duet/star_gray.svg";
    Engine::Handle<Engine::Text> txtNameSong;
    Engine::Handle<Engine::Button> btnBackHome, btnListSong;
    std::string nameSong;
    int count = 0;

    // The first `count` stars gold, the rest grey; then the sheet shows.
    void Config(int count, const std::string& nameSong);
    // The interstitial when the remote switch allows, then home with the duet list open.
    void OnClickListSong();
};

}  // namespace Quavera::UI
