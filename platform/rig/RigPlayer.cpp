/*
 * Plays keyframed animations on a shared rig and turns them into bone transforms and textured
 * quads. Advance moves the current entry's clock, fires the events it passes and hands over to
 * queued entries; Pose then rebuilds bones and slots from the setup values, the attachment
 * overrides and the sampled keys, and lookups and drawing read that result. The skin stays out of
 * the pose and is applied when a slot is looked up or drawn. Animation and skin pointers point
 * into the RigData that data_ keeps alive, so they must be dropped whenever it is replaced.
 */
#include "platform/rig/RigPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/render/TextureCache.h"

namespace Engine {

namespace {

// A frame that jumps a short loop far ahead (a hitch, a resumed app) would otherwise deliver an event per
// pass without bound; 256 is minutes of a beat-length loop and still cheap.
constexpr int kMaxEventsPerStep = 256;

// Index of the last key at or before t, or -1 when t lies before the first key or there are none.
// The scan stops at the first later key, so keys must be in ascending time; of keys sharing a
// time, the last one wins.
template <typename Key>
int KeyAt(const std::vector<Key>& keys, float t) {
    int found = -1;
    for (size_t i = 0; i < keys.size() && keys[i].time <= t; ++i) found = static_cast<int>(i);
    return found;
}

// The fraction from key i to key i + 1 at time t, or -1 to hold key i (or the first key before it).
template <typename Key>
float Blend(const std::vector<Key>& keys, float t, int& i) {
    i = KeyAt(keys, t);
    if (i < 0) {
        i = 0;
        return -1;
    }
    // Past the last key its value holds. This check also lets the Sample functions read keys[i +
    // 1] whenever the result is not negative.
    if (i + 1 >= static_cast<int>(keys.size())) return -1;
    const float span = keys[i + 1].time - keys[i].time;
    if (span <= 0) return -1;
    // With keys at 1 s and 3 s, t = 1.5 gives (1.5 - 1) / 2 = 0.25, which the curve of the earlier
    // key then shapes.
    return RigCurveApply(keys[i].curve, (t - keys[i].time) / span);
}

// `none` is what a track without keys yields. Pose passes the value that changes nothing: {0, 0}
// for an added position, {1, 1} for a multiplied scale. Before its first key, a track with keys
// gives that key's value, not `none`.
Vec2 Sample(const std::vector<RigVecKey>& keys, float t, Vec2 none) {
    if (keys.empty()) return none;
    int i = 0;
    const float f = Blend(keys, t, i);
    return f < 0 ? keys[i].value : Vec2::Lerp(keys[i].value, keys[i + 1].value, f);
}

float Sample(const std::vector<RigFloatKey>& keys, float t) {
    if (keys.empty()) return 0;
    int i = 0;
    const float f = Blend(keys, t, i);
    return f < 0 ? keys[i].value : Lerp(keys[i].value, keys[i + 1].value, f);
}

Color Sample(const std::vector<RigColorKey>& keys, float t, Color none) {
    if (keys.empty()) return none;
    int i = 0;
    const float f = Blend(keys, t, i);
    return f < 0 ? keys[i].value : Color::Lerp(keys[i].value, keys[i + 1].value, f);
}

}  // namespace

// The skin, the current entry and the queue hold pointers into the old data, and the overrides
// hold its slot indices, so they are all cleared here before anything reads them again.
void RigPlayer::SetData(std::shared_ptr<const RigData> data) {
    data_ = std::move(data);
    skin_ = nullptr;
    skinName_.clear();
    SetToSetupPose();
}

const RigAnimation* RigPlayer::Find(const std::string& name, const char* what) const {
    if (!data_) {
        Log::Warn("rig: ", what, " '", name, "' asked of a rig with no data");
        return nullptr;
    }
    const RigAnimation* anim = data_->FindAnimation(name);
    if (!anim) Log::Warn("rig: ", what, ": no animation '", name, "'");
    return anim;
}

bool RigPlayer::SetAnimation(const std::string& name) {
    // Looked up directly rather than through Find, so an unknown name is warned about once, by the
    // overload this calls.
    const RigAnimation* anim = data_ ? data_->FindAnimation(name) : nullptr;
    return SetAnimation(name, anim && anim->loop);
}

bool RigPlayer::SetAnimation(const std::string& name, bool loop) {
    const RigAnimation* anim = Find(name, "SetAnimation");
    queue_.clear();
    if (!anim) {
        SetToSetupPose();
        return false;
    }
    Start({name, anim, loop, 0, 0}, 0);
    // Posing here shows the first frame without waiting for an Advance. Events at time 0 are still
    // held back until the next Advance.
    Pose();
    return true;
}

bool RigPlayer::AddAnimation(const std::string& name, bool loop, float delay) {
    const RigAnimation* anim = Find(name, "AddAnimation");
    if (!anim) return false;
    delay = std::max(0.0f, delay);
    // A finished one-shot is still the current entry, so this branch is for a player in the setup
    // pose. Starting at -delay makes the clock count up to 0 before the animation takes effect.
    if (!current_.anim) {
        Start({name, anim, loop, 0, 0}, -delay);
        Pose();
        return true;
    }
    queue_.push_back({name, anim, loop, delay, 0});
    return true;
}

float RigPlayer::Duration(const std::string& name) const {
    const RigAnimation* anim = Find(name, "Duration");
    return anim ? anim->duration : 0.0f;
}

bool RigPlayer::HasAnimation(const std::string& name) const { return data_ && data_->FindAnimation(name); }

// No Pose is needed: skin images and tints are resolved on each lookup, so the change shows at
// once.
bool RigPlayer::SetSkin(const std::string& name) {
    skin_ = nullptr;
    skinName_.clear();
    if (name.empty()) return true;
    const RigSkin* skin = data_ ? data_->FindSkin(name) : nullptr;
    if (!skin) {
        Log::Warn("rig: SetSkin: no skin '", name, "'; showing the rig's own images");
        return false;
    }
    skin_ = skin;
    skinName_ = name;
    return true;
}

void RigPlayer::SetToSetupPose() {
    current_ = {};
    queue_.clear();
    attachmentOverride_.clear();
    // assign rather than resize, so each slot also lets go of its texture and remembered size and
    // asks the cache again at the next draw.
    slots_.assign(data_ ? data_->slots.size() : 0, {});
    Pose();
}

bool RigPlayer::SetAttachment(const std::string& slot, const std::string& attachment) {
    const int i = data_ ? data_->FindSlot(slot) : -1;
    if (i < 0) {
        Log::Warn("Rig has no slot '", slot, "'; attachment '", attachment, "' not shown");
        return false;
    }
    attachmentOverride_[i] = attachment;
    Pose();
    return true;
}

void RigPlayer::SetSlotsToSetupPose() {
    attachmentOverride_.clear();
    Pose();
}

float RigPlayer::animationTime() const {
    if (!current_.anim || current_.time < 0) return 0;
    const double d = current_.anim->duration;
    // The clock itself runs on through loops and is wrapped here: at 5 s in a 2 s loop this gives
    // 1 s, while a one-shot stays at 2 s.
    return static_cast<float>(current_.loop ? std::fmod(current_.time, d) : std::min(current_.time, d));
}

bool RigPlayer::animationDone() const {
    return !current_.anim || (!current_.loop && current_.time >= current_.anim->duration);
}

// The entry plays from `time` (below 0 waits). Advance fixes the next queued entry's start against it
// once: the end of the pass it is in, plus that entry's delay.
void RigPlayer::Start(Entry entry, double time) {
    current_ = std::move(entry);
    current_.time = time;
    current_.delay = 0;
    zeroPending_ = true;
}

// Each turn of the loop either hands over to the next queued entry with the time left, or spends
// that time on the current one and stops. One long step can therefore pass through several short
// entries. Negative seconds count as 0.
void RigPlayer::Advance(float seconds) {
    if (!data_) return;
    double remaining = std::max(0.0f, seconds);
    while (current_.anim) {
        const double d = current_.anim->duration;
        // A fresh entry also delivers its events at time 0, once.
        const double from = zeroPending_ ? std::min(current_.time, 0.0) - 1e-9 : current_.time;
        const double to = current_.time + remaining;
        if (!queue_.empty()) {
            Entry& next = queue_.front();
            // A time of 0 marks a queued entry whose start is not yet fixed. Working it out again
            // on later steps would push it back a pass each time a loop wraps during the delay.
            if (next.time <= 0) {
                // The pass end is fixed once, when the entry becomes next in line.
                const double now = std::max(0.0, current_.time);
                // For a 2 s loop at 3 s the pass ends at (floor(1.5) + 1) * 2 = 4, so a delay of
                // 0.5 starts the next entry at 4.5. A one-shot that ended earlier counts from now,
                // not from its past end.
                const double passEnd = current_.loop ? (std::floor(now / d) + 1) * d : std::max(d, now);
                next.time = passEnd + next.delay;
            }
            if (to >= next.time) {
                const double startAt = next.time;
                FireEvents(current_, from, startAt);
                // The overshoot goes to the new entry: with a start at 4.5 and a step reaching 5,
                // it begins 0.5 s in, and the old entry's events fire up to 4.5.
                remaining = to - startAt;
                // `next` refers to the queue's front element, so it is moved out before pop_front
                // destroys it.
                Entry started = std::move(next);
                queue_.pop_front();
                Start(std::move(started), 0);
                continue;
            }
        }
        FireEvents(current_, from, to);
        // While the entry still waits below 0 the flag stays set, so its time 0 events fire on the
        // step that reaches 0.
        if (to >= 0) zeroPending_ = false;
        current_.time = to;
        break;
    }
    Pose();
}

// Events at times e with from < k * duration + e <= to for each pass k the interval reaches.
void RigPlayer::FireEvents(const Entry& e, double from, double to) {
    // The interval leaves out `from` and includes `to`, so an event exactly on the border of two
    // steps fires in the first and not again in the second.
    if (!onEvent || !e.anim || e.anim->events.empty() || to <= from) return;
    const double d = e.anim->duration;
    from = std::max(from, -1e-6);
    if (!e.loop) {
        for (const RigEvent& ev : e.anim->events)
            if (ev.time > from && ev.time <= to) onEvent(ev.name, ev.time);
        return;
    }
    int fired = 0;
    // For a 2 s loop with an event at 0.5, a step from 1.9 to 4.6 tries passes 0 to 2 and fires at
    // 2.5 and 4.5. The handler gets 0.5 both times, the time within the animation.
    for (double k = std::floor(std::max(0.0, from) / d); k * d <= to && fired < kMaxEventsPerStep; k += 1) {
        for (const RigEvent& ev : e.anim->events) {
            const double at = k * d + ev.time;
            if (at > from && at <= to && fired < kMaxEventsPerStep) {
                onEvent(ev.name, ev.time);
                ++fired;
            }
        }
    }
}

// Starts over from the setup pose on each call, so added offsets do not pile up. The order sets
// precedence: setup values, then overrides, then animation keys. Slots keep their texture state,
// since just the attachment and colour are rewritten.
void RigPlayer::Pose() {
    if (!data_) {
        pose_.clear();
        boneWorld_.clear();
        return;
    }
    const RigData& rig = *data_;
    pose_.resize(rig.bones.size());
    for (size_t i = 0; i < rig.bones.size(); ++i)
        pose_[i] = {rig.bones[i].position, rig.bones[i].rotation, rig.bones[i].scale};
    slots_.resize(rig.slots.size());
    for (size_t i = 0; i < rig.slots.size(); ++i) {
        slots_[i].attachment = rig.slots[i].attachment;
        slots_[i].color = rig.slots[i].color;
    }
    for (const auto& [slot, name] : attachmentOverride_)
        if (slot < static_cast<int>(slots_.size())) slots_[slot].attachment = name;
    if (current_.anim && current_.time >= 0) {
        const float t = animationTime();
        for (const RigBoneTrack& track : current_.anim->bones) {
            BonePose& p = pose_[track.bone];
            p.position += Sample(track.position, t, {0, 0});
            p.rotation += Sample(track.rotation, t);
            p.scale = p.scale.Scaled(Sample(track.scale, t, {1, 1}));
        }
        for (const RigSlotTrack& track : current_.anim->slots) {
            SlotState& s = slots_[track.slot];
            // Unlike the blended tracks, an attachment track has no effect before its first key;
            // the setup or override attachment stays.
            if (const int i = KeyAt(track.attachment, t); i >= 0) s.attachment = track.attachment[i].attachment;
            s.color = Sample(track.color, t, s.color);
        }
    }
    boneWorld_.resize(rig.bones.size());
    // Parents come before their children, so one forward pass finds each parent's transform
    // already computed for this pose.
    for (size_t i = 0; i < rig.bones.size(); ++i) {
        const Affine local = Affine::Trs(pose_[i].position, pose_[i].rotation, pose_[i].scale);
        const int parent = rig.bones[i].parent;
        boneWorld_[i] = parent >= 0 ? boneWorld_[parent] * local : local;
    }
}

// The pointer leads into pose_, whose values the next Pose rewrites; copy what must outlast that,
// and do not hold it across SetData.
const RigPlayer::BonePose* RigPlayer::Bone(const std::string& name) const {
    const int i = data_ ? data_->FindBone(name) : -1;
    return i < 0 ? nullptr : &pose_[i];
}

const std::string* RigPlayer::SlotAttachment(const std::string& name) const {
    const int i = data_ ? data_->FindSlot(name) : -1;
    return i < 0 ? nullptr : &slots_[i].attachment;
}

const RigAttachment* RigPlayer::SlotImage(const std::string& name) const {
    const int i = data_ ? data_->FindSlot(name) : -1;
    return i < 0 ? nullptr : data_->Attachment(i, slots_[i].attachment, skin_);
}

// The index is not checked here; callers pass one from FindSlot or from a loop over slots_.
Color RigPlayer::SlotColorAt(int slot) const {
    Color c = slots_[slot].color;
    if (skin_)
        if (const auto s = skin_->slots.find(slot); s != skin_->slots.end()) c = c * s->second.tint;
    return c;
}

Color RigPlayer::SlotColor(const std::string& name) const {
    const int i = data_ ? data_->FindSlot(name) : -1;
    return i < 0 ? Color::Clear() : SlotColorAt(i);
}

bool RigPlayer::SlotQuad(int slot, const Affine& rigTo, Vec2 (&out)[4]) const {
    if (!data_ || slot < 0 || slot >= static_cast<int>(slots_.size())) return false;
    const RigAttachment* att = data_->Attachment(slot, slots_[slot].attachment, skin_);
    if (!att) return false;
    // Read right to left: the image is turned and moved within its bone, then placed by the bone's
    // posed transform, then taken to the target space.
    const Affine m = rigTo * boneWorld_[data_->slots[slot].bone] * Affine::Trs(att->offset, att->rotation, {1, 1});
    // The corners are laid out so the pivot lands on the origin: size 2 x 4 with pivot (0.5, 0.25)
    // spans (-1, -1) to (1, 3).
    const Vec2 lo{-att->pivot.x * att->size.x, -att->pivot.y * att->size.y};
    const Vec2 hi = lo + att->size;
    out[0] = m.Apply({lo.x, hi.y});
    out[1] = m.Apply(hi);
    out[2] = m.Apply({hi.x, lo.y});
    out[3] = m.Apply(lo);
    return true;
}

Bounds RigPlayer::QuadBounds(const Affine& rigTo) const {
    Bounds b;
    Vec2 c[4];
    for (size_t i = 0; i < slots_.size(); ++i)
        if (SlotQuad(static_cast<int>(i), rigTo, c))
            for (const Vec2& p : c) b.Add(p);
    return b;
}

void RigPlayer::DrawSlots(RenderDevice& device, TextureCache& textures, const Affine& rigToPixels, Color tint) {
    if (!data_ || tint.a <= 0) return;
    if (!prepared_ || preparedFor_ != skin_) {
        // Every image each slot can show, at the size its current one is drawn: the poses a song brings
        // later are then made in the background during the countdown, not on the frame they first show.
        prepared_ = true;
        preparedFor_ = skin_;
        for (size_t i = 0; i < slots_.size(); ++i) {
            const int slot = static_cast<int>(i);
            Vec2 corners[4];
            const RigAttachment* shown = data_->Attachment(slot, slots_[i].attachment, skin_);
            // A slot showing nothing has no drawn size to measure, and a zero size would divide by
            // zero below.
            if (!shown || !SlotQuad(slot, rigToPixels, corners) || shown->size.x <= 0 || shown->size.y <= 0) continue;
            // Pixels per rig unit, taken from the top edge: an image 2 units wide drawn 100 pixels
            // wide gives 50, so an alternative 3 units wide is prepared at 150.
            const float perW = (corners[1] - corners[0]).Length() / shown->size.x;
            const float perH = (corners[3] - corners[0]).Length() / shown->size.y;
            for (const auto& [name, own] : data_->slots[i].attachments)
                if (const RigAttachment* a = data_->Attachment(slot, name, skin_))
                    textures.Prepare(a->image, a->size.x * perW, a->size.y * perH);
        }
    }
    for (size_t i = 0; i < slots_.size(); ++i) {
        const int slot = static_cast<int>(i);
        const Color c = SlotColorAt(slot) * tint;
        Vec2 corners[4];
        if (c.a <= 0 || !SlotQuad(slot, rigToPixels, corners)) continue;
        const float pixelW = (corners[1] - corners[0]).Length();
        const float pixelH = (corners[3] - corners[0]).Length();
        // Both sides must be under half a pixel, so a long, thin part is still drawn.
        if (pixelW < 0.5f && pixelH < 0.5f) continue;
        SlotState& s = slots_[i];
        // SlotQuad returned true, so this lookup of the same attachment and skin is not null.
        const std::string& image = data_->Attachment(slot, s.attachment, skin_)->image;
        // As with sprites, ask the cache only when the drawn size crosses a step or the image changes.
        const int stepW = TextureCache::Bucket(pixelW), stepH = TextureCache::Bucket(pixelH);
        // An inexact texture is asked for again on each draw until the cache reports the exact
        // size. If the cache returns nothing and it is not exact, the slot keeps its previous
        // texture.
        if (stepW != s.stepW || stepH != s.stepH || s.textureFor != image || !s.exact) {
            // A new pose's part shows a frame or two late rather than the song stopping for it.
            if (auto got = textures.Get(image, std::max(1.0f, pixelW), std::max(1.0f, pixelH), &s.exact);
                got || s.exact)
                s.texture = std::move(got);
            s.stepW = stepW;
            s.stepH = stepH;
            s.textureFor = image;
        }
        if (s.texture) device.DrawQuad(s.texture.get(), corners, c);
    }
}

}  // namespace Engine
