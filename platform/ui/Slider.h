#pragma once
#include "platform/engine/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace Engine {

class RectTransform;

// A value between minValue and maxValue picked along a horizontal track, left to right. A press on the
// track jumps the value there and a drag follows the finger; a press on the handle keeps the handle
// where the finger grabbed it. The fill stretches from the left edge to the value; the handle sits at it.
class Slider : public Selectable {
public:
    Handle<RectTransform> fillRect;    // anchored 0..value across its parent
    Handle<RectTransform> handleRect;  // its parent is the area the handle slides in
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);  // clamped (and rounded); calls onValueChanged on a change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;  // 0..1 along the track
    void SetNormalizedValue(float t);

    bool TakesDrag() const override { return true; }
    bool DragsAtOnce() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEnable() override;

private:
    float Clean(float v) const;
    void UpdateVisuals();
    void FollowPointer(const PointerEventData& e);
    RectTransform& Track()
        const;  // where the pointer is measured: the handle's parent, else the fill's, else this
    float value_ = 0;
    float grabOffset_ = 0;  // local units between the finger and the handle's centre
};

}  // namespace Engine
