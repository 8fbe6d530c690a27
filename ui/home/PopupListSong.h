#pragma once
#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/ui/ScrollRect.h"
#include "state/FreeMode.h"

namespace Engine {
class RectTransform;
}

namespace Quavera::UI::HomeUI {

class ElementListSong;
class PopupListSongFreemode;

// The list's scroll: a drag as ScrollRect does it, and a wheel notch that glides to its place in about a
// tenth of a second instead of jumping there.
class ListSongScroll : public Engine::ScrollRect {
public:
    static constexpr float kGlideRate = 22;  // per second: the share of the way left covered in 1/rate s

    void OnScroll(const Engine::PointerEventData& e) override;
    void OnBeginDrag(const Engine::PointerEventData& e) override;
    void LateUpdate() override;
    bool gliding() const { return gliding_; }
    void CancelGlide() { gliding_ = false; }

private:
    float MaxScroll() const;  // canvas units the content can move up
    float target_ = 0;        // the content's y the glide heads for
    bool gliding_ = false;
};

// One tab's list of songs: a vertical scroll of ElementListSong rows in the tab's order. Its object is named
// PopupListSong[<tab name>]; only the shown tab's list is active.
class PopupListSong : public Engine::Component {
public:
    static constexpr float kSpacing = 26, kPadding = 30;  // canvas units between rows and at both ends

    // Builds the list of tab idTab under `parent` (filling it), hidden, and fills it (LoadElement).
    static PopupListSong& Create(Engine::RectTransform& parent, int idTab, PopupListSongFreemode* screen);
    static std::string ObjectName(int idTab);  // "PopupListSong[hot]"

    int idPopup = 0;                                               // the tab
    std::vector<Engine::Handle<ElementListSong>> listElementSong;  // in the tab's order
    Engine::Handle<Engine::RectTransform> parentList;              // the scroll's content
    Engine::Handle<ListSongScroll> scroll;
    Engine::Handle<PopupListSongFreemode> screen;
    int countSong = 0;

    // The positions of a tab whose entries name a song of the catalogue; each other one is left out with a
    // warning.
    static std::vector<int> PlayablePositions(int idTab, const FreeModeGenerality& tab);

    void LoadElement();    // one row per playable position, stacked
    void InitPopupSong();  // every row redrawn (InitSong(true))
    // The back control of a tab closes the whole free-mode screen, as the screen's own back does.
    void OnClickBackHome();
    void OffBtnBuy(bool isOff);  // every row's buy and video buttons interactable when isOff
    void ScrollToTop();
    // Stacks the rows in the tab's order, the row of `first` (when not empty) moved to the top.
    void Arrange(std::string_view first);

    ElementListSong* Row(const std::string& nameSong) const;  // nullptr when the tab has no such row
};

}  // namespace Quavera::UI::HomeUI
