#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quavera::Data {

// What --list-songs prints: one line per song of the catalogue, from the files in the asset folder.
struct SongListing {
    int id = 0;
    std::string name;
    std::optional<std::int64_t> bpm;      // from the first readable chart, Normal first; absent: none
    std::optional<double> lengthSeconds;  // of the music file; absent: missing or unreadable
    std::array<bool, 3> difficulties{};   // Easy, Normal, Hard: the chart file exists
    bool cutNote = false;                 // the catalogue asks for cut-note thinning
    bool horizon = false;                 // ... and for horizon thinning (a Mod song)

    static std::vector<SongListing> Collect();
    // A table with a header line: id, name, bpm, length in seconds, the difficulties on disk, how the
    // song thins its charts in play ("cut", "horizon", "cut,horizon"; "-" for none or what is not known).
    static std::string Table(const std::vector<SongListing>& songs);
};

}  // namespace Quavera::Data
