/*
 * Evaluates easing curves and runs the value animations built on them. To and FromTo pack a
 * getter, setter and end value into a shared core that the system's list owns, while the caller
 * gets a weak handle for changing its settings. Each OnAnimate pass advances the cores in list
 * order: wait out the delay, read the start value, then set the eased value or finish. Ending a
 * tween only sets its dead flag; the entry stays in the list until the erase at the end of the
 * pass, so callbacks may kill or create tweens while the list is being walked.
 */
#include "platform/engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Engine {

// Clamping the input makes a time slightly outside 0..1 land on an end of the curve. The result is
// not clamped, so setters can receive values beyond the end value.
float ApplyEase(Ease ease, float t) {
    t = Clamp01(t);
    constexpr float kPi = 3.14159265358979f;
    constexpr float kBack = 1.70158f;  // about 10 % overshoot
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The second half is the first half mirrored: t = 0.75 gives 1 - 0.5 * 0.5 / 2 =
            // 0.875, matching 0.125 at t = 0.25.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, so the cubic and square terms cancel the leading 1 at the start
            // and vanish at the end. Halfway, u = -0.5 gives about 1.088, already past the target.
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::OutElastic:
            // The formula does not quite land at t = 1: it leaves 2^-10 * 0.5, about 0.0005, above
            // 1. Returning the ends directly keeps them exact.
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::OutBounce: {
            // Four parabolas of the same steepness, each shifted to its own low point and raised
            // by its offset. Since n equals d * d, the first reaches 1 exactly at t = 1 / d. For t
            // = 0.5 the second applies: 0.5 - 0.5455 = -0.0455, and n * t * t + 0.75 gives about
            // 0.766.
            constexpr float n = 7.5625f, d = 2.75f;
            if (t < 1 / d) return n * t * t;
            if (t < 2 / d) {
                t -= 1.5f / d;
                return n * t * t + 0.75f;
            }
            if (t < 2.5f / d) {
                t -= 2.25f / d;
                return n * t * t + 0.9375f;
            }
            t -= 2.625f / d;
            return n * t * t + 0.984375f;
        }
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
    }
    return t;
}

namespace detail {

// Float deltas summed over many frames can fall a hair short of a duration they should reach exactly
// (60 frames of 1/60 s); a microsecond of slack ends the tween on the frame the caller expects.
constexpr double kSlack = 1e-6;

// State and timing shared by tweens of every value type. The value itself stays behind the three
// virtual calls, so the list, the clock and the handle need no templates.
struct TweenCore {
    virtual ~TweenCore() = default;

    std::weak_ptr<const void> token;
    // Used only for comparing identity and not dereferenced. Lookups test TargetAlive beside it,
    // because a new object could occupy the address of a destroyed one.
    const Object* target = nullptr;
    double duration = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    double delay = 0;
    bool realTime = false;
    bool relative = false;
    std::function<void()> onStart, onUpdate, onComplete;

    long long sinceFrame = 0;  // frame the tween was made in; its time does not count
    double waited = 0;         // seconds of the delay passed
    double elapsed = 0;        // seconds since the start, over all loops
    bool started = false;
    bool dead = false;

    bool TargetAlive() const { return !token.expired(); }
    // An even number of yoyo loops finishes on a backward run: with 2 loops the value goes out and
    // returns, so the exact final value is the start. An endless tween completed by Kill ends at
    // the end value instead.
    bool EndsAtStart() const { return loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0; }

