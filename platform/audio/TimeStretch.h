#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// Music played slower with its pitch kept, for practice: 16-bit interleaved PCM in, the same at
// 1 / tempo of the length out. A stream: feed it what the mixer needs next and take what is ready; the
// stretcher holds back about 50 ms of sound to match its overlapping segments.
class TimeStretch {
public:
    static constexpr double kMinTempo = 0.5;  // practice goes down to half speed
    static constexpr double kMaxTempo = 1.0;

    // `tempo` is clamped into kMinTempo..kMaxTempo: the heard sound lasts 1 / tempo of the input.
    TimeStretch(int sampleRate, int channels, double tempo);
    ~TimeStretch();
    TimeStretch(const TimeStretch&) = delete;
    TimeStretch& operator=(const TimeStretch&) = delete;

    double tempo() const { return tempo_; }
    int channels() const { return channels_; }
    void Put(const std::int16_t* pcm, std::size_t frames);  // interleaved
    // Appends up to `maxFrames` frames of stretched sound to `out`; the number appended.
    std::size_t Take(std::vector<std::int16_t>& out, std::size_t maxFrames);
    void Finish();  // no more input: what is held back comes out at the next Take
    void Clear();   // drops everything put and held, for a seek

    // The whole of `frames` frames stretched, exactly round(frames / tempo) frames long, so a position
    // in it times the tempo is the position in the input.
    static std::vector<std::int16_t> Whole(const std::int16_t* pcm, std::size_t frames, int sampleRate,
                                           int channels, double tempo);

private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
    int channels_;
    double tempo_;
    std::vector<float> buffer_;
};

}  // namespace Engine
