#pragma once
#include <functional>

#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tweens of UI values, on the world's TweenSystem (an empty Tween when there is none). Each tween's
// target is the component it changes, so it stops when that component goes; Tweens::Kill(component)
// cancels it. Positions and sizes are canvas units; durations seconds. Chain the usual setters:
//   UiTweens::Fill(bar, 0.75f, 0.3f).SetEase(Ease::OutCubic).SetRealTime();
namespace UiTweens {

Tween Fill(Image& image, float to, float duration);           // fillAmount
Tween Fade(Graphic& graphic, float alpha, float duration);    // color.a
Tween Fade(CanvasGroup& group, float alpha, float duration);  // the whole subtree
Tween Tint(Graphic& graphic, Color to, float duration);       // color, alpha included
Tween Move(RectTransform& rect, Vec2 anchoredPosition, float duration);
Tween MoveBy(RectTransform& rect, Vec2 offset, float duration);
Tween Size(RectTransform& rect, Vec2 sizeDelta, float duration);
Tween Scale(RectTransform& rect, float to, float duration);  // Transform::localScale, around the pivot
// Grows to `peak` and back to the scale it had, in `duration` overall: a button's pop.
Tween Pop(RectTransform& rect, float peak, float duration);

// Not a tween but the count that number labels run (coins, hearts, scores), as a routine to start or
// co_await. It sets `clock` to 0, then once a frame adds the scaled frame time to it and hands `show`
// from + curve(clock / duration) * (to - from), truncated toward `from`, until `duration` has passed;
// counts that share one clock end sooner together. `show` returns false to stop (its label has gone).
// Nothing is shown before the first frame: the caller puts up the start and the final number.
// Await it from a named Routine: GCC 12 destroys the temporaries of a co_await operand twice, and a
// handle captured in `show` would then free its target's token early.
Routine CountTo(int from, int to, float duration, Ease curve, float& clock, std::function<bool(int)> show);

}  // namespace UiTweens
}  // namespace Engine
