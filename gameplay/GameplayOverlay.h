#pragma once
#include <functional>

namespace Engine {
class World;
}

namespace Quavera::GamePlay {

class Song;

// What the session asks of the gameplay scene's overlay (pause, result and next-song panels). The overlay,
// UIGameplayManager, registers itself as the world's GameplayOverlay service when it wakes and removes
// itself when it goes. With none registered the session logs the result and goes back to the song list
// itself. The overlay lives a layer above the scene, so the app hands the scene its builder.
class GameplayOverlay {
public:
    virtual ~GameplayOverlay() = default;

    virtual void ShowWin() = 0;          // the win panel
    virtual void ShowLose() = 0;         // the lose panel
    virtual void ShowNextSong() = 0;     // story mode: the countdown to the week's next song
    virtual void OnClickBackHome() = 0;  // back to the home scene (which may open a song list)
    virtual float GetAspectCamera() const = 0;       // screen width / height
    virtual void SetPauseInteractable(bool on) = 0;  // btnPause
    virtual void SetHackWinInteractable(bool on) = 0;  // btnHackWin
    virtual bool IsPausePanelOpen() const = 0;
    virtual void ShowRevive() = 0;         // the revive offer over the paused session (the duet's first miss)
    virtual void AddCoin(int coins) = 0;   // coins caught during play: stored at once, counted up on screen
};

// Builds the overlay over a freshly laid out gameplay scene, for its session.
using GameplayOverlayBuilder = std::function<void(Engine::World&, Song&)>;

}  // namespace Quavera::GamePlay
