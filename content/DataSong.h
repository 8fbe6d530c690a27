#pragma once
#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/ResourceAsset.h"
#include "content/SongConfig.h"
#include "content/TextAsset.h"
#include "profile/GameEnums.h"

namespace Quavera::Data {

// The song catalogue, assets/data/songs.json:
//   "listSongConfig": [SongConfig, ...]   every song; a song's id is its index
//   "listRatingSong": [6 image paths]     grade badges S, A, B, C, D, F in this order
//   "ischange": bool                      editor bookkeeping, no effect at run time
// An entry that is not a usable SongConfig reads as a default one (so the ids of the others stay), and an
// idSong that differs from its index is set to the index; both with a warning.
//
// Look-ups by id take an index into listSongConfig. An id outside it (a stale or edited profile) is a
// clean "song not found": a warning, and absent or the value of a new SongConfig.
class DataSong {
public:
    std::vector<SongConfig> listSongConfig;
    std::vector<std::string> listRatingSong;
    bool ischange = false;

    static ResourceAsset<DataSong> asset;  // "data/songs"

    static int Count();
    static const std::vector<SongConfig>& GetListSongConfig();
    static const SongConfig* GetSongConfig(int idSong);  // nullptr, with a warning, for an unknown id
    static std::optional<std::string> GetNameSongByID(int id);
    static std::optional<std::string> GetSongByID(int idSong);  // the music's asset path
    // The music of the first entry named exactly `name` (case-sensitive); absent when none.
    static std::optional<std::string> GetSongByName(std::string_view name);
    // The chart of the difficulty; nullptr for a value outside TypePlay, no chart, or a chart file that is
    // missing or refused.
    static std::shared_ptr<const Quavera::TextAsset> GetJsonFile(int idSong, TypePlay typePlay);
    static int GetIdByNameSong(std::string_view nameSong);  // first exact match; 0 when none
    // Seconds. Hard and Normal their own; Easy and any other value the Easy one.
    static float GetTimeDelayMusic(int idSong, TypePlay typePlay);
    static float GetTimeDelayNote(int idSong, TypePlay typePlay);
    static bool GetIsCutNote(int idSong);
    static bool GetIsCutNoteHorizon(int idSong);
    static float GetOffsetCutNotHorizon(int idSong, TypePlay typePlay);  // world units, chosen as above
    static int GetOffsetCutNot(int idSong, TypePlay typePlay);           // ms, chosen as above
    // Element d is 1 when the chart of difficulty d is a file in the asset folder, else 0.
    static std::array<int, 3> GetArrayExistJsonFile(int idSong);
    static TypeSong GetTypeSong(int idSong);
    // The badge of a grade letter: element 0 for "S", 1 "A", 2 "B", 3 "C", 4 "D", 5 anything else;
    // "" when the catalogue has fewer badges.
    static std::string GetSprRating(std::string_view grade);

    // Sets every entry's idSong to its index (for the tools that write the catalogue).
    void SetIdSong();

    // The catalogue in its JSON text; nullptr, with a warning, for text that is not a JSON object.
    static std::shared_ptr<const DataSong> Parse(const std::string& text);
};

void to_json(nlohmann::json& json, const DataSong& data);

}  // namespace Quavera::Data
