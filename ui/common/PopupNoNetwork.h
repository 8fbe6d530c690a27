#pragma once
#include "ui/common/PanelBase.h"

namespace Engine {
class RectTransform;
}

namespace Quavera::UI {

// Tells the player the network is gone. Nothing else is blocked; closing it clears CheckNetWork so the
// watch may open it again.
class PopupNoNetwork : public PanelBase {
public:
    static PopupNoNetwork& Create(Engine::RectTransform& canvasRoot);  // hidden, over the whole screen

    void Show() override;  // popup cue, show
    void Hide() override;  // exit cue, CheckNetWork cleared, hide
};

}  // namespace Quavera::UI
