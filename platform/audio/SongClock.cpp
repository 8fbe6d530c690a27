#include "platform/audio/SongClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace Engine {
namespace {

// How far past a straight line from the latest reading the fit may run, and past the last frame handed
// over: a device that stalls, or slips as SDL's dummy driver does (a callback 3 ms late, never made
// up), is run ahead of by no more than this. 1.5 ms, or four times the mean lateness of the callbacks
// on a device whose callbacks come later than that.
constexpr double kAllowanceSeconds = 0.0015;
constexpr double kAllowancePerLateness = 4;
// A reading this much later than the fit says is a stall or a gap in the sound; two in a row move the
// fit to the new timeline. At least 5 ms, or eight times the mean lateness.
constexpr double kShiftSeconds = 0.005;
constexpr double kShiftPerLateness = 8;
// The mean lateness follows the last few hundred readings.
constexpr double kLatenessWeight = 1.0 / 256;
constexpr double kLatenessCeiling = 0.02;
// The rate is measured over the last 2 s of readings: SDL's dummy driver wanders by 0.2 % from one
// second to the next, so an older rate would carry the phase off; and over at least half a second,
// until then the previous rate (at first the device's nominal one) stands.
constexpr double kRateWindowSeconds = 2.0;
constexpr double kRateBaselineSeconds = 0.5;
// The phase is taken from the earliest-coming reading among the latest ones: the last tenth of a
// second once the rate is known, a twentieth of the rate's baseline before, so that a rate still off by
// a per cent cannot move the phase by more than a fraction of the jitter.
constexpr double kPhaseWindowSeconds = 0.1;
constexpr double kPhaseWindowShare = 0.05;
// A device whose late callbacks are never made up (SDL's dummy driver sleeps a fixed time after each
// one, so a callback 3 ms late moves all later ones) is followed at its latest reading instead: the
// phase window shrinks with the share of a late reading's lateness that the next reading keeps,
// measured on readings over 0.5 ms and three times the mean late, over the last few dozen of them.
constexpr double kSlipSeconds = 0.0005;
constexpr double kSlipWeight = 1.0 / 32;

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

SongClock::SongClock(const AudioDevice& device, Now stampNow, Now hostNow)
    : device_(device),
      stampNow_(std::move(stampNow)),
      hostNow_(std::move(hostNow)),
      exact_(device.bufferFrames() == 0),
      nominal_(device.sampleRate() > 0 ? device.sampleRate() : 48000) {
    if (!stampNow_) stampNow_ = [] { return SteadySeconds(); };
    if (!hostNow_) {
        if (exact_)
            hostNow_ = [&device] { return device.clock().hostSeconds; };
        else
            hostNow_ = [] { return SteadySeconds(); };
    }
    rate_ = nominal_;
    stamp_ = prevStamp_ = stampNow_();
    host_ = hostNow_();
    stampToHost_ = host_ - stamp_;
}

void SongClock::Start(double songMillis) {
    voice_ = kNoVoice;
    now_ = prevNow_ = songMillis;
    paused_ = false;
}

void SongClock::Follow(VoiceId music, double leadMillis) {
    voice_ = music;
    leadMs_ = leadMillis;
    haveAnchor_ = steady_ = ended_ = paused_ = false;
    forceRead_ = true;
    jump_ = true;
}

void SongClock::Pause() {
    paused_ = true;
}

void SongClock::Resume() {
    paused_ = false;
}

void SongClock::SetAudioOffset(double millis) {
    if (std::isfinite(millis)) offsetMs_ = millis;
}

void SongClock::SetTempo(double tempo) {
    if (std::isfinite(tempo)) tempo_ = std::clamp(tempo, 0.5, 1.0);
}

void SongClock::Update(double scaledDeltaSeconds) {
    // Both clocks read back to back: their difference converts event stamps to host time. It is measured
    // every frame because the two counters may be slewed differently (CLOCK_MONOTONIC_RAW against
    // CLOCK_MONOTONIC drift by up to 500 ppm).
    const double s1 = stampNow_();
    const double host = hostNow_();
    const double s2 = stampNow_();
    prevStamp_ = stamp_;
    prevNow_ = now_;
    stamp_ = s1 + (s2 - s1) * 0.5;
    host_ = host;
    stampToHost_ = host - stamp_;

    if (!following()) {
        // The device's timeline is learnt during the countdown too, so its rate is known when the
        // music starts.
        Learn(device_.clock(), device_.bufferFrames(), host);
        if (!paused_ && scaledDeltaSeconds > 0) now_ += scaledDeltaSeconds * 1000.0 * tempo_;
        return;
    }
    ReadDevice(host);
    if (!haveAnchor_) return;  // nothing of the voice read yet: hold
    const double target = TargetMillis(host);
    if (jump_) {
        now_ = prevNow_ = target;
        jump_ = false;
    } else if (target > now_) {
        now_ = target;
    }
}

void SongClock::ReadDevice(double host) {
    ClockReading before, after;
    bool alive = false;
    std::int64_t position = 0;
    int buffer = 0;
    // A mixer callback between the reads would pair a position with the wrong frame count.
    for (int tries = 0; tries < 4; ++tries) {
        before = device_.clock();
        alive = device_.IsPlaying(voice_) || device_.IsPaused(voice_);
        position = device_.PositionFrames(voice_);
        buffer = device_.bufferFrames();
        after = device_.clock();
        if (before.frames == after.frames) break;
    }
    if (!Learn(after, buffer, host) && !forceRead_) return;
    forceRead_ = false;
    const auto heard = static_cast<std::int64_t>(lastHeard_);

    if (!alive) {
        // Heard to its end (or never playable): the song goes on with the device's frames.
        if (!haveAnchor_) anchor_ = heard;
        haveAnchor_ = ended_ = true;
        return;
    }
    if (ended_) return;
    // While the voice plays, the frame it is at and the device's heard frame differ by a constant; a
    // change means it started, paused or resumed between the readings, and it is not extrapolated
    // until it has moved with the device once.
    const std::int64_t anchor = heard - position;
    steady_ = haveAnchor_ && anchor == anchor_;
    anchor_ = anchor;
    haveAnchor_ = true;
}

bool SongClock::Learn(const ClockReading& reading, int buffer, double host) {
    if (reading.frames == lastConsumed_) return false;
    lastConsumed_ = reading.frames;
    buffer_ = buffer;
    lastHeard_ = static_cast<double>(std::max<std::int64_t>(0, reading.frames - buffer));
    lastHost_ = std::min(reading.hostSeconds, host);
    if (!exact_) AddReading(lastHeard_, lastHost_);
    return true;
}

void SongClock::AddReading(double heard, double host) {
    if (count_ > 0) {
        // Against the line as it was before the first late reading: the phase follows the late ones
        // at once, but the rate must not be measured across the gap.
        if (late_ == 0) shiftHost_ = phaseHost_, shiftFrames_ = phaseFrames_;
        const double predicted = shiftFrames_ + rate_ * (host - shiftHost_);
        const double late = (predicted - heard) / rate_;
        const double shift = std::max(kShiftSeconds, kShiftPerLateness * lateness_);
        late_ = late > shift ? late_ + 1 : 0;
        if (late_ == 0) lateness_ += kLatenessWeight * (std::clamp(late, 0.0, kLatenessCeiling) - lateness_);
        // After a late reading: did the device make up for it (a sound card's timeline goes on, the
        // next callback comes early) or go on from there (it slipped)?
        if (late_ == 0 && lastLate_ > std::max(kSlipSeconds, 3 * lateness_))
            slip_ +=
                kSlipWeight * (std::clamp((late - lateness_) / (lastLate_ - lateness_), 0.0, 1.0) - slip_);
        lastLate_ = late_ == 0 ? late : 0;
        if (late_ >= 2) {
            // The sound went on later than the fit: a stall. Keep the two readings of the new timeline
            // and the rate.
            ring_[0] = ring_[(head_ + kReadings - 1) % kReadings];
            head_ = count_ = 1;
            late_ = 0;
        }
    }
    ring_[head_] = {heard, host};
    head_ = (head_ + 1) % kReadings;
    count_ = std::min(count_ + 1, kReadings);
    FitRate();
}

void SongClock::FitRate() {
    const auto at = [this](int i) -> const Reading& {  // i = 0 is the oldest
        return ring_[(head_ - count_ + i + kReadings) % kReadings];
    };
    const Reading& newest = at(count_ - 1);
    int first = count_ - 1;
    while (first > 0 && newest.host - at(first - 1).host <= kRateWindowSeconds) --first;
    const int n = count_ - first;
    const double span = newest.host - at(first).host;

    // Rate: between the earliest-coming reading of the oldest quarter and that of the newest quarter.
    if (span >= kRateBaselineSeconds && n >= 8) {
        const auto best = [&](int from, int to) {
            int pick = from;
            double score = -1e300;
            for (int i = from; i < to; ++i) {
                const double s = at(i).frames - rate_ * (at(i).host - newest.host);
                if (s > score) score = s, pick = i;
            }
            return at(pick);
        };
        const Reading a = best(first, first + n / 4);
        const Reading b = best(count_ - n / 4, count_);
        // After a stall the rate measured before it stands until the new baseline is half as long.
        const double baseline = b.host - a.host;
        if (baseline >= kRateBaselineSeconds * 0.5 && baseline >= rateSpan_ * 0.5) {
            const double rate = (b.frames - a.frames) / baseline;
            if (rate > nominal_ * 0.8 && rate < nominal_ * 1.25) {
                rate_ = rate;
                rateSpan_ = baseline;
            }
        }
    }

    // Phase: the line through the earliest-coming of the latest readings.
    const double window =
        std::min(kPhaseWindowSeconds, kPhaseWindowShare * std::max(span, rateSpan_)) * (1.0 - slip_);
    phaseHost_ = newest.host;
    phaseFrames_ = newest.frames;
    for (int i = count_ - 2; i >= 0 && newest.host - at(i).host <= window; --i)
        phaseFrames_ = std::max(phaseFrames_, at(i).frames + rate_ * (newest.host - at(i).host));
}

double SongClock::HeardAt(double host, bool capped) const {
    if (exact_ || count_ == 0) return lastHeard_ - (host_ - host) * nominal_;
    double frames = phaseFrames_ + rate_ * (host - phaseHost_);
    if (capped) {
        const double allowance = std::max(kAllowanceSeconds, kAllowancePerLateness * lateness_) * rate_;
        const double straight = lastHeard_ + rate_ * std::max(0.0, host - lastHost_);
        frames = std::min({frames, straight + allowance, lastHeard_ + buffer_ + allowance});
    }
    return frames;
}

double SongClock::MillisOfFrames(double songFrames) const {
    return (songFrames * 1000.0 / nominal_ + offsetMs_) * tempo_ + leadMs_;
}

bool SongClock::Extrapolating() const {
    return following() && haveAnchor_ && (exact_ || ended_ || (steady_ && !paused_));
}

double SongClock::TargetMillis(double host) const {
    const double anchor = static_cast<double>(anchor_);
    if (!exact_ && Extrapolating()) return MillisOfFrames(HeardAt(host, true) - anchor);
    return MillisOfFrames(lastHeard_ - anchor);
}

double SongClock::SongMillisAt(double stamp) const {
    const double lo = std::min(prevNow_, now_);
    double ms;
    if (Extrapolating()) {
        ms = MillisOfFrames(HeardAt(stamp + stampToHost_, true) - static_cast<double>(anchor_));
    } else if (stamp_ > prevStamp_) {
        const double t = (stamp - prevStamp_) / (stamp_ - prevStamp_);
        ms = prevNow_ + t * (now_ - prevNow_);
    } else {
        ms = now_;
    }
    return std::clamp(ms, lo, now_);
}

double SongClock::StampAt(double songMillis) const {
    if (Extrapolating()) {
        const double frames =
            ((songMillis - leadMs_) / tempo_ - offsetMs_) * nominal_ / 1000.0 + static_cast<double>(anchor_);
        const double host = exact_ || count_ == 0 ? host_ - (lastHeard_ - frames) / nominal_
                                                  : phaseHost_ + (frames - phaseFrames_) / rate_;
        return host - stampToHost_;
    }
    if (stamp_ > prevStamp_ && now_ > prevNow_)
        return prevStamp_ + (songMillis - prevNow_) * (stamp_ - prevStamp_) / (now_ - prevNow_);
    return stamp_ + (songMillis - now_) / 1000.0 / tempo_;
}

}  // namespace Engine
