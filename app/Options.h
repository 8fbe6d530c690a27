#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {
class KeyValueStore;
}

// One --set KEY=VALUE: a stored value written before the game starts.
struct StoredSetting {
    std::string key;
    std::variant<int, float, std::string> value;  // an int when VALUE is a whole number, a float when it is
                                                  // a decimal number, else the text as it is
};

// The command line of the quavera binary.
struct Options {
    bool headless = false;            // no window, no sound device, fixed 1/60 s steps on the virtual clock
    std::optional<uint64_t> seed;     // random sources; default: the time in a window, 1 headless
    std::string dataDir;              // profile and log; default $XDG_DATA_HOME/quavera or ~/.local/share/quavera
    int width = 0, height = 0;        // --size; 0: the mode's default
    std::string screenshot;           // write the frame at `at` seconds to this PNG, then exit
    double at = 0;                    // virtual seconds for --screenshot
    bool listSongs = false;           // print the song catalogue and exit
    // One song played from start to end, then a JSON line with the result (app/SongRun.h).
    std::string song;                 // --song: a catalogue song by name
    bool duet = false;                // --mode duet: the song in duet mode (its Easy chart, the duet scene)
    std::string difficulty;           // --difficulty Easy|Normal|Hard; empty: Normal
    std::string chart, music;         // --chart FILE [--music FILE]: a chart file without the catalogue
    bool autoplay = false;            // --autoplay: the developer auto-play hits every note
    std::string taps;                 // --taps FILE: recorded presses fed to the input at their times
    std::string judgements;           // --judgements FILE: every judged note of the player, written at the end
    // A scripted run (app/ScriptRunner.h): the steps of this JSON file, then one JSON line and the status.
    std::string script;               // --script FILE
    std::string ads;                  // --ads complete|refuse|unavailable; empty: complete headless, the
                                      // player closes the ad in a window
    std::vector<StoredSetting> settings;  // --set KEY=VALUE, in the order given
    bool help = false;
    bool version = false;

    bool virtualClock() const { return headless || !screenshot.empty(); }
    bool songRun() const { return !song.empty() || !chart.empty(); }
};

enum class ParseResult { Run, Error };

// Fills options from argv; on Error, `error` says what was wrong in one line.
ParseResult ParseOptions(int argc, char** argv, Options& options, std::string& error);
const char* Usage();
// Reads KEY=VALUE. The key must be non-empty and free of control characters; a whole number outside the
// 32-bit range is an error rather than a silently rounded float, and so is a balance's key
// (VariableSystem::IsBalanceKey) with anything but a whole number from 0 to 2147483647.
bool ParseSetting(std::string_view text, StoredSetting& out, std::string& error);
// Writes the settings into the store, in order (a later one of the same key wins).
void ApplySettings(const std::vector<StoredSetting>& settings, Engine::KeyValueStore& store);
std::string DefaultDataDir();