    virtual void Begin() = 0;                   // reads the start value, works out the end value
    virtual void Apply(float eased) = 0;        // start + (end - start) * eased
    virtual void ApplyExact(bool atStart) = 0;  // exactly the end (or start) value
};

// One spelling for each value type, so the Tweener template can blend and add without knowing
// which it holds. A further type needs its own Mix and Sum.
inline float Mix(float a, float b, float t) {
    return Lerp(a, b, t);
}
inline Vec2 Mix(Vec2 a, Vec2 b, float t) {
    return Vec2::Lerp(a, b, t);
}
inline Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
inline float Sum(float a, float b) {
    return a + b;
}
inline Vec2 Sum(Vec2 a, Vec2 b) {
    return a + b;
}
// Adds all four channels without clamping, so a relative color may be negative: {0, 0, 0, -1}
// lowers alpha alone.
inline Color Sum(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// Binds the shared core to one value type. With a getter, the start value is read when the tween
// begins; without one, the value given to FromTo stands.
template <typename V>
struct Tweener final : TweenCore {
    std::function<V()> get;
    std::function<void(V)> set;
    V from{}, to{};

    void Begin() override {
        if (get) from = get();
        // Overwrites the offset with the absolute end: from 3 and to 2 become an end of 5. A
        // second run would add the start again, so Begin must happen once per tween.
        if (relative) to = Sum(from, to);
    }
    void Apply(float eased) override { set(Mix(from, to, eased)); }
    void ApplyExact(bool atStart) override { set(atStart ? from : to); }
};

}  // namespace detail

using detail::TweenCore;

namespace {

template <typename V>
std::shared_ptr<TweenCore> Make(const Object& target, std::function<V()> get, std::function<void(V)> set,
                                V from, V to, float duration) {
    auto t = std::make_shared<detail::Tweener<V>>();
    t->token = target.Token();
    t->target = &target;
    t->duration = duration;
    t->sinceFrame = Time::frameCount;
    t->get = std::move(get);
    t->set = std::move(set);
    t->from = from;
    t->to = to;
    return t;
}

// Marks the tween done first, so a Kill from its own callbacks is harmless.
void Finish(TweenCore& t) {
    t.dead = true;
    t.ApplyExact(t.EndsAtStart());
    if (t.onUpdate) t.onUpdate();
    if (t.onComplete) t.onComplete();
}

// The started flag goes up before any callback, so a completing Kill from OnStart goes straight to
// Finish instead of beginning twice. Callers must check dead afterwards, as OnStart may have ended
// the tween.
void Begin(TweenCore& t) {
    t.started = true;
    t.Begin();
    if (t.onStart) t.onStart();
}

// Sets the value for the tween's current time, or ends it once its loops are over.
void Progress(TweenCore& t) {
    // Testing the duration first also protects the divisions below from zero. Three loops of 0.5 s
    // end once elapsed reaches 1.5 s less the slack.
    if (t.duration <= 0 || (t.loops >= 0 && t.elapsed >= t.loops * t.duration - detail::kSlack)) {
        Finish(t);
        return;
    }
    double loopsDone = std::floor(t.elapsed / t.duration);
    if (t.loops < 0 && loopsDone >= 2) {
        // An endless tween drops whole pairs of loops so its clock never loses precision; pairs keep
        // a yoyo's direction.
        const double pairs = std::floor(loopsDone / 2);
        // With a duration of 1 and elapsed at 5.3, five loops are done: two pairs go, leaving 1.3
        // elapsed and one loop done, still an odd, backward one.
        t.elapsed -= pairs * 2 * t.duration;
        loopsDone -= pairs * 2;
    }
    // Position inside the current loop, 0 to 1. With a duration of 2 and elapsed at 2.5, one loop
    // is done and local is 0.25; a yoyo eases 0.75 instead, retracing the outward curve in
    // reverse.
    const double local = (t.elapsed - loopsDone * t.duration) / t.duration;
    const bool backwards = t.loopType == LoopType::Yoyo && static_cast<long long>(loopsDone) % 2 == 1;
    t.Apply(ApplyEase(t.ease, static_cast<float>(backwards ? 1 - local : local)));
    if (t.onUpdate) t.onUpdate();
}

void Advance(TweenCore& t) {
    if (t.dead) return;
    if (!t.TargetAlive()) {
        t.dead = true;
        return;
    }
    double dt = 0;
    // In the frame of its creation a tween gets a dt of 0 but still begins and sets its start
    // value, unless a delay holds it back.
    if (Time::frameCount > t.sinceFrame) dt = t.realTime ? Time::unscaledDeltaTime : Time::deltaTime;
    if (!t.started) {
        if (t.delay > 0) {
            t.waited += dt;
            if (t.waited < t.delay - detail::kSlack) return;
            // Time beyond the delay counts toward the tween: a delay of 0.1 s with 0.12 s waited
            // starts it 0.02 s in. The max covers a delay ended early by the slack, where the
            // difference is negative.
            dt = std::max(0.0, t.waited - t.delay);
        }
        Begin(t);
        if (t.dead) return;
    }
    t.elapsed += dt;
    Progress(t);
}

// Shared by all worlds in the process, so the warning appears once overall, not once per world.
bool warnedMissing = false;

}  // namespace

// Progress reads the ease on every tick, so changing it midway is allowed but can make the value
// jump to the new curve.
Tween& Tween::SetEase(Ease ease) {
    if (auto c = core_.lock()) c->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto c = core_.lock()) {
        if (count == 0 || count < -1) {
            Log::Warn("tween loop count ", count, " is not -1 or positive; playing once");
            count = 1;
        }
        // Progress finishes a zero-length tween on its first tick whatever its loop count. Add has
        // already turned negative durations into 0, so this test covers them too.
        if (count < 0 && c->duration <= 0) {
            Log::Warn("an endless tween needs a duration; playing once");
            count = 1;
        }
        c->loops = count;
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // A negative delay becomes 0. The delay is read only until the tween starts; later changes do
    // nothing.
    if (auto c = core_.lock()) c->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetRealTime(bool real) {
    if (auto c = core_.lock()) c->realTime = real;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto c = core_.lock()) {
        if (c->started)
            Log::Warn("SetRelative on a tween that has already started has no effect");
        else
            c->relative = relative;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (auto c = core_.lock()) c->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto c = core_.lock()) c->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto c = core_.lock()) c->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    auto c = core_.lock();
    if (!c || c->dead) return;
    if (!complete || !c->TargetAlive()) {
        c->dead = true;
        return;
    }
    // A tween still waiting has not read its start value, and a relative one does not know its end
    // yet. Beginning it here settles both, and OnStart fires before OnComplete.
    if (!c->started) {
        Begin(*c);
        if (c->dead) return;
    }
    Finish(*c);
}

