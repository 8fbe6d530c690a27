#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "content/SongInfor.h"
#include "profile/GameEnums.h"

// One song of the song catalogue: the shared record plus what play needs. Read from the catalogue's JSON,
// members named as the fields; asset paths are relative to the asset folder, "" for none.
struct SongConfig : SongInfor {
    // Seconds from the end of the countdown to the start of the note clock, per difficulty.
    float timeDelayNoteEazy = 0;
    float timeDelayNoteNormal = 0;
    float timeDelayNoteHard = 0;
    // Seconds from the end of the countdown to the start of the music, per difficulty.
    float timeDelayMusicEazy = 0;
    float timeDelayMusicNormal = 0;
    float timeDelayMusicHard = 0;
    // Chart of each difficulty (songs/<name>/<name>-easy.json, <name>.json, <name>-hard.json); "" or a
    // missing file: the difficulty is not offered.
    std::string jsonEasy;
    std::string jsonNormal;
    std::string jsonHard;
    std::string song;         // the music, songs/<name>/<name>.ogg
    float demoTimeStart = 0;  // authored, no effect at run time
    float demoTimeEnd = 0;

    // The chart path of a difficulty; "" for a value outside TypePlay.
    const std::string& JsonPath(TypePlay difficulty) const;
};

void to_json(nlohmann::json& json, const SongConfig& config);
void from_json(const nlohmann::json& json, SongConfig& config);
