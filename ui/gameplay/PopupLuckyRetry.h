#pragma once
#include "platform/engine/Handle.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Button;
}

namespace Quavera::UI {

// What a revive skin gives after a loss, when its chance comes up: the same song again at once without
// spending a heart. (A fall resets the song, so the second chance starts from its top.)
class PopupLuckyRetry : public PanelBase {
public:
    Engine::Handle<Engine::Button> btnRetryFree, btnClose;

    void Show() override;
    void OnClickRetryFree();  // reloads the song; no heart is spent
    void OnClickClose();      // back to the lose panel's choices
};

}  // namespace Quavera::UI
