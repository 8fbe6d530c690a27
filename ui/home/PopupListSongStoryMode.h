#pragma once
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
}  // namespace Engine

namespace Quavera::UI::HomeUI {

class ElementListSongStoryMode;

// The story list: one page per week on a horizontal strip, paged with the next and back buttons or a swipe.
// Each show puts the weeks that became playable first, then the weeks brought forward by free-mode unlocks,
// and opens on the newest week with a new song, if any. Pages are one viewport wide (1080 canvas units on a
// phone, more on a tablet).
class PopupListSongStoryMode : public PanelBase {
public:
    static constexpr float kPageSeconds = 0.25f;  // the strip's slide to a page

    // Builds the screen, hidden, over the whole of `canvasRoot`, with its pages (LoadElement).
    static PopupListSongStoryMode& Create(Engine::RectTransform& canvasRoot);

    std::vector<Engine::Handle<ElementListSongStoryMode>> listElementSong;  // in strip order after a show
    Engine::Handle<Engine::RectTransform> viewport;    // clips the strip; a page is its width
    Engine::Handle<Engine::RectTransform> parentList;  // the strip; its x selects the page
    Engine::Handle<Engine::Button> btnNext, btnBack;   // each has its icon as its first child
    Engine::Handle<Engine::RectTransform> objDots;     // one dot per page, the shown one lit
    int countClick = 0;                                // the page shown, from 0
    int typeClick = -1;                                // direction of the last paging move, -1 or 1
    Engine::Vec2 anchorPos;                            // the strip's home position

    // One page per week of the catalogue, in catalogue order; a week with no song is left out with a warning.
    void LoadElement();
    void Show() override;  // shows, then InitButton
    void Hide() override;
    // Orders the pages and picks the page to open on (see the class comment).
    void InitButton();
    void OnClickBackHome();  // back to the main menu
    // type 1 next, -1 back; nothing moves past either end.
    void OnClickTransformListSong(int type);

    // The page of week idWeek, or nullptr.
    ElementListSongStoryMode* Page(int idWeek) const;
    float PageWidth() const;  // canvas units

    // The swipe: the strip follows the finger, and a release past a quarter of a page (or a flick) pages.
    void DragStrip(float dx);
    void EndDragStrip(float totalDx, float velocity);

    void Awake() override;

private:
    void UpdateButtons();
    void PlaceStrip(bool animate);
    void LayoutPages();
    void MoveToFront(ElementListSongStoryMode* page);

    bool firstShow_ = true;
    unsigned long long backId_ = 0;
};

}  // namespace Quavera::UI::HomeUI
