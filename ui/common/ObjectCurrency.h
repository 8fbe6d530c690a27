#pragma once
#include <vector>

#include "platform/engine/Handle.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class RectTransform;
}

// The coin-and-heart bar at the top of a screen, which panels lower, raise, show or hide.
class ObjectCurrency : public Quavera::UI::PanelBase {
public:
    Engine::Handle<Engine::RectTransform> rectObj;  // the bar's rectangle
    float posCurrent = 47.5f;  // normal vertical anchored position, canvas units down from the top edge
    float posMove = 585.0f;    // lowered position, clear of a full-screen panel's header

    void SetPos();    // vertical anchored position to posMove, horizontal kept
    void ResetPos();  // back to posCurrent

    // The bars of the screens that exist now (home, gameplay), oldest first.
    static std::vector<ObjectCurrency*> Live();

    void Awake() override;
    void OnDestroy() override;
};

// Placed on a panel: moves or switches the currency bars when the panel opens and when it closes. Each
// group of flags acts in the order down, up, on, off.
class MoveTitleCurrency : public Engine::Component {
public:
    bool moveDown_WhenShow = false, moveUp_WhenShow = false, On_WhenShow = false, Off_WhenShow = false;
    bool moveDown_WhenHide = false, moveUp_WhenHide = false, On_WhenHide = false, Off_WhenHide = false;

    static void MoveDown();  // SetPos on every live bar
    static void MoveUp();    // ResetPos on every live bar
    static void TurnOn();    // shows every live bar
    static void TurnOff();   // hides every live bar

    void OnEnable() override;
    void OnDisable() override;
};
