#pragma once
#include <string>
#include <vector>

#include "currency/StoreCoin.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Random.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
}  // namespace Engine

namespace Quavera::UI::HomeUI {

class ElementListSong;
class ElementTabFreeMode;
class PopupListSong;

// The free-mode screen: the back button, the song-list coin counter, the strip of tabs and, under it, the
// list of the chosen tab. It covers the main menu and keeps the last tab between plays (IdTabSelected).
class PopupListSongFreemode : public PanelBase {
public:
    static constexpr float kTopBar = 200;    // canvas units of the top bar
    static constexpr float kStrip = 150;     // canvas units of the tab strip under it
    static constexpr float kTabPitch = 196;  // canvas units from one tab to the next
    static constexpr float kStripSeconds = 0.5f;

    // Builds the screen, hidden, over the whole of `canvasRoot`, with every tab and list (LoadElement).
    static PopupListSongFreemode& Create(Engine::RectTransform& canvasRoot);

    std::vector<Engine::Handle<ElementTabFreeMode>> listElementTabFreeMode;  // in the catalogue's order
    Engine::Handle<Engine::RectTransform> parentList;       // the tab strip; its x scrolls it
    Engine::Handle<Engine::RectTransform> parentListPopup;  // holds the tabs' lists
    Engine::Handle<Engine::Button> btnBackHome;
    Engine::Handle<Data::StoreCoin> storeCoinListSong;
    Engine::Handle<Engine::Image> imgBlockInput;  // catches every press while an unlock plays
    int idTabSelected = 0;                        // copies of the stored values
    int idTabSelecting = 0;

    // The strip's x for the tab shown t, the tab shown before s and n tabs (pitch 196): 56 - 196 t in the
    // middle; 677.25 - 196 n near the end (slid only when t = n - 3 and s < t); 0 near the start (slid only
    // when t = 1 and s >= 2).
    struct StripMove {
        float x = 0;
        bool animate = false;
    };
    static StripMove StripTarget(int t, int s, int n);

    // One tab per tab of the catalogue, each with its list.
    void LoadElement();
    // Shows on the stored tab: the home counters hide and the list's coin counter shows; IdTabSelecting
    // becomes IdTabSelected, so exactly that tab's list shows and every other tab answers a tap.
    void Show() override;
    void Hide() override;
    // A preview playing stops for the home music; the main menu and its counters come back; the screen hides.
    void OnClickBackHome();
    // Every tab button and every buy and video button interactable (isOff true) or not.
    void OffBtnTab(bool isOff);
    // Places the strip for the stored selection (StripTarget), sliding when it says so.
    void InitAnchosPos();

    // An unlock is playing: every press on the screen is swallowed and its buttons are off until the last
    // one ends. Rows ask isUnlocking() before acting.
    void BeginUnlock();
    void EndUnlock();
    bool isUnlocking() const { return unlocks_ > 0; }

    ElementTabFreeMode* Tab(int idTab) const;
    PopupListSong* List(int idTab) const;
    // The row of that song in that tab, nullptr when none.
    ElementListSong* Row(int idTab, const std::string& nameSong) const;
    // A locked song's row drawn at random: from the first tab while it has one, else from the others; nullptr
    // when every song is unlocked. Reads the free-mode unlock keys whatever mode is current.
    ElementListSong* GetRandomElementSong(Engine::Random& random) const;

    void Awake() override;
    void OnDestroy() override;

private:
    int unlocks_ = 0;
    unsigned long long backId_ = 0;
};

}  // namespace Quavera::UI::HomeUI
