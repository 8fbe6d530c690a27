#pragma once
#include "platform/engine/Handle.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class UiRig;
}  // namespace Engine

namespace Quavera::UI::HomeUI {

class ElementListSong;
class ElementListSongDuetMode;

// The gift of a song (daily gift, lucky wheel, special quests): a random locked song is unlocked and shown
// with its boss dancing over turning rays, to play at once or later.
class PanelGetSong : public PanelBase {
public:
    static constexpr float kBossScale = 0.8f;  // the free-mode boss's scale on the card

    // Builds the panel, hidden, over the whole of `canvasRoot`.
    static PanelGetSong& Create(Engine::RectTransform& canvasRoot);

    Engine::Handle<Engine::UiRig> ske;
    Engine::Handle<Engine::Text> txtNameSong;
    Engine::Handle<Engine::Image> imgRays;
    Engine::Handle<Engine::Image> imgDisc;  // the duet song's picture, in place of the boss
    Engine::Handle<Engine::Button> btnPlaySong, btnClose;
    bool isSongDuet = false;
    Engine::Handle<ElementListSong> element;     // the drawn free-mode row
    Engine::Handle<ElementListSongDuetMode> elementDuet;  // the drawn duet row
    Engine::Handle<Engine::GameObject> objMrec;  // the medium-rectangle holder to bring back on close

    // Draws and unlocks a locked song of the mode (TypeMode becomes that mode) and shows it; with none left
    // the panel stays hidden. A duet gift is a locked duet song, drawn uniformly, shown with its disc.
    void Config(bool isSongDuet, Engine::GameObject* objMrec);
    // The drawn row's Play, with its heart check; for a duet gift, the duet list with the song open in it.
    void OnClickPlaySong();
    void OnClickClose();     // hides; the home counters and the holder come back

    void Awake() override;

private:
    void ConfigDuet();
};

}  // namespace Quavera::UI::HomeUI
