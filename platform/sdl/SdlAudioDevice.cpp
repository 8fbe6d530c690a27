#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio/TimeStretch.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/engine/Log.h"

namespace Engine {
namespace {

constexpr int kFrameBytes = 4;  // 16-bit stereo

// SDL_mixer's callbacks are plain functions; the open device is the one they serve.
std::atomic<SdlAudioDevice*> openDevice{nullptr};

int MixVolume(float v) {
    return static_cast<int>(std::lround(VoiceTable::ClampVolume(v) * MIX_MAX_VOLUME));
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Sample data as the mixer plays it: converted to the device's format when loaded. A decoded OGG's
// samples are held here (`pcm`), its chunk only points at them.
class SdlClip : public AudioClip {
public:
    SdlClip(const AudioDevice* owner, std::string name, Mix_Chunk* chunk, int rate,
            std::vector<std::uint8_t> pcm = {})
        : AudioClip(owner, std::move(name), chunk->alen / kFrameBytes, rate),
          chunk_(chunk),
          pcm_(std::move(pcm)) {}
    ~SdlClip() override { Mix_FreeChunk(chunk_); }  // stops any channel still on it
    Mix_Chunk* chunk() const { return chunk_; }

private:
    Mix_Chunk* chunk_;
    std::vector<std::uint8_t> pcm_;
};

bool IsOgg(const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    char magic[4] = {};
    const bool ogg = std::fread(magic, 1, 4, f) == 4 && std::memcmp(magic, "OggS", 4) == 0;
    std::fclose(f);
    return ogg;
}

// The whole OGG Vorbis file as 16-bit stereo at `rate`, decoded and resampled here rather than by
// Mix_LoadWAV_RW: SDL_mixer 2.6 holds the mixer's lock while it decodes, and a 3-minute song then
// stops every sound for ~210 ms (measured). Nothing here touches the mixer.
bool DecodeOgg(const std::string& file, int rate, std::vector<std::uint8_t>& out, std::string& error) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) {
        error = "not a readable OGG Vorbis file";
        return false;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    if (!info || info->channels < 1 || info->channels > 8 || info->rate < 8000 || info->rate > 384000) {
        ov_clear(&vf);
        error = "unsupported OGG Vorbis format";
        return false;
    }
    const int channels = info->channels;
    const auto sourceRate = static_cast<int>(info->rate);
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), sourceRate, AUDIO_S16SYS, 2, rate);
    if (!stream) {
        ov_clear(&vf);
        error = SDL_GetError();
        return false;
    }
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (total > 0) out.reserve(static_cast<size_t>(total * rate / sourceRate + rate) * kFrameBytes);
    const auto drain = [&] {
        const int ready = SDL_AudioStreamAvailable(stream);
        if (ready <= 0) return;
        const size_t at = out.size();
        out.resize(at + static_cast<size_t>(ready));
        const int got = SDL_AudioStreamGet(stream, out.data() + at, ready);
        out.resize(at + static_cast<size_t>(std::max(got, 0)));
    };
    char buffer[16384];
    int section = 0, firstSection = -1;
    std::int64_t sourceFrames = 0;
    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    bool ok = true;
    for (;;) {
        const long got = ov_read(&vf, buffer, sizeof buffer, bigEndian, 2, 1, &section);
        if (got == 0) break;
        if (got == OV_HOLE) continue;  // a gap in the stream: decoding goes on after it
        if (got < 0) {
            error = "damaged OGG Vorbis data";
            ok = false;
            break;
        }
        if (firstSection < 0) firstSection = section;
        if (section != firstSection) {
            const vorbis_info* link = ov_info(&vf, section);
            if (!link || link->channels != channels || link->rate != sourceRate)
                break;  // keep what came first
        }
        sourceFrames += got / (2 * channels);
        if (SDL_AudioStreamPut(stream, buffer, static_cast<int>(got)) != 0) {
            error = SDL_GetError();
            ok = false;
            break;
        }
        drain();
    }
    if (ok) {
        // SDL 2.26's stream keeps the resampler's last ~12 ms back even when flushed: push silence
        // after the song to bring them out, then cut the clip to the song's own length at our rate
        // (as the virtual device computes it, so both devices agree on when a song ends).
        const std::vector<char> silence(static_cast<size_t>(sourceRate / 20) * channels * 2, 0);
        if (sourceRate != rate) SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size()));
        SDL_AudioStreamFlush(stream);
        drain();
        const auto frames =
            static_cast<std::int64_t>(std::llround(static_cast<double>(sourceFrames) * rate / sourceRate));
        out.resize(static_cast<size_t>(frames) * kFrameBytes, 0);
    }
    SDL_FreeAudioStream(stream);
    ov_clear(&vf);
    return ok;
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    if (openDevice.load()) {
        error = "an SDL audio device is open already";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    // The rate and buffer may follow the hardware; format and channels stay as asked, so the mixed
    // stream is always 16-bit stereo.
    if (Mix_OpenAudioDevice(kRequestedRate, AUDIO_S16SYS, 2, kRequestedBuffer, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(kVoices);
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(rate));
    openDevice = device.get();
    Mix_ChannelFinished(&SdlAudioDevice::OnChannelDone);
    Mix_SetPostMix(&SdlAudioDevice::OnMixEnd, device.get());
    // The music hook runs first in every mix buffer, before the channels: the place to change them.
    Mix_HookMusic(&SdlAudioDevice::OnMixStart, device.get());
    Log::Info("sound: SDL ", SDL_GetCurrentAudioDriver(), " driver, ", rate, " Hz, ", kRequestedBuffer,
              "-frame buffers, ", kVoices, " voices");
    return device;
}

SdlAudioDevice::SdlAudioDevice(int rate) : rate_(rate), meter_(rate) {}

SdlAudioDevice::~SdlAudioDevice() {
    Mix_HookMusic(nullptr, nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    {
        std::lock_guard lock(mutex_);
        pending_.clear();
        voices_ = VoiceTable();
    }
    {
        std::lock_guard lock(cacheMutex_);
        cache_ = ClipCache();
    }
    // Clips still held elsewhere free their chunks later; SDL_mixer allows that once it is closed.
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    openDevice = nullptr;
}

void SdlAudioDevice::SetOutputTap(std::function<void(const std::int16_t*, int)> tap) {
    std::lock_guard lock(tapMutex_);
    hasTap_ = static_cast<bool>(tap);
    tap_ = std::move(tap);
}

AudioClipRef SdlAudioDevice::LoadClip(const std::string& path) {
    std::lock_guard lock(cacheMutex_);
    return cache_.Load(path, [this](const std::string& file, std::string& error) -> AudioClipRef {
        // Decodes the whole file now, converted to the device's format. OGGs are decoded here, away from
        // the mixer's lock (see DecodeOgg); WAVs are read by SDL_mixer, which loads them without it.
        if (IsOgg(file)) {
            std::vector<std::uint8_t> pcm;
            if (!DecodeOgg(file, rate_, pcm, error)) return nullptr;
            if (pcm.empty() || pcm.size() > 0xffffffffu) {
                error = pcm.empty() ? "no sound in the file" : "longer than a clip can be (6 hours)";
                return nullptr;
            }
            Mix_Chunk* chunk = Mix_QuickLoad_RAW(pcm.data(), static_cast<Uint32>(pcm.size()));
            if (!chunk) {
                error = Mix_GetError();
                return nullptr;
            }
            return std::make_shared<const SdlClip>(this, file, chunk, rate_, std::move(pcm));
        }
        SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
        if (!in) {
            error = SDL_GetError();
            return nullptr;
        }
        Mix_Chunk* chunk = Mix_LoadWAV_RW(in, 1);
        if (!chunk) {
            error = Mix_GetError();
            return nullptr;
        }
        return std::make_shared<const SdlClip>(this, file, chunk, rate_);
    });
}

AudioClipRef SdlAudioDevice::Stretch(const AudioClipRef& clip, double fromSeconds, double toSeconds,
                                     double tempo) {
    StretchSpan span;
    if (!clip || clip->owner() != this || !StretchSpan::Of(*clip, fromSeconds, toSeconds, tempo, span))
        return nullptr;
    // The chunk is the device's format, 16-bit stereo; a 30 s part takes about 0.1 s at 75 % (bench/).
    const auto* samples = reinterpret_cast<const std::int16_t*>(static_cast<const SdlClip&>(*clip).chunk()->abuf);
    const std::vector<std::int16_t> out = TimeStretch::Whole(samples + span.first * 2,
                                                             static_cast<std::size_t>(span.count), rate_, 2, span.tempo);
    std::vector<std::uint8_t> pcm(out.size() * sizeof(std::int16_t));
    std::memcpy(pcm.data(), out.data(), pcm.size());
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(pcm.data(), static_cast<Uint32>(pcm.size()));
    if (!chunk) {
        Log::Warn("could not slow ", clip->name(), ": ", Mix_GetError());
        return nullptr;
    }
    return std::make_shared<const SdlClip>(this, clip->name() + " (slowed)", chunk, rate_, std::move(pcm));
}

void SdlAudioDevice::ReleaseUnusedClips() {
    {
        std::lock_guard lock(mutex_);
        Compact();
    }
    std::lock_guard lock(cacheMutex_);
    cache_.ReleaseUnused();
}

std::int64_t SdlAudioDevice::HeardConsumed() const {
    // The buffer handed over last is still queued in the driver; what the driver holds past that is
    // not known to SDL.
    return VoiceTable::Heard(framesConsumed(), bufferFrames());
}

void SdlAudioDevice::Compact() {
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(applied_));
    applied_ = 0;
}

void SdlAudioDevice::Push(Command command) {
    pending_.push_back(std::move(command));
}

VoiceId SdlAudioDevice::Play(const AudioClipRef& clip, bool loop, float volume, double startSeconds) {
    if (!clip) return kNoVoice;
    if (clip->owner() != this) {
        Log::Warn("sound ", clip->name(), " was loaded by another audio device; not played");
        return kNoVoice;
    }
    const auto& sdlClip = static_cast<const SdlClip&>(*clip);
    std::lock_guard lock(mutex_);
    Compact();
    const std::int64_t consumed = framesConsumed();
    voices_.RemoveEnded(VoiceTable::Heard(consumed, bufferFrames()));

    const std::int64_t start = VoiceTable::StartFrame(*clip, loop, startSeconds, rate_);
    const VoiceId id = voices_.NewId();
    if (start >= clip->frames()) return id;  // over before a frame is heard

    // A channel whose sound is mixed to its end is free, even while its last buffer is still heard.
    int channel = -1;
    for (int c = 0; c < kVoices && channel < 0; ++c) {
        VoiceTable::Voice* owner = voices_.Find(channelOwner_[c]);
        if (!owner || owner->channel != c) {
            channel = c;
        } else if (owner->EndedBy(consumed)) {
            owner->channel = -1;
            channel = c;
        }
    }
    if (channel < 0) {
        const auto& all = voices_.voices();
        auto oldest =
            std::find_if(all.begin(), all.end(), [](const auto& v) { return !v.loop && v.channel >= 0; });
        if (oldest == all.end()) {
            Log::Warn("all ", kVoices, " voices loop; ", clip->name(), " not played");
            return kNoVoice;
        }
        channel = oldest->channel;
        voices_.Remove(oldest->id);  // the new sound replaces it on the mixer
    }

    Command play;
    play.kind = Command::Kind::Play;
    play.channel = channel;
    play.clip = clip;
    play.volume = MixVolume(volume);
    if (start == 0) {
        play.first = sdlClip.chunk();
        play.loops = loop ? -1 : 0;
    } else {
        // The chunk from the start frame on, over the clip's own samples; a loop goes on with the
        // whole clip, put on the channel by OnChannelDone in the same buffer.
        Mix_Chunk* whole = sdlClip.chunk();
        const auto offset = static_cast<Uint32>(start * kFrameBytes);
        // The tail holds the clip, so the clip's samples outlive every chunk that points into them.
        Mix_Chunk* tail = Mix_QuickLoad_RAW(whole->abuf + offset, whole->alen - offset);
        if (!tail) {
            Log::Warn("cannot play ", clip->name(), " from ", startSeconds, " s: ", Mix_GetError());
            channelOwner_[channel] = kNoVoice;
            return kNoVoice;
        }
        play.tail.reset(tail, [clip](Mix_Chunk* chunk) { Mix_FreeChunk(chunk); });
        play.first = tail;
        play.then = loop ? whole : nullptr;
    }
    channelOwner_[channel] = id;
    VoiceTable::Voice& voice = voices_.Add(id, clip, loop, start, volume);
    voice.channel = channel;
    voice.mixerData = play.tail;  // alive while the voice is, as the mixer may still be playing it
    Push(std::move(play));
    if (voice.held) PushHold(voice);
    return id;
}

void SdlAudioDevice::PushHold(const VoiceTable::Voice& voice) {
    if (voice.channel < 0) return;
    Command c;
    c.kind = voice.held ? Command::Kind::Hold : Command::Kind::Release;
    c.channel = voice.channel;
    Push(std::move(c));
}

void SdlAudioDevice::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    Compact();
    const VoiceTable::Voice* v = voices_.Find(id);
    if (!v) return;
    if (v->channel >= 0) {
        Command c;
        c.kind = Command::Kind::Halt;
        c.channel = v->channel;
        Push(std::move(c));
        channelOwner_[v->channel] = kNoVoice;
    }
    voices_.Remove(id);
}

