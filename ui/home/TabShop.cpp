/*
 * Builds and runs one tab of the skin shop for a single SkinFor kind: a button in the tab bar and
 * a page with a preview, two purchase buttons and a grid of tiles. Create lays out the page and
 * leaves it hidden; Init must follow, as it builds the tiles and opens or closes the tab. A choice
 * ends in OnSelectSkin, which records the tile in selectedSkin and redraws the preview, name,
 * skill and prices from DataSkin. The purchase buttons act on selectedSkin, and the tiles reach
 * back to the tab through the callbacks Init gives them.
 */
#include "ui/home/TabShop.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/rig/RigData.h"
#include "platform/ui/ArtColors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRig.h"
#include "services/SoundMusicManager.h"
#include "state/DataSkin.h"
#include "state/Localization.h"
#include "ui/common/PopupLayout.h"
#include "ui/home/ElementShopSkin.h"

using namespace Engine;
using Quavera::Data::DataSkin;
using Quavera::UI::BuildButton;
using Quavera::UI::ButtonArt;
using Quavera::UI::ButtonLabel;
using Quavera::UI::HomeUI::ElementShopSkin;

namespace {

constexpr float kTile = 280, kGap = 24;           // canvas units: three tiles a row, two rows
constexpr float kBarHeight = 140;                 // the tab buttons' strip at the body's top
constexpr float kPreviewFeet = 470;               // the preview rig's feet, from the page's top
constexpr float kBoyUnit = 150, kGirlUnit = 120;  // canvas units per rig unit: both about 420 tall

// The English key that Create passes through Localization. Boy shares the default branch, so a
// kind not listed here would also read "Boy".
const char* TabLabel(SkinFor kind) {
    switch (kind) {
        case SkinFor::girl:
            return "Girl";
        case SkinFor::arrow:
            return "Arrow";
        case SkinFor::food:
            return "Food";
        default:
            return "Boy";
    }
}

const char* TabIcon(SkinFor kind) {
    switch (kind) {
        case SkinFor::girl:
            return "art/shop/tab_icon_girl.svg";
        case SkinFor::arrow:
            return "art/shop/tab_icon_arrow.svg";
        case SkinFor::food:
            return "art/shop/tab_icon_food.svg";
        default:
            return "art/shop/tab_icon_boy.svg";
    }
}

// Centre pivot, so `at` is the picture's middle measured from the anchor. It takes no raycasts:
// pictures are laid over buttons, and the taps must reach the button beneath.
Image& Picture(RectTransform& parent, std::string name, std::string sprite, Vec2 anchor, Vec2 at, Vec2 size) {
    Image& image = UiFactory::CreateImage(parent, std::move(name), Color::White(), std::move(sprite));
    image.raycastTarget = false;
    image.preserveAspect = true;
    image.rectTransform().AnchorAt(anchor, at, size, {0.5f, 0.5f});
    return image;
}

// Best fit without wrapping keeps a long translated name on one line, fitted to `box`, instead of
// spilling into the elements around it.
Text& Label(RectTransform& parent, std::string name, std::string text, float size, Vec2 anchor, Vec2 at,
            Vec2 box, Color color = Color::White()) {
    Text& t = UiFactory::CreateText(parent, std::move(name), std::move(text), size, FontFace::Display, color);
    t.rectTransform().AnchorAt(anchor, at, box, {0.5f, 0.5f});
    t.outlineWidth = 5;
    t.outlineColor = kArtOutline;
    t.bestFit = true;
    t.wrap = false;
    t.raycastTarget = false;
    return t;
}

void SetShown(Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}

// The origin is the bottom middle of the rect, so callers place a figure by its feet. Load may
// give no rig; the component is still returned, and callers test data() before they pose or
// animate it.
UiRig& CharacterRig(RectTransform& parent, std::string name, SkinFor kind, float unit) {
    RectTransform& rect = UiFactory::CreateObject(parent.world(), std::move(name), &parent);
    UiRig& rig = rect.gameObject().AddComponent<UiRig>();
    rig.raycastTarget = false;
    rig.origin = {0.5f, 0};
    rig.unitSize = unit;
    rig.SetData(RigData::Load(DataSkin::GetSke(kind)));
    return rig;
}

// Boy and girl: the shop's idle ("Idle" on the boy's rig, "idle" on the girl's), whichever the rig has.
void PlayIdle(UiRig& rig) {
    // The first name found wins. A rig with neither name is left without an animation.
    for (const char* name : {"Idle", "idle"})
        if (rig.HasAnimation(name)) {
            rig.SetAnimation(name, true);
            return;
        }
}

// Builds the tile for skin id `index` as components on one button object. The texts that depend on
// the skin start empty, and the tile is not ready for use until TabShop::Init has called its own
// Init.
ElementShopSkin& BuildTile(RectTransform& grid, SkinFor kind, int index,
                           Handle<Quavera::Data::StoreCoin> coin) {
    Button& button = UiFactory::CreateButton(grid, ElementShopSkin::ObjectName(kind, index), "",
                                             {kTile, kTile}, Color::White(), 0);
    RectTransform& rect = button.rectTransform();
    // Columns run -1, 0, 1 about the grid's middle: index 5 gives column 1, so x is 304. The y set
    // here counts rows upwards from the bottom edge, and TabShop::Init replaces it once it knows
    // how many rows there are.
    const int column = (index % 3) - 1, row = index / 3;
    rect.AnchorAt({0.5f, 1}, {column * (kTile + kGap), -(row * (kTile + kGap) + kTile / 2)}, {kTile, kTile},
                  {0.5f, 0.5f});
    // Index 0 is the coin tile, the others are skins. Both branches are cast to the shared base
    // because a conditional expression cannot join two different derived types.
    ElementShopSkin& tile =
        index == 0 ? static_cast<ElementShopSkin&>(button.gameObject().AddComponent<ElementShopCoin>())
                   : static_cast<ElementShopSkin&>(button.gameObject().AddComponent<ElementShop>());
    tile.iDSkin = index;
    tile.skinFor = kind;
    tile.button = &button;
    tile.storeCoin = coin;
    if (Text* label = ButtonLabel(button)) label->gameObject().SetActive(false);
    tile.imgFrameName = button.gameObject().GetComponent<Image>();

    // The coin tile keeps a plain picture even in the boy and girl tabs, since it has no skin to
    // put on a rig.
    const bool character = (kind == SkinFor::boy || kind == SkinFor::girl) && index > 0;
    Image& art = Picture(rect, "imgSkin", "", {0.5f, 0.5f}, {0, -16}, {170, 170});
    tile.imgSkin = &art;
    if (character) {
        UiRig& rig = CharacterRig(rect, "rigSkin", kind, kind == SkinFor::boy ? 52 : 42);
        // The pivot is the rect's bottom, so the feet stand 84 units below the tile's centre,
        // which is 56 above its lower edge (280 / 2 - 84).
        rig.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 84}, {kTile - 40, kTile - 60}, {0.5f, 1});
        if (rig.data()) {
            rig.SetSkin(DataSkin::GetNameSkin(index, kind));
            rig.SetToSetupPose();
            rig.Advance(0);
        }
        // The figure in a tile is a still: the zero step above has posed it in its skin, and a
        // zero time scale keeps it there.
        rig.timeScale = 0;
        tile.rigSkin = &rig;
        art.gameObject().SetActive(false);
    }
    tile.txtName = &Label(rect, "txtName", "", 34, {0.5f, 1}, {0, -34}, {kTile - 40, 48});
    tile.txtFree = &Label(rect, "txtFree", Localization::GetUpper("Free"), 38, {0.5f, 0}, {0, 38}, {200, 50},
                          Color::Hex(0xFFE27A));
    tile.txtCoinAmount =
        &Label(rect, "txtCoinAmount", "", 40, {0.5f, 1}, {0, -86}, {230, 52}, Color::Hex(0xFFE27A));
    tile.txtCountAds = &Label(rect, "txtCountAds", "", 32, {0.5f, 1}, {0, -36}, {200, 44});
    tile.imgLock = &Picture(rect, "imgLock", "art/shop/lock.svg", {1, 0}, {-46, 46}, {72, 72});
    tile.imgEquipped = &Picture(rect, "imgEquipped", "art/shop/tick.svg", {0, 0}, {46, 46}, {70, 70});
    // 300 units square against the tile's 280, so the frame shows 10 units beyond each edge.
    // Aspect is not preserved, to let it fill that size exactly.
    Image& select = Picture(rect, "imgSelect", "art/shop/tile_select.svg", {0.5f, 0.5f}, {0, 0},
                            {kTile + 20, kTile + 20});
    select.preserveAspect = false;
    tile.imgSelect = &select;
    Image& burst =
        Picture(rect, "efectUnlock", "art/shop/burst.svg", {0.5f, 0.5f}, {0, 0}, {kTile + 80, kTile + 80});
    burst.gameObject().SetActive(false);
    tile.efectUnlock = &burst;
    button.onClick.AddListener(tile, [&tile] { tile.OnClickSelect(); });
    return tile;
}

}  // namespace

