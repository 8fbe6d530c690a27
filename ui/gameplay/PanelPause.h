#pragma once
#include <string>

#include "platform/engine/Handle.h"
#include "profile/GameEnums.h"
#include "ui/common/PanelBase.h"
#include "ui/gameplay/SecondTicker.h"
#include "ui/gameplay/GameplayFlow.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
}  // namespace Engine

namespace Quavera::UI {

class UIGameplayManager;

// The pause panel: continue (after a 3-2-1 countdown), restart, quit. While it shows its buttons the game's
// time scale is 0 and the session paused; during the countdown time runs but the session stays paused, so
// nothing moves until play resumes, three seconds after Continue. The song's HUD draws the count, as it
// draws the count before play.
class PanelPause : public PanelBase {
public:
    Engine::Handle<Engine::Image> imgTint;  // the panel's own full-screen image
    Engine::Handle<Engine::Image> imgADS;   // on the restart button: a trial song restarts after a video
    Engine::Handle<Engine::RectTransform> objCard;  // title and the three buttons
    Engine::Handle<Engine::Button> btnContinue, btnRestart, btnQuit;
    Engine::Handle<UIGameplayManager> manager;
    int timeCount = 3;

    bool isCount = false;
    int timeCurrent = 0;
    SecondTicker ticker;  // the countdown's steps
    int idTab = 0, currentSong = 0, levelCurrent = 0;
    NameMode typeMode = NameMode::FreeMode;
    std::string nameSong;

    // Opens the panel over the song and pauses the session (time scale 0).
    void Show() override;
    void Hide() override;
    // Virtual operations, in the order the panel's buttons reach them; the duet's pause panel overrides them.
    virtual void OnClickContinue();  // the countdown
    virtual void ContinueSong();     // the session plays on; the panel hides
    virtual void OnClickRestartSong();
    // The restart once paid for: `isComplete` false (a video not watched to its end) does nothing.
    void RestartSong(bool isComplete);
    void RestartAfterGetHeart() { RestartSong(true); }
    void OnClickQuitSong();
    void OnClickBackHome();

    // A free-mode song played without owning it.
    bool IsTrialSong() const;

    void Update() override;
    void OnDisable() override;

private:
    RewardWait reward_;
    bool restarting_ = false;  // the restart's interstitial is up; the reload comes after it
};

}  // namespace Quavera::UI
