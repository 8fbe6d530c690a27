/*
 * Shows the story weeks as full-width pages on a horizontal strip, paged by buttons, wheel or
 * swipe, and reorders them at each show so that playable and newly opened weeks come first. Paging
 * ends in OnClickTransformListSong, which changes countClick, the index of the current page, after
 * which UpdateButtons and PlaceStrip make the view match it. The strip's child order is the
 * display order: InitButton rearranges the children, rebuilds listElementSong from them and calls
 * LayoutPages, so index, page and position agree. Show and Hide add and remove the back handler
 * through backId_.
 */
#include "ui/home/PopupListSongStoryMode.h"

#include <algorithm>
#include <cmath>

#include "currency/StoreHeart.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/ui/ArtColors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTweens.h"
#include "services/SoundMusicManager.h"
#include "state/Localization.h"
#include "state/StoryMode.h"
#include "profile/VariableSystem.h"
#include "ui/home/ElementListSongStoryMode.h"
#include "ui/home/HomeMusic.h"
#include "ui/home/HomeCounters.h"
#include "ui/home/UIHomeManager.h"

using namespace Engine;
using Quavera::Data::StoryMode;
using Quavera::Services::SoundCue;
using Quavera::Services::SoundMusicManager;

namespace Quavera::UI::HomeUI {

namespace {

constexpr float kTopBar = 200;                // canvas units above the strip
constexpr float kOffAlpha = 100.0f / 255.0f;  // a paging button at its end of the strip
constexpr float kFlick = 1200;  // canvas units a second: a release this fast pages whatever the distance

// The swipe and the mouse wheel over the strip. It takes no presses, so a tap still reaches the page's
// buttons.
class StripSwipe : public Component, public PointerHandler {
public:
    // Set by Create right after the component is added; each event checks it first, so an event
    // without a living screen does nothing.
    Handle<PopupListSongStoryMode> popup;

