/*
 * Builds the free-mode screen, a strip of tabs over one song list per tab, and keeps the shown
 * tab, the strip's place and the input lock in step. Create lays out the containers and
 * LoadElement fills them; Show then settles which tab is stored as selected, activates its list
 * alone, refreshes every tab and places the strip. The back handler registered there leads out
 * through OnClickBackHome, which ends in Hide. BeginUnlock and EndUnlock must come in pairs, as
 * they count the running unlocks and hold all input until the count is back at zero.
 */
#include "ui/home/PopupListSongFreemode.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/ui/ArtColors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTweens.h"
#include "services/SoundMusicManager.h"
#include "state/FreeMode.h"
#include "state/Localization.h"
#include "profile/VariableSystem.h"
#include "ui/home/ElementListSong.h"
#include "ui/home/ElementTabFreeMode.h"
#include "ui/home/PopupListSong.h"
#include "ui/home/HomeCounters.h"
#include "ui/home/UIHomeManager.h"

using namespace Engine;
using Quavera::Services::SoundCue;
using Quavera::Services::SoundMusicManager;

namespace Quavera::UI::HomeUI {

namespace {


// The picture goes on the button's own Image and the pivot is its middle, so `position` places the
// button's centre relative to the anchor.
Button& RoundButton(RectTransform& parent, std::string name, const char* sprite, Vec2 anchor, Vec2 position,
                    Vec2 size) {
    Button& button = UiFactory::CreateButton(parent, std::move(name), "", size, Color::White(), 0);
    button.gameObject().GetComponent<Image>()->sprite = sprite;
    button.rectTransform().AnchorAt(anchor, position, size, {0.5f, 0.5f});
    return button;
}

}  // namespace

PopupListSongFreemode::StripMove PopupListSongFreemode::StripTarget(int t, int s, int n) {
    // With n = 10, tab 4 gives 56 - 784 = -728, slid. This case needs n of at least 7, since t
    // must be both 3 or more and below n - 3.
    if (t >= 3 && t < n - 3) return {56 - kTabPitch * static_cast<float>(t), true};
    // With n = 10, every tab from 7 on gives 677.25 - 1960 = -1282.75, so moving between those
    // leaves the strip still. Tab 7 reached from tab 5 slides there; tab 8 is placed at once.
    if (t >= 3) return {677.25f - kTabPitch * static_cast<float>(n), t == n - 3 && s < t};
    // Tabs 0 to 2 share x = 0. Going from tab 3 to tab 1 slides; going to tab 0 or 2 jumps.
    return {0, t == 1 && s >= 2};
}

PopupListSongFreemode& PopupListSongFreemode::Create(RectTransform& canvasRoot) {
    World& world = canvasRoot.world();
    // The whole screen, catching every press meant for the menu under it.
    Image& cover = UiFactory::CreateImage(canvasRoot, "PopupListSongFreemode", Color::Hex(0x07031C));
    cover.rectTransform().StretchFill();
    RectTransform& screen = cover.rectTransform();
    auto& popup = screen.gameObject().AddComponent<PopupListSongFreemode>();
    popup.panelName = "PopupListSongFreemode";

    // The loading stage's full picture reaches past every screen shape, dimmed so the rows read over it.
    Image& stage =
        UiFactory::CreateImage(screen, "imgBackground", Color::White(), "art/loading/background.svg");
    stage.raycastTarget = false;
    stage.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 0}, {1440, 2340});
    UiFactory::CreateImage(screen, "imgShade", Color::Hex(0x07031C, 0.55f)).raycastTarget = false;

    // The bar's shade spans the screen; its controls keep to the portrait column, so a landscape window
    // has them over the list rather than in its far corners.
    RectTransform& shade = UiFactory::CreateObject(world, "objTopShade", &screen);
    shade.StretchTop(kTopBar);
    RectTransform& top = UiFactory::CreateObject(world, "objTopBar", &screen);
    top.AnchorAt({0.5f, 0}, {0, 0}, {Canvas::kReference.x, kTopBar}, {0.5f, 0});
    UiFactory::CreateImage(shade, "imgTopBar", Color::Hex(0x120630, 0.6f)).raycastTarget = false;
    Button& back =
        RoundButton(top, "btnBackHome", "art/ui/button_round_home.svg", {0, 0.5f}, {110, 10}, {150, 150});
    back.onClick.AddListener(popup, [&popup] { popup.OnClickBackHome(); });
    popup.btnBackHome = &back;
    Text& title = UiFactory::CreateText(top, "txtTitle", Localization::GetUpper("Free Mode"), 70,
                                        FontFace::Display, Color::Hex(0xFFF27A));
    title.alignment = Text::HAlign::Left;
    title.rectTransform().AnchorAt({0, 0.5f}, {370, 10}, {340, 100}, {0.5f, 0.5f});
    title.outlineWidth = 6;
    title.outlineColor = kArtOutline;
    title.shadow = true;
    title.bestFit = true;
    title.wrap = false;
    // Of what HomeCounters::Create returns only the coin counter is kept, since Show refreshes it
    // and OnClickBackHome ends its tweens.
    popup.storeCoinListSong = HomeCounters::Create(top, "storeHeartListSong", "storeCoinListSong", {1, 0.5f},
                                                   HomeCounters::kListAt, HomeCounters::kListSize, HomeCounters::kListGap)
                                  .coin;

    // The tab strip: a band under the top bar, the tabs on a strip that slides along it.
    RectTransform& band = UiFactory::CreateObject(world, "objTabs", &screen);
    band.StretchTop(kStrip, kTopBar);
    // The mask cuts off the tabs that a long strip pushes past the band's sides.
    band.gameObject().AddComponent<RectMask>();
    RectTransform& strip = UiFactory::CreateObject(world, "parentList", &band);
    // Anchored and pivoted at the left edge, so anchoredPosition.x is the distance from the band's
    // left side to the first tab. InitAnchosPos and StripTarget count on this.
    strip.AnchorAt({0, 0.5f}, {0, 8}, {kTabPitch, kStrip}, {0, 0.5f});
    popup.parentList = &strip;

    RectTransform& lists = UiFactory::CreateObject(world, "parentListPopup", &screen);
    // The lists start 350 units down, under the bar (200) and the strip (150).
    lists.StretchFill({0, kTopBar + kStrip, 0, 0});
    popup.parentListPopup = &lists;

    // Over everything: the sheet that swallows presses while an unlock plays.
    Image& block = UiFactory::CreateImage(screen, "imgBlockInput", Color::Clear());
    block.raycastTarget = true;
    block.rectTransform().StretchFill();
    block.gameObject().SetActive(false);
    popup.imgBlockInput = &block;

    // Needs parentList and parentListPopup, both set above; without either, no tab is built. The
    // fade below is created afterwards so that it follows the lists among their parent's children
    // and is drawn over them.
    popup.LoadElement();
    // Rows melt into the stage at the screen's bottom edge rather than being cut off there.
    Image& fade =
        UiFactory::CreateImage(lists, "imgFadeBottom", Color::White(), "art/ui/list_fade_bottom.svg");
    fade.raycastTarget = false;
    fade.rectTransform().StretchBottom(150);
    block.transform().SetAsLastSibling();
    screen.gameObject().SetActive(false);
    return popup;
}

