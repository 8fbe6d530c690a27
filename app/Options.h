#pragma once
#include <cstdint>
#include <optional>
#include <string>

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
    std::string difficulty;           // --difficulty Easy|Normal|Hard; empty: Normal
    std::string chart, music;         // --chart FILE [--music FILE]: a chart file without the catalogue
    bool autoplay = false;            // --autoplay: the developer auto-play hits every note
    std::string taps;                 // --taps FILE: recorded presses fed to the input at their times
    std::string judgements;           // --judgements FILE: every judged note of the player, written at the end
    bool help = false;
    bool version = false;

    bool virtualClock() const { return headless || !screenshot.empty(); }
    bool songRun() const { return !song.empty() || !chart.empty(); }
};

enum class ParseResult { Run, Error };

// Fills options from argv; on Error, `error` says what was wrong in one line.
ParseResult ParseOptions(int argc, char** argv, Options& options, std::string& error);
const char* Usage();
std::string DefaultDataDir();
