/*
 * Plays animations and skins on a character's rig, with one set of controls for world rigs and a
 * parallel one for UI rigs. Calls reach the rig through a cached handle; without a rig the setters
 * leave nothing playing and the getters return fallback values. Immediate poses go straight to
 * SetAnimation, while delayed ones go through SetAnim, which schedules the pose and then its
 * callback with ActionHelper. The singer classes only choose names from their pose lists and hand
 * them to those two paths. Their Start overrides run the base Start first, so rig events are
 * connected before a skin or opening pose is set.
 */
#include "gameplay/CharacterAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/rig/Rig.h"
#include "platform/ui/UiRig.h"
#include "state/ActionHelper.h"
#include "state/DataSkin.h"

using namespace Engine;

namespace Quavera::GamePlay {

namespace {

// The equipped skin's name inside the boy or girl rig; the rig's own look when none is equipped.
std::string EquippedSkinName(SkinFor kind) {
    const SkinConfig* skin = Data::DataSkin::GetCurrentSkinUsed(kind);
    return skin ? skin->nameSkin : "default";
}

}  // namespace

Rig* SetupAnimation::rig() {
    // The rig may be added after this component: look again rather than stay without one.
    if (!mySkeletonAnimation) mySkeletonAnimation = gameObject().GetComponent<Rig>();
    return mySkeletonAnimation.get();
}

void SetupAnimation::Awake() {
    mySkeletonAnimation = gameObject().GetComponent<Rig>();
}

void SetupAnimation::Start() {
    if (Rig* r = rig()) {
        // The handler holds a Handle instead of `this`, so an event that arrives after this
        // component is gone finds null and is dropped.
        Handle<SetupAnimation> self(this);
        r->onEvent = [self](const std::string& name, float) {
            if (SetupAnimation* me = self.get()) me->Event(name);
        };
    }
}

void SetupAnimation::SetFlipX(bool flip) {
    if (Rig* r = rig(); r && r->flipX != flip) r->flipX = flip;
}

void SetupAnimation::SetFlipY(bool flip) {
    if (flip) Log::Warn("SetFlipY: world rigs are never drawn upside down; ignored");
}

void SetupAnimation::SetSkin(const std::string& name) {
    if (Rig* r = rig()) {
        r->SetSkin(name);
        // Changing the skin alone can leave slots showing what the previous skin or animation put
        // there; the reset makes them take their attachments from the new one.
        r->SetSlotsToSetupPose();
    }
}

void SetupAnimation::Event(const std::string&) {}

void SetupAnimation::SetAnimation(const std::string& name, bool loop) {
    Rig* r = rig();
    // Only the name is compared, so asking for the playing animation with a different `loop`
    // changes nothing; ResetAnimation is the way to apply it.
    if (name.empty() || !r || r->animation() == name) return;
    r->SetAnimation(name, loop);
}

void SetupAnimation::ResetAnimation(const std::string& name, bool loop) {
    if (Rig* r = rig(); r && !name.empty()) r->SetAnimation(name, loop);
}

void SetupAnimation::SetTimeScale(float scale) {
    if (Rig* r = rig()) r->timeScale = scale;
}

float SetupAnimation::GetTimeScale() const {
    // A const method cannot call rig(), so this reads the handle as last cached. A rig added after
    // Awake counts here only once a non-const call has found it; CurrentAnimation and Duration
    // work the same way.
    const Rig* r = mySkeletonAnimation.get();
    return r ? r->timeScale : -1.0f;
}

void SetupAnimation::SetAttachment(const std::string& slot, const std::string& attachment) {
    Rig* r = rig();
    if (!r) {
        Log::Warn("Skeleton null--");
        return;
    }
    r->SetAttachment(slot, attachment);
}

std::string SetupAnimation::CurrentAnimation() const {
    const Rig* r = mySkeletonAnimation.get();
    return r ? r->animation() : std::string();
}

float SetupAnimation::Duration(const std::string& name) const {
    const Rig* r = mySkeletonAnimation.get();
    return r ? r->Duration(name) : 0.0f;
}

UiRig* SetupAnimationCanvas::rig() {
    if (!mySkeletonGraphic) mySkeletonGraphic = gameObject().GetComponent<UiRig>();
    return mySkeletonGraphic.get();
}

void SetupAnimationCanvas::Awake() {
    mySkeletonGraphic = gameObject().GetComponent<UiRig>();
}

void SetupAnimationCanvas::Start() {
    InitEvent();
}

void SetupAnimationCanvas::InitEvent() {
    if (UiRig* r = rig()) {
        Handle<SetupAnimationCanvas> self(this);
        // Assigning replaces the earlier handler, so DoResetAnimation can call InitEvent again
        // without events arriving twice.
        r->onEvent = [self](const std::string& name, float) {
            if (SetupAnimationCanvas* me = self.get()) me->Event(name);
        };
    }
}

void SetupAnimationCanvas::SetSkin(const std::string& name) {
    if (UiRig* r = rig()) {
        r->SetSkin(name);
        r->SetSlotsToSetupPose();
    }
    // Remembered even when there is no rig, because DoResetAnimation puts this skin back on.
    initialSkin_ = name;
}

void SetupAnimationCanvas::Event(const std::string&) {}

void SetupAnimationCanvas::SetAnimation(const std::string& name, bool loop) {
    // Compared with the last name requested, not with what the rig is playing. Playing the same
    // name again takes DoResetAnimation, which skips this check.
    if (name == startingAnimation_) return;
    startingAnimation_ = name;
    if (UiRig* r = rig()) r->SetAnimation(name, loop);
}

void SetupAnimationCanvas::DoResetAnimation(const std::string& name, bool loop) {
    UiRig* r = rig();
    if (r) {
        // The pose is cleared before the skin and animation are applied, so nothing from the old
        // animation shows through in parts the new one does not key.
        r->SetToSetupPose();
        if (!initialSkin_.empty()) r->SetSkin(initialSkin_);
    }
    InitEvent();
    startingAnimation_ = name;
    if (r) r->SetAnimation(name, loop);
}

void BaseAnimation::SetIdle(bool isLoop) {
    SetAnimation(idle, isLoop);
}

float BaseAnimation::SetAction(int index) {
    const std::string name = GetStringAction(index);
    // Set directly, without the delayed-action routine that the overloads taking a delay use.
    SetAnimation(name, false);
    return Duration(name);
}

void BaseAnimation::SetAction(int index, bool isLoop) {
    SetAnimation(GetStringAction(index), isLoop);
}

void BaseAnimation::SetAction(int index, bool isLoop, float delay) {
    SetAction(index, action, isLoop, delay, {});
}

void BaseAnimation::SetAction(int index, bool isLoop, float delay, Callback callback) {
    SetAction(index, action, isLoop, delay, std::move(callback));
}

void BaseAnimation::SetAction(int index, const std::vector<std::string>& listAction, bool isLoop, float delay,
                              Callback callback) {
    // With four poses, indexes 0 to 3 give a name; -1 or 4 gives an empty one.
    const std::string name = index >= 0 && static_cast<size_t>(index) < listAction.size()
                                 ? listAction[static_cast<size_t>(index)]
                                 : "";
    if (name.empty()) Log::Warn("Character pose ", index, " does not exist; nothing played");
    // An empty name is still passed on: SetAnimation ignores it, but the callback is scheduled all
    // the same, so a sequence waiting for it continues.
    SetAnim(name, isLoop, delay, std::move(callback));
}

float BaseAnimation::SetAnim(const std::string& name, bool isLoop, float delay) {
    return SetAnim(name, isLoop, delay, {});
}

float BaseAnimation::SetAnim(const std::string& name, bool isLoop, float delay, Callback callback) {
    const float duration = Duration(name);
    ActionHelper::StartAction(
        *this,
        [this, name, isLoop, duration, callback = std::move(callback)] {
            SetAnimation(name, isLoop);
            // Scheduled from inside the first action, so the duration counts from the pose's start
            // and not from the call: with a delay of 0.2 s and a 0.5 s pose, the callback is due
            // about 0.7 s after SetAnim. It also runs when SetAnimation left an already playing
            // pose alone.
            if (callback) ActionHelper::StartAction(*this, callback, duration, false);
        },
        delay, false);
    return duration;
}

float BaseAnimation::ActionDuration(int index) const {
    return Duration(GetStringAction(index));
}

std::string BaseAnimation::GetStringAction(int index) const {
    return index >= 0 && static_cast<size_t>(index) < action.size() ? action[static_cast<size_t>(index)] : "";
}

float MainAnimation::SetWin(bool isLoop, float delay) {
    return SetWin(isLoop, delay, {});
}

float MainAnimation::SetWin(bool isLoop, float, Callback callback) {
    return SetAnim(win, isLoop, 0, std::move(callback));
}

float MainAnimation::SetLose(bool isLoop, float delay) {
    return SetLose(isLoop, delay, {});
}

float MainAnimation::SetLose(bool isLoop, float, Callback callback) {
    return SetAnim(lose, isLoop, 0, std::move(callback));
}

void BoyAnimation::Start() {
    MainAnimation::Start();
    SetSkin(EquippedSkinName(SkinFor::boy));
}

float BoyAnimation::SetActionMiss(int type) {
    const std::string name = type >= 0 && static_cast<size_t>(type) < actionMiss.size()
                                 ? actionMiss[static_cast<size_t>(type)]
                                 : "";
    return SetAnim(name, false, 0);
}

void BoyAnimation::SetActionMiss(int index, bool isLoop, float delay, Callback callback) {
    // Shares the range check and warning of the sing poses; the overload taking only a lane plays
    // nothing for a bad index and logs no warning here.
    SetAction(index, actionMiss, isLoop, delay, std::move(callback));
}

void GirlAnimation::Start() {
    MainAnimation::Start();
    SetSkin(EquippedSkinName(SkinFor::girl));
}

void EnemyAnimation::Start() {
    BaseAnimation::Start();
    // The taunt opens the song; the idle loop takes over when it has played once.
    ResetAnimation(Idle_Win, false);
    // A sing pose that began meanwhile (the idle dance before play) is not cut short.
    ActionHelper::StartAction(
        *this,
        [this] {
            // IsInit compares the current animation's name with the taunt's, so a pose set in the
            // meantime, such as sing_left, makes this do nothing.
            if (IsInit()) SetAnimation(idle, true);
        },
        Duration(Idle_Win), false);
}

void EnemyAnimation::SetAnimIdle_Win(Callback callback) {
    ResetAnimation(Idle_Win, true);
    // The taunt keeps looping, but the callback is scheduled once, for the end of its first pass.
    if (callback) ActionHelper::StartAction(*this, std::move(callback), Duration(Idle_Win), false);
}

}  // namespace Quavera::GamePlay
