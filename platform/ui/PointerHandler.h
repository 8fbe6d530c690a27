#pragma once
#include "platform/engine/Math.h"

namespace Engine {

class Canvas;
class GameObject;

// One pointer event as the UI hands it to a widget. Positions are in canvas units of the canvas that
// caught the press (see Canvas.h for the conventions).
struct PointerEventData {
    int fingerId = -1;   // -1 is the mouse's left button; touches have their own ids
    Vec2 position;       // canvas units, now
    Vec2 pressPosition;  // canvas units, where the finger went down
    Vec2 delta;          // canvas units moved since this finger's previous event
    Vec2 scrollDelta;    // wheel steps for OnScroll, y positive = away from the user
    double stamp = 0;    // the input event's stamp, seconds on the real-time clock
    Canvas* canvas = nullptr;
    GameObject* hovered = nullptr;  // topmost raycast target under the pointer now, nullptr if none
    bool dragging = false;
};

// What a component does with the pointer. A Component that also derives from PointerHandler gets the
// events of the objects under it:
//   - a finger going down goes to the nearest handler, from the raycast target up through its parents,
//     that takes presses; it gets OnPointerDown, OnPointerUp when the finger lifts, and OnPointerClick
//     when it lifts over the same object (or a child) without a drag having begun;
//   - the nearest handler that takes drags gets OnBeginDrag once the finger has moved the UiSystem's
//     drag threshold, then OnDrag per move and OnEndDrag; when that is not the press handler, the press
//     is cancelled (OnPointerUp, no click), so a list scrolls instead of clicking the button under it.
// Each finger is routed on its own, so two fingers press two widgets. Inactive or disabled components
// get nothing.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    virtual bool TakesPress() const { return true; }
    virtual bool TakesDrag() const { return false; }
    virtual bool TakesScroll() const { return false; }
    virtual bool DragsAtOnce() const { return false; }  // begin the drag on the press, without a threshold

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}  // the pressing finger came back over it
    virtual void OnPointerExit(const PointerEventData&) {}   // the pressing finger left it
    virtual void OnInitializePotentialDrag(const PointerEventData&) {}  // a finger went down over it
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnScroll(const PointerEventData&) {}
};

}  // namespace Engine