bool Tween::active() const {
    auto c = core_.lock();
    return c && !c->dead && c->TargetAlive();
}

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

Tween TweenSystem::Add(std::shared_ptr<TweenCore> core) {
    // Written as a negated comparison so that NaN, which fails every comparison, also ends up as
    // 0.
    if (!(core->duration >= 0)) {
        Log::Warn("tween duration ", core->duration, " is negative; ending at once");
        core->duration = 0;
    }
    tweens_.push_back(core);
    return Tween(core);
}

Tween TweenSystem::To(const Object& target, Getter<float> get, Setter<float> set, float to, float duration) {
    return Add(Make<float>(target, std::move(get), std::move(set), 0.0f, to, duration));
}
Tween TweenSystem::To(const Object& target, Getter<Vec2> get, Setter<Vec2> set, Vec2 to, float duration) {
    return Add(Make<Vec2>(target, std::move(get), std::move(set), {}, to, duration));
}
Tween TweenSystem::To(const Object& target, Getter<Color> get, Setter<Color> set, Color to, float duration) {
    return Add(Make<Color>(target, std::move(get), std::move(set), {}, to, duration));
}
// The empty getter tells Begin to keep the given start value.
Tween TweenSystem::FromTo(const Object& target, float from, float to, Setter<float> set, float duration) {
    return Add(Make<float>(target, {}, std::move(set), from, to, duration));
}
Tween TweenSystem::FromTo(const Object& target, Vec2 from, Vec2 to, Setter<Vec2> set, float duration) {
    return Add(Make<Vec2>(target, {}, std::move(set), from, to, duration));
}
Tween TweenSystem::FromTo(const Object& target, Color from, Color to, Setter<Color> set, float duration) {
    return Add(Make<Color>(target, {}, std::move(set), from, to, duration));
}

// The setter captures a bare Transform pointer. That holds because the tween targets the
// transform's object, and its token is checked before each tick touches the value.
Tween TweenSystem::Move(Transform& transform, Vec2 to, float duration) {
    Transform* t = &transform;
    return To(
        t->gameObject(), [t] { return t->localPosition; }, [t](Vec2 v) { t->localPosition = v; }, to,
        duration);
}

// The offset is applied to the position at the moment the tween starts, not at this call: from (1,
// 2), an offset of (3, 0) ends at (4, 2).
Tween TweenSystem::MoveBy(Transform& transform, Vec2 offset, float duration) {
    return Move(transform, offset, duration).SetRelative();
}

Tween TweenSystem::Scale(Transform& transform, Vec2 to, float duration) {
    Transform* t = &transform;
    return To(
        t->gameObject(), [t] { return t->localScale; }, [t](Vec2 v) { t->localScale = v; }, to, duration);
}

