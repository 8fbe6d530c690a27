/*
 * Maps normalised paths to shared clips, so the loader runs only when the map has no entry for a
 * path.
 */
#include "platform/audio/ClipCache.h"

#include <filesystem>

#include "platform/engine/Log.h"

namespace Engine {

std::string ClipCache::Key(const std::string& path) {
    // Works on the text alone: "a/./b.ogg" and "a/x/../b.ogg" both become "a/b.ogg", without the
    // file having to exist.
    return std::filesystem::path(path).lexically_normal().generic_string();
}

AudioClipRef ClipCache::Load(const std::string& path, const Loader& loader) {
    const std::string key = Key(path);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    std::string error;
    AudioClipRef clip = loader(path, error);
    if (!clip) Log::Warn("cannot load sound ", path, ": ", error.empty() ? "unknown error" : error);
    clips_.emplace(key, clip);
    return clip;
}

void ClipCache::Put(const std::string& path, AudioClipRef clip) {
    clips_[Key(path)] = std::move(clip);
}

void ClipCache::ReleaseUnused() {
    std::erase_if(clips_, [](const auto& entry) { return !entry.second || entry.second.use_count() == 1; });
}

}  // namespace Engine
