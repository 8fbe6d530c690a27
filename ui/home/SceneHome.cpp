#include "ui/home/SceneHome.h"

#include "currency/StoreCoin.h"
#include "currency/StoreHeart.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/rig/RigData.h"
#include "platform/ui/ArtColors.h"
#include "platform/ui/UiRig.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/SoundMusicManager.h"
#include "state/Localization.h"
#include "ui/common/ObjectCurrency.h"
#include "ui/common/PanelLoadingShowAoa.h"
#include "ui/common/PanelRate.h"
#include "ui/common/PopupGetHeart.h"
#include "ui/common/PopupLayout.h"
#include "ui/common/PopupNotEnough.h"
#include "ui/common/PanelCalibration.h"
#include "ui/common/ProfileNotice.h"
#include "ui/home/CalibrationOffer.h"
#include "ui/home/HomeCounters.h"
#include "ui/home/PanelDailygift.h"
#include "ui/home/PanelGetSong.h"
#include "ui/home/PanelHack.h"
#include "ui/home/MoreGamesButton.h"
#include "ui/home/PanelOptions.h"
#include "ui/home/PanelPractice.h"
#include "ui/home/PanelHomeUI.h"
#include "ui/home/PanelLuckyWheel.h"
#include "ui/home/PanelOfferSkin.h"
#include "ui/home/PanelShopSkin.h"
#include "ui/home/PopupGiftSkin.h"
#include "ui/home/PanelQuest.h"
#include "ui/home/PanelSetting.h"
#include "ui/home/PopupListSongDuetMode.h"
#include "ui/home/PopupListSongFreemode.h"
#include "ui/home/PopupListSongStoryMode.h"
#include "ui/common/PopupNoNetwork.h"
#include "ui/home/PopupUpdate.h"
#include "ui/home/UIHomeManager.h"

using namespace Engine;

namespace Quavera::UI {

namespace {

constexpr float kHalfWidth = 470;   // canvas units of each of the two mode buttons under Play
constexpr float kSideBySide = 245;  // their centres, either side of the middle

// For artwork that must not take taps: with raycastTarget off, a touch on an icon reaches the
// button beneath it. The aspect is kept, so a rect of another shape does not distort the art.
Image& Picture(RectTransform& parent, std::string name, std::string sprite) {
    Image& image = UiFactory::CreateImage(parent, std::move(name), Color::White(), std::move(sprite));
    image.raycastTarget = false;
    image.preserveAspect = true;
    return image;
}

// The girl on her speaker, under a soft spotlight. Her rig brings its own speaker; while the rig is missing
// a speaker of the menu's own stands there, so the stage is never empty.
void BuildStage(RectTransform& menu, PanelHomeUI& panel) {
    World& world = menu.world();
    Image& glow = Picture(menu, "imgSpot", "art/ui/home_spot.svg");
    glow.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 0}, {1100, 1100});

    // Her feet (the rig's origin) rest 320 units under the screen's middle, above the Play button.
    RectTransform& group = UiFactory::CreateObject(world, "objSpeaker", &menu);
    // The pivot is the bottom centre, so the given point is where the feet stand and the group
    // reaches 820 units up from it, to 500 above the screen's middle.
    group.AnchorAt({0.5f, 0.5f}, {0, 320}, {640, 820}, {0.5f, 1});
    panel.objSpeaker = &group;

    if (auto rig = RigData::Load(PanelHomeUI::kGirlRig)) {
        RectTransform& girlRect = UiFactory::CreateObject(world, "skeGirl", &group);
        girlRect.StretchFill();
        UiRig& girl = girlRect.gameObject().AddComponent<UiRig>();
        girl.raycastTarget = false;
        girl.origin = {0.5f, 0};
        girl.unitSize = 200;
        // The rig is moved into the component, so the local must not be used after this line.
        girl.SetData(std::move(rig));
        // Set in this branch alone; with the fallback speaker below, skeGirl stays empty and its
        // users have to allow for that.
        panel.skeGirl = &girl;
        return;
    }
    RectTransform& speaker = UiFactory::CreateObject(world, "imgSpeakerBox", &group);
    // Stands on the bottom centre of the group, the same spot the girl's feet would take.
    speaker.AnchorAt({0.5f, 1}, {0, 0}, {440, 420}, {0.5f, 1});
    Picture(speaker, "imgSpeaker", "art/ui/home_speaker.svg");
}

