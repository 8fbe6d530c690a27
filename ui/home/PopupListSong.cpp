/*
 * Holds one free-mode tab's list of songs and the scroll view that moves it. Create builds sheet,
 * viewport, content and scroll, then LoadElement makes a row for each entry PlayablePositions
 * accepts. Arrange changes the order on screen, while listElementSong keeps the tab's own order.
 * The scroll view turns wheel notches into a glide: OnScroll sets a target and LateUpdate closes
 * in on it, until it arrives or a drag takes over.
 */
#include "ui/home/PopupListSong.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "ui/home/ElementListSong.h"
#include "ui/home/PopupListSongFreemode.h"

using namespace Engine;

namespace Quavera::UI::HomeUI {

// How far the content can move: 2000 high in a 1400 viewport gives 600. Content shorter than the
// viewport gives 0, which pins the list to the top.
float ListSongScroll::MaxScroll() const {
    const RectTransform* c = content.get();
    const RectTransform* v = viewport.get();
    if (!c || !v) return 0;
    return std::max(0.0f, c->rect().h - v->rect().h);
}

void ListSongScroll::OnScroll(const PointerEventData& e) {
    RectTransform* c = content.get();
    if (!c) return;
    // A new glide starts from where the content is, while notches during a glide add to the
    // target. At sensitivity 150, two quick notches down from 0 aim at -300, wherever the content
    // has got to. The top is 0 and the end is -MaxScroll().
    if (!gliding_) target_ = c->anchoredPosition.y;
    // A notch away from the player shows what is above, as ScrollRect does: the content moves down.
    target_ = std::clamp(target_ + e.scrollDelta.y * scrollSensitivity, -MaxScroll(), 0.0f);
    // Ends the movement left over from a drag, which would work against the glide.
    StopMovement();
    gliding_ = true;
}

void ListSongScroll::OnBeginDrag(const PointerEventData& e) {
    // The finger takes over at once; otherwise LateUpdate would keep pulling the content to the
    // old target.
    gliding_ = false;
    ScrollRect::OnBeginDrag(e);
}

void ListSongScroll::LateUpdate() {
    RectTransform* c = content.get();
    if (gliding_ && c) {
        const float left = target_ - c->anchoredPosition.y;
        // The exponential makes the glide independent of the frame rate: two short frames cover as
        // much as one of their joint length. If rate times time is 0.2, the share is about 0.18,
        // so 27 of 150 units are covered. Unscaled time keeps it moving when the game's time is
        // slowed or stopped.
        const float share = 1.0f - std::exp(-kGlideRate * static_cast<float>(Time::unscaledDeltaTime));
        // The approach gets ever slower and would not quite arrive, so the last half unit is
        // jumped.
        if (std::fabs(left) < 0.5f) {
            c->anchoredPosition.y = target_;
            gliding_ = false;
        } else {
            c->anchoredPosition.y += left * share;
        }
    }
    // The base runs last and so works with the position the glide has just set.
    ScrollRect::LateUpdate();
}

std::string PopupListSong::ObjectName(int idTab) {
    return "PopupListSong[" + Data::FreeMode::GetNameTab(idTab) + "]";
}

PopupListSong& PopupListSong::Create(RectTransform& parent, int idTab, PopupListSongFreemode* screen) {
    World& world = parent.world();
    // A clear sheet under the rows, so a drag that starts between two of them still scrolls.
    Image& sheet = UiFactory::CreateImage(parent, ObjectName(idTab), Color::Clear());
    // The sheet is invisible but must still receive the pointer.
    sheet.raycastTarget = true;
    RectTransform& rect = sheet.rectTransform();
    rect.StretchFill();
    RectTransform& viewport = UiFactory::CreateObject(world, "Viewport", &rect);
    viewport.StretchFill();
    // Cuts off the rows that reach outside the viewport.
    viewport.gameObject().AddComponent<RectMask>();
    RectTransform& content = UiFactory::CreateObject(world, "Content", &viewport);
    content.StretchTop(0);

    auto& scroll = rect.gameObject().AddComponent<ListSongScroll>();
    scroll.viewport = &viewport;
    scroll.content = &content;
    scroll.vertical = true;
    scroll.horizontal = false;
    // A notch moves about half a row.
    scroll.scrollSensitivity = 150;

    auto& list = rect.gameObject().AddComponent<PopupListSong>();
    // Tab, content and screen must be set before LoadElement, which reads all three.
    list.idPopup = idTab;
    list.parentList = &content;
    list.scroll = &scroll;
    list.screen = screen;
    list.LoadElement();
    rect.gameObject().SetActive(false);
    return list;
}

// Returns positions in the tab's list, not song ids, because rows are addressed by position. With
// 50 songs and entries of ids 4, -1 and 7, the result is {0, 2}: a skipped entry does not renumber
// those after it.
std::vector<int> PopupListSong::PlayablePositions(int idTab, const FreeModeGenerality& tab) {
    std::vector<int> positions;
    const auto songs = Data::FreeMode::GetListSongConfig().size();
    for (size_t i = 0; i < tab.listModeContain.size(); ++i) {
        const FreeModeContain& entry = tab.listModeContain[i];
        if (entry.idSong < 0 || static_cast<size_t>(entry.idSong) >= songs) {
            Log::Warn("free-mode tab ", idTab, " (", tab.nameTab, ") lists ", entry.nameSong, " at position ",
                      i, ", which names no song (id ", entry.idSong, "); left out of the list");
            continue;
        }
        positions.push_back(static_cast<int>(i));
    }
    return positions;
}

// Can be run again: the old rows are destroyed and forgotten before new ones are made. A tab that
// does not exist leaves an empty list and a count of 0.
void PopupListSong::LoadElement() {
    RectTransform* content = parentList.get();
    if (!content) return;
    for (const Handle<ElementListSong>& row : listElementSong)
        if (ElementListSong* r = row.get()) world().Destroy(r->gameObject());
    listElementSong.clear();
    const std::vector<FreeModeGenerality>& tabs = Data::FreeMode::GetListSongGeneral();
    if (idPopup < 0 || static_cast<size_t>(idPopup) >= tabs.size()) {
        Log::Warn("free-mode tab ", idPopup, " does not exist (", tabs.size(),
                  " tabs); its list stays empty");
        countSong = 0;
        return;
    }
    const FreeModeGenerality& tab = tabs[static_cast<size_t>(idPopup)];
    for (int position : PlayablePositions(idPopup, tab)) {
        ElementListSong& row = ElementListSong::Create(
            *content, idPopup, position, tab.listModeContain[static_cast<size_t>(position)].nameSong);
        row.screen = screen;
        listElementSong.push_back(&row);
    }
    // Counts the rows made, so entries that were left out are not included.
    countSong = static_cast<int>(listElementSong.size());
    UiFactory::StackVertically(*content, kSpacing, kPadding);
}

void PopupListSong::InitPopupSong() {
    for (const Handle<ElementListSong>& row : listElementSong)
        if (ElementListSong* r = row.get()) r->InitSong(true);
}

void PopupListSong::OnClickBackHome() {
    if (PopupListSongFreemode* s = screen.get()) s->OnClickBackHome();
}

void PopupListSong::OffBtnBuy(bool isOff) {
    for (const Handle<ElementListSong>& row : listElementSong)
        if (ElementListSong* r = row.get()) r->SetBuyButtons(isOff);
}

void PopupListSong::ScrollToTop() {
    if (RectTransform* c = parentList.get()) c->anchoredPosition.y = 0;
    if (ListSongScroll* s = scroll.get()) {
        // A glide left running would draw the content away from the top again in the next
        // LateUpdate.
        s->CancelGlide();
        s->StopMovement();
    }
}

// Puts the rows named first at the top and the others after them in the tab's order. From A, B, C
// with first "C", the first pass gives C place 0, and the second gives A 1 and B 2. An empty name
// matches nothing in the first pass, so the tab's order comes back.
void PopupListSong::Arrange(std::string_view first) {
    RectTransform* content = parentList.get();
    if (!content) return;
    int at = 0;
    for (const Handle<ElementListSong>& row : listElementSong)
        if (ElementListSong* r = row.get(); r && !first.empty() && r->nameSong == first)
            r->transform().SetSiblingIndex(at++);
    for (const Handle<ElementListSong>& row : listElementSong)
        if (ElementListSong* r = row.get(); r && (first.empty() || r->nameSong != first))
            r->transform().SetSiblingIndex(at++);
    // Sibling order alone does not place the rows, so they are stacked again.
    UiFactory::StackVertically(*content, kSpacing, kPadding);
}

// Finds a row by exact song name, the first if the name occurs twice, or returns null. The row
// still belongs to the world, and LoadElement destroys it, so the pointer should not be kept.
ElementListSong* PopupListSong::Row(const std::string& nameSong) const {
    for (const Handle<ElementListSong>& row : listElementSong)
        if (ElementListSong* r = row.get(); r && r->nameSong == nameSong) return r;
    return nullptr;
}

}  // namespace Quavera::UI::HomeUI