// Lays out the tab under `pages` without any tiles and with its page hidden. `column` only places
// the button in the bar; the id used for selection comes later, through Init.
TabShop& TabShop::Create(RectTransform& pages, SkinFor kind, int column,
                         Handle<Quavera::Data::StoreCoin> coin) {
    World& world = pages.world();
    RectTransform& root =
        UiFactory::CreateObject(world, "TabShop[" + std::string(EnumName(kind)) + "]", &pages);
    root.StretchFill();
    TabShop& tab = root.gameObject().AddComponent<TabShop>();
    tab.skinFor = kind;
    tab.storeCoin = coin;

    // The tab's button sits in the bar, though it belongs to the tab's object (its name qualifies it).
    Button& button = UiFactory::CreateButton(root, "btnTab", "", {240, 120}, Color::White(), 0);
    // Columns 0 to 3 are centred on the bar, 250 units apart: x is -375, -125, 125 and 375.
    button.rectTransform().AnchorAt({0.5f, 0}, {(column - 1.5f) * 250, kBarHeight / 2}, {240, 120},
                                    {0.5f, 0.5f});
    // The button's own face is made transparent because the selected and deselected plates below
    // draw it. They ignore raycasts, so the face is still what receives the tap.
    if (Image* face = button.gameObject().GetComponent<Image>()) face->color = Color(1, 1, 1, 0);
    if (Text* label = ButtonLabel(button)) label->gameObject().SetActive(false);
    RectTransform& b = button.rectTransform();
    Image& off = Picture(b, "imgDeselected", "art/shop/tab_off.svg", {0.5f, 0.5f}, {0, 0}, {240, 120});
    off.preserveAspect = false;
    Image& on = Picture(b, "imgSelected", "art/shop/tab_on.svg", {0.5f, 0.5f}, {0, 0}, {240, 120});
    on.preserveAspect = false;
    Picture(b, "imgIcon", TabIcon(kind), {0, 0.5f}, {58, -2}, {76, 76});
    Label(b, "txtTab", Localization::GetUpper(TabLabel(kind)), 38, {0.5f, 0.5f}, {34, 0}, {140, 56});
    tab.imgSelected = &on;
    tab.imgDeselected = &off;
    tab.btnTab = &button;
    button.onClick.AddListener(tab, [&tab] { tab.OnClickSelect(); });

    // The page is a separate child from the button. OnSelect hides just the page, so the button
    // stays in the bar while the tab is closed.
    RectTransform& page = UiFactory::CreateObject(world, "tab", &root);
    page.StretchFill({0, kBarHeight, 0, 0});
    tab.tab = &page.gameObject();
    Picture(page, "imgStage", "art/shop/stage.svg", {0.5f, 0}, {0, 250}, {900, 560}).preserveAspect = false;
    if (tab.isSkinCharacter()) {
        UiRig& rig = CharacterRig(page, "skeletonPlayer", kind, kind == SkinFor::boy ? kBoyUnit : kGirlUnit);
        rig.rectTransform().AnchorAt({0.5f, 0}, {0, kPreviewFeet}, {600, 520}, {0.5f, 1});
        if (rig.data()) PlayIdle(rig);
        tab.skeletonPlayer = &rig;
    } else if (kind == SkinFor::arrow) {
        // SetImage walks the lanes in this same order, so the two arrays must change together. The
        // centres lie at x = -285, -95, 95 and 285.
        Handle<Image>* lanes[] = {&tab.imgLeft, &tab.imgDown, &tab.imgUp, &tab.imgRight};
        const char* names[] = {"imgLeft", "imgDown", "imgUp", "imgRight"};
        for (int i = 0; i < 4; ++i)
            *lanes[i] = &Picture(page, names[i], "", {0.5f, 0}, {(i - 1.5f) * 190, 270}, {170, 170});
    } else {
        tab.imgFood = &Picture(page, "imgFood", "", {0.5f, 0}, {0, 270}, {280, 280});
    }
    tab.txtNameSkin = &Label(page, "txtNameSkin", "", 60, {0.5f, 0}, {0, 550}, {760, 80});
    RectTransform& skill = UiFactory::CreateObject(world, "objSkill", &page);
    skill.AnchorAt({0.5f, 0}, {0, 622}, {820, 60}, {0.5f, 0.5f});
    Image& plate = UiFactory::CreateImage(skill, "imgSkill", Color::Hex(0x2B0B4A, 0.55f));
    plate.cornerRadius = 30;
    plate.raycastTarget = false;
    tab.txtSkill = &Label(skill, "txtSkill", "", 36, {0.5f, 0.5f}, {0, 0}, {780, 54}, Color::Hex(0x9BFFB8));
    tab.objSkill = &skill.gameObject();

    // The two purchase buttons sit side by side, 380 wide with centres 410 apart, which leaves a
    // 30 unit gap. Their captions are placeholders until SetPriceText fills them.
    Button& buy = BuildButton(page, "btnBuy", "0", ButtonArt::Green, {0.5f, 0}, {-205, 730}, {380, 130});
    buy.onClick.AddListener(tab, [&tab] { tab.OnClickUnlock(); });
    Picture(buy.rectTransform(), "imgCoin", "art/ui/icon_coin.svg", {0, 0.5f}, {62, -4}, {70, 70});
    tab.btnBuy = &buy;
    tab.txtBuy = ButtonLabel(buy);
    Button& ads = BuildButton(page, "btnBuyAds", "0/0", ButtonArt::Pink, {0.5f, 0}, {205, 730}, {380, 130});
    ads.onClick.AddListener(tab, [&tab] { tab.OnClickUnlockAds(); });
    Picture(ads.rectTransform(), "imgVideo", "art/ui/icon_video.svg", {0, 0.5f}, {62, -4}, {70, 70});
    tab.btnBuyAds = &ads;
    tab.txtBuyAds = ButtonLabel(ads);
    // The wide left inset makes room for the coin or video icon at that end of the button.
    for (Text* t : {tab.txtBuy.get(), tab.txtBuyAds.get()})
        if (t) t->rectTransform().StretchFill({90, 6, 20, 14});

    // The tiles from the page's bottom up, so a tall screen opens the gap over them, not under.
    RectTransform& grid = UiFactory::CreateObject(world, "objParent", &page);
    // 888 by 584 units: three tiles with two gaps across, two tiles with one gap down. The bottom
    // pivot holds the grid 40 units above the page's lower edge.
    grid.AnchorAt({0.5f, 1}, {0, -40}, {3 * kTile + 2 * kGap, 2 * kTile + kGap}, {0.5f, 1});
    tab.objParent = &grid.gameObject();
    tab.tilesRoot_ = &grid;
    page.gameObject().SetActive(false);
    return tab;
}