void SdlAudioDevice::Pause(VoiceId id) {
    std::lock_guard lock(mutex_);
    Compact();
    voices_.Pause(id, HeardConsumed(), [this](const VoiceTable::Voice& v) { PushHold(v); });
}

void SdlAudioDevice::Resume(VoiceId id) {
    std::lock_guard lock(mutex_);
    Compact();
    voices_.Resume(id, [this](const VoiceTable::Voice& v) { PushHold(v); });
}

void SdlAudioDevice::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    Compact();
    VoiceTable::Voice* v = voices_.Find(id);
    if (!v || MixVolume(v->volume) == MixVolume(volume)) return;
    v->volume = VoiceTable::ClampVolume(volume);
    if (v->channel < 0) return;
    Command c;
    c.kind = Command::Kind::Volume;
    c.channel = v->channel;
    c.volume = MixVolume(volume);
    Push(std::move(c));
}

bool SdlAudioDevice::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return voices_.IsPlaying(id, HeardConsumed());
}

bool SdlAudioDevice::IsPaused(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return voices_.IsPaused(id);
}

std::int64_t SdlAudioDevice::PositionFrames(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return voices_.PositionFrames(id, HeardConsumed());
}

void SdlAudioDevice::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    Compact();
    voices_.SetPaused(paused, [this](const VoiceTable::Voice& v) { PushHold(v); });
}

