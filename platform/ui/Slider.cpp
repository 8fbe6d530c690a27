/*
 * Keeps a value inside a range, shows it through the anchors of the fill and the handle, and turns
 * pointer positions back into values. Pointer input runs through FollowPointer and
 * SetNormalizedValue to SetValue, which cleans, stores, redraws and then notifies. OnPointerDown
 * sets grabOffset_ for the drags that follow it.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace Engine {

float Slider::Clean(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    const float old = value_;
    SetValueWithoutNotify(v);
    // Compared after cleaning: with whole numbers and a value of 3, SetValue(3.2) stores 3 again
    // and calls nobody.
    if (value_ != old) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clean(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. A reversed range works: from 10 down to 0, the value 2.5
    // gives -7.5 / -10 = 0.75.
    return maxValue == minValue ? 0.0f : Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Lerp(minValue, maxValue, Clamp01(t)));
}

RectTransform& Slider::Track() const {
    if (RectTransform* h = handleRect.get(); h && h->parentRect()) return *h->parentRect();
    if (RectTransform* f = fillRect.get(); f && f->parentRect()) return *f->parentRect();
    return rectTransform();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin.x = 0;
        f->anchorMax.x = t;
    }
    if (RectTransform* h = handleRect.get()) h->anchorMin.x = h->anchorMax.x = t;
}

void Slider::FollowPointer(const PointerEventData& e) {
    const RectTransform& track = Track();
    const Rect r = track.rect();
    if (r.w <= 0) return;
    const float x = track.CanvasToLocal(e.position).x - grabOffset_;
    SetNormalizedValue((x - r.x) / r.w);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    grabOffset_ = 0;
    if (RectTransform* h = handleRect.get(); h && h->ContainsCanvasPoint(e.position)) {
        const RectTransform& track = Track();
        const Affine toTrack = track.localToCanvas().Inverse() * h->localToCanvas();
        const Rect hr = h->rect();
        // Both points are in track units: a finger at 110 and a centre at 100 give 10, so a drag
        // to 150 puts the centre at 140.
        grabOffset_ = track.CanvasToLocal(e.position).x - toTrack.Apply(hr.Center()).x;
        return;
    }
    FollowPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) FollowPointer(e);
}

void Slider::OnEnable() {
    UpdateVisuals();
}

}  // namespace Engine