// Skin ids double as list positions, because Init appends the tiles in id order from 0. Null for
// an id out of range, for a tile that no longer exists, and for every id before Init.
ElementShopSkin* TabShop::Tile(int idSkin) const {
    if (idSkin < 0 || idSkin >= static_cast<int>(listElementShopSkin.size())) return nullptr;
    return listElementShopSkin[static_cast<size_t>(idSkin)].get();
}

// May be called again: the tiles are built only while the list is empty, but the callback, the id
// and the tiles' own Init are renewed each time. The tab then opens if its id equals idOpenDefault
// and closes otherwise, without calling `select`.
void TabShop::Init(std::function<void(int)> select, int id) {
    onSelect = std::move(select);
    idTab = id;
    RectTransform* grid = tilesRoot_.get();
    if (grid && listElementShopSkin.empty()) {
        // The grid's pivot is its bottom: rows count up from there, the first row on top.
        const int count = DataSkin::Count(skinFor);
        // Rounds up, so a part-filled row still counts: 6 skins make 2 rows, 7 make 3.
        const int rows = (count + 2) / 3;
        for (int i = 0; i < count; ++i) {
            ElementShopSkin& tile = BuildTile(*grid, skinFor, i, storeCoin);
            RectTransform& r = tile.button->rectTransform();
            // Turns the rows over so that id 0 starts the top one. With 6 skins, tile 0 gets -(1 *
            // 304 + 140) = -444 and tile 5 gets -140, the row nearest the bottom.
            r.anchoredPosition.y = -((rows - 1 - i / 3) * (kTile + kGap) + kTile / 2);
            listElementShopSkin.emplace_back(&tile);
        }
    }
    // The tiles' callbacks hold this handle instead of `this` and check it on each call, so one
    // that arrives after the tab is gone does nothing.
    Handle<TabShop> self(this);
    for (const auto& h : listElementShopSkin)
        if (ElementShopSkin* tile = h.get())
            tile->Init(
                [self](int i) {
                    if (TabShop* t = self.get()) t->OnSelectSkin(i);
                },
                [self](int i) {
                    if (TabShop* t = self.get()) t->SetActiveButtonsBuy(i);
                },
                [self](int i) {
                    if (TabShop* t = self.get()) t->SetPriceText(i);
                },
                skinFor);
    OnSelect(idTab == idOpenDefault);
}

