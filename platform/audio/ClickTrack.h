#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// The timing test's click track, rendered by the game: a short bright click starting exactly on each
// beat (its first sample at full level, so the click is heard where the clock says the beat is), silence
// in between. 16-bit mono PCM.
struct ClickTrack {
    double bpm = 100;
    int beats = 40;
    double firstBeatMs = 1000;  // a second of silence first, so the first click is not lost to the start
    int sampleRate = 48000;

    double periodMs() const { return 60000.0 / bpm; }
    double lengthSeconds() const { return (firstBeatMs + beats * periodMs()) / 1000.0; }
    std::vector<std::int16_t> Render() const;
    bool WriteWav(const std::string& path) const;  // false when the file cannot be written
};

}  // namespace Engine
