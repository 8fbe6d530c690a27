/*
 * Parses the song catalogue and answers look-ups by song id, name and difficulty. Parse gives each
 * array item a slot, even an unreadable one, so a song's id is its position in the file. Most
 * look-ups by id pass through GetSongConfig, which warns and returns null for an id out of range.
 * Callers then either pass on an empty result or, through SongOrNew, read a default entry. Unlike
 * the boss catalogue, no other song stands in for a bad id.
 */
#include "content/DataSong.h"

#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "profile/JsonConvert.h"

namespace Quavera::Data {
namespace {

// Static because SongOrNew returns a reference to it.
const SongConfig& Fallback() {
    static const SongConfig none;
    return none;
}

// Lets the plain-value getters skip the null test; the warning has already been logged by
// GetSongConfig.
const SongConfig& SongOrNew(int idSong) {
    const SongConfig* config = DataSong::GetSongConfig(idSong);
    return config ? *config : Fallback();
}

// Anything other than Hard or Normal counts as easy. The result refers to one of the arguments, so
// those must outlive its use; the callers here pass members of a catalogue entry and return a
// copy.
template <typename T>
const T& ByDifficulty(TypePlay typePlay, const T& easy, const T& normal, const T& hard) {
    if (typePlay == TypePlay::Hard) return hard;
    if (typePlay == TypePlay::Normal) return normal;
    return easy;
}

}  // namespace

ResourceAsset<DataSong> DataSong::asset{"data/songs", &DataSong::Parse};

int DataSong::Count() {
    return static_cast<int>(asset.Value().listSongConfig.size());
}

const std::vector<SongConfig>& DataSong::GetListSongConfig() {
    return asset.Value().listSongConfig;
}

// The pointer is into the catalogue's own list: callers must not free it, nor keep it beyond the
// life of that catalogue.
const SongConfig* DataSong::GetSongConfig(int idSong) {
    const std::vector<SongConfig>& songs = asset.Value().listSongConfig;
    if (idSong < 0 || static_cast<std::size_t>(idSong) >= songs.size()) {
        Engine::Log::Warn("song id ", idSong, " is not in the song catalogue (", songs.size(), " songs)");
        return nullptr;
    }
    return &songs[static_cast<std::size_t>(idSong)];
}

// Empty only for an id out of range; a song with a blank name gives a blank string.
std::optional<std::string> DataSong::GetNameSongByID(int id) {
    const SongConfig* config = GetSongConfig(id);
    if (!config) return std::nullopt;
    return config->nameSong;
}

// A song with no `song` text is treated like an unknown id, so a returned string is never blank.
std::optional<std::string> DataSong::GetSongByID(int idSong) {
    const SongConfig* config = GetSongConfig(idSong);
    if (!config || config->song.empty()) return std::nullopt;
    return config->song;
}

// The first entry with the name decides. If its `song` is blank the search ends there, even when a
// later entry shares the name. Nothing is logged for an unknown name.
std::optional<std::string> DataSong::GetSongByName(std::string_view name) {
    for (const SongConfig& config : GetListSongConfig()) {
        if (config.nameSong == name) {
            if (config.song.empty()) return std::nullopt;
            return config.song;
        }
    }
    return std::nullopt;
}

// Null for a bad id or for a difficulty with no path; nothing is loaded in either case.
std::shared_ptr<const Quavera::TextAsset> DataSong::GetJsonFile(int idSong, TypePlay typePlay) {
    const SongConfig* config = GetSongConfig(idSong);
    if (!config) return nullptr;
    const std::string& path = config->JsonPath(typePlay);
    if (path.empty()) return nullptr;
    return Quavera::TextAsset::Load(path);
}

// An unknown name gives 0, which is also the first song's id, so the result alone cannot tell the
// two apart. With duplicates the first wins.
int DataSong::GetIdByNameSong(std::string_view nameSong) {
    const std::vector<SongConfig>& songs = GetListSongConfig();
    for (std::size_t i = 0; i < songs.size(); ++i)
        if (songs[i].nameSong == nameSong) return static_cast<int>(i);
    return 0;
}

float DataSong::GetTimeDelayMusic(int idSong, TypePlay typePlay) {
    const SongConfig& c = SongOrNew(idSong);
    return ByDifficulty(typePlay, c.timeDelayMusicEazy, c.timeDelayMusicNormal, c.timeDelayMusicHard);
}

float DataSong::GetTimeDelayNote(int idSong, TypePlay typePlay) {
    const SongConfig& c = SongOrNew(idSong);
    return ByDifficulty(typePlay, c.timeDelayNoteEazy, c.timeDelayNoteNormal, c.timeDelayNoteHard);
}

bool DataSong::GetIsCutNote(int idSong) {
    return SongOrNew(idSong).isCutNote;
}

bool DataSong::GetIsCutNoteHorizon(int idSong) {
    return SongOrNew(idSong).isCutNoteHorizon;
}

float DataSong::GetOffsetCutNotHorizon(int idSong, TypePlay typePlay) {
    const SongConfig& c = SongOrNew(idSong);
    return ByDifficulty(typePlay, c.offsetEasy, c.offsetNormal, c.offsetHard);
}

// Whole-number offsets from the offsetCutNote members; GetOffsetCutNotHorizon reads a separate set
// of floats.
int DataSong::GetOffsetCutNot(int idSong, TypePlay typePlay) {
    const SongConfig& c = SongOrNew(idSong);
    return ByDifficulty(typePlay, c.offsetCutNoteEasy, c.offsetCutNoteNormal, c.offsetCutNoteHard);
}

// One flag per difficulty, 1 where the chart file exists. The slot number is cast to TypePlay, so
// the order follows that enum's values 0, 1 and 2. A bad id gives three zeros.
std::array<int, 3> DataSong::GetArrayExistJsonFile(int idSong) {
    std::array<int, 3> exists{0, 0, 0};
    const SongConfig* config = GetSongConfig(idSong);
    if (!config) return exists;
    for (int d = 0; d < 3; ++d) exists[d] = Engine::Resources::IsFile(config->JsonPath(static_cast<TypePlay>(d))) ? 1 : 0;
    return exists;
}

TypeSong DataSong::GetTypeSong(int idSong) {
    return SongOrNew(idSong).typeSong;
}

std::string DataSong::GetSprRating(std::string_view grade) {
    constexpr std::string_view kGrades[] = {"S", "A", "B", "C", "D"};
    // Starts one past the last grade. "B" gives 2 and so the third badge; an unknown grade stays
    // at 5, which gives an empty string unless the list has a sixth badge.
    std::size_t index = 5;
    for (std::size_t i = 0; i < 5; ++i)
        if (grade == kGrades[i]) index = i;
    const std::vector<std::string>& badges = asset.Value().listRatingSong;
    return index < badges.size() ? badges[index] : std::string();
}

void DataSong::SetIdSong() {
    for (std::size_t i = 0; i < listSongConfig.size(); ++i) listSongConfig[i].idSong = static_cast<int>(i);
}

// Null means the text was not a JSON object. An object without a song array still gives a
// catalogue, with no songs in it.
std::shared_ptr<const DataSong> DataSong::Parse(const std::string& text) {
    const std::optional<nlohmann::json> json = JsonConvert::Parse(text, "song catalogue");
    if (!json) return nullptr;
    if (!json->is_object()) {
        Engine::Log::Warn("song catalogue is ", json->type_name(), ", not an object; no songs");
        return nullptr;
    }
    auto data = std::make_shared<DataSong>();
    if (const auto songs = json->find("listSongConfig"); songs != json->end() && songs->is_array()) {
        for (const nlohmann::json& entry : *songs) {
            // Taken before the slot is added, so it is the index that the new entry gets.
            const std::size_t id = data->listSongConfig.size();
            SongConfig& config = data->listSongConfig.emplace_back();
            try {
                entry.get_to(config);
            } catch (const std::exception& e) {
                Engine::Log::Warn("song catalogue entry ", id,
                                  " is not a song, read as an empty one: ", e.what());
                // The conversion may have filled some members before it threw, so the slot is
                // reset. It is kept, not removed, because removal would shift the id of each song
                // after it.
                config = SongConfig{};
            }
            if (config.idSong != static_cast<int>(id)) {
                Engine::Log::Warn("song catalogue entry ", id, " (", config.nameSong, ") says idSong ",
                                  config.idSong, "; its id is its index");
            }
        }
    } else {
        Engine::Log::Warn("song catalogue has no listSongConfig array; no songs");
    }
    if (const auto badges = json->find("listRatingSong"); badges != json->end() && badges->is_array()) {
        // A badge that is not a string becomes a blank one, which keeps the rest at the positions
        // GetSprRating counts on.
        for (const nlohmann::json& badge : *badges)
            data->listRatingSong.push_back(badge.is_string() ? badge.get<std::string>() : std::string());
    }
    if (const auto change = json->find("ischange"); change != json->end() && change->is_boolean()) {
        data->ischange = change->get<bool>();
    }
    // Runs after the mismatch warnings, which need the ids as written in the file.
    data->SetIdSong();
    return data;
}

// Writes the same three keys that Parse reads, including the all-lowercase "ischange", so the two
// must change together.
void to_json(nlohmann::json& json, const DataSong& data) {
    json = nlohmann::json::object();
    json["listSongConfig"] = data.listSongConfig;
    json["listRatingSong"] = data.listRatingSong;
    json["ischange"] = data.ischange;
}

}  // namespace Quavera::Data
