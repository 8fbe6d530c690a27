#pragma once
#include <functional>
#include <string>

#include "currency/StoreCoin.h"
#include "currency/StoreHeart.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "ui/common/ObjectCurrency.h"
#include "ui/common/PanelBase.h"
#include "ui/common/PopupGetHeart.h"
#include "ui/common/PopupNotEnough.h"

namespace Quavera::UI {
class PanelHomeUI;
class PopupNoNetwork;
class PopupUpdate;
}  // namespace Quavera::UI

namespace Quavera::UI::HomeUI {

class ElementListSong;
class PanelDailygift;
class PanelGetSong;
class PanelLuckyWheel;
class PanelOptions;
class PanelQuest;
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
    Engine::Handle<PanelOptions> panelOptions;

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
};

}  // namespace Quavera::UI::HomeUI
