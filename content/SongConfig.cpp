/*
 * Picks the chart path for a difficulty and converts a song to and from JSON. Both conversions
 * handle the SongInfor part first, then expand one shared field list, so reading and writing cover
 * the same members.
 */
#include "content/SongConfig.h"

#include <nlohmann/json.hpp>

#include "profile/JsonFields.h"

const std::string& SongConfig::JsonPath(TypePlay difficulty) const {
    // The method returns a reference, so the fallback must outlive the call.
    static const std::string none;
    switch (difficulty) {
        case TypePlay::Easy:
            return jsonEasy;
        case TypePlay::Normal:
            return jsonNormal;
        case TypePlay::Hard:
            return jsonHard;
    }
    return none;
}

#define SONG_CONFIG_FIELDS                                                                               \
    timeDelayNoteEazy, timeDelayNoteNormal, timeDelayNoteHard, timeDelayMusicEazy, timeDelayMusicNormal, \
        timeDelayMusicHard, jsonEasy, jsonNormal, jsonHard, song, demoTimeStart, demoTimeEnd

void to_json(nlohmann::json& nlohmann_json_j, const SongConfig& nlohmann_json_t) {
    // The cast selects the SongInfor overload; without it this function would call itself without
    // end.
    to_json(nlohmann_json_j, static_cast<const SongInfor&>(nlohmann_json_t));
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QUAVERA_JSON_WRITE_FIELD, SONG_CONFIG_FIELDS))
}

void from_json(const nlohmann::json& nlohmann_json_j, SongConfig& nlohmann_json_t) {
    from_json(nlohmann_json_j, static_cast<SongInfor&>(nlohmann_json_t));
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QUAVERA_JSON_READ_FIELD, SONG_CONFIG_FIELDS))
}