    bool TakesPress() const override { return false; }
    bool TakesDrag() const override { return true; }
    bool TakesScroll() const override { return true; }
    // A wheel step pages: away from the user is back, as a list scrolls up.
    void OnScroll(const PointerEventData& e) override {
        // The vertical wheel wins; the horizontal one counts only when y is 0, with its sign
        // turned. So y = 1 goes a page back, and x = 1 gives step -1 and goes a page forward.
        const float step = e.scrollDelta.y != 0 ? e.scrollDelta.y : -e.scrollDelta.x;
        if (PopupListSongStoryMode* p = popup.get(); p && step != 0)
            p->OnClickTransformListSong(step > 0 ? -1 : 1);
    }
    // Starts each swipe from zero, so neither distance nor speed carries over from the last one.
    // The stamp gives the first move something to measure its time from.
    void OnBeginDrag(const PointerEventData& e) override {
        total_ = 0;
        lastStamp_ = e.stamp;
        velocity_ = 0;
    }
    void OnDrag(const PointerEventData& e) override {
        total_ += e.delta.x;
        const double dt = e.stamp - lastStamp_;
        // The speed is that of the latest move, not an average: 24 units in 0.016 s is 1500 a
        // second, above kFlick. Two events with the same stamp would divide by zero, so the former
        // speed stays.
        if (dt > 0) velocity_ = static_cast<float>(e.delta.x / dt);
        lastStamp_ = e.stamp;
        if (PopupListSongStoryMode* p = popup.get()) p->DragStrip(e.delta.x);
    }
    void OnEndDrag(const PointerEventData&) override {
        // The total is the pointer's own travel, which can be more than the strip moved, since
        // DragStrip damps the move past an end.
        if (PopupListSongStoryMode* p = popup.get()) p->EndDragStrip(total_, velocity_);
    }

private:
    // Sum of the horizontal moves since the drag began, in canvas units; its sign gives the paging
    // direction.
    float total_ = 0;
    float velocity_ = 0;
    double lastStamp_ = 0;
};

Button& RoundButton(RectTransform& parent, std::string name, const char* sprite, Vec2 anchor, Vec2 position,
                    Vec2 size) {
    Button& button = UiFactory::CreateButton(parent, std::move(name), "", size, Color::Clear(), 0);
    // The button's own image is clear and serves as the press area, so the whole rectangle answers
    // and not just the icon's drawn shape.
    button.gameObject().GetComponent<Image>()->raycastTarget = true;
    // The icon is the button's first child, as the paging code dims it.
    Image& icon = UiFactory::CreateImage(button.rectTransform(), "imgIcon", Color::White(), sprite);
    // Left to the image behind, so presses have one target.
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    icon.transform().SetAsFirstSibling();
    button.targetGraphic = &icon;
    button.rectTransform().AnchorAt(anchor, position, size, {0.5f, 0.5f});
    return button;
}

}  // namespace

// The containers are stored on the popup as they are made, because LoadElement at the end reads
// parentList and objDots and quietly skips what is not set.
PopupListSongStoryMode& PopupListSongStoryMode::Create(RectTransform& canvasRoot) {
    World& world = canvasRoot.world();
    // The whole screen, catching every press meant for the menu under it.
    Image& cover = UiFactory::CreateImage(canvasRoot, "PopupListSongStoryMode", Color::Hex(0x07031C));
    cover.rectTransform().StretchFill();
    RectTransform& screen = cover.rectTransform();
    auto& popup = screen.gameObject().AddComponent<PopupListSongStoryMode>();
    popup.panelName = "PopupListSongStoryMode";
    // Where the strip rests for page 0; PlaceStrip and DragStrip measure the other pages from
    // here.
    popup.anchorPos = {0, 0};
    // The loading stage's full picture reaches past every screen shape, dimmed so the pages read over it.
    Image& stage =
        UiFactory::CreateImage(screen, "imgBackground", Color::White(), "art/loading/background.svg");
    stage.raycastTarget = false;
    stage.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 0}, {1440, 2340});
    UiFactory::CreateImage(screen, "imgShade", Color::Hex(0x07031C, 0.45f)).raycastTarget = false;

    // The bar's shade spans the screen; its controls keep to the portrait column, so a landscape window
    // has them over the list rather than in its far corners.
    RectTransform& shade = UiFactory::CreateObject(world, "objTopShade", &screen);
    shade.StretchTop(kTopBar);
    RectTransform& top = UiFactory::CreateObject(world, "objTopBar", &screen);
    top.AnchorAt({0.5f, 0}, {0, 0}, {Canvas::kReference.x, kTopBar}, {0.5f, 0});
    Image& topShade = UiFactory::CreateImage(shade, "imgTopBar", Color::Hex(0x120630, 0.55f));
    topShade.raycastTarget = false;
    Button& back =
        RoundButton(top, "btnBackHome", "art/ui/button_round_home.svg", {0, 0.5f}, {110, 10}, {150, 150});
    back.onClick.AddListener(popup, [&popup] { popup.OnClickBackHome(); });
    Text& title = UiFactory::CreateText(top, "txtTitle", Localization::GetUpper("Story Mode"), 70,
                                        FontFace::Display, Color::Hex(0xFFF27A));
    title.alignment = Text::HAlign::Left;
    title.rectTransform().AnchorAt({0, 0.5f}, {370, 10}, {340, 100}, {0.5f, 0.5f});
    title.outlineWidth = 6;
    title.outlineColor = kArtOutline;
    title.shadow = true;
    title.bestFit = true;
    title.wrap = false;
    HomeCounters::Create(top, "heart", "storeCoinListSong", {1, 0.5f}, HomeCounters::kListAt,
                         HomeCounters::kListSize, HomeCounters::kListGap);

    RectTransform& view = UiFactory::CreateObject(world, "objViewport", &screen);
    view.StretchFill({0, kTopBar, 0, 0});
    // Neighbouring pages lie beside the current one on the strip, and the mask keeps them from
    // being drawn outside the viewport.
    view.gameObject().AddComponent<RectMask>();
    auto& swipe = view.gameObject().AddComponent<StripSwipe>();
    swipe.popup = &popup;
    popup.viewport = &view;

    RectTransform& strip = UiFactory::CreateObject(world, "parentList", &view);
    // The strip is exactly as large as the viewport, so one whole anchor step in LayoutPages is
    // one page width.
    strip.StretchFill();
    popup.parentList = &strip;

    Button& previous =
        RoundButton(view, "btnBack", "art/ui/story_page_left.svg", {0, 0.5f}, {72, -240}, {140, 140});
    previous.onClick.AddListener(popup, [&popup] { popup.OnClickTransformListSong(-1); });
    popup.btnBack = &previous;
    Button& next =
        RoundButton(view, "btnNext", "art/ui/story_page_right.svg", {1, 0.5f}, {-72, -240}, {140, 140});
    next.onClick.AddListener(popup, [&popup] { popup.OnClickTransformListSong(1); });
    popup.btnNext = &next;

    // Just under the page's card, whatever the screen's height.
    RectTransform& dots = UiFactory::CreateObject(world, "objDots", &view);
    dots.AnchorAt({0.5f, 0.5f}, {0, 790}, {900, 28}, {0.5f, 0});
    popup.objDots = &dots;

    popup.LoadElement();
    screen.gameObject().SetActive(false);
    return popup;
}

