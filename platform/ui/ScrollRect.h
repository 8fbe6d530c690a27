#pragma once
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

class RectTransform;

// A scroll list: content larger than its viewport, moved by dragging (with inertia after a flick and
// elastic edges), by the mouse wheel, or from code. The viewport should carry a RectMask so the content
// is clipped to it. A drag that starts on a button in the content scrolls once it passes the UiSystem's
// drag threshold, and the button does not click.
//
// The content is a child of the viewport; move it only through its anchoredPosition (no scale).
// Positions are canvas units; normalized positions run 0 at the start (top, left) to 1 at the end.
class ScrollRect : public UiBehaviour, public PointerHandler {
public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // empty: the ScrollRect's own rect
    bool horizontal = false;
    bool vertical = true;
    bool elastic = true;      // false: clamped at the edges
    float elasticity = 0.1f;  // seconds the content takes to spring back (about)
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the velocity kept after one second
    float scrollSensitivity = 80;     // canvas units per wheel step
    UiEvent<Vec2> onValueChanged;     // normalized position, after it moved

    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);  // for the enabled axes
    // Scrolls so that a rect of the content (in canvas units) is inside the viewport, the least needed.
    void ScrollIntoView(const Rect& canvasRect);

    bool TakesPress() const override { return false; }
    bool TakesDrag() const override { return true; }
    bool TakesScroll() const override { return true; }
    void OnInitializePotentialDrag(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;

    void LateUpdate() override;  // inertia and springing back
    void OnDisable() override;

private:
    struct Bounds {
        Rect view, content;  // viewport local units
    };
    bool GetBounds(Bounds& b) const;
    Vec2 Offset(const Bounds& b, Vec2 delta) const;  // how far content moved by delta would be outside
    void SetContentPosition(Vec2 position);
    RectTransform& View() const;

    Vec2 velocity_;
    Vec2 pointerStart_;  // viewport local units at the drag's start
    Vec2 contentStart_;
    Vec2 previous_;
    bool dragging_ = false;
    int dragFinger_ = -2;
};

}  // namespace Engine
