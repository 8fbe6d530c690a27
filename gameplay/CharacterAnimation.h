#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Engine {
class Rig;
class UiRig;
class RigPlayer;
}  // namespace Engine

namespace Quavera::GamePlay {

// A character's animation controls over the rig on its own object (Engine::Rig in the world). Names of
// animations and skins are the rig file's; an unknown one is logged by the rig and changes nothing, and
// its duration reads 0, so no sequence waits on it.
class SetupAnimation : public Engine::Component {
public:
    using Callback = std::function<void()>;

    Engine::Handle<Engine::Rig> mySkeletonAnimation;
    bool IsEndDie = false;

    void Awake() override;
    void Start() override;

    virtual void SetFlipX(bool flip);
    virtual void SetFlipY(bool flip);  // the world rig has no vertical flip: logged once, no effect
    // The skin, with every slot back to the setup pose, shown at once.
    virtual void SetSkin(const std::string& name);
    virtual void Event(const std::string& name);  // rig events; none has an effect here
    // Starts `name` unless it is already the one playing (a pose held over several notes keeps going).
    virtual void SetAnimation(const std::string& name, bool loop);
    // Starts `name` from its beginning even when it is playing.
    virtual void ResetAnimation(const std::string& name, bool loop);
    virtual void SetTimeScale(float scale);
    virtual float GetTimeScale() const;  // -1 without a rig

    // Shows `attachment` in `slot`; "Skeleton null--" in the log without a rig.
    void SetAttachment(const std::string& slot, const std::string& attachment);

    std::string CurrentAnimation() const;           // "" when none or no rig
    float Duration(const std::string& name) const;  // seconds; 0 for an unknown name or no rig

protected:
    Engine::Rig* rig();
};

// The same controls for a rig drawn in the UI (home screen, lists). It remembers the animation it was
// last asked for, so asking again does not restart it.
class SetupAnimationCanvas : public Engine::Component {
public:
    Engine::Handle<Engine::UiRig> mySkeletonGraphic;

    void Awake() override;
    void Start() override;

    virtual void InitEvent();
    virtual void SetSkin(const std::string& name);
    virtual void Event(const std::string& name);
    virtual void SetAnimation(const std::string& name, bool loop);
    virtual void DoResetAnimation(const std::string& name, bool loop);

    const std::string& startingAnimation() const { return startingAnimation_; }
    const std::string& initialSkin() const { return initialSkin_; }

private:
    Engine::UiRig* rig();
    std::string startingAnimation_;
    std::string initialSkin_;
};

// A singer: an idle and one sing pose per lane (left, down, up, right).
class BaseAnimation : public SetupAnimation {
public:
    std::string idle = "idle";
    std::vector<std::string> action{"sing_left", "sing_down", "sing_up", "sing_right"};

    void SetIdle(bool isLoop);
    float SetAction(int index);  // once, now; the pose's duration
    void SetAction(int index, bool isLoop);
    void SetAction(int index, bool isLoop, float delay);
    void SetAction(int index, bool isLoop, float delay, Callback callback);
    // Delays are scaled game time through the delayed-action routine, so a delay of 0 lands on a later
    // frame; the callback runs once the pose's duration has passed after it started.
    virtual void SetAction(int index, const std::vector<std::string>& listAction, bool isLoop, float delay,
                           Callback callback);
    float SetAnim(const std::string& name, bool isLoop, float delay);
    float SetAnim(const std::string& name, bool isLoop, float delay, Callback callback);

    float ActionDuration(int index) const;
    float AnimDuration(const std::string& name) const { return Duration(name); }
    const std::string& GetStringIdle() const { return idle; }
    std::string GetStringAction(int index) const;  // "" outside the list
};

// A character with a win and a lose.
class MainAnimation : public BaseAnimation {
public:
    std::string win = "win";
    std::string lose = "lose";

    // `delay` is not used: the poses start at once. They return the pose's duration.
    float SetWin(bool isLoop, float delay);
    float SetWin(bool isLoop, float delay, Callback callback);
    float SetLose(bool isLoop, float delay);
    float SetLose(bool isLoop, float delay, Callback callback);
};

// The player's character: wears the equipped boy skin, and has a miss pose per lane.
class BoyAnimation : public MainAnimation {
public:
    std::vector<std::string> actionMiss{"miss_left", "miss_down", "miss_up", "miss_right"};

    void Start() override;
    float SetActionMiss(int type);  // once, now; its duration
    void SetActionMiss(int index, bool isLoop, float delay, Callback callback);
};

// The background character: wears the equipped girl skin; her "sing" poses are cheers.
class GirlAnimation : public MainAnimation {
public:
    GirlAnimation() { action = {"cheer_left", "cheer_down", "cheer_up", "cheer_right"}; }
    void Start() override;
};

// The opponent: opens with its taunt, then idles.
class EnemyAnimation : public BaseAnimation {
public:
    std::string Idle_Win = "idle_win";

    void Start() override;
    // Plays the taunt looping; `callback` after its duration.
    void SetAnimIdle_Win(Callback callback);
    bool IsInit() const { return CurrentAnimation() == Idle_Win; }
};

}  // namespace Quavera::GamePlay
