#pragma once
#include <functional>
#include <memory>
#include <string>

#include "content/TextAsset.h"
#include "platform/audio/AudioClip.h"

namespace Quavera::GamePlay {

// How the command line asks for a song, set as the world's SongRequest service before the gameplay scene
// loads. Without one the session plays the selection a song list wrote, for which a heart was spent.
struct SongRequest {
    // Play these files instead of the catalogue's (--chart): no start delays, no thinning, no best score.
    bool fromFiles = false;
    std::shared_ptr<const TextAsset> chart;  // nullptr: the chart could not be read (error says why)
    Engine::AudioClipRef music;              // nullptr: the music could not be read (error says why)
    std::string error;
    bool heartSpent = false;  // a song that cannot be played gives the heart back only if one was spent
};

// The clock input events are stamped with, in seconds (Platform::Now in a window). The app sets it as the
// world's InputStampClock service; without one the session takes Time::unscaledTime, as headless runs
// stamp their presses.
struct InputStampClock {
    std::function<double()> now;
};

}  // namespace Quavera::GamePlay
