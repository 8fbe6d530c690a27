/*
 * Builds the full-screen duet panel and fills it with one row per song of the duet catalogue, then
 * leaves it hidden until Show. Each row gets a callback leading to OnChangeDemoSong, which stops
 * the row that previewed before. Show hides the home counters, refreshes the rows and registers a
 * back handler; OnClickBackHome undoes this and ends in Hide, which takes the handler away. Show,
 * Hide and OnDestroy share backId_, which is nonzero just while a handler is registered.
 */
#include "ui/home/PopupListSongDuetMode.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"
#include "services/SoundMusicManager.h"
#include "state/DuetMode.h"
#include "state/Localization.h"
#include "ui/home/ElementListSongDuetMode.h"
#include "ui/home/UIHomeManager.h"

using namespace Engine;
using Quavera::Services::SoundCue;
using Quavera::Services::SoundMusicManager;

namespace Quavera::UI::HomeUI {

PopupListSongDuetMode& PopupListSongDuetMode::Create(RectTransform& canvasRoot) {
    World& world = canvasRoot.world();
    Image& cover = UiFactory::CreateImage(canvasRoot, "PopupListSongDuetMode", Color::Hex(0x07031C));
    cover.rectTransform().StretchFill();
    RectTransform& screen = cover.rectTransform();
    auto& popup = screen.gameObject().AddComponent<PopupListSongDuetMode>();
    popup.panelName = "PopupListSongDuetMode";

    Image& stage = UiFactory::CreateImage(screen, "imgBackground", Color::White(), "art/duet/background.svg");
    // The pictures take no raycasts, so a press on them falls to the cover behind instead of being
    // caught here.
    stage.raycastTarget = false;
    stage.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 0}, {1440, 2340});
    UiFactory::CreateImage(screen, "imgShade", Color::Hex(0x07031C, 0.35f)).raycastTarget = false;

    RectTransform& top = UiFactory::CreateObject(world, "objTopBar", &screen);
    top.StretchTop(kTopBar);
    UiFactory::CreateImage(top, "imgTopBar", Color::Hex(0x120630, 0.6f)).raycastTarget = false;
    Button& back = UiFactory::CreateButton(top, "btnBackHome", "", {150, 150}, Color::White(), 0);
    back.gameObject().GetComponent<Image>()->sprite = "art/ui/button_round_home.svg";
    back.rectTransform().AnchorAt({0, 0.5f}, {110, 10}, {150, 150}, {0.5f, 0.5f});
    back.onClick.AddListener(popup, [&popup] { popup.OnClickBackHome(); });
    popup.btnBackHome = &back;
    Text& title = UiFactory::CreateText(top, "txtTitle", Localization::GetUpper("Duet Mode"), 70,
                                        FontFace::Display, Color::Hex(0xFFF27A));
    title.rectTransform().AnchorAt({0.5f, 0.5f}, {-10, 10}, {430, 100});
    title.outlineWidth = 6;
    title.outlineColor = Color::Hex(0x2B0B4A);
    title.shadow = true;
    title.bestFit = true;
    title.wrap = false;
    popup.storeCoinListSong =
        &Data::StoreCoin::Create(top, "storeCoinListSong", {1, 0.5f}, {-160, 10}, {260, 90});

    RectTransform& rows = UiFactory::CreateObject(world, "parentList", &screen);
    // The rows' area begins 230 units down: 200 for the top bar and a gap of 30.
    rows.StretchFill({0, kTopBar + 30, 0, 0});
    popup.parentList = &rows;
    // Config needs parentList set: without it, it returns with no rows.
    popup.Config();
    screen.gameObject().SetActive(false);
    return popup;
}

