#include "ui/home/SceneHome.h"

#include "currency/StoreCoin.h"
#include "currency/StoreHeart.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/rig/RigData.h"
#include "platform/ui/UiRig.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "state/Localization.h"
#include "ui/common/ObjectCurrency.h"
#include "ui/common/PanelLoadingShowAoa.h"
#include "ui/common/PopupGetHeart.h"
#include "ui/common/PopupLayout.h"
#include "ui/common/PopupNotEnough.h"
#include "ui/common/ProfileNotice.h"
#include "ui/home/PanelGetSong.h"
#include "ui/home/PanelHomeUI.h"
#include "ui/home/PopupListSongDuetMode.h"
#include "ui/home/PopupListSongFreemode.h"
#include "ui/home/PopupListSongStoryMode.h"
#include "ui/common/PopupNoNetwork.h"
#include "ui/home/PopupUpdate.h"
#include "ui/home/UIHomeManager.h"

using namespace Engine;

namespace Quavera::UI {

namespace {

constexpr Color kOutline = Color::Hex(0x2B0B4A);
constexpr float kHalfWidth = 470;   // canvas units of each of the two mode buttons under Play
constexpr float kSideBySide = 245;  // their centres, either side of the middle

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
    group.AnchorAt({0.5f, 0.5f}, {0, 320}, {640, 820}, {0.5f, 1});
    panel.objSpeaker = &group;

    if (auto rig = RigData::Load(PanelHomeUI::kGirlRig)) {
        RectTransform& girlRect = UiFactory::CreateObject(world, "skeGirl", &group);
        girlRect.StretchFill();
        UiRig& girl = girlRect.gameObject().AddComponent<UiRig>();
        girl.raycastTarget = false;
        girl.origin = {0.5f, 0};
        girl.unitSize = 200;
        girl.SetData(std::move(rig));
        panel.skeGirl = &girl;
        return;
    }
    RectTransform& speaker = UiFactory::CreateObject(world, "imgSpeakerBox", &group);
    speaker.AnchorAt({0.5f, 1}, {0, 0}, {440, 420}, {0.5f, 1});
    Picture(speaker, "imgSpeaker", "art/ui/home_speaker.svg");
}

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
        badge.gameObject().SetActive(false);
    }
    RectTransform& iconRect = UiFactory::CreateObject(menu.world(), "imgIcon", &button.rectTransform());
    iconRect.AnchorAt({0, 0.5f}, {size.y * 0.62f, -size.y * 0.05f}, {size.y * 0.62f, size.y * 0.62f},
                      {0.5f, 0.5f});
    Picture(iconRect, "imgIconArt", icon);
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

    // The coin-and-heart bar over the menu.
    RectTransform& barRect = UiFactory::CreateObject(world, "panelCoinHeart", &root);
    barRect.anchorMin = {0, 0};
    barRect.anchorMax = {1, 0};
    barRect.pivot = {0.5f, 0};
    barRect.sizeDelta = {0, 130};
    auto& bar = barRect.gameObject().AddComponent<ObjectCurrency>();
    bar.rectObj = &barRect;
    barRect.anchoredPosition = {0, bar.posCurrent};

    Data::StoreHeart& heart = Data::StoreHeart::Create(barRect, "heart", {0, 0.5f}, {230, 0}, {320, 104});
    RectTransform& heartRect = *heart.gameObject().GetComponent<RectTransform>();
    Button& getHeart = UiFactory::CreateButton(heartRect, "btnGetHeart", "", {320, 104}, Color::Clear(), 0);
    getHeart.rectTransform().StretchFill();
    RectTransform& plus = UiFactory::CreateObject(world, "imgPlus", &getHeart.rectTransform());
    plus.AnchorAt({1, 0.5f}, {-4, 0}, {70, 70}, {0.5f, 0.5f});
    Picture(plus, "imgPlusArt", "art/ui/icon_plus.svg");
    getHeart.onClick.AddListener(home, [&home] { home.OnClickGetHeart(); });

    Data::StoreCoin& coin = Data::StoreCoin::Create(barRect, "coin", {1, 0.5f}, {-210, 0}, {320, 104});
    menu.storeCoin = &coin;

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

    // Popups, last so they draw over everything.
    auto& notEnough = PopupNotEnough::Create(root);
    auto& getHeartPopup = HomeUI::PopupGetHeart::Create(root);
    getHeartPopup.storeHeart = &heart;
    notEnough.flightOnReward = true;
    notEnough.openGetHeart = [homeHandle = Handle<HomeUI::UIHomeManager>(&home)] {
        if (HomeUI::UIHomeManager* h = homeHandle.get()) h->OnClickGetHeart();
    };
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