void PopupListSongStoryMode::Awake() {
    panelName = "PopupListSongStoryMode";
}

// Builds a page per week that has songs, then a dot per page. Calling it again first destroys the
// old pages and dots.
void PopupListSongStoryMode::LoadElement() {
    for (const Handle<ElementListSongStoryMode>& page : listElementSong)
        if (ElementListSongStoryMode* p = page.get()) world().Destroy(p->gameObject());
    listElementSong.clear();
    RectTransform* strip = parentList.get();
    if (!strip) return;
    const auto& weeks = StoryMode::GetListSongConfig();
    for (int w = 0; w < static_cast<int>(weeks.size()); ++w) {
        // A skipped week takes no place, so index and week number can differ: if week 1 of weeks
        // 0, 1 and 2 is empty, the pages at 0 and 1 hold weeks 0 and 2. That is why Page searches
        // by idWeek.
        if (weeks[static_cast<size_t>(w)].listSongStoryMode.empty()) {
            Log::Warn("story week ", w, " has no songs; it is left out of the story list");
            continue;
        }
        listElementSong.push_back(&ElementListSongStoryMode::Create(*strip, w));
    }
    if (RectTransform* row = objDots.get()) {
        for (Transform* t : row->transform().children()) world().Destroy(t->gameObject());
        for (size_t i = 0; i < listElementSong.size(); ++i) {
            Image& dot = UiFactory::CreatePanel(*row, "imgDot", Color::White(), 14);
            dot.raycastTarget = false;
            dot.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 0}, {28, 28});
        }
        UiFactory::StackHorizontally(*row, 16, 0);
        // Set again after the stacking, so that the row is centred on the viewport whatever
        // anchors the stacking left.
        row->anchorMin = row->anchorMax = {0.5f, 0.5f};
        row->pivot = {0.5f, 0};
    }
    LayoutPages();
}

// A search and not an index lookup, since the order of the pages changes at each show. A week
// without a page gives nullptr.
ElementListSongStoryMode* PopupListSongStoryMode::Page(int idWeek) const {
    for (const Handle<ElementListSongStoryMode>& page : listElementSong)
        if (ElementListSongStoryMode* p = page.get(); p && p->idWeek == idWeek) return p;
    return nullptr;
}

float PopupListSongStoryMode::PageWidth() const {
    const RectTransform* view = viewport.get();
    const float width = view ? view->rect().w : 0;
    // A viewport that has no width yet would put every page at the same x, so the reference width
    // is used until there is one.
    return width > 0 ? width : 1080;
}

void PopupListSongStoryMode::LayoutPages() {
    // A page's place on the strip is its index among the strip's children: the strip's sibling order is the
    // display order, kept between shows.
    RectTransform* strip = parentList.get();
    if (!strip) return;
    int index = 0;
    for (Transform* t : strip->transform().children()) {
        auto* rect = t->gameObject().GetComponent<RectTransform>();
        // Other children are passed over without using up an index, so the pages stay side by
        // side.
        if (!rect || !t->gameObject().GetComponent<ElementListSongStoryMode>()) continue;
        // Anchors are fractions of the strip: the page at index 2 spans 2 to 3, which is the third
        // width from the left. With zero offsets it fills that span, and it follows a resized
        // window by itself.
        rect->anchorMin = {static_cast<float>(index), 0};
        rect->anchorMax = {static_cast<float>(index + 1), 1};
        rect->SetOffsets({0, 0}, {0, 0});
        ++index;
    }
}

void PopupListSongStoryMode::MoveToFront(ElementListSongStoryMode* page) {
    // Changes only the child order; the page stays where it was drawn until LayoutPages runs.
    if (page) page->transform().SetAsFirstSibling();
}

void PopupListSongStoryMode::Show() {
    PanelBase::Show();
    if (!backId_)
        if (auto* ui = world().service<UiSystem>())
            backId_ = ui->PushBack(*this, [this] { OnClickBackHome(); });
    // Comes after the base Show because PlaceStrip jumps instead of sliding while the panel is not
    // showing.
    InitButton();
}

void PopupListSongStoryMode::Hide() {
    if (backId_) {
        if (auto* ui = world().service<UiSystem>()) ui->PopBack(backId_);
        backId_ = 0;
    }
    PanelBase::Hide();
}