Tween TweenSystem::Scale(Transform& transform, float to, float duration) {
    return Scale(transform, Vec2{to, to}, duration);
}

Tween TweenSystem::Rotate(Transform& transform, float degrees, float duration) {
    Transform* t = &transform;
    return To(
        t->gameObject(), [t] { return t->localRotation; }, [t](float v) { t->localRotation = v; }, degrees,
        duration);
}

int TweenSystem::KillTweensOf(const Object& target, bool complete) {
    int killed = 0;
    // Only the tweens that exist now: an OnComplete run here may start new ones on the same target.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // Holds the core by its own pointer, since a callback may grow the list and move its
        // storage. Nothing is erased here, so the indices stay valid.
        const std::shared_ptr<TweenCore> t = tweens_[i];
        if (t->dead || t->target != &target || !t->TargetAlive()) continue;
        Tween(t).Kill(complete);
        ++killed;
    }
    return killed;
}

void TweenSystem::KillAll(bool complete) {
    // The count is taken up front, so tweens started by an OnComplete during this call survive it.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) Tween(tweens_[i]).Kill(complete);
}

// Dead and orphaned entries linger until the next pass erases them, so presence in the list alone
// does not mean a tween is running.
bool TweenSystem::IsTweening(const Object& target) const {
    for (const auto& t : tweens_)
        if (!t->dead && t->target == &target && t->TargetAlive()) return true;
    return false;
}

size_t TweenSystem::activeCount() const {
    size_t n = 0;
    for (const auto& t : tweens_)
        if (!t->dead && t->TargetAlive()) ++n;
    return n;
}

void TweenSystem::OnAnimate(World&) {
    // A chain of zero-length tweens, each made by the last one's OnComplete, would never let the pass
    // end; whatever is left past this budget waits for the next frame.
    const size_t budget = tweens_.size() * 4 + 1024;
    // The size is read anew each round, which is how tweens added by callbacks get their first
    // tick in this pass. Ten tweens at the start give a budget of 1064 entries.
    for (size_t i = 0; i < tweens_.size() && i < budget; ++i) {
        const std::shared_ptr<TweenCore> t = tweens_[i];  // a copy: callbacks may grow the list
        Advance(*t);
    }
    // Erasing waits until the walk is over, and also drops tweens whose target died after their
    // own tick.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->dead || !t->TargetAlive(); });
}

namespace Tweens {

TweenSystem* Of(World& world) {
    TweenSystem* system = world.service<TweenSystem>();
    if (!system && !warnedMissing) {
        warnedMissing = true;
        Log::Warn("no TweenSystem service in this world; tweens are skipped");
    }
    return system;
}

// Without a system the result is an empty handle whose weak pointer never locks, so chained
// setters on it do nothing.
Tween Move(Transform& transform, Vec2 to, float duration) {
    TweenSystem* s = Of(transform.gameObject().world());
    return s ? s->Move(transform, to, duration) : Tween();
}
Tween MoveBy(Transform& transform, Vec2 offset, float duration) {
    TweenSystem* s = Of(transform.gameObject().world());
    return s ? s->MoveBy(transform, offset, duration) : Tween();
}
Tween Scale(Transform& transform, Vec2 to, float duration) {
    TweenSystem* s = Of(transform.gameObject().world());
    return s ? s->Scale(transform, to, duration) : Tween();
}
Tween Scale(Transform& transform, float to, float duration) {
    TweenSystem* s = Of(transform.gameObject().world());
    return s ? s->Scale(transform, to, duration) : Tween();
}
Tween Rotate(Transform& transform, float degrees, float duration) {
    TweenSystem* s = Of(transform.gameObject().world());
    return s ? s->Rotate(transform, degrees, duration) : Tween();
}
int Kill(GameObject& target, bool complete) {
    TweenSystem* s = Of(target.world());
    return s ? s->KillTweensOf(target, complete) : 0;
}
// Matches tweens that target the component itself. Move, Scale and Rotate target the game object,
// so they keep running.
int Kill(Component& target, bool complete) {
    TweenSystem* s = Of(target.world());
    return s ? s->KillTweensOf(target, complete) : 0;
}

}  // namespace Tweens

}  // namespace Engine