bool SdlAudioDevice::paused() const {
    std::lock_guard lock(mutex_);
    return voices_.paused();
}

ClockReading SdlAudioDevice::clock() const {
    for (;;) {
        const std::uint32_t before = clockSeq_.load();
        const ClockReading reading{consumed_.load(), stamp_.load()};
        if ((before & 1) == 0 && clockSeq_.load() == before) return reading;
        std::this_thread::yield();  // the audio thread is between its two stores
    }
}

void SdlAudioDevice::ApplyCommands() {
    // Never wait for the main thread here: a busy lock only delays the changes by one buffer, and
    // each change still lands on the frame count it is applied at.
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock) return;
    for (size_t i = applied_; i < pending_.size(); ++i) {
        const Command& c = pending_[i];
        switch (c.kind) {
            case Command::Kind::Play:
                continuation_[c.channel] = nullptr;  // before the old sound's finish callback runs
                Mix_Volume(c.channel, c.volume);
                Mix_PlayChannel(c.channel, c.first, c.loops);
                continuation_[c.channel] = c.then;
                break;
            case Command::Kind::Halt:
                continuation_[c.channel] = nullptr;
                Mix_HaltChannel(c.channel);
                break;
            case Command::Kind::Hold:
                Mix_Pause(c.channel);
                break;
            case Command::Kind::Release:
                Mix_Resume(c.channel);
                break;
            case Command::Kind::Volume:
                Mix_Volume(c.channel, c.volume);
                break;
        }
    }
    applied_ = pending_.size();
    voices_.Apply(consumed_.load(std::memory_order_relaxed));
}

