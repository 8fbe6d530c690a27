/*
 * Tracks each voice's place in its clip by arithmetic on the device's frame count, without a
 * counter per voice. Add, Pause, Resume and SetPaused queue marks, and Apply stamps them with the
 * frame count at which they take effect. MixedBy turns those stamps into frames played, and the
 * position and end checks build on it. A voice is held while it is paused itself or the whole
 * table is. The table has no lock of its own, so the caller must serialise the calls.
 */
#include "platform/audio/VoiceTable.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace Engine {

// Frames of the voice mixed once the device has consumed `consumed` frames, with held time taken
// out. Started at 1000, held at 3000 and released at 5000, it gives 2000 at 4000 and 3000 at 6000.
// The latest hold is kept apart from heldBefore so that a count from before that hold still gets
// the right answer.
std::int64_t VoiceTable::Voice::MixedBy(std::int64_t consumed) const {
    if (!started || consumed <= startedAt) return 0;
    std::int64_t mixed;
    if (holdAt < 0 || consumed <= holdAt)
        mixed = consumed - startedAt - heldBefore;
    else if (releaseAt < 0 || consumed <= releaseAt)
        mixed = holdAt - startedAt - heldBefore;
    else
        mixed = consumed - startedAt - heldBefore - (releaseAt - holdAt);
    // A count from before the end of a hold already summed in heldBefore can come out negative.
    return std::max<std::int64_t>(mixed, 0);
}

bool VoiceTable::Voice::EndedBy(std::int64_t consumed) const {
    return !loop && start + MixedBy(consumed) >= clip->frames();
}

std::int64_t VoiceTable::Voice::FrameAt(std::int64_t consumed) const {
    return clip->FrameAfter(start, MixedBy(consumed), loop);
}

float VoiceTable::ClampVolume(float volume) {
    // NaN fails the comparison and becomes silence.
    return volume > 0 ? std::min(volume, 1.0f) : 0.0f;
}

std::int64_t VoiceTable::StartFrame(const AudioClip& clip, bool loop, double startSeconds, int rate) {
    std::int64_t start = startSeconds > 0 ? std::llround(startSeconds * rate) : 0;
    // 2.5 s into a looping 1 s clip at 48000 Hz is frame 120000, which wraps to 24000. A one-shot
    // may start past its end, which the caller has to check.
    if (loop && clip.frames() > 0) start %= clip.frames();
    return start;
}

std::int64_t VoiceTable::Heard(std::int64_t consumed, int bufferFrames) {
    // Clamped because nothing has been heard until more than one buffer is consumed.
    return std::max<std::int64_t>(0, consumed - bufferFrames);
}

// Call before Add, which does not check the limit itself. Voices are appended, so the first
// one-shot found is the oldest, and it is dropped even if paused.
bool VoiceTable::MakeRoom(std::string_view clip) {
    if (voices_.size() < static_cast<size_t>(AudioDevice::kVoices)) return true;
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    if (oldest == voices_.end()) {
        Log::Warn("all ", AudioDevice::kVoices, " voices loop; ", clip, " not played");
        return false;
    }
    voices_.erase(oldest);
    return true;
}

VoiceTable::Voice& VoiceTable::Add(VoiceId id, const AudioClipRef& clip, bool loop, std::int64_t start,
                                   float volume) {
    Voice voice;
    voice.id = id;
    voice.clip = clip;
    voice.loop = loop;
    voice.start = start;
    voice.volume = ClampVolume(volume);
    voice.held = paused_;
    // Start is queued before Hold, and both get the same frame in Apply, so a voice added while
    // the table is paused stays at its start frame.
    changes_.push_back({id, Mark::Start});
    if (voice.held) changes_.push_back({id, Mark::Hold});
    voices_.push_back(std::move(voice));
    return voices_.back();
}

void VoiceTable::Remove(VoiceId id) {
    // Marks still queued for the voice stay behind; Apply skips ids it cannot find.
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void VoiceTable::RemoveEnded(std::int64_t consumed) {
    std::erase_if(voices_, [consumed](const Voice& v) { return v.EndedBy(consumed); });
}

VoiceTable::Voice* VoiceTable::Find(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

const VoiceTable::Voice* VoiceTable::Find(VoiceId id) const {
    return const_cast<VoiceTable*>(this)->Find(id);
}

bool VoiceTable::IsPlaying(VoiceId id, std::int64_t heard) const {
    const Voice* v = Find(id);
    // Looks at the voice's own pause, not at `held`: a voice stopped only by SetPaused still
    // counts as playing.
    return v && !v->paused && !v->EndedBy(heard);
}

bool VoiceTable::IsPaused(VoiceId id) const {
    const Voice* v = Find(id);
    return v && v->paused;
}

std::int64_t VoiceTable::PositionFrames(VoiceId id, std::int64_t heard) const {
    const Voice* v = Find(id);
    if (!v || v->EndedBy(heard)) return 0;
    return v->FrameAt(heard);
}

void VoiceTable::SetHeld(Voice& voice, bool held, const HoldChanged& changed) {
    // Only real transitions leave a mark, so holds and releases alternate for each voice, as Apply
    // needs.
    if (voice.held == held) return;
    voice.held = held;
    changes_.push_back({voice.id, held ? Mark::Hold : Mark::Release});
    if (changed) changed(voice);
}

void VoiceTable::Pause(VoiceId id, std::int64_t heard, const HoldChanged& changed) {
    if (Voice* v = Find(id); v && !v->EndedBy(heard)) {
        v->paused = true;
        SetHeld(*v, true, changed);
    }
}

void VoiceTable::Resume(VoiceId id, const HoldChanged& changed) {
    if (Voice* v = Find(id); v && v->paused) {
        v->paused = false;
        // While the whole table is paused the voice stays held, and SetPaused(false) releases it
        // later.
        SetHeld(*v, paused_, changed);
    }
}

void VoiceTable::SetPaused(bool paused, const HoldChanged& changed) {
    if (paused_ == paused) return;
    paused_ = paused;
    for (Voice& v : voices_) SetHeld(v, paused || v.paused, changed);
}

void VoiceTable::Apply(std::int64_t consumed) {
    for (const Change& c : changes_) {
        Voice* v = Find(c.id);
        if (!v) continue;
        switch (c.mark) {
            case Mark::Start:
                v->started = true;
                v->startedAt = consumed;
                break;
            case Mark::Hold:
                // Only one hold has its own stamps, so a finished one is folded into the sum
                // first: held from 3000 to 5000 and again at 9000, heldBefore grows by 2000.
                if (v->holdAt >= 0 && v->releaseAt >= 0) v->heldBefore += v->releaseAt - v->holdAt;
                v->holdAt = consumed;
                v->releaseAt = -1;
                break;
            case Mark::Release:
                if (v->holdAt >= 0) v->releaseAt = consumed;
                break;
        }
    }
    changes_.clear();
}

}  // namespace Engine