// The player's way into a tab. The tab opens itself first and then reports its id through
// onSelect, so the callback finds this page already shown.
void TabShop::OnClickSelect() {
    if (ElementShopSkin* coin = Tile(0)) coin->Refresh();
    Quavera::Services::SoundMusicManager::Cue(Quavera::Services::SoundCue::ClickButton);
    OnSelect(true);
    if (onSelect) onSelect(idTab);
}

// Opening refreshes the tiles and selects the skin in use, so a tab does not come back on a skin
// that was merely being looked at. Closing clears the mark and selectedSkin, which leaves the
// purchase buttons nothing to act on.
void TabShop::OnSelect(bool isSelect) {
    SetShown(imgSelected.get(), isSelect);
    SetShown(imgDeselected.get(), !isSelect);
    if (GameObject* page = tab.get()) page->SetActive(isSelect);
    if (isSelect) {
        for (const auto& h : listElementShopSkin)
            if (ElementShopSkin* t = h.get()) t->Refresh();
        SelectTile(DataSkin::GetIdSkinUsing(skinFor));
        return;
    }
    if (ElementShopSkin* old = selectedSkin.get()) old->SetSelected(false);
    selectedSkin = nullptr;
}

// Selects from code, without a tap, so it marks the tile itself before OnSelectSkin does the rest.
// For a missing tile or the coin tile nothing changes, and the page keeps what it showed.
void TabShop::SelectTile(int idSkin) {
    ElementShopSkin* tile = Tile(idSkin);
    if (!tile || tile->isCoinTile()) return;
    tile->SetSelected(true);
    OnSelectSkin(idSkin);
}