void PopupListSongFreemode::Awake() {
    panelName = "PopupListSongFreemode";
}

// Replaces whatever tabs exist with a fresh set, so it can be called again after the first build.
void PopupListSongFreemode::LoadElement() {
    for (const Handle<ElementTabFreeMode>& tab : listElementTabFreeMode) {
        if (ElementTabFreeMode* t = tab.get()) {
            // The list lies under parentListPopup and not under its tab, so destroying the tab
            // alone would leave it behind.
            if (PopupListSong* list = t->popupListSong.get()) world().Destroy(list->gameObject());
            world().Destroy(t->gameObject());
        }
    }
    listElementTabFreeMode.clear();
    RectTransform* strip = parentList.get();
    RectTransform* lists = parentListPopup.get();
    if (!strip || !lists) return;
    const int count = Data::FreeMode::CountSongGeneral();
    for (int id = 0; id < count; ++id) {
        ElementTabFreeMode& tab = ElementTabFreeMode::Create(*strip, id, *this, *lists);
        // A tab's id is its index here, which Tab relies on. It is stored before Init runs, so
        // Tab(id) already finds it by then.
        listElementTabFreeMode.push_back(&tab);
        tab.Init(true);
    }
    // Five tabs make the strip 980 units wide; with none it keeps the width of one.
    strip->sizeDelta.x = kTabPitch * static_cast<float>(std::max(count, 1));
    if (count == 0) Log::Warn("the free-mode catalogue has no tab; the song list is empty");
}

ElementTabFreeMode* PopupListSongFreemode::Tab(int idTab) const {
    // Callers may pass any number: one outside the vector, like a tab whose object is gone, gives
    // nullptr. List and Row pass that nullptr on.
    if (idTab < 0 || static_cast<size_t>(idTab) >= listElementTabFreeMode.size()) return nullptr;
    return listElementTabFreeMode[static_cast<size_t>(idTab)].get();
}

PopupListSong* PopupListSongFreemode::List(int idTab) const {
    ElementTabFreeMode* tab = Tab(idTab);
    return tab ? tab->popupListSong.get() : nullptr;
}

