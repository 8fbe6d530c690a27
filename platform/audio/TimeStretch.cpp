#include "platform/audio/TimeStretch.h"

#include <soundtouch/SoundTouch.h>

#include <algorithm>
#include <cmath>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace Engine {
namespace {

// Debian's libSoundTouch is built with -ffast-math, so loading it sets flush-to-zero and
// denormals-are-zero in the process's floating-point mode: a stored float as small as 1e-45 then read
// back as 0. Our initialisers run after the library's; this one puts the mode back (FTZ is bit 15 of
// MXCSR, DAZ bit 6), before any thread is started, so every thread has it.
[[gnu::constructor]] void KeepDenormals() {
#if defined(__SSE__)
    _mm_setcsr(_mm_getcsr() & ~0x8040u);
#endif
}

}  // namespace

struct TimeStretch::Engine {
    soundtouch::SoundTouch touch;
};

TimeStretch::TimeStretch(int sampleRate, int channels, double tempo)
    : engine_(std::make_unique<Engine>()),
      channels_(std::max(1, channels)),
      tempo_(std::isfinite(tempo) ? std::clamp(tempo, kMinTempo, kMaxTempo) : kMaxTempo) {
    soundtouch::SoundTouch& t = engine_->touch;
    t.setSampleRate(static_cast<unsigned>(std::max(1, sampleRate)));
    t.setChannels(static_cast<unsigned>(channels_));
    t.setTempo(tempo_);
    t.setPitch(1.0);
    // The full search places each segment where it matches best; the quick one costs half as much but
    // smears a mix's drums at 50 %.
    t.setSetting(SETTING_USE_QUICKSEEK, 0);
    // Short segments keep the beat where the clock puts it: a click track at 50 % lands 9 ms early
    // with 20 ms segments and 23 ms with the music defaults (about 80 ms), which would put the drums
    // beside the notes.
    t.setSetting(SETTING_SEQUENCE_MS, 20);
    t.setSetting(SETTING_SEEKWINDOW_MS, 8);
    t.setSetting(SETTING_OVERLAP_MS, 4);
}

TimeStretch::~TimeStretch() = default;

void TimeStretch::Put(const std::int16_t* pcm, std::size_t frames) {
    buffer_.resize(frames * static_cast<std::size_t>(channels_));
    for (std::size_t i = 0; i < buffer_.size(); ++i) buffer_[i] = pcm[i] * (1.0f / 32768.0f);
    engine_->touch.putSamples(buffer_.data(), static_cast<unsigned>(frames));
}

std::size_t TimeStretch::Take(std::vector<std::int16_t>& out, std::size_t maxFrames) {
    const std::size_t ch = static_cast<std::size_t>(channels_);
    buffer_.resize(maxFrames * ch);
    const std::size_t got = engine_->touch.receiveSamples(buffer_.data(), static_cast<unsigned>(maxFrames));
    out.reserve(out.size() + got * ch);
    for (std::size_t i = 0; i < got * ch; ++i)
        out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(buffer_[i], -1.0f, 1.0f) * 32767.0f)));
    return got;
}

void TimeStretch::Finish() {
    engine_->touch.flush();
}

void TimeStretch::Clear() {
    engine_->touch.clear();
}

std::vector<std::int16_t> TimeStretch::Whole(const std::int16_t* pcm, std::size_t frames, int sampleRate,
                                             int channels, double tempo) {
    TimeStretch stretch(sampleRate, channels, tempo);
    const std::size_t ch = static_cast<std::size_t>(stretch.channels());
    const auto want = static_cast<std::size_t>(std::llround(static_cast<double>(frames) / stretch.tempo()));
    std::vector<std::int16_t> out;
    out.reserve(want * ch);
    constexpr std::size_t kChunk = 4096;
    for (std::size_t at = 0; at < frames; at += kChunk) {
        stretch.Put(pcm + at * ch, std::min(kChunk, frames - at));
        stretch.Take(out, kChunk * 4);
    }
    stretch.Finish();
    while (stretch.Take(out, kChunk * 4) > 0) {
    }
    // The flush pads with silence to whole segments: cut or pad to the exact length.
    out.resize(want * ch, 0);
    return out;
}

}  // namespace Engine