// Refreshes the scores, works out the new page order, rebuilds the list from it, and then picks
// the page to stand on. The later steps use indices into the rebuilt list, so they cannot be moved
// above it.
void PopupListSongStoryMode::InitButton() {
    std::vector<ElementListSongStoryMode*> pages;
    for (const Handle<ElementListSongStoryMode>& page : listElementSong)
        if (ElementListSongStoryMode* p = page.get()) pages.push_back(p);
    // Sorted by week here because listElementSong holds the display order of the last show.
    std::sort(pages.begin(), pages.end(),
              [](const ElementListSongStoryMode* a, const ElementListSongStoryMode* b) {
                  return a->idWeek < b->idWeek;
              });
    for (ElementListSongStoryMode* p : pages) p->InitScore();

    // Only the first show resets the place, and only if no week has a new song. Later shows keep
    // countClick, so the player returns to the same index.
    if (firstShow_) {
        firstShow_ = false;
        bool anyNew = false;
        for (ElementListSongStoryMode* p : pages)
            anyNew = anyNew || ElementListSongStoryMode::HasNewSong(p->idWeek);
        if (!anyNew) {
            countClick = 0;
            typeClick = -1;
        }
    }

    // The stored order names songs, and a song of two weeks brings both; only the playable ones come
    // forward, so a week still locked never jumps ahead of the one that just opened, nor is opened on.
    std::vector<int> sorted;
    for (int week : VariableSystem::GetListIDWeekSort())
        if (const ElementListSongStoryMode* p = Page(week); p && p->isUnLock) sorted.push_back(week);
    // Weeks that are playable and were not brought forward by an unlock go first, in week order.
    auto inSorted = [&sorted](int week) {
        return std::find(sorted.begin(), sorted.end(), week) != sorted.end();
    };
    // Walked backwards because each move goes to the very front, which leaves the weeks ascending.
    // With weeks 0, 1 and 2 playable, 3 locked and 1 in the stored order, 2 and then 0 move up;
    // the loop below puts 1 before them, giving 1, 0, 2, 3.
    for (auto it = pages.rbegin(); it != pages.rend(); ++it)
        if ((*it)->isUnLock && !inSorted((*it)->idWeek)) MoveToFront(*it);

    // Stays -1 when no brought-forward week has a new song, and then the current index is kept.
    int target = -1;
    if (!sorted.empty()) {
        // The most recently brought-forward week ends up first.
        for (int week : sorted) MoveToFront(Page(week));
        // Searches from the latest week back. With weeks 1 and 3 brought forward and a new song
        // only in 1, the screen opens on 1 although 3 stands first.
        for (auto it = sorted.rbegin(); it != sorted.rend() && target < 0; ++it)
            if (Page(*it) && ElementListSongStoryMode::HasNewSong(*it)) target = *it;
    }

    // From here a page's index in the list equals its place on the strip, which countClick depends
    // on. Pages already being destroyed may still be among the children, so they are left out.
    listElementSong.clear();
    if (RectTransform* strip = parentList.get())
        for (Transform* t : strip->transform().children())
            if (auto* p = t->gameObject().GetComponent<ElementListSongStoryMode>();
                p && !p->gameObject().destroying())
                listElementSong.push_back(p);
    LayoutPages();

    const int count = static_cast<int>(listElementSong.size());
    // With no pages count - 1 is -1, and std::clamp needs its upper bound not below the lower one;
    // the inner max keeps it at 0.
    countClick = std::clamp(countClick, 0, std::max(0, count - 1));
    if (target >= 0) {
        // Turns the week number into its index in the new order.
        for (int i = 0; i < count; ++i)
            if (listElementSong[static_cast<size_t>(i)]->idWeek == target) countClick = i;
        // On the last of several pages the direction is set to 1, otherwise to -1; a single page
        // counts as the first and gets -1.
        typeClick = countClick == count - 1 && countClick > 0 ? 1 : -1;
        UpdateButtons();
        // A week chosen for its new song is there at once, while a kept page slides to its place.
        PlaceStrip(false);
    } else {
        UpdateButtons();
        PlaceStrip(true);
    }
    for (const Handle<ElementListSongStoryMode>& page : listElementSong)
        if (ElementListSongStoryMode* p = page.get()) {
            p->ConfigButton();
            p->CheckUnlockAllSongFirst();
        }
}

// `type` is the number of pages to move, negative for back; the buttons, the wheel and the swipe
// all pass -1 or 1.
void PopupListSongStoryMode::OnClickTransformListSong(int type) {
    const int count = static_cast<int>(listElementSong.size());
    const int to = countClick + type;
    // On page 3 of four (counted from 0) a step of 1 would be 4 and is refused. The strip is still
    // sent back to its page, since a swipe past the end has pulled it away, and no click sounds.
    if (type == 0 || to < 0 || to >= count) {
        UpdateButtons();
        PlaceStrip(true);
        return;
    }
    SoundMusicManager::Cue(SoundCue::ClickButton);
    typeClick = type;
    // Changed before the two calls below, as both read the current page from it.
    countClick = to;
    UpdateButtons();
    PlaceStrip(true);
}

