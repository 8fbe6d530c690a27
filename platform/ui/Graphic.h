#pragma once
#include "platform/engine/Math.h"
#include "platform/ui/UiBehaviour.h"

namespace Engine {

class UiPainter;

// Something a UI object draws in its rect (an Image, a Text). One per object. While enabled it is what
// the UiSystem draws and hit-tests for the object.
class Graphic : public UiBehaviour {
public:
    Color color = Color::White();  // tint and alpha
    bool raycastTarget = true;     // catches the pointer, even when fully transparent (a popup's dimmer)

    // Draws the graphic; `rect` is the object's rect in its local units, the painter maps them to pixels.
    virtual void Draw(UiPainter& painter, const Rect& rect) = 0;
    // Whether a point in local units catches the pointer.
    virtual bool Raycast(Vec2 local, const Rect& rect) const { return raycastTarget && rect.Contains(local); }

    // The colour drawn: color, times the tint of a widget's state (pressed, disabled), times group alpha.
    Color drawnColor(float alpha) const;
    Color stateTint() const { return tint_; }
    void SetStateTint(Color tint) { tint_ = tint; }  // for Selectables; plain colours go in `color`

    void OnEnable() override;
    void OnDisable() override;

private:
    Color tint_ = Color::White();
};

}  // namespace Engine
