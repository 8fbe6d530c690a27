#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class AudioDevice;

// Sound loaded by an AudioDevice and shared by everything that plays it. The facts are those of the
// sound as the device plays it: devices resample on load, so sampleRate() is the device's rate.
// A device plays only the clips it made; backends derive from this to hold their sample data.
class AudioClip {
public:
    AudioClip(const AudioDevice* owner, std::string name, std::int64_t frames, int sampleRate)
        : owner_(owner), name_(std::move(name)), frames_(frames), sampleRate_(sampleRate) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    virtual ~AudioClip() = default;

    const std::string& name() const { return name_; }  // the file it came from, or the name it was made with
    std::int64_t frames() const { return frames_; }    // length in frames at sampleRate()
    int sampleRate() const { return sampleRate_; }     // frames per second
    double length() const {
        return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0;
    }  // seconds
    const AudioDevice* owner() const { return owner_; }

    // The frame heard after `played` frames of playback begun at frame `start`: wraps when looping,
    // stops at frames() otherwise.
    std::int64_t FrameAfter(std::int64_t start, std::int64_t played, bool loop) const {
        const std::int64_t at = start + played;
        if (frames_ <= 0) return 0;
        if (loop) return at % frames_;
        return at < frames_ ? at : frames_;
    }

private:
    const AudioDevice* owner_;
    std::string name_;
    std::int64_t frames_;
    int sampleRate_;
};

// How game code holds a clip: shared, and read-only once loaded.
using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace Engine
