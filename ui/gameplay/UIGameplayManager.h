#pragma once
#include <functional>
#include <string>
#include <vector>

#include "gameplay/GameplayOverlay.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "profile/GameEnums.h"

namespace Engine {
class Button;
class Camera;
class GameObject;
class World;
}  // namespace Engine

namespace Quavera::Data {
class StoreCoin;
}

namespace Quavera::GamePlay {
class Song;
class SongDuet;
}

namespace Quavera::UI {

class PanelLose;
class PanelNextSong;
class PanelOfferSong;
class PanelPause;
class PanelRevive;
class PanelRate;
class PanelWin;
class PopupNoNetwork;
class PopupNotEnough;
namespace HomeUI {
class PopupGetHeart;
}

// The gameplay scene's interface hub: the pause button and panel, and the one place where the session
// hands over at the end of a song (win, lose, next song, revive). It is the world's GameplayOverlay while
// it lives. Once per loss of the network it shows the no-network popup, without pausing play. When the window loses focus during play the song pauses by itself, as a phone's game does when
// it goes to the background.
class UIGameplayManager : public Engine::Component, public GamePlay::GameplayOverlay {
public:
    static inline UIGameplayManager* instance = nullptr;  // the last one created; cleared when it goes

    Engine::Handle<Engine::Button> btnPause, btnHackWin;
    std::vector<Engine::Handle<Engine::GameObject>> arrBg;  // background variants; one is shown per play
    Engine::Handle<PanelWin> panelWin;
    Engine::Handle<PanelLose> panelLose;
    Engine::Handle<PanelRevive> panelRevive;
    Engine::Handle<PanelRate> panelRate;  // over the win panel, by the pacing of PanelRate::CheckRate
    Engine::Handle<PanelNextSong> panelNextSong;
    Engine::Handle<PanelPause> panelPause;
    Engine::Handle<PanelOfferSong> panelOfferSong;
    Engine::Handle<PopupNotEnough> popupNotEnough;
    Engine::Handle<PopupNoNetwork> popupNoNetwork;
    Engine::Handle<HomeUI::PopupGetHeart> popupGetHeart;
    Engine::Handle<Data::StoreCoin> storeCoin;  // the coin counter of this screen
    Engine::Handle<Engine::Camera> mainCam;
    Engine::Handle<Engine::GameObject> panelInfo;  // the in-play overlay; hidden under the revive offer
    double timeStartGameplay = 0;                  // seconds of game time when the scene started

    // GameplayOverlay.
    void ShowWin() override;
    void ShowLose() override;
    void ShowNextSong() override;
    void OnClickBackHome() override;
    float GetAspectCamera() const override;
    void SetPauseInteractable(bool on) override;
    void SetHackWinInteractable(bool on) override;
    bool IsPausePanelOpen() const override;
    void ShowRevive() override { ShowPanelRevive(); }
    void AddCoin(int coins) override { SetCoin(coins); }

    void ShowPanelRevive();
    // Opens the get-hearts popup; `restart` (may be empty) runs once a heart has been got.
    void ShowPopupGetHeart(std::function<void()> restart);
    void ShowPopupGetCoin();
    // The song offer over the free-mode win sheet, when its pacing and the player's coins allow; objMrec
    // (may be nullptr) is the sheet's MREC holder, switched off while the offer is up.
    void ShowPanelOfferSong(Engine::GameObject* objMrec);
    void ShowPanelInfo(bool isShow);
    // Adds `coin` to the balance at once and lets this screen's counter count it up.
    void SetCoin(int coin);
    void OnClickShowPause();
    void OnClickWinHack();
    // The operating system took the game away (on the desktop: the window lost focus). Pauses the song and
    // opens the pause panel, unless a result or the pause panel is up or play has not begun.
    void OnApplicationPause();
    // Escape (a phone's back key): during play it opens the pause panel as its button does; on the pause
    // panel's choices it continues. Elsewhere it does nothing.
    void OnBack();

    // The background variant for a play: the first for the free-mode "tutorial" and "midnight" (any case),
    // else a uniform draw from `draw` (0..count-1). -1 when there is none.
    static int ChooseBackground(int count, NameMode mode, const std::string& nameSong,
                                const std::function<int(int)>& draw);

    bool IsOverlay() const;  // this is the world's GameplayOverlay

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

// Builds the gameplay overlay (pause button, pause, next-song, win, lose, revive panels, popups) over the
// gameplay scene that `song` plays, with the manager on its canvas.
UIGameplayManager& BuildGameplayOverlay(Engine::World& world, GamePlay::Song& song);
// The same over the duet scene, with the duet's pause panel (restarts cost no heart).
UIGameplayManager& BuildDuetOverlay(Engine::World& world, GamePlay::SongDuet& song);

}  // namespace Quavera::UI
