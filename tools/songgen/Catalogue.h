#pragma once
#include <array>
#include <string>
#include <vector>

#include "tools/songgen/Score.h"

// What each song step leaves for the catalogue step (a small JSON "meta" file per song), and the song
// catalogue data/songs.json built from them in the order of the song list.
namespace Songgen {

struct SongMeta {
    std::string name;
    int bpm = 0;
    double lengthSeconds = 0;
    std::array<float, 3> delayNote{0, 0, 0};
    std::array<float, 3> delayMusic{0, 0, 0};
    bool cutNote = false;
    std::array<int, 3> cutNoteMs{0, 0, 0};
    bool horizon = false;
    std::array<float, 3> horizonUnits{1, 1, 1};
    std::array<int, 3> playerNotes{0, 0, 0};  // Easy, Normal, Hard
    std::array<int, 3> bossNotes{0, 0, 0};
    std::array<int, 3> playerHolds{0, 0, 0};
};

SongMeta MetaOf(const Score& score, double lengthSeconds);
std::string MetaJson(const SongMeta& meta);
bool ReadMeta(const std::string& path, SongMeta& meta, std::string& error);

// Song names of a list file's text: one per line, '#' comments and blank lines skipped. Names must be
// lower case without commas or spaces and unique regardless of case; each fault is one "file:line:" error.
std::vector<std::string> ReadSongList(const std::string& text, const std::string& file,
                                      std::vector<std::string>& errors);

// Writes the catalogue to `outPath`: one entry per listed song (idSong its index), read from
// metaDir/<name>.json. Top-level members other than the song list (the grade badges) are taken from
// `basePath` when that file exists. False with the errors on any fault.
bool WriteCatalogue(const std::string& listPath, const std::string& metaDir, const std::string& basePath,
                    const std::string& outPath, std::vector<std::string>& errors);

// Paths inside the asset folder.
std::string MusicPath(const std::string& name);
std::string ChartPath(const std::string& name, int difficulty);  // 0 Easy, 1 Normal, 2 Hard

}  // namespace Songgen
