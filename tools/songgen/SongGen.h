#pragma once
#include <array>
#include <string>
#include <vector>

#include "tools/songgen/Arrangement.h"
#include "tools/songgen/BandRenderer.h"
#include "tools/songgen/Catalogue.h"
#include "tools/songgen/ChartBuilder.h"
#include "tools/songgen/Score.h"

// The whole way from a score to the files of one song, and the checks on what was made.
namespace Songgen {

inline const char* kDefaultSoundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

struct RenderedSong {
    Arrangement arrangement;
    StereoBuffer band;                // the band alone, as FluidSynth played it
    std::vector<float> boss, player;  // each voice alone, dry: what the onset check listens to
    StereoBuffer mix;                 // the music as it goes into the encoder
    std::array<Chart, 3> charts;      // Easy, Normal, Hard
    std::array<std::string, 3> chartText;
};

// Arranges and renders a checked score, and writes its charts as text. False with `error` when the band
// cannot be rendered.
bool RenderSong(const Score& score, const std::string& soundfont, RenderedSong& song, std::string& error);

// Every check, on the charts as written, the voices' own tracks and the decoded music. One line per problem,
// each starting with the song's name.
std::vector<std::string> CheckSong(const Score& score, const RenderedSong& song, const StereoBuffer& decoded);

struct GenerateOptions {
    std::string scorePath;
    std::string outDir;    // receives <name>.ogg, <name>-easy.json, <name>.json, <name>-hard.json; a loop
                           // only <name>.ogg
    std::string metaPath;  // receives the meta file for the catalogue step (not for a loop)
    std::string stemsDir;  // when set, the band and each voice alone are written there too, for listening
    std::string soundfont = kDefaultSoundfont;
};

struct GenerateResult {
    bool ok = false;
    bool loop = false;  // the score was a music loop: only <name>.ogg was written
    std::vector<std::string> errors;
    SongMeta meta;
};

// Reads, renders, writes and checks one song. On any error no output of the song is left behind.
GenerateResult GenerateSong(const GenerateOptions& options);

}  // namespace Songgen