// Shared by SelectTile and the tiles' callback. It unmarks the old tile but does not mark the new
// one; that is left to the caller.
void TabShop::OnSelectSkin(int idSkin) {
    ElementShopSkin* tile = Tile(idSkin);
    if (!tile) return;
    ElementShopSkin* old = selectedSkin.get();
    // Choosing the same tile again must not unmark it: SelectTile has set the mark just before
    // this call.
    if (old && old != tile) old->SetSelected(false);
    // Set before the redraw below, because SetSkillText reads the skin from selectedSkin and not
    // from idSkin.
    selectedSkin = tile;
    for (const auto& h : listElementShopSkin)
        if (ElementShopSkin* t = h.get()) t->Refresh();
    SetActiveButtonsBuy(idSkin);
    SetPriceText(idSkin);
    SetImage(idSkin);
    SetSkeleton(idSkin);
    SetSkillText();
    if (Text* name = txtNameSkin.get())
        name->SetText(Localization::GetUpper(DataSkin::GetNameSkin(idSkin, skinFor)));
}

// Each button needs a locked skin and a price above zero of its own kind. A locked skin with a
// coin price and an ad cost of 0 shows the coin button alone; an unlocked one shows neither.
void TabShop::SetActiveButtonsBuy(int idSkin) {
    const bool locked = !DataSkin::CheckUnlockSkin(idSkin, skinFor);
    SetShown(btnBuyAds.get(), locked && DataSkin::GetCostAdsSkin(idSkin, skinFor) > 0);
    SetShown(btnBuy.get(), locked && DataSkin::GetCostSkin(idSkin, skinFor) > 0);
}

