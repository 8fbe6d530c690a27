/*
 * Unlocks one locked song as a gift and shows it on a popup. Config is the way in: it clears the
 * last draw, switches on the boss or the disc by mode, picks and unlocks a row, fills the card and
 * then shows the panel, or hides it when no row is left. Free mode asks the home screen for a row,
 * while duet mode collects the locked rows itself. The drawn row stays in element or elementDuet,
 * and that handle decides what Play does.
 */
#include "ui/home/PanelGetSong.h"

#include <cctype>
#include <vector>

#include "ads/MrecManager.h"
#include "content/DataBoss.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/rig/RigData.h"
#include "platform/ui/ArtColors.h"
#include "platform/ui/UiRig.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "state/ActionHelper.h"
#include "state/DuetMode.h"
#include "state/Localization.h"
#include "profile/VariableSystem.h"
#include "ui/common/PopupLayout.h"
#include "ui/home/ElementListSong.h"
#include "ui/home/ElementListSongDuetMode.h"
#include "ui/home/PopupListSongDuetMode.h"
#include "ui/home/UIHomeManager.h"

using namespace Engine;

namespace Quavera::UI::HomeUI {

namespace {

constexpr float kBossUnit = 160;  // canvas units per rig unit: a boss of three units at 0.8 is about 380 tall
// One full turn in 12 seconds is 30 degrees a second.
constexpr float kRaysTurnSeconds = 12;

}  // namespace

PanelGetSong& PanelGetSong::Create(RectTransform& canvasRoot) {
    World& world = canvasRoot.world();
    PopupFrame frame =
        BuildPopupFrame(canvasRoot, "PanelGetSong", {900, 1180}, Localization::GetUpper("New Song"));
    auto& panel = frame.root->gameObject().AddComponent<PanelGetSong>();
    // The gift covers the MREC's place: it takes the MREC down while open and brings it back after.
    frame.root->gameObject().AddComponent<Ads::ConfigStateMrec>();
    panel.panelName = "PanelGetSong";
    RectTransform& card = *frame.card;

    Image& rays = UiFactory::CreateImage(card, "imgRays", Color::White(), "art/ui/gift_rays.svg");
    rays.raycastTarget = false;
    rays.rectTransform().AnchorAt({0.5f, 0}, {0, 520}, {760, 760}, {0.5f, 0.5f});
    panel.imgRays = &rays;

    RectTransform& bossRect = UiFactory::CreateObject(world, "ske", &card);
    // Pivot y 1 at 790 with a height of 560 covers y 230 to 790, so the boss stands across the
    // rays, which are centred at 520.
    bossRect.AnchorAt({0.5f, 0}, {0, 790}, {600, 560}, {0.5f, 1});
    UiRig& boss = bossRect.gameObject().AddComponent<UiRig>();
    boss.raycastTarget = false;
    boss.origin = {0.5f, 0};
    boss.unitSize = kBossUnit;
    boss.flipX = true;
    panel.ske = &boss;
    Image& disc = UiFactory::CreateImage(card, "imgDisc", Color::White());
    disc.rectTransform().AnchorAt({0.5f, 0}, {0, 520}, {420, 420}, {0.5f, 0.5f});
    disc.preserveAspect = true;
    disc.raycastTarget = false;
    disc.gameObject().SetActive(false);
    panel.imgDisc = &disc;

    Text& name = UiFactory::CreateText(card, "txtNameSong", "", 66, FontFace::Display, Color::White());
    name.rectTransform().AnchorAt({0.5f, 0}, {0, 860}, {760, 100});
    name.outlineWidth = 6;
    name.outlineColor = kArtOutline;
    name.shadow = true;
    name.bestFit = true;
    name.wrap = false;
    panel.txtNameSong = &name;

    Button& play = BuildButton(card, "btnPlaySong", Localization::GetUpper("Play"), ButtonArt::Green,
                               {0.5f, 1}, {0, -150}, {500, 160});
    play.onClick.AddListener(panel, [&panel] { panel.OnClickPlaySong(); });
    panel.btnPlaySong = &play;
    Button& close = BuildCloseButton(card, "btnClose");
    close.onClick.AddListener(panel, [&panel] { panel.OnClickClose(); });
    panel.btnClose = &close;

    frame.root->gameObject().SetActive(false);
    return panel;
}

void PanelGetSong::Awake() {
    panelName = "PanelGetSong";
}

void PanelGetSong::Config(bool isDuet, GameObject* mrec) {
    objMrec = mrec;
    isSongDuet = isDuet;
    UIHomeManager* home = UIHomeManager::instance();
    // Both handles are cleared before a draw. Play tests elementDuet first, so one left from an
    // earlier duet gift would open the duet list for a free-mode song.
    element = nullptr;
    elementDuet = nullptr;
    if (UiRig* rig = ske.get()) rig->gameObject().SetActive(!isSongDuet);
    if (Image* disc = imgDisc.get()) disc->gameObject().SetActive(isSongDuet);
    if (isSongDuet) {
        ConfigDuet();
        return;
    }
    ElementListSong* row = home ? home->GetRandomElementSong() : nullptr;
    // Nothing was drawn, so this leaves before TypeMode or a song's unlock is touched.
    if (!row) {
        Hide();
        return;
    }
    VariableSystem::SetTypeMode(NameMode::FreeMode);
    row->SetUnlockSong();
    row->InitSong(true);
    element = row;
    if (Text* t = txtNameSong.get()) t->SetText(ActionHelper::GetSongTitle(row->nameSong));

    if (UiRig* rig = ske.get()) {
        rig->SetData(RigData::Load(Data::DataBoss::GetSkeletonBossInGame(row->nameBoss)));
        // Skin and animation belong to the loaded data and are skipped without it. A rig with
        // neither animation is left in its setup pose.
        if (rig->data()) {
            const std::string& skin = Data::DataBoss::GetSkinBoss(row->nameBoss);
            rig->SetSkin(skin.empty() ? "default" : skin);
            rig->SetToSetupPose();
            // The boss cheers over its gift; the plain bop when the rig has no cheer.
            if (rig->HasAnimation("idle_win"))
                rig->SetAnimation("idle_win", true);
            else if (rig->HasAnimation("idle"))
                rig->SetAnimation("idle", true);
            rig->Advance(0);
        }
        rig->transform().localScale = {kBossScale, kBossScale};
    }
    if (Image* rays = imgRays.get()) {
        // Config may run again on the same panel, and the turn never ends by itself: without the
        // kill, a second endless tween would drive the same angle.
        Tweens::Kill(rays->transform().gameObject());
        rays->transform().localRotation = 0;
        // Being linear and relative by 360 degrees, each loop ends at the angle it began with, so
        // the turn shows no jump.
        Tweens::Rotate(rays->transform(), 360, kRaysTurnSeconds)
            .SetEase(Ease::Linear)
            .SetLoops(-1)
            .SetRelative();
    }
    Show();
    // The counters stay away while the gift is open; OnClickClose brings them back.
    if (home) home->OnOffCurrency(false);
}

void PanelGetSong::ConfigDuet() {
    UIHomeManager* home = UIHomeManager::instance();
    PopupListSongDuetMode* list = home ? home->popupListSongDuetMode.get() : nullptr;
    std::vector<ElementListSongDuetMode*> locked;
    if (list)
        for (const Handle<ElementListSongDuetMode>& h : list->ListSongDuetModes())
            if (ElementListSongDuetMode* row = h.get(); row && !row->IsSongUnlocked()) locked.push_back(row);
    // A missing home screen or list also leaves this empty, so it ends the same way as having
    // every duet song unlocked.
    if (locked.empty()) {
        Hide();
        return;
    }
    // The index holds only if Range leaves out its upper bound: with three locked rows it must
    // give 0, 1 or 2. The empty case has already returned.
    ElementListSongDuetMode* row = locked[static_cast<size_t>(world().rulesRandom().Range(0, static_cast<int>(locked.size())))];
    VariableSystem::SetTypeMode(NameMode::DuetMode);
    row->SetUnlockSong();
    // Saved before anything is shown, so keeping the song does not depend on how the panel is
    // closed.
    VariableSystem::SaveDurably();
    elementDuet = row;
    if (Text* t = txtNameSong.get()) t->SetText(ActionHelper::GetSongTitle(row->NameSong()));
    if (Image* disc = imgDisc.get()) {
        const DuetModeConfig* config = row->songConfig();
        disc->sprite = config ? config->sprSong : std::string();
    }
    Show();
    if (home) home->OnOffCurrency(false);
}

// A duet gift hides this panel and moves on to the list; a free-mode gift hands the press to its
// row. With neither handle alive, the press does nothing.
void PanelGetSong::OnClickPlaySong() {
    if (elementDuet.get()) {
        Hide();
        VariableSystem::SetTypeMode(NameMode::DuetMode);
        if (UIHomeManager* home = UIHomeManager::instance()) home->ShowListSong();
        return;
    }
    if (ElementListSong* row = element.get()) row->OnClickPlay();
}

void PanelGetSong::OnClickClose() {
    SoundClickExit();
    Hide();
    if (UIHomeManager* home = UIHomeManager::instance()) home->OnOffCurrency(true);
    // This is the holder given to the latest Config; with none given, the step is skipped.
    if (GameObject* mrec = objMrec.get()) mrec->SetActive(true);
}

}  // namespace Quavera::UI::HomeUI
