#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace Engine {

// Easing curves: the usual formulas, each mapping 0 to 0 and 1 to 1.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    OutElastic,
    OutBounce,
    InOutSine,
};
float ApplyEase(Ease ease, float t);  // t in 0..1; the back and elastic curves overshoot in between

enum class LoopType {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // odd loops run back from the end value to the start value
};

namespace detail {
struct TweenCore;
}

// A running tween, set up fluently:
//
//   tweens.Move(panel.transform(), {0, 2}, 0.4f).SetEase(Ease::OutBack).OnComplete([this] { Show(); });
//
// The handle is weak: once the tween has finished, been killed or lost its target, every call is a
// harmless no-op. The defaults are OutQuad, one loop, no delay, scaled time.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);  // count -1 loops until killed
    Tween& SetDelay(float seconds);                                 // before the start value is read
    Tween& SetRealTime(bool real = true);      // unscaled time: runs while Time::timeScale is 0 (pause panel)
    Tween& SetRelative(bool relative = true);  // the end value is an offset added to the start value
    Tween& OnStart(std::function<void()> callback);     // once, when the delay is over
    Tween& OnUpdate(std::function<void()> callback);    // after every tick that set a value
    Tween& OnComplete(std::function<void()> callback);  // once, after the end value is set; never when killed

    // Stops the tween. With complete it first jumps to its end value and calls OnComplete.
    void Kill(bool complete = false);
    bool active() const;  // still running (or waiting out its delay)

private:
    friend class TweenSystem;
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    std::weak_ptr<detail::TweenCore> core_;
};

// Runs every tween once a frame, after the scheduler. The app adds it with world.AddSystem(tweens) and
// world.SetService<TweenSystem>(&tweens); components reach it through Tweens::Of(world()) or the
// functions in Tweens below.
//
// Every tween has a target object: it stops silently (no OnComplete) once the target is destroyed, so
// the setter may touch the target freely. A tween made during a frame reads its start value at that
// frame's tick; its time runs from the next frame on, as the scheduler's delays do. Durations and
// delays are in seconds. On completion the value is exactly the end value.
class TweenSystem : public FrameSystem {
public:
    template <typename V>
    using Getter = std::function<V()>;
    template <typename V>
    using Setter = std::function<void(V)>;

    TweenSystem();
    ~TweenSystem() override;

    // From the getter's value at the start to `to`.
    Tween To(const Object& target, Getter<float> get, Setter<float> set, float to, float duration);
    Tween To(const Object& target, Getter<Vec2> get, Setter<Vec2> set, Vec2 to, float duration);
    Tween To(const Object& target, Getter<Color> get, Setter<Color> set, Color to, float duration);
    // From a given start value to `to`; with SetRelative `to` is added to `from`.
    Tween FromTo(const Object& target, float from, float to, Setter<float> set, float duration);
    Tween FromTo(const Object& target, Vec2 from, Vec2 to, Setter<Vec2> set, float duration);
    Tween FromTo(const Object& target, Color from, Color to, Setter<Color> set, float duration);

    // Transform tweens; their target is the transform's object.
    Tween Move(Transform& transform, Vec2 to, float duration);          // local position, world units
    Tween MoveBy(Transform& transform, Vec2 offset, float duration);    // Move made relative
    Tween Scale(Transform& transform, Vec2 to, float duration);         // local scale
    Tween Scale(Transform& transform, float to, float duration);        // both axes to the same value
    Tween Rotate(Transform& transform, float degrees, float duration);  // local rotation, counter-clockwise

    // Kills every tween whose target is exactly this object (not its children or components); with
    // complete they jump to their end values and call OnComplete. Returns how many were killed.
    int KillTweensOf(const Object& target, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(const Object& target) const;
    size_t activeCount() const;  // tweens still running, including those waiting out a delay

    void OnAnimate(World& world) override;

private:
    Tween Add(std::shared_ptr<detail::TweenCore> core);

    // Tweens made during a tick (by a callback) join the end and get their first tick in the same
    // pass, so a chain started from OnComplete shows no gap frame. Killed ones are dropped after it.
    std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

// The tween system a component reaches through its world. With no TweenSystem service every function
// logs a warning once and returns an empty Tween, so a test world without tweens still runs.
namespace Tweens {

TweenSystem* Of(World& world);

template <typename T>
    requires std::is_base_of_v<Component, T> || std::is_base_of_v<GameObject, T>
TweenSystem* Of(const T& target) {
    return Of(target.world());
}

// The generic form the widgets and renderers build their own tweens on, e.g. an image's fill:
//   Tweens::To(image, [&image] { return image.fillAmount; },
//              [&image](float v) { image.fillAmount = v; }, 1.0f, 0.3f);
template <typename T, typename Get, typename Set, typename V>
Tween To(T& target, Get&& get, Set&& set, V to, float duration) {
    TweenSystem* system = Of(target);
    if (!system) return {};
    return system->To(target, std::forward<Get>(get), std::forward<Set>(set), to, duration);
}
template <typename T, typename V, typename Set>
Tween FromTo(T& target, V from, V to, Set&& set, float duration) {
    TweenSystem* system = Of(target);
    if (!system) return {};
    return system->FromTo(target, from, to, std::forward<Set>(set), duration);
}

Tween Move(Transform& transform, Vec2 to, float duration);
Tween MoveBy(Transform& transform, Vec2 offset, float duration);
Tween Scale(Transform& transform, Vec2 to, float duration);
Tween Scale(Transform& transform, float to, float duration);
Tween Rotate(Transform& transform, float degrees, float duration);
int Kill(GameObject& target, bool complete = false);  // KillTweensOf on the object's world
int Kill(Component& target, bool complete = false);

}  // namespace Tweens

}  // namespace Engine
