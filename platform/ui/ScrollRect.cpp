/*
 * Moves a content rect inside a viewport by changing its anchoredPosition. Drags, wheel steps and
 * ScrollIntoView work out a wanted position, ask Offset for the correction that closes a gap at an
 * edge, and pass the result to SetContentPosition, which raises onValueChanged. LateUpdate runs
 * the motion no finger drives, springing back or gliding with velocity_, and during a drag it
 * measures the velocity for the later glide. Bounds are taken before a move, so Offset receives
 * the movement relative to the content's current position.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {

// How far the content follows a drag past the edge: less and less the further it goes, never more
// than the view's size.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    const float sign = overStretch < 0 ? -1.0f : 1.0f;
    // For 100 units past the edge of a 400 unit view, 100 * 0.55 / 400 + 1 is 1.1375, and (1 - 1 /
    // 1.1375) * 400 moves the content about 48.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// A critically damped spring towards target that arrives in about smoothTime seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) with a polynomial, which stays between 0 and 1 for long frames too.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    if ((target - current > 0) == (result > target)) {  // overshot: stop at the target
        result = target;
        speed = dt > 0 ? (result - target) / dt : 0;
    }
    return result;
}

}  // namespace

RectTransform& ScrollRect::View() const {
    RectTransform* v = viewport.get();
    return v ? *v : rectTransform();
}

bool ScrollRect::GetBounds(Bounds& b) const {
    RectTransform* c = content.get();
    if (!c) return false;
    RectTransform& view = View();
    b.view = view.rect();
    // The content's rect in the viewport's units (it is the viewport's child and unscaled).
    const RectTransform::Placement placed = c->Place(b.view, false);
    const Vec2 origin = placed.toParent.Apply({placed.rect.x, placed.rect.y});
    Rect content_{origin.x, origin.y, placed.rect.w, placed.rect.h};
    // Content smaller than the view counts as view-sized, kept where its pivot puts it.
    if (content_.w < b.view.w) {
        // Content 100 wide with pivot 0.5 in a view 400 wide moves left by 150 and becomes 400
        // wide, so it has no scroll range on this axis.
        content_.x -= (b.view.w - content_.w) * c->pivot.x;
        content_.w = b.view.w;
    }
    if (content_.h < b.view.h) {
        content_.y -= (b.view.h - content_.h) * c->pivot.y;
        content_.h = b.view.h;
    }
    b.content = content_;
    return true;
}

Vec2 ScrollRect::Offset(const Bounds& b, Vec2 delta) const {
    Vec2 offset;
    auto axis = [](float viewMin, float viewMax, float min, float max) {
        // The result is the correction to add. With a view of 0..400 and content at 0..1000, a
        // delta of 50 opens a gap at the start and gives -50; a delta of -650 puts the end at 350
        // and gives +50.
        const float minOffset = viewMin - min, maxOffset = viewMax - max;
        if (minOffset < -0.001f) return minOffset;
        if (maxOffset > 0.001f) return maxOffset;
        return 0.0f;
    };
    if (horizontal)
        offset.x =
            axis(b.view.x, b.view.x + b.view.w, b.content.x + delta.x, b.content.x + b.content.w + delta.x);
    if (vertical)
        offset.y =
            axis(b.view.y, b.view.y + b.view.h, b.content.y + delta.y, b.content.y + b.content.h + delta.y);
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 p = c->anchoredPosition;
    if (horizontal) p.x = position.x;
    if (vertical) p.y = position.y;
    // No event when nothing moved, so listeners are not called for a list held at its edge.
    if (p == c->anchoredPosition) return;
    c->anchoredPosition = p;
    onValueChanged.Invoke(normalizedPosition());
}

Vec2 ScrollRect::normalizedPosition() const {
    Bounds b;
    if (!GetBounds(b)) return {};
    auto axis = [](float viewMin, float viewSize, float min, float size) {
        // Content at -150, 1000 long, in a 400 unit view at 0: the range is 600 and the result 150
        // / 600 = 0.25. Content that fits has no range and reads 0.
        const float range = size - viewSize;
        return range > 0.001f ? Clamp01((viewMin - min) / range) : 0.0f;
    };
    return {axis(b.view.x, b.view.w, b.content.x, b.content.w),
            axis(b.view.y, b.view.h, b.content.y, b.content.h)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    Bounds b;
    RectTransform* c = content.get();
    if (!c || !GetBounds(b)) return;
    Vec2 p = c->anchoredPosition;
    const float rangeX = b.content.w - b.view.w, rangeY = b.content.h - b.view.h;
    // Moving the content by d moves its min edge by d: solve view.min - (min + d) = t * range.
    if (horizontal && rangeX > 0) p.x += b.view.x - b.content.x - Clamp01(position.x) * rangeX;
    if (vertical && rangeY > 0) p.y += b.view.y - b.content.y - Clamp01(position.y) * rangeY;
    velocity_ = {};
    SetContentPosition(p);
}

void ScrollRect::ScrollIntoView(const Rect& target) {
    RectTransform* c = content.get();
    if (!c) return;
    const Rect view = View().canvasRect();
    Vec2 move;
    // The start edge is tested first, so a target that sticks out at both ends lines up with the
    // view's start.
    if (horizontal) {
        if (target.x < view.x)
            move.x = view.x - target.x;
        else if (target.x + target.w > view.x + view.w)
            move.x = view.x + view.w - target.x - target.w;
    }
    if (vertical) {
        if (target.y < view.y)
            move.y = view.y - target.y;
        else if (target.y + target.h > view.y + view.h)
            move.y = view.y + view.h - target.y - target.h;
    }
    // Canvas units to the viewport's units (they differ when a parent is scaled).
    const Affine toView = View().localToCanvas().Inverse();
    Vec2 p = c->anchoredPosition + toView.ApplyVector(move);
    Bounds b;
    if (GetBounds(b)) p += Offset(b, p - c->anchoredPosition);
    velocity_ = {};
    SetContentPosition(p);
}

// Stops a gliding list as soon as a finger goes down, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (dragging_ || !content) return;
    dragging_ = true;
    dragFinger_ = e.fingerId;
    pointerStart_ = View().CanvasToLocal(e.position);
    contentStart_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = content.get();
    Bounds b;
    if (!dragging_ || e.fingerId != dragFinger_ || !c || !GetBounds(b)) return;
    // Measured from the drag's start instead of added up per event, so the edge resistance does
    // not build on its own earlier results.
    Vec2 p = contentStart_ + (View().CanvasToLocal(e.position) - pointerStart_);
    const Vec2 offset = Offset(b, p - c->anchoredPosition);
    p += offset;
    // The offset has just put the content exactly at the edge; subtracting the smaller rubber
    // distance lets it out again. An offset of -100 in a 400 unit view leaves it about 48 past the
    // edge.
    if (elastic) {
        if (offset.x != 0) p.x -= RubberDelta(offset.x, b.view.w);
        if (offset.y != 0) p.y -= RubberDelta(offset.y, b.view.h);
    }
    SetContentPosition(p);
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    if (e.fingerId == dragFinger_) {
        dragging_ = false;
        dragFinger_ = -2;
    }
}

void ScrollRect::OnScroll(const PointerEventData& e) {
    RectTransform* c = content.get();
    Bounds b;
    if (!c || !GetBounds(b)) return;
    Vec2 steps = e.scrollDelta;
    // Lets an ordinary vertical wheel scroll a list that only moves sideways.
    if (horizontal && !vertical && std::fabs(steps.x) < std::fabs(steps.y)) steps.x = steps.y;
    // A step away from the user shows what is above: the content moves down (+y) or right.
    Vec2 p = c->anchoredPosition + Vec2{steps.x * scrollSensitivity, steps.y * scrollSensitivity};
    p += Offset(b, p - c->anchoredPosition);
    velocity_ = {};
    SetContentPosition(p);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    Bounds b;
    if (!c || !GetBounds(b)) return;
    const float dt = Time::unscaledDeltaTime;
    const Vec2 offset = Offset(b, {});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{}) && dt > 0) {
        Vec2 p = c->anchoredPosition;
        float* pos[2] = {&p.x, &p.y};
        float* vel[2] = {&velocity_.x, &velocity_.y};
        const float off[2] = {offset.x, offset.y};
        const bool enabled[2] = {horizontal, vertical};
        for (int axis = 0; axis < 2; ++axis) {
            if (!enabled[axis]) {
                *vel[axis] = 0;
                continue;
            }
            // The spring takes precedence over the glide and starts from the same velocity, so a
            // flick past an edge runs into it without a jump in speed.
            if (elastic && off[axis] != 0) {
                *pos[axis] = SmoothDamp(*pos[axis], *pos[axis] + off[axis], *vel[axis], elasticity, dt);
                if (std::fabs(*vel[axis]) < 1) *vel[axis] = 0;
            } else if (inertia) {
                *vel[axis] *= std::pow(decelerationRate, dt);
                if (std::fabs(*vel[axis]) < 1) *vel[axis] = 0;
                *pos[axis] += *vel[axis] * dt;
            } else {
                *vel[axis] = 0;
            }
        }
        if (!elastic) p += Offset(b, p - c->anchoredPosition);
        SetContentPosition(p);
    }
    if (dragging_ && inertia && dt > 0) {
        const Vec2 now = (c->anchoredPosition - previous_) / dt;
        // Blends in a share of this frame's speed, 0.2 for a dt of 0.02, so one uneven frame
        // before the release does not decide the flick. The cap of 1 stops long frames from
        // overshooting.
        velocity_ = Vec2::Lerp(velocity_, now, std::min(1.0f, dt * 10));
    }
    // Stored after the move, and in frames without a drag too, so a new drag does not count older
    // movement as its speed.
    previous_ = c->anchoredPosition;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    // Not -1, which is the mouse's finger id.
    dragFinger_ = -2;
    velocity_ = {};
}

}  // namespace Engine
