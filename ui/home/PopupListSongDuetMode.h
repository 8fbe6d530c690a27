#pragma once
#include <vector>

#include "currency/StoreCoin.h"
#include "platform/engine/Handle.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Button;
class RectTransform;
}  // namespace Engine

namespace Quavera::UI::HomeUI {

class ElementListSongDuetMode;

// The duet screen: the back button, its coin counter and a row per duet song, in catalogue order. At most
// one preview plays: starting one stops the last, and leaving the screen or starting a song stops it; the
// home music comes back when no preview plays.
class PopupListSongDuetMode : public PanelBase {
public:
    static constexpr float kTopBar = 200;

    // Builds the screen, hidden, over the whole of `canvasRoot`, with its rows (Config).
    static PopupListSongDuetMode& Create(Engine::RectTransform& canvasRoot);

    std::vector<Engine::Handle<ElementListSongDuetMode>> listSongDuetModes;
    Engine::Handle<ElementListSongDuetMode> lastSong;  // the row whose preview started last
    Engine::Handle<Engine::RectTransform> parentList;
    Engine::Handle<Engine::Button> btnBackHome;
    Engine::Handle<Data::StoreCoin> storeCoinListSong;

    const std::vector<Engine::Handle<ElementListSongDuetMode>>& ListSongDuetModes() const {
        return listSongDuetModes;
    }
    ElementListSongDuetMode* Row(int id) const;

    void Config();  // a row per song of the catalogue
    void Show() override;
    void Hide() override;
    void OnChangeDemoSong(int id);
    // The preview stops and the home music plays again; the main menu and its counters come back.
    void OnClickBackHome();

    void OnDestroy() override;

private:
    unsigned long long backId_ = 0;
};

}  // namespace Quavera::UI::HomeUI
