#pragma once
#include "platform/engine/Handle.h"
#include "ui/common/PanelBase.h"
#include "ui/gameplay/GameplayFlow.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Quavera::UI {

class UIGameplayManager;

// The revive offer after a miss (the duet session opens it with the session paused): a rewarded video
// rewinds the song TimeRevert seconds and plays on; giving up, or letting the offer run out, runs the lose
// sequence. The offer's clock stands still while the video plays, and an answer that comes after the
// offer has closed is dropped.
class PanelRevive : public PanelBase {
public:
    Engine::Handle<Engine::Text> txtTime;  // whole seconds left
    Engine::Handle<Engine::Button> btnClose, btnRevive;
    Engine::Handle<UIGameplayManager> manager;
    float timeShow = 6;  // seconds the offer stays open

    void Show() override;
    void Hide() override;
    void OnClickRevive();
    void OnCallBack(bool isSuccess);
    void OnClickClose();  // also when the offer runs out

    float timeLeft() const { return timeLeft_; }
    bool waitingForVideo() const { return reward_.waiting(); }

    void Update() override;
    void OnDisable() override;

private:
    void SetButtons(bool interactable);
    void ShowTime();

    float timeLeft_ = 0;
    bool open_ = false;  // the offer stands: neither revived nor given up
    RewardWait reward_;
};

}  // namespace Quavera::UI
