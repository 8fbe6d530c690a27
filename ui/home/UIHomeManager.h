#pragma once
#include <functional>
#include <string>

#include "currency/StoreCoin.h"
#include "currency/StoreHeart.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "profile/GameEnums.h"
#include "ui/common/ObjectCurrency.h"
#include "ui/common/PanelBase.h"
#include "ui/common/PopupGetHeart.h"
#include "ui/common/PopupNotEnough.h"

namespace Quavera::UI {
class PanelHomeUI;
class PanelRate;
class PopupNoNetwork;
class PopupUpdate;
}  // namespace Quavera::UI

namespace Quavera::UI::HomeUI {

class ElementListSong;
class PanelDailygift;
class PanelGetSong;
class PanelHack;
class PanelSetting;
class PanelLuckyWheel;
class PanelOfferSkin;
class PanelOptions;
class PanelPractice;
class PanelQuest;
class PanelShopSkin;
class PopupGiftSkin;
class PopupListSongDuetMode;
class PopupListSongFreemode;
class PopupListSongStoryMode;

// The home scene's registry of panels and its moves between them. One per home scene: the first made is
// the instance, and the instance is cleared when its scene goes, so no screen reaches a dead home.
class UIHomeManager : public Engine::Component {
public:
    static UIHomeManager* instance() { return instance_; }

    // The newest version of the game, from the ads' configuration; "" when unknown (no prompt).
    static inline std::string latestVersion;
    // Set once the update prompt was shown in this run of the application.
    static inline bool isShowUpdate = false;
    static std::string InstalledVersion();  // this build's version string

    Engine::Handle<PanelHomeUI> panelHomeUI;
    Engine::Handle<ObjectCurrency> panelCoinHeart;  // the coin-and-heart bar
    Engine::Handle<ObjectCurrency> objectCurrency;
    Engine::Handle<PopupNotEnough> popupNotEnough;
    Engine::Handle<PopupNoNetwork> popupNoNetwork;
    Engine::Handle<PopupGetHeart> popupGetHeart;
    Engine::Handle<PopupUpdate> popupUpdate;
    Engine::Handle<Data::StoreCoin> coin;
    Engine::Handle<Data::StoreHeart> heart;
    Engine::Handle<Data::StoreCoin> storeCoinListSong;
    Engine::Handle<PopupListSongStoryMode> popupListSongStoryMode;
    Engine::Handle<PopupListSongFreemode> popupListSongFreeMode;
    Engine::Handle<PopupListSongDuetMode> popupListSongDuetMode;
    Engine::Handle<PanelGetSong> panelGetSong;
    Engine::Handle<PanelDailygift> panelDailyGift;
    Engine::Handle<PanelLuckyWheel> panelLuckyWheel;
    Engine::Handle<PanelQuest> panelQuest;
    Engine::Handle<PanelSetting> panelSetting;
    Engine::Handle<PanelRate> panelRate;
    Engine::Handle<PanelHack> panelHack;
    Engine::Handle<PanelShopSkin> panelShopSkin;
    Engine::Handle<PanelOfferSkin> panelOfferSkin;
    Engine::Handle<PopupGiftSkin> popupGiftSkin;
    Engine::Handle<PanelOptions> panelOptions;
    Engine::Handle<PanelPractice> panelPractice;

    void ShowPanelHomeUI();  // popup cue, coin-and-heart bar on, the main menu shows
    // Clears ShowListSong and opens the list of TypeMode, hiding the main menu. Story mode: the story list,
    // without the coin-and-heart bar (the list has its own heart counter). Free mode: the free-mode list on
    // the stored tab, which swaps the home counters for its own coin counter. Duet mode: the duet list, with
    // its own coin counter.
    void ShowListSong();
    void ShowPopupNotEnough(TypeNotEnough typeNotEnough, Data::StoreCoin* storeCoin);
    void ShowPopupGetHeart(std::function<void()> callback);  // popup cue, the heart popup with its follow-up
    void OnClickGetHeart();                                  // the heart counter's button: no follow-up
    void OnOffCurrency(bool isOn);                           // shows or hides the coin and heart counters
    void SetActiveStoreCoinListSong(bool isActive);

    // The Win cue, then the gift panel draws and unlocks a locked song of the mode and shows it. objMrec
    // (may be nullptr) comes back when the panel closes.
    void ShowPanelGetSong(bool isSongDuet, Engine::GameObject* objMrec);
    // The popup cue, then the daily gift, the lucky wheel or the quests show over the hidden main menu.
    void ShowPanelDailyGift();
    void ShowPanelLuckyWheel();
    void ShowPanelQuest();
    void ShowPanelSetting();  // popup cue, the settings over the hidden main menu
    void ShowPanelRate();     // the rating prompt over the hidden menu and bar; both come back after it
    void ShowPanelHack();     // the developer panel over the hidden main menu

    // The developer gesture: kHackCoinTaps taps on the coin counter, then one on the heart counter's "+",
    // each within kHackTapSeconds of the one before, open the developer panel instead of the heart popup.
    static constexpr int kHackCoinTaps = 5;
    static constexpr double kHackTapSeconds = 2;
    void OnClickCoinHack();
    bool OnClickHeartHack();  // true when it opened the developer panel

    // The skin shop over the hidden main menu, on the tab it last showed.
    void ShowPanelShopSkin();
    // The new character skin of that kind, worn, for a few seconds.
    void ShowPopupGiftSkin(SkinFor skinFor);

    void ShowOptions();  // the gameplay options over the menu (the settings panel's Options button)
    // A random locked song's row of the free-mode list (first-tab songs first), nullptr when none is locked.
    ElementListSong* GetRandomElementSong();

    // Version check: opens the update prompt when InstalledVersion() is older than latestVersion, once
    // per run.
    void CheckUpdate();

    void Awake() override;
    void Start() override;
    void Update() override;  // the no-network watch
    void OnDestroy() override;

private:
    static inline UIHomeManager* instance_ = nullptr;
    int countClickCoin_ = 0;
    double lastHackTap_ = -1e9;
};

}  // namespace Quavera::UI::HomeUI