ElementListSong* PopupListSongFreemode::Row(int idTab, const std::string& nameSong) const {
    PopupListSong* list = List(idTab);
    return list ? list->Row(nameSong) : nullptr;
}

// The order matters: the selection is checked and stored first, then the lists and tabs are
// refreshed from it, and the strip is placed last because InitAnchosPos reads the stored values.
void PopupListSongFreemode::Show() {
    PanelBase::Show();
    if (UIHomeManager* home = UIHomeManager::instance()) {
        home->OnOffCurrency(false);
        home->SetActiveStoreCoinListSong(true);
    }
    if (Data::StoreCoin* counter = storeCoinListSong.get()) {
        counter->gameObject().SetActive(true);
        counter->InitCoin();
    }
    const int count = static_cast<int>(listElementTabFreeMode.size());
    int selected = VariableSystem::IdTabSelected();
    // A stored tab 7 in a catalogue of 5 tabs becomes 0, and 0 is stored, so the warning does not
    // repeat at the next show. With no tabs at all the stored value is left alone.
    if (count > 0 && (selected < 0 || selected >= count)) {
        Log::Warn("stored free-mode tab ", selected, " does not exist (", count, " tabs); showing the first");
        selected = 0;
        VariableSystem::SetIdTabSelected(0);
    }
    // A new player is led to the tutorial: its tab, on top, on Easy, until it has been won once.
    const bool guide = Data::FreeMode::IsTutorialGuide();
    // The guide overrides the tab the player had last, and stores its own, so code that reads the
    // stored selection agrees with what is shown.
    if (guide) {
        selected = Data::FreeMode::TutorialTab();
        VariableSystem::SetIdTabSelected(selected);
        Data::FreeMode::SetTypePlay(selected, Data::FreeMode::GetIdSongByName(selected, Data::FreeMode::kTutorial),
                                    ::TypePlay::Easy);
    }
    // The tab thought active is the one shown, so no tab is left answering nothing.
    VariableSystem::SetIdTabSelecting(selected);
    idTabSelected = idTabSelecting = selected;
    for (int id = 0; id < count; ++id)
        if (PopupListSong* list = List(id)) list->gameObject().SetActive(id == selected);
    // Every tab, not only the shown one: the rows were built before the mode was free mode, and the frames
    // of the others follow the selection too.
    for (const Handle<ElementTabFreeMode>& tab : listElementTabFreeMode)
        if (ElementTabFreeMode* t = tab.get()) t->Init(false);
    // Empty without the guide, which makes Arrange put the rows back in the tab's own order after
    // an earlier guided show.
    const std::string_view first = guide ? Data::FreeMode::kTutorial : std::string_view{};
    for (int id = 0; id < count; ++id) {
        PopupListSong* list = List(id);
        if (!list) continue;
        list->Arrange(first);
        // The mark is set on every row, not just on the tutorial's, so that false clears one left
        // from an earlier show.
        for (const Handle<ElementListSong>& row : list->listElementSong)
            if (ElementListSong* r = row.get()) r->SetStartHere(guide && r->nameSong == first);
    }
    // The row was moved to the top, but a list scrolled down earlier would still hide it. Without
    // the guide the scroll place is not touched here.
    if (guide)
        if (PopupListSong* list = List(selected)) list->ScrollToTop();
    // Both stored tabs are equal now, so StripTarget asks for a slide only when the tab is in the
    // middle range; near either end the strip is placed at once.
    InitAnchosPos();
    if (backId_ == 0)
        if (auto* ui = world().service<UiSystem>()) {
            Handle<PopupListSongFreemode> self(this);
            // The tab is looked up when back is pressed, not when the handler is registered, so it
            // follows later tab changes. With no list to ask, the screen's own back runs instead.
            backId_ = ui->PushBack(*this, [self] {
                PopupListSongFreemode* screen = self.get();
                if (!screen) return;
                if (PopupListSong* list = screen->List(VariableSystem::IdTabSelecting()))
                    list->OnClickBackHome();
                else
                    screen->OnClickBackHome();
            });
        }
}

void PopupListSongFreemode::Hide() {
    if (backId_ != 0) {
        if (auto* ui = world().service<UiSystem>()) ui->PopBack(backId_);
        // Zero again means nothing is registered, which lets the next Show push a new handler.
        backId_ = 0;
    }
    PanelBase::Hide();
}

void PopupListSongFreemode::OnDestroy() {
    // If the screen is destroyed while showing, the handler is removed here, since Hide did not
    // get to do it.
    if (backId_ != 0)
        if (auto* ui = world().service<UiSystem>()) ui->PopBack(backId_);
    backId_ = 0;
    PanelBase::OnDestroy();
}

