#pragma once
#include "platform/audio/AudioDevice.h"
#include "platform/engine/World.h"

namespace Engine {

class VirtualAudioDevice;

// The audio's part of the frame loop. Add it to the world before any system that reads positions in
// its own OnInput. Not owned by the world; it must outlive its registration.
class AudioSystem : public FrameSystem {
public:
    explicit AudioSystem(AudioDevice& device);

    // A virtual device advances here, at the very start of the frame, by the real time that passed
    // since the last frame: the change in Time::unscaledTime, a double (a float 1/60 s, as in
    // Time::unscaledDeltaTime, gains a frame every 6.7 min at 48 kHz). So a voice started in one
    // frame's Update reads, in a later frame's Update, the Time::unscaledTime that passed in between.
    void OnInput(World& world) override;
    // Clips only the cache still holds belonged to the scene that was unloaded.
    void OnSceneChanged(World& world) override;

private:
    AudioDevice& device_;
    VirtualAudioDevice* virtual_;  // nullptr for a device that keeps its own time
    double lastTime_;              // Time::unscaledTime at the last advance
};

}  // namespace Engine
