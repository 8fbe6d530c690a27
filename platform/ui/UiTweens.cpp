/*
 * Wraps single UI values in tweens: each function hands Tweens::To a getter, a setter, the end
 * value and the component as target. The lambdas hold plain references, so they rely on the tween
 * stopping with its target. CountTo is a coroutine stepped once a frame instead.
 */
#include "platform/ui/UiTweens.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UiTweens {

Tween Fill(Image& image, float to, float duration) {
    return Tweens::To(
        image, [&image] { return image.fillAmount; }, [&image](float v) { image.fillAmount = v; }, to,
        duration);
}

Tween Fade(Graphic& graphic, float alpha, float duration) {
    return Tweens::To(
        graphic, [&graphic] { return graphic.color.a; }, [&graphic](float v) { graphic.color.a = v; }, alpha,
        duration);
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    return Tweens::To(
        group, [&group] { return group.alpha; }, [&group](float v) { group.alpha = v; }, alpha, duration);
}

Tween Tint(Graphic& graphic, Color to, float duration) {
    return Tweens::To(
        graphic, [&graphic] { return graphic.color; }, [&graphic](Color c) { graphic.color = c; }, to,
        duration);
}

Tween Move(RectTransform& rect, Vec2 anchoredPosition, float duration) {
    return Tweens::To(
        rect, [&rect] { return rect.anchoredPosition; }, [&rect](Vec2 p) { rect.anchoredPosition = p; },
        anchoredPosition, duration);
}

Tween MoveBy(RectTransform& rect, Vec2 offset, float duration) {
    // SetRelative makes the end value an offset from the start instead of a position.
    return Move(rect, offset, duration).SetRelative();
}

Tween Size(RectTransform& rect, Vec2 sizeDelta, float duration) {
    return Tweens::To(
        rect, [&rect] { return rect.sizeDelta; }, [&rect](Vec2 s) { rect.sizeDelta = s; }, sizeDelta,
        duration);
}

Tween Scale(RectTransform& rect, float to, float duration) {
    return Tweens::Scale(rect.transform(), to, duration);
}

Tween Pop(RectTransform& rect, float peak, float duration) {
    Transform& t = rect.transform();
    // Two loops of half the duration: from scale 1 with peak 1.2 over 0.2 s, it takes 0.1 s up and
    // 0.1 s back.
    return Tweens::To(
               rect, [&t] { return t.localScale; }, [&t](Vec2 s) { t.localScale = s; }, t.localScale * peak,
               duration * 0.5f)
        .SetLoops(2, LoopType::Yoyo);
}

Routine CountTo(int from, int to, float duration, Ease curve, float& clock, std::function<bool(int)> show) {
    clock = 0;
    // A duration of zero or less skips the loop, so nothing is shown and the division below never
    // sees zero.
    while (clock < duration) {
        co_await NextFrame();
        clock += Time::deltaTime;
        // The last frame usually overshoots the duration; the clamp holds the curve's input at 1.
        const float f = ApplyEase(curve, std::clamp(clock / duration, 0.0f, 1.0f));
        // At f = 0.55, 10 to 20 shows 15, and 20 to 10 also shows 15.
        if (!show(from + static_cast<int>(f * static_cast<float>(to - from)))) co_return;
    }
}

}  // namespace Engine::UiTweens