// Sizes inside the button are shares of its height, so buttons of different heights keep the same
// look. For Play, 230 high: the font is 92, the icon is 142.6 wide and centred 142.6 from the
// left, so it ends at 213.9, and the label begins clear of it at 1.02 * 230 = 234.6.
Button& ModeButton(RectTransform& menu, std::string name, const std::string& label, ButtonArt art,
                   float fromBottom, Vec2 size, const char* icon, bool withBadge) {
    Button& button = BuildButton(menu, std::move(name), label, art, {0.5f, 1}, {0, -fromBottom}, size);
    if (Text* text = ButtonLabel(button)) {
        text->fontSize = size.y * 0.4f;
        text->rectTransform().StretchFill({size.y * 1.02f, 6, 36, size.y * 0.12f});
    }
    // The badge is the button's second child, where the menu looks for it.
    if (withBadge) {
        Image& badge = Picture(button.rectTransform(), "imgNoti", "art/ui/badge_new.svg");
        badge.rectTransform().AnchorAt({1, 0}, {-30, 20}, {84, 84}, {0.5f, 0.5f});
        // Starts hidden; the badge appears once something activates it.
        badge.gameObject().SetActive(false);
    }
    // Must stay after the badge: made earlier, the icon would take the second-child place in which
    // the menu expects the badge.
    RectTransform& iconRect = UiFactory::CreateObject(menu.world(), "imgIcon", &button.rectTransform());
    iconRect.AnchorAt({0, 0.5f}, {size.y * 0.62f, -size.y * 0.05f}, {size.y * 0.62f, size.y * 0.62f},
                      {0.5f, 0.5f});
    Picture(iconRect, "imgIconArt", icon);
    return button;
}

// A round side button of the menu: its label under it, its badge (the second child) at its corner.
// The side columns' rows, from the top: four fit between the logo and the Play button.
constexpr float kSideRowY[] = {-330, -110, 110, 330};
enum class Side { Left, Right };

// The point of a side column's row, anchored to its own edge of the screen.
void AnchorSide(RectTransform& rect, Side side, int row) {
    const bool left = side == Side::Left;
    rect.AnchorAt({left ? 0.f : 1.f, 0.5f}, {left ? 120.f : -120.f, kSideRowY[row]}, {170, 170}, {0.5f, 0.5f});
}

Button& SideButton(RectTransform& menu, std::string name, const std::string& label, const char* icon, Side side,
                   int row) {
    Button& button = UiFactory::CreateButton(menu, std::move(name), "", {170, 170}, Color::White(), 0);
    AnchorSide(button.rectTransform(), side, row);
    if (Image* face = button.gameObject().GetComponent<Image>()) face->sprite = "art/ui/counter_plate.svg";
    if (Text* text = ButtonLabel(button)) {
        text->SetText(label);
        text->fontSize = 34;
        text->face = FontFace::Display;
        text->outlineWidth = 5;
        text->outlineColor = kArtOutline;
        text->rectTransform().AnchorAt({0.5f, 1}, {0, 40}, {260, 50});
    }
    Image& badge = Picture(button.rectTransform(), "imgNoti", "art/ui/badge_new.svg");
    badge.rectTransform().AnchorAt({1, 0}, {-18, 18}, {70, 70}, {0.5f, 0.5f});
    badge.gameObject().SetActive(false);
    Image& art = Picture(button.rectTransform(), "imgIcon", icon);
    art.rectTransform().AnchorAt({0.5f, 0.5f}, {0, -4}, {128, 128});
    return button;
}

}  // namespace