// The ad caption reads watched/needed, such as "1/3". Visibility is worked out again at the end,
// so a tile that reports a new count also gets the buttons hidden once its skin is unlocked.
void TabShop::SetPriceText(int idSkin) {
    if (Text* t = txtBuy.get()) t->SetText(std::to_string(DataSkin::GetCostSkin(idSkin, skinFor)));
    if (Text* t = txtBuyAds.get())
        t->SetText(std::to_string(DataSkin::GetCountAdsWatchedSkin(idSkin, skinFor)) + "/" +
                   std::to_string(DataSkin::GetCostAdsSkin(idSkin, skinFor)));
    SetActiveButtonsBuy(idSkin);
}

// Serves the arrow and food tabs; for boy and girl it does nothing, as SetSkeleton draws their
// preview.
void TabShop::SetImage(int idSkin) {
    if (skinFor == SkinFor::arrow) {
        const Handle<Image>* lanes[] = {&imgLeft, &imgDown, &imgUp, &imgRight};
        // The index is also cast to ArrowDir, so the order left, down, up, right has to agree with
        // that enum's values.
        for (int i = 0; i < 4; ++i)
            if (Image* img = lanes[i]->get())
                img->sprite = DataSkin::GetSpriteNoteGroup(idSkin, static_cast<ArrowDir>(i)).sprNoteObj;
    } else if (skinFor == SkinFor::food) {
        if (Image* img = imgFood.get()) img->sprite = DataSkin::GetSpriteDemo(idSkin, skinFor);
    }
}

// Arrow and food tabs return at once, having no preview rig. The animation is not set again here,
// so changing skins does not restart the idle.
void TabShop::SetSkeleton(int idSkin) {
    UiRig* rig = skeletonPlayer.get();
    if (!rig || !rig->data()) return;
    std::string name = DataSkin::GetNameSkin(idSkin, skinFor);
    // A skin without a name falls back to the rig's "default" skin.
    if (name.empty()) name = "default";
    rig->SetSkin(name);
    rig->SetSlotsToSetupPose();
    // A zero step applies the new skin to the pose now without moving the animation on.
    rig->Advance(0);
}

// The plate is hidden for a skin without a skill text, so no empty strip is left under the name.
void TabShop::SetSkillText() {
    ElementShopSkin* tile = selectedSkin.get();
    const std::string text = tile ? DataSkin::GetSkillText(tile->iDSkin, skinFor) : std::string();
    if (GameObject* plate = objSkill.get()) plate->SetActive(!text.empty());
    if (Text* t = txtSkill.get()) t->SetText(text);
}

// The purchase itself belongs to the selected tile, which can update this page through the
// callbacks from Init. With nothing selected, the click only makes its sound.
void TabShop::OnClickUnlock() {
    Quavera::Services::SoundMusicManager::Cue(Quavera::Services::SoundCue::ClickButton);
    if (ElementShopSkin* tile = selectedSkin.get()) tile->OnClickUnlock();
}

void TabShop::OnClickUnlockAds() {
    Quavera::Services::SoundMusicManager::Cue(Quavera::Services::SoundCue::ClickButton);
    if (ElementShopSkin* tile = selectedSkin.get()) tile->OnClickUnlockAds();
}

// Goes through all the tiles and not just the selected one, since the selection can move on after
// a tile has asked for its video.
void TabShop::CancelVideos() {
    for (const auto& h : listElementShopSkin)
        if (ElementShopSkin* t = h.get()) t->CancelVideo();
}