void PopupListSongFreemode::OnClickBackHome() {
    // BeginUnlock turns off the back button, but the handler pushed in Show can still arrive here,
    // so an unlock has to be checked for as well. The second test ignores a repeated press once
    // the screen is hidden.
    if (isUnlocking() || !isShowing()) return;
    // Without a preview the music is left as it is.
    if (SoundMusicManager::IsPlayingDemoMusic()) SoundMusicManager::MusicHome(true);
    SoundMusicManager::Cue(SoundCue::ClickButton);
    if (Data::StoreCoin* counter = storeCoinListSong.get()) counter->KillAllTween();
    if (UIHomeManager* home = UIHomeManager::instance()) {
        home->ShowPanelHomeUI();
        home->SetActiveStoreCoinListSong(false);
        home->OnOffCurrency(true);
    }
    Hide();
}

void PopupListSongFreemode::OffBtnTab(bool isOff) {
    for (const Handle<ElementTabFreeMode>& tab : listElementTabFreeMode) {
        ElementTabFreeMode* t = tab.get();
        if (!t) continue;
        // `isOff` is handed on unchanged as the interactable value, so true switches the buttons
        // on.
        if (Button* b = t->btnTab.get()) b->interactable = isOff;
        if (PopupListSong* list = t->popupListSong.get()) list->OffBtnBuy(isOff);
    }
}

// Must run after the stored selection changes, as it takes no arguments and reads the selection
// itself.
void PopupListSongFreemode::InitAnchosPos() {
    RectTransform* strip = parentList.get();
    if (!strip) return;
    const int n = static_cast<int>(listElementTabFreeMode.size());
    const RectTransform* band = strip->parentRect();
    // The reference width stands in when the strip has no parent to measure.
    const float view = band ? band->rect().w : 1080;
    // A slide still running would go on writing x over the place chosen below.
    Tweens::Kill(*strip);
    // A strip that fits stands in the middle; only a longer one scrolls to the shown tab.
    if (kTabPitch * static_cast<float>(n) <= view) {
        // Five tabs take 980 of 1080 units, so the strip starts at x = 50. Six take 1176 and go on
        // to StripTarget.
        strip->anchoredPosition.x = (view - kTabPitch * static_cast<float>(n)) * 0.5f;
        return;
    }
    const StripMove move = StripTarget(VariableSystem::IdTabSelected(), VariableSystem::IdTabSelecting(), n);
    if (move.animate)
        UiTweens::Move(*strip, {move.x, strip->anchoredPosition.y}, kStripSeconds).SetEase(Ease::OutQuad);
    else
        strip->anchoredPosition.x = move.x;
}

void PopupListSongFreemode::BeginUnlock() {
    // Only the first of several overlapping unlocks switches the input off; later ones just raise
    // the count.
    if (unlocks_++ > 0) return;
    OffBtnTab(false);
    if (Button* back = btnBackHome.get()) back->interactable = false;
    if (Image* block = imgBlockInput.get()) {
        // Moved to the end each time, so the sheet also covers siblings added since it was last
        // used.
        block->transform().SetAsLastSibling();
        block->gameObject().SetActive(true);
    }
}

void PopupListSongFreemode::EndUnlock() {
    // The zero test comes first, so an unmatched call cannot drive the count below zero. With two
    // unlocks running, the first end lowers 2 to 1 and keeps the lock; the second reaches 0 and
    // lifts it.
    if (unlocks_ == 0 || --unlocks_ > 0) return;
    OffBtnTab(true);
    if (Button* back = btnBackHome.get()) back->interactable = true;
    if (Image* block = imgBlockInput.get()) block->gameObject().SetActive(false);
}

// Gathers the locked rows of the first tab and of the other tabs in one pass, then draws from the
// first group unless it is empty.
ElementListSong* PopupListSongFreemode::GetRandomElementSong(Random& random) const {
    std::vector<ElementListSong*> first, others;
    for (size_t id = 0; id < listElementTabFreeMode.size(); ++id) {
        const PopupListSong* list = List(static_cast<int>(id));
        if (!list) continue;
        for (const Handle<ElementListSong>& row : list->listElementSong) {
            ElementListSong* r = row.get();
            // A row without a song config is no candidate, and the test comes before IsUnlock so
            // that such a row is not asked.
            if (!r || !r->songConfig || r->IsUnlock()) continue;
            (id == 0 ? first : others).push_back(r);
        }
    }
    const std::vector<ElementListSong*>& pool = first.empty() ? others : first;
    if (pool.empty()) return nullptr;
    // The draw relies on Range leaving out its upper bound, as size() itself is no valid index.
    // The empty pool has already returned above.
    return pool[static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())))];
}

}  // namespace Quavera::UI::HomeUI
