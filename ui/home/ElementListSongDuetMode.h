#pragma once
#include <array>
#include <functional>
#include <string>

#include "platform/engine/Handle.h"
#include "platform/engine/Tween.h"
#include "ui/common/PanelBase.h"

struct DuetModeConfig;

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Quavera::UI::HomeUI {

class PopupListSongDuetMode;

// One row of the duet list: the song's disc (which spins while its preview plays), its name, its best
// stars, and Play when unlocked, or the coin and video prices while locked. Playing costs no heart.
class ElementListSongDuetMode : public Engine::Component {
public:
    static constexpr float kHeight = 200;        // canvas units of a row
    static constexpr float kSpinSeconds = 3.0f;  // one turn of the disc during a preview

    // Builds row `id` of the duet catalogue under `parent`, at its place in the list.
    static ElementListSongDuetMode& Create(Engine::RectTransform& parent, int id,
                                           PopupListSongDuetMode& list);

    int id = 0;
    std::function<void(int)> callback;  // told `id` when this row's preview starts
    Engine::Handle<Engine::Text> txtNameSong, txtPrice, txtAds;
    Engine::Handle<Engine::Image> imgSong, imgLock, imgPlayDemo;
    std::array<Engine::Handle<Engine::Image>, 3> imgStars;
    Engine::Handle<Engine::Button> btnBuyCoin, btnBuyAds, btnPlay, btnDemo;
    std::string sprStarGold = "art/duet/star_gold.svg", sprStarGray = "art/duet/star_gray.svg";
    std::string sprSongPlay = "art/ui/button_round_play.svg", sprSongPause = "art/ui/button_round_pause.svg";
    bool isPlayingDemo = false;

    const DuetModeConfig* songConfig() const;
    std::string NameSong() const;
    bool IsSongUnlocked() const;

    void Config(int id, std::function<void(int)> callback);
    void UpdateUI();
    void UpdateStar();
    void UpdateTxtAds();
    void OnClickBuyCoin();
    void OnClickBuyAds();
    // Stores the unlock at once, then plays the lock's burst; the row shows Play when it ends.
    void OnUnlock();
    void SetUnlockSong();
    // TypeMode DuetMode, the song and its Easy chart, the preview stopped, then the duet scene.
    void OnClickPlay();
    void OnClickDemoMusic();
    // Stops this row's preview (its spin, icon and sound); the playing flag is cleared here, wherever the
    // preview is stopped from.
    void StopRotateDemoImg();

    void Update() override;
    void OnDisable() override;

private:
    Engine::Handle<PopupListSongDuetMode> list_;
    bool waiting_ = false;  // a video was asked for and has not answered
};

}  // namespace Quavera::UI::HomeUI
