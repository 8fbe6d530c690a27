#pragma once
#include "platform/engine/Handle.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace Quavera::UI {

// A popup with a fill bar that runs to a value, for waits the layout wants to show.
class PopupLoading : public PanelBase {
public:
    static PopupLoading& Create(Engine::RectTransform& canvasRoot);  // hidden, over the whole screen

    Engine::Handle<Engine::Image> imgFilled;

    // Shows the popup and runs the fill to valueEnd (0..1) over timeDuration seconds.
    void ShowPanel(float valueEnd, float timeDuration);
    // Only the fill: to valueEnd over timeDuration seconds, from where it is.
    void FilledImage(float valueEnd, float timeDuration);
};

}  // namespace Quavera::UI
