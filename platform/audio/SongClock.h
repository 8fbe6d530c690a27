#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "platform/audio/AudioDevice.h"

namespace Engine {

// The song clock in milliseconds of chart time, read once per frame by the session.
//
// Before the music plays (the start delays) it is a frame-time clock: it grows by the frame's scaled
// time while running. Once Follow() is given the music's voice, it is derived from the position of the
// sound actually heard (the voice's frame as the device reports it: frames handed over minus the ones
// still queued) plus the music's lead and the audio offset, so no hitch, underrun or time-scale change
// can put the notes out of step with the music. Between mixer callbacks (a reading every 5 to 43 ms at
// 256 to 2048 frames) the position is extrapolated on the host clock along a line fitted to the recent
// readings: their rate comes from the last 2 s of them, so a device that runs fast (SDL's dummy
// driver, ~5 %) is followed frame by frame, and their phase from the reading that came soonest after
// its buffer, since a sound card's callbacks only ever come late (on a device that never makes up a
// late callback, as the dummy driver, from the latest readings). The clock never runs backwards; it
// holds when the estimate falls behind it, and when the device stalls it runs no more than 1.5 ms past
// the last frames handed over (more only on a device whose callbacks are that late all the time).
//
// A device that queues nothing (the virtual device) is read as it is, with no smoothing, so headless
// runs are exact and the same on every run.
class SongClock {
public:
    using Now = std::function<double()>;

    // `stampNow`: now, in seconds, on the clock input events are stamped with: Platform::Now() in a
    // window; in a headless run the clock the run stamps its presses with (e.g. Time::unscaledTime).
    // `hostNow`: now, in seconds, on the clock of device.clock().hostSeconds; empty picks the device's
    // own (steady_clock for a device that queues sound, its latest reading for one that does not).
    // The device must outlive the clock. The clock starts stopped at 0 ms.
    SongClock(const AudioDevice& device, Now stampNow, Now hostNow = {});

    // Frame time: the clock at `songMillis` ms, running on frame time and following no sound. May set
    // it backwards (a restart, a revive).
    void Start(double songMillis);
    // From now on: song ms = heard frame of `music` in ms + `leadMillis` + audioOffset(). The clock
    // takes the sound's value at once (the frame-time value before it may be a frame off either way;
    // nothing is judged before the music plays) and never goes back after that; it undoes Pause, and
    // Start() ends it. For a voice that plays once: after its end the clock goes on with the device's
    // frames.
    void Follow(VoiceId music, double leadMillis);
    // Stops the frame-time clock; while following, the clock goes no further than the sound heard, so
    // it stops with the music (paused separately by the caller).
    void Pause();
    void Resume();  // undoes Pause
    // Milliseconds added to the song time of the music; the player's stored setting, default 0.
    // Negative compensates output latency (the notes come later).
    void SetAudioOffset(double millis);
    // Chart ms per heard ms, for practice at 0.5..1 (others are clamped into it); default 1. The music
    // followed must be played that much slower (TimeStretch), its frames being then frames of the
    // stretched sound: song ms = heard ms of the voice x tempo + lead, the audio offset (heard ms)
    // scaled with it. Before the music the frame-time clock runs at the tempo too.
    void SetTempo(double tempo);

    // Once per frame, before anything reads the clock. `scaledDeltaSeconds` is the frame's scaled time
    // (Time::deltaTime); it is used only before the music, as the frame-time clock.
    void Update(double scaledDeltaSeconds);

    double NowMillis() const { return now_; }  // song ms at this frame's Update
    // Song ms at the moment an input event with `stamp` (seconds, on the stampNow clock) was read;
    // kept between the last two frames' NowMillis, so presses come out in the order they were made.
    double SongMillisAt(double stamp) const;
    // The inverse, on the same mapping: the stamp (seconds) at which the song was at `songMillis`; for
    // feeding recorded presses to the input at their times.
    double StampAt(double songMillis) const;

    bool following() const { return voice_ != kNoVoice; }
    bool paused() const { return paused_; }
    double audioOffset() const { return offsetMs_; }  // ms
    double tempo() const { return tempo_; }
    double leadMillis() const { return leadMs_; }     // ms, as given to Follow
    double deviceRate() const { return rate_; }       // device frames per host second, as estimated

private:
    struct Reading {
        double frames;  // heard frames of the device (consumed minus one buffer)
        double host;    // host seconds the reading was stamped at
    };
    static constexpr int kReadings = 1024;  // ring; over 2 s of readings at up to 512 a second

    void ReadDevice(double host);
    bool Learn(const ClockReading& reading, int buffer, double host);  // false if no buffer went by
    void AddReading(double heard, double host);
    void FitRate();
    double HeardAt(double host, bool capped) const;  // estimated device heard frames at host seconds
    double TargetMillis(double host) const;          // song ms the sound says at host seconds
    double MillisOfFrames(double songFrames) const;
    bool Extrapolating() const;  // the voice moves with the device: its position is read off the fit

    const AudioDevice& device_;
    Now stampNow_;
    Now hostNow_;
    const bool exact_;      // the device queues nothing: read it as it is
    const double nominal_;  // frames per second the device was opened at

    double now_ = 0;      // song ms at the last Update
    double prevNow_ = 0;  // song ms at the Update before
    double stamp_ = 0;    // stampNow at the last Update
    double prevStamp_ = 0;
    double host_ = 0;         // hostNow at the last Update
    double stampToHost_ = 0;  // host seconds minus stamp seconds, measured at the last Update
    bool paused_ = true;

    VoiceId voice_ = kNoVoice;
    double leadMs_ = 0;
    double offsetMs_ = 0;
    double tempo_ = 1;
    bool jump_ = false;        // the next Update takes the sound's value, backwards or not
    std::int64_t anchor_ = 0;  // device heard frame at which the voice's frame 0 was heard
    bool haveAnchor_ = false;
    bool steady_ = false;  // the voice moved with the device over the last two readings
    bool ended_ = false;   // heard to its end: go on with the device's frames
    std::int64_t lastConsumed_ = -1;
    bool forceRead_ = false;  // read the voice at the next Update even if no buffer went by
    int buffer_ = 0;          // frames per mix buffer at the last reading

    std::array<Reading, kReadings> ring_{};
    int count_ = 0;         // readings in the ring
    int head_ = 0;          // next slot
    int late_ = 0;          // readings in a row that came late against the fit
    double shiftHost_ = 0;  // the fit before the first of them passes through this point
    double shiftFrames_ = 0;
    double lateness_ = 0;   // mean seconds a reading comes after the fit's line
    double lastLate_ = 0;   // seconds the latest reading came after it
    double slip_ = 0;       // 0 for a device that makes up late callbacks, 1 for one that never does
    double rate_ = 0;       // frames per host second
    double rateSpan_ = 0;   // host seconds the rate was measured over; 0 while nominal
    double phaseHost_ = 0;  // the fitted line passes through (phaseHost_, phaseFrames_)
    double phaseFrames_ = 0;
    double lastHeard_ = 0;  // heard frames of the latest reading
    double lastHost_ = 0;   // and its host seconds
};

}  // namespace Engine