// Can be run again: the old rows are destroyed and forgotten before the new ones are made.
void PopupListSongDuetMode::Config() {
    for (const Handle<ElementListSongDuetMode>& row : listSongDuetModes)
        if (ElementListSongDuetMode* r = row.get()) world().Destroy(r->gameObject());
    listSongDuetModes.clear();
    RectTransform* rows = parentList.get();
    if (!rows) return;
    // The rows' callbacks hold a handle, not a bare pointer, so a call that comes after the screen
    // is gone finds nullptr and does nothing.
    Handle<PopupListSongDuetMode> self(this);
    for (int i = 0; i < Data::DuetMode::SongsCount(); ++i) {
        ElementListSongDuetMode& row = ElementListSongDuetMode::Create(*rows, i, *this);
        row.Config(i, [self](int id) {
            if (PopupListSongDuetMode* list = self.get()) list->OnChangeDemoSong(id);
        });
        // Rows are added in id order, so a song's id is also its index here; Row depends on that.
        listSongDuetModes.emplace_back(&row);
    }
    if (listSongDuetModes.empty()) Log::Warn("the duet catalogue has no song; the duet list is empty");
}

ElementListSongDuetMode* PopupListSongDuetMode::Row(int id) const {
    // With three rows, ids 0 to 2 are looked up, while -1 and 3 give nullptr. A row whose object
    // is gone gives nullptr too.
    if (id < 0 || static_cast<size_t>(id) >= listSongDuetModes.size()) return nullptr;
    return listSongDuetModes[static_cast<size_t>(id)].get();
}

void PopupListSongDuetMode::Show() {
    PanelBase::Show();
    if (UIHomeManager* home = UIHomeManager::instance()) home->OnOffCurrency(false);
    if (Data::StoreCoin* counter = storeCoinListSong.get()) {
        counter->gameObject().SetActive(true);
        counter->InitCoin();
    }
    // The rows outlive a hide, so they are brought up to date at each show.
    for (const Handle<ElementListSongDuetMode>& row : listSongDuetModes)
        if (ElementListSongDuetMode* r = row.get()) r->UpdateUI();
    // Zero means no handler is registered, so a second Show without a Hide between does not push
    // another.
    if (backId_ == 0)
        if (auto* ui = world().service<UiSystem>()) {
            Handle<PopupListSongDuetMode> self(this);
            backId_ = ui->PushBack(*this, [self] {
                if (PopupListSongDuetMode* screen = self.get()) screen->OnClickBackHome();
            });
        }
}

void PopupListSongDuetMode::Hide() {
    if (backId_ != 0) {
        if (auto* ui = world().service<UiSystem>()) ui->PopBack(backId_);
        // Cleared so that a later Hide or OnDestroy does not pop the same id again.
        backId_ = 0;
    }
    PanelBase::Hide();
}

void PopupListSongDuetMode::OnDestroy() {
    // Covers a screen destroyed while it still shows, when Hide has not removed the handler.
    if (backId_ != 0)
        if (auto* ui = world().service<UiSystem>()) ui->PopBack(backId_);
    backId_ = 0;
    PanelBase::OnDestroy();
}

void PopupListSongDuetMode::OnChangeDemoSong(int id) {
    ElementListSongDuetMode* last = lastSong.get();
    ElementListSongDuetMode* next = Row(id);
    // A row that starts again is not stopped by its own call. If row 2 previews and row 5 starts,
    // row 2 stops; if row 2 reports again, nothing does. An id with no row stops the last preview
    // and leaves lastSong empty.
    if (last && last != next && last->isPlayingDemo) last->StopRotateDemoImg();
    lastSong = next;
}

void PopupListSongDuetMode::OnClickBackHome() {
    // A second press after the screen has closed does nothing.
    if (!isShowing()) return;
    // Read before the rows are stopped, so the answer cannot depend on what stopping them does to
    // the music.
    const bool previewing = SoundMusicManager::IsPlayingDemoMusic();
    for (const Handle<ElementListSongDuetMode>& row : listSongDuetModes)
        if (ElementListSongDuetMode* r = row.get()) r->StopRotateDemoImg();
    if (previewing) SoundMusicManager::MusicHome(true);
    SoundMusicManager::Cue(SoundCue::ClickButton);
    if (Data::StoreCoin* counter = storeCoinListSong.get()) counter->KillAllTween();
    if (UIHomeManager* home = UIHomeManager::instance()) {
        home->ShowPanelHomeUI();
        home->OnOffCurrency(true);
    }
    Hide();
}

}  // namespace Quavera::UI::HomeUI
