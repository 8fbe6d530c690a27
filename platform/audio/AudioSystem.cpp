#include "platform/audio/AudioSystem.h"

#include "platform/audio/VirtualAudioDevice.h"
#include "platform/engine/Time.h"

namespace Engine {

AudioSystem::AudioSystem(AudioDevice& device)
    : device_(device), virtual_(dynamic_cast<VirtualAudioDevice*>(&device)), lastTime_(Time::unscaledTime) {}

void AudioSystem::OnInput(World&) {
    // After Time::Reset the clock starts again from 0; this frame's own delta is all there is to go by.
    const double now = Time::unscaledTime;
    const double elapsed = now >= lastTime_ ? now - lastTime_ : Time::unscaledDeltaTime;
    lastTime_ = now;
    if (virtual_) virtual_->Advance(elapsed);
}

void AudioSystem::OnSceneChanged(World&) {
    device_.ReleaseUnusedClips();
}

}  // namespace Engine
