#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/audio/AudioClip.h"

namespace Engine {

// A device's clips by file path, each loaded once. Failures are remembered as well, so a missing
// file is warned about once and not read again on every Play; ReleaseUnused forgets them.
class ClipCache {
public:
    // Reads the file; on failure returns nullptr and says why in `error`.
    using Loader = std::function<AudioClipRef(const std::string& path, std::string& error)>;

    AudioClipRef Load(const std::string& path, const Loader& loader);  // cached clip, or loads it
    void Put(const std::string& path, AudioClipRef clip);              // a clip made in memory, by name
    void ReleaseUnused();                                              // drops clips only the cache holds
    size_t size() const { return clips_.size(); }

private:
    static std::string Key(const std::string& path);
    std::unordered_map<std::string, AudioClipRef> clips_;  // nullptr: the file could not be read
};

}  // namespace Engine