void PopupListSongStoryMode::UpdateButtons() {
    // With one page or none, both conditions below are false and both paging buttons are off.
    const int count = static_cast<int>(listElementSong.size());
    auto set = [](Button* button, bool on) {
        if (!button) return;
        button->interactable = on;
        // The icon is child 0, where RoundButton put it; a button without children only has its
        // interactable flag changed.
        if (button->transform().childCount() > 0)
            if (auto* icon = button->transform().GetChild(0)->gameObject().GetComponent<Image>())
                icon->color.a = on ? 1.0f : kOffAlpha;
    };
    // A button is off exactly at its end of the strip.
    set(btnBack.get(), countClick > 0);
    set(btnNext.get(), countClick < count - 1);
    if (RectTransform* row = objDots.get()) {
        int i = 0;
        for (Transform* t : row->transform().children()) {
            if (auto* dot = t->gameObject().GetComponent<Image>()) {
                dot->color = i == countClick ? Color::Hex(0xFFD23F) : Color::Hex(0xB58CFF, 0.55f);
                t->gameObject().GetComponent<RectTransform>()->transform().localScale =
                    i == countClick ? Vec2{1.25f, 1.25f} : Vec2{1, 1};
            }
            // Counts every child, with an image or not, so the number stays the dot's position in
            // the row.
            ++i;
        }
    }
}

void PopupListSongStoryMode::PlaceStrip(bool animate) {
    RectTransform* strip = parentList.get();
    if (!strip) return;
    // Ends a slide still under way, which would otherwise pull against the new target.
    Tweens::Kill(*strip);
    // On a 1080-wide page with anchorPos at 0, page 2 puts the strip at x = -2160. The height is
    // kept as it is.
    const Vec2 to{anchorPos.x - PageWidth() * static_cast<float>(countClick), strip->anchoredPosition.y};
    // On a hidden panel a slide would have nobody to see it, so the strip is set straight to its
    // end.
    if (!animate || !isShowing()) {
        strip->anchoredPosition = to;
        return;
    }
    UiTweens::Move(*strip, to, kPageSeconds).SetEase(Ease::OutQuad);
}

void PopupListSongStoryMode::DragStrip(float dx) {
    RectTransform* strip = parentList.get();
    if (!strip) return;
    // The finger takes over from a slide that is still running.
    Tweens::Kill(*strip);
    // Past either end the strip gives only a third of the finger's move.
    const float home = anchorPos.x - PageWidth() * static_cast<float>(countClick);
    // How far the strip already is from the current page's resting place; positive means it was
    // pulled right, towards the previous page.
    const float offset = strip->anchoredPosition.x - home;
    // The place after the move decides. On the first page at rest, a move of 30 shifts the strip
    // by 10. Pulled 40 to the right and moved by -60, it lands at -20, which is not past that end,
    // so with more pages after it the full move counts.
    const bool pastEnd = (countClick == 0 && offset + dx > 0) ||
                         (countClick == static_cast<int>(listElementSong.size()) - 1 && offset + dx < 0);
    strip->anchoredPosition.x += pastEnd ? dx / 3 : dx;
}

void PopupListSongStoryMode::EndDragStrip(float totalDx, float velocity) {
    // Either is enough: more than a quarter of the page, 270 of 1080 units, or a last move faster
    // than kFlick.
    const bool far = std::fabs(totalDx) > PageWidth() / 4 || std::fabs(velocity) > kFlick;
    if (far && totalDx != 0) {
        // The direction comes from the total distance, not from the speed. A total of -300 goes to
        // the next page; -100 at a slow speed falls through and slides back.
        OnClickTransformListSong(totalDx < 0 ? 1 : -1);
        return;
    }
    PlaceStrip(true);
}

void PopupListSongStoryMode::OnClickBackHome() {
    // The home music is started only when a preview had taken its place; otherwise what is playing
    // goes on.
    if (SoundMusicManager::IsPlayingDemoMusic()) {
        SoundMusicManager::StopDemoMusic();
        StartHomeMusic();
    }
    SoundMusicManager::Cue(SoundCue::ClickButtonExit);
    if (UIHomeManager* home = UIHomeManager::instance()) home->ShowPanelHomeUI();
    // The screen closes even when there is no home manager to bring the menu back, and Hide
    // removes the back handler.
    Hide();
}

}  // namespace Quavera::UI::HomeUI
