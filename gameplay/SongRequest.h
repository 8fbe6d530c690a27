#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/KubSong.h"
#include "content/TextAsset.h"
#include "platform/audio/AudioClip.h"

namespace Quavera::GamePlay {

// How the command line asks for a song, set as the world's SongRequest service before the gameplay scene
// loads. Without one the session plays the selection a song list wrote, for which a heart was spent.
struct SongRequest {
    // Play these files instead of the catalogue's (--chart): no start delays, no thinning, no best score.
    bool fromFiles = false;
    std::shared_ptr<const TextAsset> chart;  // nullptr: the chart could not be read (error says why)
    std::shared_ptr<const KubSong> song;     // `chart` as read once by the request; nullptr: the session reads it
    Engine::AudioClipRef music;              // nullptr: the music could not be read (error says why)
    std::string error;
    bool heartSpent = false;  // a song that cannot be played gives the heart back only if one was spent
    std::string chartPath, musicPath;  // the files of a --chart run, for its replay
    bool keepReplay = true;            // false for a replay's own run, which must not push out a kept one
    // A replay's judging options, instead of the player's stored ones (which it leaves alone).
    std::optional<float> visualOffset, audioOffset;

    // Practice: only the notes of a stretch, looped at a speed, the music slowed with its pitch kept; the
    // session keeps no score, unlock, best or replay, spends no heart and cannot be lost.
    struct Practice {
        double fromMs = 0, toMs = 0;  // chart ms; the stretch's notes are those in [fromMs, toMs)
        double speed = 1;             // 0.5..1: chart ms per heard ms
        int passes = 0;               // plays of the stretch before the song ends; 0: until the player quits
    };
    std::optional<Practice> practice;
    int practicePasses = 0;  // written by the session: plays of the stretch begun
};

// The clocks the song clock maps between, in seconds: the one input events are stamped with (Platform::Now
// in a window) and, for a simulated sound device, the one its readings are stamped with. The app sets it as
// the world's InputStampClock service; without one the session stamps on Time::unscaledTime, as headless
// runs do, and reads the device's readings on the device's own clock.
struct InputStampClock {
    std::function<double()> now;
    std::function<double()> hostNow;  // empty: the device's own
};

}  // namespace Quavera::GamePlay
