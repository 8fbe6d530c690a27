#pragma once
#include "platform/engine/Component.h"

namespace Engine {
class RectTransform;
}

namespace Quavera::UI::HomeUI {

// The first launch's offer of the timing panel: a small card at the home screen's right edge, clear of
// its buttons, so it asks without blocking anything. Shown once ("TimingOffered"), on the first home screen
// of a profile; "TUNE" opens the panel, the cross puts the card away.
class CalibrationOffer : public Engine::Component {
public:
    // Shown (and marked offered) on a profile that never had the offer, else hidden.
    static CalibrationOffer& Create(Engine::RectTransform& canvasRoot);
    void Dismiss();
    void Accept();
};

}  // namespace Quavera::UI::HomeUI