void BuildSceneHome(World& world) {
    PanelLoadingShowAoa::Create(world);

    Canvas& canvas = UiFactory::CreateCanvas(world, "CanvasHome");
    RectTransform& root = canvas.rectTransform();
    auto& home = canvas.gameObject().AddComponent<HomeUI::UIHomeManager>();

    // The loading screen's stage, dimmed a little so the menu reads over it.
    Image& background = Picture(root, "imgBackground", "art/loading/background.svg");
    background.preserveAspect = false;
    background.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 0}, {1440, 2340});
    UiFactory::CreateImage(root, "imgShade", Color::Hex(0x07031C, 0.28f)).raycastTarget = false;

    // The main menu.
    RectTransform& menuRect = UiFactory::CreateObject(world, "PanelHomeUI", &root);
    menuRect.StretchFill();
    auto& menu = menuRect.gameObject().AddComponent<PanelHomeUI>();
    menu.panelName = "PanelHomeUI";

    RectTransform& logo = UiFactory::CreateObject(world, "imgLogo", &menuRect);
    logo.AnchorAt({0.5f, 0}, {0, 200}, {780, 327});
    Picture(logo, "imgLogoArt", "art/loading/logo.svg");

    BuildStage(menuRect, menu);

    Button& story = ModeButton(menuRect, "btnStoryMode", Localization::GetUpper("Story Mode"),
                               ButtonArt::Pink, 170, {kHalfWidth, 190}, "art/ui/icon_story.svg", true);
    story.onClick.AddListener(menu, [&menu] { menu.OnClickStoryMode(); });
    menu.btnStoryMode = &story;
    // Story and duet share the row under Play, each half of it.
    story.rectTransform().anchoredPosition.x = -kSideBySide;
    Button& duet = ModeButton(menuRect, "btnDuetMode", Localization::GetUpper("Duet"), ButtonArt::Blue, 170,
                              {kHalfWidth, 190}, "art/ui/icon_duet.svg", false);
    duet.rectTransform().anchoredPosition.x = kSideBySide;
    duet.onClick.AddListener(menu, [&menu] { menu.OnClickDuetMode(); });
    menu.btnDuetMode = &duet;

    Button& play = ModeButton(menuRect, "btnPlayFree", Localization::GetUpper("Play"), ButtonArt::Green, 410,
                              {720, 230}, "art/ui/icon_play.svg", false);
    play.onClick.AddListener(menu, [&menu] { menu.OnClickPlayFree(); });
    menu.btnPlayFree = &play;
    MoreGamesButton& moreGames = MoreGamesButton::Create(menuRect, menu);
    if (auto* rect = moreGames.gameObject().GetComponent<RectTransform>()) AnchorSide(*rect, Side::Right, 3);

    // The daily corner: gift, wheel and quests down the left side, under the logo.
    Button& gift = SideButton(menuRect, "btnDailyGift", Localization::GetUpper("Daily Gift"),
                              "art/daily/icon_gift.svg", Side::Left, 0);
    gift.onClick.AddListener(home, [&home] { home.ShowPanelDailyGift(); });
    menu.btnDailyGift = &gift;
    Button& wheel = SideButton(menuRect, "btnLuckyWheel", Localization::GetUpper("Lucky Wheel"),
                               "art/daily/icon_wheel.svg", Side::Left, 1);
    wheel.onClick.AddListener(home, [&home] { home.ShowPanelLuckyWheel(); });
    menu.btnLuckyWheel = &wheel;
    Button& quest = SideButton(menuRect, "btnDailyQuest", Localization::GetUpper("Daily Quest"),
                               "art/daily/icon_quest.svg", Side::Left, 2);
    quest.onClick.AddListener(home, [&home] { home.ShowPanelQuest(); });
    menu.btnDailyQuest = &quest;
    Button& shop = SideButton(menuRect, "btnShopSkin", Localization::GetUpper("Shop"), "art/shop/icon_shop.svg",
                              Side::Right, 0);
    shop.onClick.AddListener(home, [&home] { home.ShowPanelShopSkin(); });
    menu.btnShopSkin = &shop;

    // Shop, settings and rating down the right side; the more-games button, when the feed has a game, under them.
    Button& setting = SideButton(menuRect, "btnSetting", Localization::GetUpper("Setting"),
                                 "art/ui/icon_setting.svg", Side::Right, 1);
    setting.onClick.AddListener(home, [&home] {
        Services::SoundMusicManager::Cue(Services::SoundCue::ClickButton);
        home.ShowPanelSetting();
    });
    Button& rate = SideButton(menuRect, "btnRate", Localization::GetUpper("Rate Us"), "art/ui/icon_rate.svg",
                              Side::Right, 2);
    rate.onClick.AddListener(home, [&home] {
        Services::SoundMusicManager::Cue(Services::SoundCue::ClickButton);
        home.ShowPanelRate();
    });

    // The daily panels open over the menu, under the coin-and-heart bar their rewards fly to.
    home.panelDailyGift = &HomeUI::PanelDailygift::Create(root);
    home.panelLuckyWheel = &HomeUI::PanelLuckyWheel::Create(root);
    home.panelQuest = &HomeUI::PanelQuest::Create(root);

    // The coin-and-heart bar over the menu, as wide as the portrait column: a landscape window keeps it
    // over the menu instead of in its far corners.
    RectTransform& barRect = UiFactory::CreateObject(world, "panelCoinHeart", &root);
    barRect.anchorMin = {0.5f, 0};
    barRect.anchorMax = {0.5f, 0};
    barRect.pivot = {0.5f, 0};
    barRect.sizeDelta = {Canvas::kReference.x, 130};
    auto& bar = barRect.gameObject().AddComponent<ObjectCurrency>();
    bar.rectObj = &barRect;
    barRect.anchoredPosition = {0, bar.posCurrent};

    constexpr Vec2 kCounter{320, 104};
    Data::StoreHeart& heart = Data::StoreHeart::Create(barRect, "heart", {0, 0.5f}, {230, 0}, kCounter);
    HomeUI::HomeCounters::AddGetHeart(heart, kCounter);
    // The refill countdown goes right of the "+", clear of the logo's note under the counter.
    if (Text* countdown = heart.txtCountTime.get()) {
        countdown->rectTransform().AnchorAt({1, 0.5f}, {48, 2}, {200, 52}, {0, 0.5f});
        countdown->alignment = Text::HAlign::Left;
    }

    Data::StoreCoin& coin = Data::StoreCoin::Create(barRect, "coin", {1, 0.5f}, {-210, 0}, kCounter);
    menu.storeCoin = &coin;
    // The coin counter's taps count towards the developer gesture; it shows nothing.
    Button& coinHack = UiFactory::CreateButton(*coin.gameObject().GetComponent<RectTransform>(), "btnCoinHack",
                                               "", kCounter, Color::Clear(), 0);
    coinHack.rectTransform().StretchFill();
    coinHack.pressedScale = 1;
    coinHack.pressedTint = Color::White();
    coinHack.onClick.AddListener(home, [&home] { home.OnClickCoinHack(); });

    // The story list covers the menu and its bar; the popups below open over it.
    auto& storyList = HomeUI::PopupListSongStoryMode::Create(root);
    home.popupListSongStoryMode = &storyList;

    // The free-mode list likewise, with its own coin counter; the gift panel opens over the lists.
    auto& freeList = HomeUI::PopupListSongFreemode::Create(root);
    home.popupListSongFreeMode = &freeList;
    home.storeCoinListSong = freeList.storeCoinListSong;
    // The duet list likewise, with its own coin counter.
    home.popupListSongDuetMode = &HomeUI::PopupListSongDuetMode::Create(root);
    home.panelGetSong = &HomeUI::PanelGetSong::Create(root);

    // Under the coin-and-heart bar; the popups cover it.
    ProfileNotice::Create(root, 190);

    // The shop covers the menu and its bar with its own counter; the skin offer and the gift open over it.
    home.panelShopSkin = &HomeUI::PanelShopSkin::Create(root);
    home.panelOfferSkin = &HomeUI::PanelOfferSkin::Create(root);
    home.panelOfferSkin->panelShopSkin = home.panelShopSkin;
    home.popupGiftSkin = &HomeUI::PopupGiftSkin::Create(root);

    // Popups, last so they draw over everything.
    auto& notEnough = PopupNotEnough::Create(root);
    auto& getHeartPopup = HomeUI::PopupGetHeart::Create(root);
    getHeartPopup.storeHeart = &heart;
    notEnough.flightOnReward = true;
    notEnough.openGetHeart = [homeHandle = Handle<HomeUI::UIHomeManager>(&home)] {
        if (HomeUI::UIHomeManager* h = homeHandle.get()) h->OnClickGetHeart();
    };
    auto& settingPanel = HomeUI::PanelSetting::Create(root);
    settingPanel.panelHomeUI = &menu;
    settingPanel.openOptions = [homeHandle = Handle<HomeUI::UIHomeManager>(&home)] {
        if (HomeUI::UIHomeManager* h = homeHandle.get()) h->ShowOptions();
    };
    home.panelSetting = &settingPanel;
    auto& ratePanel = PanelRate::Create(root);
    ratePanel.onClosed = [homeHandle = Handle<HomeUI::UIHomeManager>(&home)] {
        if (HomeUI::UIHomeManager* h = homeHandle.get()) h->ShowPanelHomeUI();
    };
    home.panelRate = &ratePanel;
    home.panelHack = &HomeUI::PanelHack::Create(root);
    home.panelOptions = &HomeUI::PanelOptions::Create(root);
    home.panelPractice = &HomeUI::PanelPractice::Create(root);
    // On the main menu: it goes when the menu does, under every list and popup.
    HomeUI::CalibrationOffer::Create(menuRect);
    PanelCalibration::Create(root);
    auto& update = PopupUpdate::Create(root);
    auto& noNetwork = PopupNoNetwork::Create(root);

    home.panelHomeUI = &menu;
    home.panelCoinHeart = &bar;
    home.objectCurrency = &bar;
    home.popupNotEnough = &notEnough;
    home.popupNoNetwork = &noNetwork;
    home.popupGetHeart = &getHeartPopup;
    home.popupUpdate = &update;
    home.coin = &coin;
    home.heart = &heart;
}

}  // namespace Quavera::UI
