/*
 * Resolves an asset path and hands the file to the device, or returns null if unresolved.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/engine/Resources.h"

namespace Engine {

AudioClipRef LoadClipAsset(AudioDevice& device, std::string_view assetPath) {
    const auto file = Resources::Resolve(assetPath);
    if (!file) return nullptr;
    return device.LoadClip(file->string());
}

}  // namespace Engine
