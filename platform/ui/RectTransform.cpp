/*
 * Turns anchors, pivots, offsets and Transform scale and rotation into rects and local-to-canvas
 * mappings. The setters only store layout fields, and nothing is computed until a query asks.
 * Place does the arithmetic for one level, and Resolve repeats it recursively from the topmost
 * rect down, which the rect, mapping and hit queries share. The child list is cached separately
 * and checked again on each call.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiGeometry.h"

namespace Engine {

void RectTransform::StretchFill(Margins m) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Margins of 30 left and 10 right give a sizeDelta.x of -40 and an anchoredPosition.x of 10:
    // in a 1080-wide parent the rect is 1040 wide and runs from 30 to 1070.
    sizeDelta = {-(m.left + m.right), -(m.top + m.bottom)};
    anchoredPosition = {(m.left - m.right) * 0.5f, (m.top - m.bottom) * 0.5f};
}

void RectTransform::AnchorAt(Vec2 anchor, Vec2 position, Vec2 size) {
    AnchorAt(anchor, position, size, anchor);
}

void RectTransform::AnchorAt(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot_) {
    anchorMin = anchorMax = anchor;
    pivot = pivot_;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::StretchTop(float height, float offset, float left, float right) {
    anchorMin = {0, 0};
    anchorMax = {1, 0};
    pivot = {0.5f, 0};
    sizeDelta = {-(left + right), height};
    anchoredPosition = {(left - right) * 0.5f, offset};
}

void RectTransform::StretchBottom(float height, float offset, float left, float right) {
    anchorMin = {0, 1};
    anchorMax = {1, 1};
    pivot = {0.5f, 1};
    sizeDelta = {-(left + right), height};
    anchoredPosition = {(left - right) * 0.5f, -offset};
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition - sizeDelta.Scaled(pivot);
}
Vec2 RectTransform::offsetMax() const {
    return anchoredPosition + sizeDelta.Scaled(Vec2{1, 1} - pivot);
}

// Uses the current pivot, so set the pivot first; changing it afterwards moves the rect.
void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    sizeDelta = max - min;
    anchoredPosition = min + sizeDelta.Scaled(pivot);
}

RectTransform::Placement RectTransform::Place(const Rect& parent, bool withDrawScale) const {
    const Vec2 a0{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
    const Vec2 a1{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
    // Margins wider than the parent would give a negative size, so it stops at zero.
    const Vec2 size{std::max(0.0f, a1.x - a0.x + sizeDelta.x), std::max(0.0f, a1.y - a0.y + sizeDelta.y)};
    // A 600 x 160 button with anchor and pivot (0.5, 1) and position (0, -60) in a 1080 x 1920
    // parent has its pivot at (540, 1860) and, unscaled, covers y 1700 to 1860.
    const Vec2 at = a0 + (a1 - a0).Scaled(pivot) + anchoredPosition;
    const Transform& t = transform();
    const Vec2 scale = withDrawScale ? t.localScale * drawScale : t.localScale;
    // Canvas y runs down, so a counter-clockwise turn on screen is a negative angle here.
    return {{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}, Affine::Trs(at, -t.localRotation, scale)};
}

void RectTransform::Resolve(Rect& rect, Affine& toCanvas) const {
    // A canvas here ends the recursion: its rect starts at (0,0) and ignores its own anchors and
    // any parents.
    if (canvas_) {
        const Vec2 size = canvas_->size();
        rect = {0, 0, size.x, size.y};
        toCanvas = {};
        return;
    }
    // A tree without a canvas lays out in the reference resolution.
    Rect outer{0, 0, Canvas::kReference.x, Canvas::kReference.y};
    Affine parentToCanvas;
    if (const RectTransform* p = parentRect()) p->Resolve(outer, parentToCanvas);
    // Without drawScale, so a held button's hit area does not shrink.
    const Placement placed = Place(outer, false);
    rect = placed.rect;
    toCanvas = parentToCanvas * placed.toParent;
}

Rect RectTransform::rect() const {
    Rect r;
    Affine m;
    Resolve(r, m);
    return r;
}

Affine RectTransform::localToCanvas() const {
    Rect r;
    Affine m;
    Resolve(r, m);
    return m;
}

Rect RectTransform::canvasRect() const {
    Rect r;
    Affine m;
    Resolve(r, m);
    return UiGeometry::TransformedBounds(m, r);
}

Vec2 RectTransform::CanvasToLocal(Vec2 canvasPoint) const {
    return localToCanvas().Inverse().Apply(canvasPoint);
}

bool RectTransform::ContainsCanvasPoint(Vec2 canvasPoint) const {
    Rect r;
    Affine m;
    Resolve(r, m);
    // Testing in local units stays exact for a rotated object, where canvasRect's bounding box
    // would also take in the empty corners.
    return r.Contains(m.Inverse().Apply(canvasPoint));
}

RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform().parent();
    return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    for (const RectTransform* r = this; r; r = r->parentRect())
        if (r->canvas_) return r->canvas_;
    return nullptr;
}

const std::vector<RectTransform*>& RectTransform::uiChildren() {
    const std::vector<Transform*>& kids = transform().children();
    // Slots go by sibling index, so a reordered child mismatches its slot and is looked up again.
    seenChildren_.resize(kids.size(), nullptr);
    childRects_.resize(kids.size());
    scratch_.clear();
    for (size_t i = 0; i < kids.size(); ++i) {
        RectTransform* r = childRects_[i].get();
        // A slot is looked up again when its child changed or has no RectTransform yet; a handle that
        // died (the child was destroyed and another took its address) reads as empty too.
        if (seenChildren_[i] != kids[i] || !r) {
            r = kids[i]->gameObject().GetComponent<RectTransform>();
            seenChildren_[i] = kids[i];
            childRects_[i] = r;
        }
        if (r) scratch_.push_back(r);
    }
    // The returned reference is to this member, so a later call can change the list under a caller
    // still iterating over it.
    if (scratch_ != uiChildren_) uiChildren_.swap(scratch_);
    return uiChildren_;
}

}  // namespace Engine