void SdlAudioDevice::OnMixStart(void* self, std::uint8_t*, int) {
    static_cast<SdlAudioDevice*>(self)->ApplyCommands();
}

void SdlAudioDevice::OnMixEnd(void* self, std::uint8_t* stream, int bytes) {
    auto& d = *static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / kFrameBytes;
    if (d.hasTap_.load(std::memory_order_relaxed)) {
        std::lock_guard lock(d.tapMutex_);
        if (d.tap_) d.tap_(reinterpret_cast<const std::int16_t*>(stream), frames);
    }
    const double now = SteadySeconds();
    d.clockSeq_.fetch_add(1);
    d.consumed_.store(d.consumed_.load(std::memory_order_relaxed) + frames);
    d.stamp_.store(now);
    d.clockSeq_.fetch_add(1);
    d.bufferFrames_.store(frames, std::memory_order_relaxed);
    d.meter_.OnBuffer(now, frames);
    d.underruns_.store(d.meter_.count(), std::memory_order_relaxed);
}

void SdlAudioDevice::OnChannelDone(int channel) {
    // A loop begun mid-clip: its first part ended, the whole clip goes on at once. Called inside the
    // mix, so the mixer carries on with the new chunk in the same buffer without a gap.
    SdlAudioDevice* d = openDevice.load();
    if (!d || channel < 0 || channel >= kVoices) return;
    Mix_Chunk* next = std::exchange(d->continuation_[channel], nullptr);
    if (next) Mix_PlayChannel(channel, next, -1);
}

std::unique_ptr<AudioDevice> OpenAudioDevice(bool headless) {
    if (headless) {
        Log::Info("sound: virtual device on the frame clock");
        return std::make_unique<VirtualAudioDevice>();
    }
    std::string error;
    if (auto device = SdlAudioDevice::Open(error)) return device;
    Log::Warn("no sound device (", error, "); playing silently on the frame clock");
    return std::make_unique<VirtualAudioDevice>();
}

}  // namespace Engine
