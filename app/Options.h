#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/RunClock.h"

namespace Engine {
class KeyValueStore;
}

// One --set KEY=VALUE: a stored value written before the game starts.
struct StoredSetting {
    std::string key;
    // A key the game reads (profile/StoredKeys.h) has its own type: an int (a switch as 1 or 0), a float
    // (from a whole number too), or text. Another key has its value's spelling: an int when VALUE is a whole
    // number, a float when it is a decimal number, else the text as it is.
    std::variant<int, float, std::string> value;
    bool known = true;  // the game reads this key
};

// The command line of the quavera binary.
struct Options {
    bool headless = false;            // no window, no sound device, fixed 1/60 s steps on the virtual clock
    std::optional<uint64_t> seed;     // random sources; default: the time in a window, 1 headless
    std::string dataDir;              // profile and log; default $XDG_DATA_HOME/quavera or ~/.local/share/quavera
    int width = 0, height = 0;        // --size; 0: the mode's default
    std::string screenshot;           // write the frame at `at` seconds to this PNG, then exit
    double at = 0;                    // virtual seconds for --screenshot
    bool atGiven = false;             // --at was given (it goes with --screenshot)
    bool listSongs = false;           // print the song catalogue and exit
    // One song played from start to end, then a JSON line with the result (app/SongRun.h).
    std::string song;                 // --song: a catalogue song by name
    bool duet = false;                // --mode duet: the song in duet mode (its Easy chart, the duet scene)
    std::string difficulty;           // --difficulty Easy|Normal|Hard; empty: Normal
    std::string chart, music;         // --chart FILE [--music FILE]: a chart file without the catalogue
    bool autoplay = false;            // --autoplay: the developer auto-play hits every note
    std::string taps;                 // --taps FILE: recorded presses fed to the input at their times
    std::string judgements;           // --judgements FILE: every judged note of the player, written at the end
    // --practice START-END (seconds of the song) [--speed 0.5..1]: that stretch looped at that speed,
    // with no heart, score or replay kept; a headless run plays it twice (once looped back).
    std::optional<std::pair<double, double>> practice;
    double speed = 1;                 // --speed
    bool speedGiven = false;
    std::string replay;               // --replay FILE: a kept replay played again headless (gameplay/Replay.h)
    // A scripted run (app/ScriptRunner.h): the steps of this JSON file, then one JSON line and the status.
    std::string script;               // --script FILE
    std::string ads;                  // --ads complete|refuse|unavailable; empty: complete headless, the
                                      // player closes the ad in a window
    std::vector<StoredSetting> settings;  // --set KEY=VALUE, in the order given
    std::vector<std::string> warnings;    // what was taken but looks wrong (a --set key the game never reads)
    std::optional<ClockStart> clock;      // --clock MOMENT: the device clock starts there (app/RunClock.h)
    std::string services;             // --services local|off|FILE; empty: DATA/services.json when present
    bool help = false;
    bool version = false;

    bool virtualClock() const { return headless || !screenshot.empty(); }
    bool songRun() const { return !song.empty() || !chart.empty() || !replay.empty(); }
};

enum class ParseResult { Run, Error };

// Fills options from argv; on Error, `error` says what was wrong in one line.
ParseResult ParseOptions(int argc, char** argv, Options& options, std::string& error);
const char* Usage();
// Reads KEY=VALUE. The key must be non-empty and free of control characters. A key the game reads
// (StoredKeys::Find) takes only a value of its type and range; another key's whole number outside the
// 32-bit range is an error rather than a silently rounded float.
bool ParseSetting(std::string_view text, StoredSetting& out, std::string& error);
// Writes the settings into the store, in order (a later one of the same key wins).
void ApplySettings(const std::vector<StoredSetting>& settings, Engine::KeyValueStore& store);
std::string DefaultDataDir();
