/*
 * Builds the widget tree of the overlay shown over a song, in code, and fills the handles through
 * which the panels and their manager reach their widgets. BuildOverlay creates the canvas and the
 * UIGameplayManager on it, runs the panel builders, then hands the finished panels to the manager
 * and switches them off. Small helpers make the repeated pieces: a centred label, a picture, a
 * round button, a card, a panel component with its click handlers. Anchors and offsets are
 * measured from the top left with y growing downwards. BuildWin has to run before the not-enough
 * popup is wired, because it is what sets the manager's coin counter.
 */
#include <string>

#include "ads/MrecManager.h"
#include "currency/StoreCoin.h"
#include "gameplay/Song.h"
#include "gameplay/SongDuet.h"
#include "gameplay/SongHud.h"
#include "gameplay/SongStage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/ArtColors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRig.h"
#include "state/ActionHelper.h"
#include "state/Localization.h"
#include "profile/VariableSystem.h"
#include "ui/common/PanelRate.h"
#include "ui/common/PopupGetHeart.h"
#include "ui/common/PopupLayout.h"
#include "ui/common/PanelOfferSong.h"
#include "ui/common/PopupNotEnough.h"
#include "ui/common/PopupNoNetwork.h"
#include "ui/gameplay/PanelLose.h"
#include "ui/gameplay/PopupLuckyRetry.h"
#include "ui/gameplay/PanelLuckyCoin.h"
#include "ui/gameplay/PanelNextSong.h"
#include "ui/gameplay/PanelPause.h"
#include "ui/gameplay/PanelPauseDuet.h"
#include "ui/gameplay/PanelRevive.h"
#include "ui/gameplay/PanelWin.h"
#include "ui/gameplay/UIGameplayManager.h"
#include "ui/gameplay/WinDuetMode.h"
#include "ui/gameplay/TimingCard.h"
#include "ui/gameplay/WinFreeMode.h"
#include "ui/gameplay/WinStoryMode.h"

using namespace Engine;

