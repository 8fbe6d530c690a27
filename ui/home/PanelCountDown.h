#pragma once
#include "platform/engine/Handle.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Text;
}

namespace Quavera::UI {

// A panel showing a count that its layout drives through txtCount; it adds nothing to showing and hiding.
class PanelCountDown : public PanelBase {
public:
    Engine::Handle<Engine::Text> txtCount;

    void Awake() override { panelName = "PanelCountDown"; }
};

}  // namespace Quavera::UI