namespace Quavera::UI {

namespace {

// The translucent backdrop used when a builder gives no colour of its own; at 0.78 alpha the scene
// still shows through faintly.
constexpr Color kDim = Color::Hex(0x07031C, 0.78f);
constexpr Color kYellow = Color::Hex(0xFFD23F);
constexpr Color kCyan = Color::Hex(0x7FF3FF);
constexpr Color kMuted = Color::Hex(0xE8DCFF);
constexpr int kCanvasOrder = 20;  // over the song's overlay (10)

// Places a single-line text by its centre: `position` is the offset of the box's middle from the
// anchor. Wrapping is off and best fit on, so a long song title is meant to shrink into `box`
// rather than break; callers that want several lines change those flags on the returned text.
Text& Label(RectTransform& parent, std::string name, std::string text, float size, Vec2 anchor, Vec2 position,
            Vec2 box, Color color = Color::White()) {
    Text& t = UiFactory::CreateText(parent, std::move(name), std::move(text), size, FontFace::Display, color);
    t.rectTransform().AnchorAt(anchor, position, box, {0.5f, 0.5f});
    t.wrap = false;
    t.bestFit = true;
    // The outline grows with the type but is never thinner than 3: size 36 gives 2.88 and is
    // raised to 3, size 50 gives 4, size 110 gives 8.8.
    t.outlineWidth = std::max(3.0f, size * 0.08f);
    t.outlineColor = kArtOutline;
    return t;
}

// Places a sprite by its centre, keeping its proportions inside `size`. It takes no taps, so an
// icon laid on a button, such as the video badge, does not steal the press from the button
// beneath.
Image& Picture(RectTransform& parent, std::string name, std::string sprite, Vec2 anchor, Vec2 position, Vec2 size) {
    Image& image = UiFactory::CreateImage(parent, std::move(name), Color::White(), std::move(sprite));
    image.rectTransform().AnchorAt(anchor, position, size, {0.5f, 0.5f});
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

// `kind` is the middle of a sprite name, so "pause" loads art/ui/button_round_pause.svg and a new
// kind needs a matching file. The caption is left empty because the sprite carries the symbol.
Button& RoundButton(RectTransform& parent, std::string name, const std::string& kind, Vec2 anchor, Vec2 position,
                    float size) {
    Button& button = UiFactory::CreateButton(parent, std::move(name), "", {size, size}, Color::White(), 0);
    // The result is used without a null check: this relies on CreateButton putting an Image on the
    // button's own object.
    button.gameObject().GetComponent<Image>()->sprite = "art/ui/button_round_" + kind + ".svg";
    button.rectTransform().AnchorAt(anchor, position, {size, size}, {0.5f, 0.5f});
    return button;
}

// A full-screen object that swallows taps and darkens what is under it; the panel's own image.
Image& Backdrop(RectTransform& root, std::string name, Color color = kDim) {
    // The image sits on the object that the builders then give their panel component, so switching
    // that object off removes the darkening together with the panel's contents.
    Image& backdrop = UiFactory::CreateImage(root, std::move(name), color);
    backdrop.rectTransform().StretchFill();
    return backdrop;
}

// The opponent on its rig, as the song lists show it: its feet at the bottom middle of a `size` box whose
// centre is at `position`; `unit` canvas units per rig unit (a boss stands about 3.1 units tall).
UiRig& BossOnRig(RectTransform& parent, Vec2 anchor, Vec2 position, Vec2 size, float unit) {
    // Two nested objects: the box is placed by its centre, and the rig's rect hangs from the box's
    // bottom edge by its own bottom middle. The box does not limit the figure's height: at unit
    // 110 a boss of 3.1 units is 341 high and rises above a 250 box, while at 125 it is about 388
    // and fits in 400.
    RectTransform& box = UiFactory::CreateObject(parent.world(), "objBoss", &parent);
    box.AnchorAt(anchor, position, size, {0.5f, 0.5f});
    RectTransform& rect = UiFactory::CreateObject(parent.world(), "skeletonBoss", &box);
    rect.AnchorAt({0.5f, 1}, {0, 0}, size, {0.5f, 1});
    UiRig& rig = rect.gameObject().AddComponent<UiRig>();
    rig.raycastTarget = false;
    rig.origin = {0.5f, 0};
    rig.unitSize = unit;
    return rig;
}

// Returns the plain card object, not its picture. The background is a child made first, and
// callers add their contents beside it under the same card, with offsets that count from the
// card's edges.
RectTransform& Card(RectTransform& parent, Vec2 position, Vec2 size) {
    RectTransform& card = UiFactory::CreateObject(parent.world(), "objCard", &parent);
    card.AnchorAt({0.5f, 0.5f}, position, size);
    UiFactory::CreateImage(card, "imgCard", Color::White(), "art/ui/panel.svg");
    return card;
}

// Adds the panel component to an existing object and sets its name. Builders call it before
// creating the widgets, since the panel's handles, and in some cases its own sprite fields, are
// needed while the widgets are made.
template <typename P>
P& Panel(RectTransform& rect, const char* type) {
    P& panel = rect.gameObject().AddComponent<P>();
    panel.panelName = type;
    return panel;
}

// F is deduced apart from P, so a handler that P inherits from a base class binds too: the type of
// such a member pointer names the base, not P.
template <typename P, typename F>
void OnClick(Button& button, P& panel, F handler) {
    // The lambda keeps a reference to the panel, so `panel` has to be the component living on its
    // game object, not a local copy.
    button.onClick.AddListener(panel, [&panel, handler] { (panel.*handler)(); });
}

// The pause panel of the scene's kind (PanelPause, or the duet's PanelPauseDuet); the same layout.
template <typename P>
P& BuildPause(RectTransform& root, UIGameplayManager& manager) {
    // The backdrop doubles as the tint the panel holds in imgTint, so the darkening can be changed
    // apart from the card in objCard.
    Image& tint = Backdrop(root, "panelPause", Color(0, 0, 0, 0.63f));
    auto& pause = Panel<P>(tint.rectTransform(), "PanelPause");
    pause.imgTint = &tint;
    pause.manager = &manager;

    // The three buttons below are 170 high and set 200 apart (470, 670, 870), which leaves a gap
    // of 30 between them. A further button would need a taller card than 1000.
    RectTransform& card = Card(tint.rectTransform(), {0, 40}, {860, 1000});
    pause.objCard = &card;
    // The card carries the MREC while the pause panel is open, and takes it down with it.
    card.gameObject().AddComponent<Ads::ObjectMrect>().timeDelayShow = 0.5f;
    Picture(card, "imgTitle", "art/ui/title_pause.svg", {0.5f, 0}, {0, 40}, {637, 218});
    // Title and difficulty are read here, once, while the overlay is built, and no handle to them
    // is given to the panel. The song's name and play type must therefore be set before the
    // scene's overlay is made.
    Text& song = Label(card, "txtNameSong", ActionHelper::GetSongTitle(VariableSystem::NameSong()), 50, {0.5f, 0},
                       {0, 235}, {700, 70}, kCyan);
    song.bestFit = true;
    Label(card, "txtDifficulty", ActionHelper::GetLocalizeTypePlay(VariableSystem::TypePlay()), 36, {0.5f, 0},
          {0, 300}, {500, 50}, kMuted);

    Button& resume = BuildButton(card, "btnContinue", Localization::GetUpper("Continue"), ButtonArt::Green,
                                 {0.5f, 0}, {0, 470}, {600, 170});
    OnClick(resume, pause, &P::OnClickContinue);
    pause.btnContinue = &resume;
    Button& restart = BuildButton(card, "btnRestart", Localization::GetUpper("Restart"), ButtonArt::Blue,
                                  {0.5f, 0}, {0, 670}, {600, 170});
    OnClick(restart, pause, &P::OnClickRestartSong);
    pause.btnRestart = &restart;
    // The video badge is a child of the restart button, pinned to the middle of its left edge, so
    // it moves with the button. The panel holds it separately and can switch it without touching
    // the button.
    pause.imgADS = &Picture(restart.rectTransform(), "imgADS", "art/ui/button_round_video.svg", {0, 0.5f},
                            {70, -8}, {96, 96});
    Button& quit = BuildButton(card, "btnQuit", Localization::GetUpper("Quit"), ButtonArt::Pink, {0.5f, 0},
                               {0, 870}, {600, 170});
    OnClick(quit, pause, &P::OnClickQuitSong);
    pause.btnQuit = &quit;
    return pause;
}

// The panel between two songs: a countdown text, the coming song's name, and a way home. The name
// starts empty, and the panel gets handles to both texts so it can fill them.
PanelNextSong& BuildNextSong(RectTransform& root) {
    Image& backdrop = Backdrop(root, "panelNextSong", Color::Hex(0x07031C, 0.6f));
    auto& next = Panel<PanelNextSong>(backdrop.rectTransform(), "PanelNextSong");
    RectTransform& card = Card(backdrop.rectTransform(), {0, 0}, {820, 700});
    // CountText(3) supplies the opening text, so the wording comes from the same function the
    // panel class offers rather than from a second copy here.
    Text& count = Label(card, "txtCount", PanelNextSong::CountText(3), 96, {0.5f, 0}, {0, 250}, {700, 330}, kYellow);
    // Undoes two of Label's defaults: this text keeps its size of 96 and may run over several
    // lines, for which the 330 high box and the wider line spacing leave room.
    count.bestFit = false;
    count.wrap = true;
    count.lineSpacing = 1.15f;
    next.txtCount = &count;
    Label(card, "txtUpNext", Localization::GetUpper("Up next"), 40, {0.5f, 0}, {0, 470}, {700, 56}, kMuted);
    next.txtNextSong = &Label(card, "txtNextSong", "", 60, {0.5f, 0}, {0, 540}, {720, 80}, kCyan);
    // Centred 20 above the card's bottom edge with a size of 150, so the button straddles the edge
    // and 55 of it hangs below the card.
    Button& home = RoundButton(card, "btnHome", "home", {0.5f, 1}, {0, -20}, 150);
    OnClick(home, next, &PanelNextSong::OnClickHome);
    next.btnHome = &home;
    return next;
}

// Built inside the win panel rather than under the canvas root, so it has no backdrop of its own
// and can only be seen while the win panel is on. It keeps a link back to that panel.
PanelLuckyCoin& BuildLuckyCoin(RectTransform& parent, PanelWin& win) {
    RectTransform& rect = UiFactory::CreateObject(parent.world(), "panelLuckyCoin", &parent);
    rect.StretchFill();
    auto& lucky = Panel<PanelLuckyCoin>(rect, "PanelLuckyCoin");
    lucky.panelWin = &win;
    RectTransform& card = Card(rect, {0, 120}, {900, 1040});
    Label(card, "txtReward", Localization::GetUpper("Reward"), 58, {0.5f, 0}, {0, 110}, {700, 80}, kMuted);

    RectTransform& gift = UiFactory::CreateObject(card.world(), "objCoinGift", &card);
    gift.AnchorAt({0.5f, 0}, {0, 260}, {480, 140}, {0.5f, 0.5f});
    // The icon is an empty object with the picture inside it, and the panel gets the outer one.
    // Moving or scaling that object carries the picture along without disturbing the picture's own
    // placement.
    RectTransform& giftIcon = UiFactory::CreateObject(card.world(), "imgCoinGift", &gift);
    giftIcon.AnchorAt({0, 0.5f}, {65, 0}, {130, 130}, {0.5f, 0.5f});
    Picture(giftIcon, "imgCoin", "art/ui/icon_coin.svg", {0.5f, 0.5f}, {0, 0}, {130, 130});
    lucky.imgCoinGift = &giftIcon;
    // Left-aligned so that the number grows away from the coin: the box is centred at 320 and 320
    // wide, so it starts at 160, which is 30 past the icon's right edge at 130.
    Text& giftValue = Label(gift, "txtCoinGift", "0", 110, {0, 0.5f}, {320, 0}, {320, 140}, kYellow);
    giftValue.alignment = Text::HAlign::Left;
    lucky.txtCoinGift = &giftValue;

    RectTransform& bar = UiFactory::CreateObject(card.world(), "objMultiplier", &card);
    bar.AnchorAt({0.5f, 0}, {0, 500}, {740, 120}, {0.5f, 0.5f});
    UiFactory::CreateImage(bar, "imgBar", Color::White(), "art/ui/multiplier_bar.svg").raycastTarget = false;
    // Zone borders in the arrow's own units, scaled by kBarScale to canvas units. The loop reads
    // kEdges[i] and kEdges[i + 1], so the table needs one entry more than there are zones, and
    // kTimes one per zone: 8 and 7 entries serve 7 zones. Changing kZoneCount means changing both.
    static constexpr float kEdges[] = {-185, -153, -92, -30, 29, 91, 152, 185};
    static constexpr int kTimes[] = {2, 3, 4, 5, 4, 3, 2};
    // Zone i lies between border i and border i + 1. For i = 3 that is -30 to 29: 59 units wide,
    // centred at -0.5, both times kBarScale, and marked x5.
    for (int i = 0; i < GameplayPayout::kZoneCount; ++i) {
        const float x0 = kEdges[i] * PanelLuckyCoin::kBarScale, x1 = kEdges[i + 1] * PanelLuckyCoin::kBarScale;
        const Vec2 centre{(x0 + x1) * 0.5f, 0};
        // The highlight is 22 wider than its zone, so it reaches 11 into the neighbour on either
        // side, and at 146 it stands 13 above and below the 120 high bar. It starts switched off.
        Image& frame = UiFactory::CreateImage(bar, "objFrameChoose", Color::White(), "art/ui/multiplier_zone.svg");
        frame.rectTransform().AnchorAt({0.5f, 0.5f}, centre, {x1 - x0 + 22, 146});
        frame.raycastTarget = false;
        frame.gameObject().SetActive(false);
        // The frames are stored in zone order from left to right, so an index into this list is
        // the same as an index into kTimes.
        lucky.listObjFrameChoose[static_cast<size_t>(i)] = &frame.gameObject();
        std::string times(1, 'x');
        times += std::to_string(kTimes[i]);
        Label(bar, "txtZone", times, i == 3 ? 50 : 40, {0.5f, 0.5f}, centre + Vec2{0, 4}, {x1 - x0 - 4, 80});
    }
    RectTransform& arrow = UiFactory::CreateObject(card.world(), "imgArrowLuckyWin", &bar);
    // The arrow starts at kArrowRight, multiplied by the same kBarScale as the zones. Both must
    // keep using one scale, or the arrow would point at a different zone from the one its value
    // falls in.
    arrow.AnchorAt({0.5f, 0}, {GameplayPayout::kArrowRight * PanelLuckyCoin::kBarScale, -30}, {72, 88}, {0.5f, 0.5f});
    UiFactory::CreateImage(arrow, "imgArrow", Color::White(), "art/ui/multiplier_arrow.svg").raycastTarget = false;
    lucky.imgArrowLuckyWin = &arrow;

    // The caption is empty because three children make up the face. On the 640 wide button the
    // video icon covers 24 to 128, the value 175 to 505 and the coin 512 to 608, so widening one
    // of them soon runs into the next.
    Button& ads = BuildButton(card, "btnAds", "", ButtonArt::Green, {0.5f, 0}, {0, 740}, {640, 180});
    OnClick(ads, lucky, &PanelLuckyCoin::OnClickADS);
    lucky.btnAds = &ads;
    Picture(ads.rectTransform(), "imgVideo", "art/ui/button_round_video.svg", {0, 0.5f}, {76, -10}, {104, 104});
    Text& adsValue = Label(ads.rectTransform(), "txtCoinBtnAds", "+0", 78, {0.5f, 0.5f}, {20, -10}, {330, 110});
    lucky.txtCoinBtnAds = &adsValue;
    RectTransform& adsIcon = UiFactory::CreateObject(card.world(), "imgCoinBtnAds", &ads.rectTransform());
    adsIcon.AnchorAt({1, 0.5f}, {-80, -10}, {96, 96}, {0.5f, 0.5f});
    Picture(adsIcon, "imgCoin", "art/ui/icon_coin.svg", {0.5f, 0.5f}, {0, 0}, {96, 96});
    lucky.imgCoinBtnAds = &adsIcon;

    // A button with a fully transparent face: only its words show, but its 480 by 90 box still
    // forms the button.
    Button& back = UiFactory::CreateButton(card, "btnBack", Localization::GetTranslation("No thanks"), {480, 90},
                                           Color(1, 1, 1, 0), 0);
    back.rectTransform().AnchorAt({0.5f, 0}, {0, 945}, {480, 90}, {0.5f, 0.5f});
    // ButtonLabel can return null, in which case the restyling is skipped and the button keeps its
    // default look.
    if (Text* label = ButtonLabel(back)) {
        label->fontSize = 46;
        label->color = kMuted;
        label->outlineWidth = 4;
        label->outlineColor = kArtOutline;
    }
    OnClick(back, lucky, &PanelLuckyCoin::OnClickBack);
    lucky.btnBack = &back;
    return lucky;
}

// The result sheet for a free-mode song. The grade and the zeros are only starting contents; the
// sheet holds handles to them so it can put in the real result.
WinFreeMode& BuildWinFree(RectTransform& parent, PanelWin& win) {
    RectTransform& rect = UiFactory::CreateObject(parent.world(), "winFreeMode", &parent);
    rect.StretchFill();
    auto& sheet = Panel<WinFreeMode>(rect, "WinFreeMode");
    sheet.panelWin = &win;
    RectTransform& card = Card(rect, {0, 120}, {900, 1060});
    sheet.txtNameSong = &Label(card, "txtNameSong", "", 60, {0.5f, 0}, {0, 110}, {720, 84}, kCyan);
    sheet.imgRating = &Picture(card, "imgRating", "art/ui/grade_s.svg", {0.5f, 0}, {0, 330}, {300, 300});
    Label(card, "txtScoreLabel", Localization::GetUpper("Score"), 40, {0.5f, 0}, {-200, 565}, {360, 56}, kMuted);
    sheet.txtScore = &Label(card, "txtScore", "0", 84, {0.5f, 0}, {-200, 645}, {380, 100}, kYellow);
    Label(card, "txtComboLabel", Localization::GetUpper("Max combo"), 40, {0.5f, 0}, {200, 565}, {360, 56}, kMuted);
    sheet.txtCombo = &Label(card, "txtCombo", "0", 84, {0.5f, 0}, {200, 645}, {380, 100}, Color::Hex(0xFF7AD0));
    // The pair of buttons is placed at 205 either side of the middle and each is 390 wide, which
    // leaves 20 between them. The other result sheets and the lose panel use the same spacing.
    Button& list = BuildButton(card, "btnListSong", Localization::GetUpper("Song list"), ButtonArt::Blue, {0.5f, 0},
                               {-205, 880}, {390, 150});
    OnClick(list, sheet, &WinFreeMode::OnClickListSong);
    sheet.btnListSong = &list;
    Button& home = BuildButton(card, "btnBackHome", Localization::GetUpper("Home"), ButtonArt::Pink, {0.5f, 0},
                               {205, 880}, {390, 150});
    OnClick(home, sheet, &WinFreeMode::OnClickBackHome);
    sheet.btnBackHome = &home;
    // The card carries the MREC while the sheet is up; the song offer switches it off over it.
    card.gameObject().AddComponent<Ads::ObjectMrect>().timeDelayShow = 0.5f;
    sheet.objMrec = &card.gameObject();
    return sheet;
}

// The result sheet for a story song. Its boss name and difficulty start empty, and the score rows
// are not built here: the sheet only receives the container for them.
WinStoryMode& BuildWinStory(RectTransform& parent, PanelWin& win) {
    RectTransform& rect = UiFactory::CreateObject(parent.world(), "winStoryMode", &parent);
    rect.StretchFill();
    auto& sheet = Panel<WinStoryMode>(rect, "WinStoryMode");
    sheet.panelWin = &win;
    RectTransform& card = Card(rect, {0, 120}, {900, 1100});
    // The opponent of the week at the top left, its name and the difficulty beside it.
    // Mirrored, facing the rows, as the catalogue's win-sheet scale asks.
    sheet.skeletonBoss = &BossOnRig(card, {0, 0}, {190, 200}, {250, 250}, 110);
    sheet.skeletonBoss->flipX = true;
    sheet.txtNameBoss = &Label(card, "txtNameBoss", "", 50, {0, 0}, {590, 120}, {520, 72}, kCyan);
    sheet.txtTypePlay = &Label(card, "txtTypePlay", "", 38, {0, 0}, {590, 185}, {400, 54}, kMuted);
    Text& best = Label(card, "txtHighScore", Localization::GetUpper("High score"), 44, {0, 0}, {590, 250},
                       {460, 64}, kYellow);
    sheet.txtHighScore = &best;
    // An empty container for the rows. Its pivot is at the top, so 330 is where the first row may
    // begin, and its 540 height ends at 870, above the buttons.
    RectTransform& rows = UiFactory::CreateObject(card.world(), "parentSpawn", &card);
    rows.AnchorAt({0.5f, 0}, {0, 330}, {700, 540}, {0.5f, 0});
    sheet.parentSpawn = &rows;
    Button& list = BuildButton(card, "btnListSong", Localization::GetUpper("Song list"), ButtonArt::Blue, {0.5f, 0},
                               {-205, 960}, {390, 150});
    OnClick(list, sheet, &WinStoryMode::OnClickListSong);
    sheet.btnListSong = &list;
    Button& home = BuildButton(card, "btnBackHome", Localization::GetUpper("Home"), ButtonArt::Pink, {0.5f, 0},
                               {205, 960}, {390, 150});
    OnClick(home, sheet, &WinStoryMode::OnClickBackHome);
    sheet.btnBackHome = &home;
    return sheet;
}

// Unlike the other two sheets it takes no PanelWin, so it has no link back to the panel that
// contains it.
WinDuetMode& BuildWinDuet(RectTransform& parent) {
    RectTransform& rect = UiFactory::CreateObject(parent.world(), "winDuetMode", &parent);
    rect.StretchFill();
    auto& sheet = Panel<WinDuetMode>(rect, "WinDuetMode");
    RectTransform& card = Card(rect, {0, 120}, {900, 1000});
    sheet.txtNameSong = &Label(card, "txtNameSong", "", 60, {0.5f, 0}, {0, 110}, {720, 84}, kCyan);
    Label(card, "txtDuet", Localization::GetUpper("Duet"), 40, {0.5f, 0}, {0, 185}, {500, 56}, kMuted);
    // The middle star higher and larger, as on a podium.
    static constexpr Vec2 kStarAt[] = {{-240, 420}, {0, 360}, {240, 420}};
    static constexpr float kStarSize[] = {220, 270, 220};
    // The stars go into imgStars from left to right and start with the sheet's own grey sprite.
    // This is why the sheet component must exist before its pictures are made.
    for (size_t i = 0; i < 3; ++i)
        sheet.imgStars[i] = &Picture(card, "imgStar", sheet.sprStarGray, {0.5f, 0}, kStarAt[i], {kStarSize[i], kStarSize[i]});
    Label(card, "txtCleared", Localization::GetUpper("Song cleared"), 56, {0.5f, 0}, {0, 620}, {760, 80}, kYellow);
    Button& list = BuildButton(card, "btnListSong", Localization::GetUpper("Song list"), ButtonArt::Blue, {0.5f, 0},
                               {-205, 820}, {390, 150});
    OnClick(list, sheet, &WinDuetMode::OnClickListSong);
    sheet.btnListSong = &list;
    Button& home = BuildButton(card, "btnBackHome", Localization::GetUpper("Home"), ButtonArt::Pink, {0.5f, 0},
                               {205, 820}, {390, 150});
    OnClick(home, sheet, &WinDuetMode::OnClickBackHome);
    sheet.btnBackHome = &home;
    return sheet;
}

// Creates the win panel with the three mode sheets, the lucky-coin step and the timing graph
// inside it. Every part is built whatever the mode, and the panel gets handles to choose among
// them.
PanelWin& BuildWin(RectTransform& root, UIGameplayManager& manager) {
    Image& backdrop = Backdrop(root, "panelWin");
    auto& win = Panel<PanelWin>(backdrop.rectTransform(), "PanelWin");
    RectTransform& rect = backdrop.rectTransform();
    Picture(rect, "imgTitle", "art/ui/title_win.svg", {0.5f, 0.5f}, {0, -640}, {722, 232});
    // Over the portrait column's right end (1080 / 2 - 190), not a landscape window's far corner.
    Data::StoreCoin& coins = Data::StoreCoin::Create(rect, "storeCoin", {0.5f, 0}, {350, 80});
    win.storeCoin = &coins;
    // One counter serves two owners: the win panel, and the manager, which passes it on to the
    // not-enough popup. Calling this builder later than that popup would leave the popup with an
    // empty handle.
    manager.storeCoin = &coins;
    win.panelLuckyCoin = &BuildLuckyCoin(rect, win);
    win.winFreeMode = &BuildWinFree(rect, win);
    win.winStoryMode = &BuildWinStory(rect, win);
    win.winDuetMode = &BuildWinDuet(rect);
    // No handle is kept, and the card is not among the parts switched off below. It fills itself
    // when shown, so it follows the win panel being switched on and decides alone whether there is
    // anything to draw.
    TimingCard::Create(rect);
    // The mode sheets and the lucky-coin step start off, so that switching on the win panel does
    // not bring them up together in the same place.
    win.winFreeMode->gameObject().SetActive(false);
    win.winStoryMode->gameObject().SetActive(false);
    win.winDuetMode->gameObject().SetActive(false);
    win.panelLuckyCoin->gameObject().SetActive(false);
    return win;
}

// The lose panel holds three alternative contents on one card: grade with score and combo, the
// duet's stars, and the story boss. The first starts on, the other two off, and each has its own
// parent object so that one switch shows or hides it whole.
PanelLose& BuildLose(RectTransform& root, UIGameplayManager& manager) {
    Image& backdrop = Backdrop(root, "panelLose");
    auto& lose = Panel<PanelLose>(backdrop.rectTransform(), "PanelLose");
    lose.manager = &manager;
    RectTransform& rect = backdrop.rectTransform();
    Image& banner = Picture(rect, "imgLose", "art/ui/title_lose.svg", {0.5f, 0.5f}, {0, -600}, {808, 214});
    // Picture had asked for fixed proportions; the banner drops that and fills horizontally, so
    // the panel can show part of its width through the imgLose handle.
    banner.preserveAspect = false;
    banner.fillMethod = Image::FillMethod::Horizontal;
    lose.imgLose = &banner;
    RectTransform& card = Card(rect, {0, 80}, {880, 940});

    RectTransform& rating = UiFactory::CreateObject(card.world(), "objRating", &card);
    rating.AnchorAt({0.5f, 0}, {0, 235}, {300, 300}, {0.5f, 0.5f});
    lose.imgRating = &Picture(rating, "imgRating", "art/ui/grade_d.svg", {0.5f, 0.5f}, {0, 0}, {300, 300});
    lose.objRating = &rating.gameObject();

    RectTransform& numbers = UiFactory::CreateObject(card.world(), "objTotalScore", &card);
    numbers.AnchorAt({0.5f, 0}, {0, 560}, {800, 200}, {0.5f, 0.5f});
    Label(numbers, "txtScoreLabel", Localization::GetUpper("Score"), 40, {0.5f, 0}, {-200, 45}, {360, 56}, kMuted);
    lose.txtScore = &Label(numbers, "txtScore", "0", 80, {0.5f, 0}, {-200, 125}, {380, 96}, kYellow);
    Label(numbers, "txtComboLabel", Localization::GetUpper("Max combo"), 40, {0.5f, 0}, {200, 45}, {360, 56}, kMuted);
    lose.txtCombo = &Label(numbers, "txtCombo", "0", 80, {0.5f, 0}, {200, 125}, {380, 96}, Color::Hex(0xFF7AD0));
    lose.objTotalScore = &numbers.gameObject();

    RectTransform& stars = UiFactory::CreateObject(card.world(), "objStarsDuet", &card);
    stars.AnchorAt({0.5f, 0}, {0, 330}, {800, 300}, {0.5f, 0.5f});
    // The offset is negative because it counts from the top of the stars' box: that box is centred
    // at 330 and 300 high, so its top is at 180 and the name lands at 90 on the card.
    Label(stars, "txtNameSong", ActionHelper::GetSongTitle(VariableSystem::NameSong()), 56, {0.5f, 0}, {0, -90},
          {720, 80}, kCyan);
    static constexpr Vec2 kLoseStarAt[] = {{-240, 170}, {0, 120}, {240, 170}};
    for (size_t i = 0; i < 3; ++i)
        lose.imgStarsDuet[i] = &Picture(stars, "imgStar", lose.sprStarGray, {0.5f, 0}, kLoseStarAt[i], {200, 200});
    stars.gameObject().SetActive(false);
    lose.objStarsDuet = &stars.gameObject();

    // The group's top lies at 370 - 280 = 90 on the card, and the offsets of its children count
    // from there. The boss's box covers 30 to 430 inside it, with the name at 470.
    RectTransform& story = UiFactory::CreateObject(card.world(), "objTotalScoreStoryMode", &card);
    story.AnchorAt({0.5f, 0}, {0, 370}, {800, 560}, {0.5f, 0.5f});
    lose.skeletonBoss = &BossOnRig(story, {0.5f, 0}, {0, 230}, {400, 400}, 125);
    lose.txtNameBoss = &Label(story, "txtNameBoss", "", 50, {0.5f, 0}, {0, 470}, {720, 70}, kCyan);
    Label(story, "txtTryAgain", Localization::GetUpper("Try again"), 44, {0.5f, 0}, {0, 540}, {600, 60}, kMuted);
    story.gameObject().SetActive(false);
    lose.objTotalScoreStoryMode = &story.gameObject();

    Button& replay = BuildButton(card, "btnReplay", Localization::GetUpper("Replay"), ButtonArt::Green, {0.5f, 0},
                                 {-205, 800}, {390, 150});
    OnClick(replay, lose, &PanelLose::OnClickReplay);
    lose.btnReplay = &replay;
    Button& list = BuildButton(card, "btnSongList", Localization::GetUpper("Song list"), ButtonArt::Blue, {0.5f, 0},
                               {205, 800}, {390, 150});
    OnClick(list, lose, &PanelLose::OnClickReturnListSong);
    lose.btnSongList = &list;
    // Takes exactly the place and size of the song-list button above, so the two are alternatives:
    // shown together, one would cover the other.
    Button& home = BuildButton(card, "btnBackHome", Localization::GetUpper("Home"), ButtonArt::Pink, {0.5f, 0},
                               {205, 800}, {390, 150});
    OnClick(home, lose, &PanelLose::OnClickBackHome);
    lose.btnBackHome = &home;
    return lose;
}

// A popup offering a free retry. It is given no link to the manager; BuildOverlay hands it to the
// lose panel instead, in the field popupRevive.
PopupLuckyRetry& BuildLuckyRetry(RectTransform& root) {
    Image& backdrop = Backdrop(root, "popupLuckyRetry", Color::Hex(0x07031C, 0.7f));
    auto& popup = Panel<PopupLuckyRetry>(backdrop.rectTransform(), "PopupLuckyRetry");
    RectTransform& card = Card(backdrop.rectTransform(), {0, 0}, {860, 760});
    Label(card, "txtTitle", Localization::GetUpper("Lucky charm"), 72, {0.5f, 0}, {0, 120}, {760, 100}, kYellow);
    Picture(card, "imgCharm", "art/ui/icon_coin_pile.svg", {0.5f, 0}, {0, 290}, {220, 220});
    Text& text = Label(card, "txtLucky", Localization::GetTranslation("Lucky retry text"), 40, {0.5f, 0}, {0, 460},
                       {740, 110}, kMuted);
    // The explanation is a sentence rather than a title, so wrapping is turned back on for it.
    text.wrap = true;
    Button& retry = BuildButton(card, "btnRetryFree", Localization::GetUpper("Retry free"), ButtonArt::Green,
                                {0.5f, 0}, {0, 600}, {560, 150});
    OnClick(retry, popup, &PopupLuckyRetry::OnClickRetryFree);
    popup.btnRetryFree = &retry;
    // Centred 18 inside the card's top right corner, so 37 of its 55 radius sticks out on both
    // sides.
    Button& close = RoundButton(card, "btnClose", "close", {1, 0}, {-18, 18}, 110);
    OnClick(close, popup, &PopupLuckyRetry::OnClickClose);
    popup.btnClose = &close;
    return popup;
}

// The revive offer stands on the backdrop without a card: title, countdown clock, the button that
// accepts and the one that closes.
PanelRevive& BuildRevive(RectTransform& root, UIGameplayManager& manager) {
    Image& backdrop = Backdrop(root, "panelRevive", Color::Hex(0x07031C, 0.7f));
    auto& revive = Panel<PanelRevive>(backdrop.rectTransform(), "PanelRevive");
    revive.manager = &manager;
    RectTransform& rect = backdrop.rectTransform();
    Picture(rect, "imgTitle", "art/ui/title_revive.svg", {0.5f, 0.5f}, {0, -560}, {655, 219});
    RectTransform& clock = UiFactory::CreateObject(rect.world(), "objTime", &rect);
    clock.AnchorAt({0.5f, 0.5f}, {0, -180}, {340, 340}, {0.5f, 0.5f});
    Image& ring = UiFactory::CreateImage(clock, "imgRing", Color::Hex(0xB58CFF));
    // Half of the 340 box, which turns the square into a disc. The face is inset by 16 on every
    // side, giving 308 and so a radius of 154; these numbers have to change together.
    ring.cornerRadius = 170;
    RectTransform& inner = UiFactory::CreateObject(rect.world(), "objInner", &clock);
    inner.StretchFill({16, 16, 16, 16});
    Image& face = UiFactory::CreateImage(inner, "imgFace", Color::Hex(0x35157A));
    face.cornerRadius = 154;
    revive.txtTime = &Label(clock, "txtTime", "6", 200, {0.5f, 0.5f}, {0, 8}, {300, 240}, kYellow);
    Button& watch = BuildButton(rect, "btnRevive", Localization::GetUpper("Revive"), ButtonArt::Green,
                                {0.5f, 0.5f}, {0, 200}, {660, 190});
    Picture(watch.rectTransform(), "imgVideo", "art/ui/button_round_video.svg", {0, 0.5f}, {82, -10}, {110, 110});
    // The caption is pushed in by 150 to clear the video icon, which is centred at 82 and 110 wide
    // and so reaches to 137.
    if (Text* label = ButtonLabel(watch)) label->rectTransform().StretchFill({150, 6, 24, 22});
    OnClick(watch, revive, &PanelRevive::OnClickRevive);
    revive.btnRevive = &watch;
    Button& close = RoundButton(rect, "btnClose", "close", {0.5f, 0.5f}, {0, 440}, 140);
    OnClick(close, revive, &PanelRevive::OnClickClose);
    revive.btnClose = &close;
    return revive;
}

// Shared by both scene kinds; only the pause panel's type differs. Panels are created first and
// cross-linked afterwards, because several links point to objects made by another builder.
template <typename Pause>
UIGameplayManager& BuildOverlay(World& world, GamePlay::Song& song) {
    Canvas& canvas = UiFactory::CreateCanvas(world, "CanvasGameplayUI", kCanvasOrder);
    RectTransform& root = canvas.rectTransform();
    auto& manager = canvas.gameObject().AddComponent<UIGameplayManager>();
    // Stage and HUD are both optional. Without a stage the manager has no camera and takes the
    // aspect from the render device; without a HUD canvas ShowPanelInfo has only the pause button
    // to switch.
    if (const GamePlay::SongStage* stage = song.stage.get()) manager.mainCam = stage->mainCamera;
    if (const GamePlay::SongHud* hud = song.hud.get())
        if (Canvas* info = hud->battleCanvas.get()) manager.panelInfo = &info->gameObject();

    Button& pause = RoundButton(root, "btnPause", "pause", {1, 0}, {-84, 500}, 124);
    // The button starts visible but dead until SetPauseInteractable(true). The manager's OnBack
    // tests the same flag, so the back key cannot open the pause panel before then either.
    pause.interactable = false;
    pause.onClick.AddListener(manager, [&manager] { manager.OnClickShowPause(); });
    manager.btnPause = &pause;
    Button& hack = BuildButton(root, "btnHackWin", "WIN", ButtonArt::Pink, {0, 0}, {130, 500}, {200, 100});
    hack.onClick.AddListener(manager, [&manager] { manager.OnClickWinHack(); });
    // Hidden by default; the manager's Start decides whether it is shown.
    hack.gameObject().SetActive(false);
    manager.btnHackWin = &hack;

    Pause& pausePanel = BuildPause<Pause>(root, manager);
    PanelNextSong& next = BuildNextSong(root);
    PanelWin& win = BuildWin(root, manager);
    PanelLose& lose = BuildLose(root, manager);
    PanelRevive& revive = BuildRevive(root, manager);
    PopupLuckyRetry& lucky = BuildLuckyRetry(root);
    lose.popupRevive = &lucky;
    manager.panelPause = &pausePanel;
    manager.panelNextSong = &next;
    manager.panelWin = &win;
    manager.panelLose = &lose;
    manager.panelRevive = &revive;
    manager.panelRate = &PanelRate::Create(root);

    PopupNotEnough& notEnough = PopupNotEnough::Create(root);
    // Reads the counter that BuildWin stored in the manager, so it must stay after that call.
    notEnough.storeCoin = manager.storeCoin;
    manager.popupNotEnough = &notEnough;
    manager.popupGetHeart = &HomeUI::PopupGetHeart::Create(root);
    manager.popupNoNetwork = &PopupNoNetwork::Create(root);
    PanelOfferSong& offer = PanelOfferSong::Create(root);
    // The callbacks hold a handle instead of a reference. If the manager is gone when the offer
    // calls back, the handle yields null and the call does nothing.
    offer.openNotEnough = [m = Handle<UIGameplayManager>(&manager)] {
        if (UIGameplayManager* g = m.get()) g->ShowPopupGetCoin();
    };
    offer.openGetHeart = [m = Handle<UIGameplayManager>(&manager)](std::function<void()> then) {
        if (UIGameplayManager* g = m.get()) g->ShowPopupGetHeart(std::move(then));
    };
    manager.panelOfferSong = &offer;

    // The panels are switched off last, once their handles and links are in place. Those made by
    // their own Create functions are not in this list and keep the state Create gave them.
    for (PanelBase* panel : std::initializer_list<PanelBase*>{&pausePanel, &next, &win, &lose, &revive, &lucky})
        panel->gameObject().SetActive(false);
    return manager;
}

}  // namespace

// Entry point for the scenes that use the ordinary pause panel. The returned manager lives on the
// new canvas object, which the world holds, so the caller does not own it.
UIGameplayManager& BuildGameplayOverlay(World& world, GamePlay::Song& song) {
    return BuildOverlay<PanelPause>(world, song);
}

// The duet song is passed on as a GamePlay::Song, so the overlay uses nothing that is special to
// the duet except its pause panel.
UIGameplayManager& BuildDuetOverlay(World& world, GamePlay::SongDuet& song) {
    return BuildOverlay<PanelPauseDuet>(world, song);
}

}  // namespace Quavera::UI
