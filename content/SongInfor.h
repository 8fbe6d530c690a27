#pragma once
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "profile/GameEnums.h"

enum class TypeSong { Normal = 0, Mod = 1 };  // Mod songs may use the horizon thinning
enum class TypeOpen { Open = 0, Close = 1 };  // no effect at run time

template <>
struct EnumNames<TypeSong> {
    static constexpr std::array<std::string_view, 2> names{"Normal", "Mod"};
};
template <>
struct EnumNames<TypeOpen> {
    static constexpr std::array<std::string_view, 2> names{"Open", "Close"};
};

// Catalogues write these enumerations as their member names; any other text reads as member 0.
void to_json(nlohmann::json& json, TypeSong value);
void from_json(const nlohmann::json& json, TypeSong& value);
void to_json(nlohmann::json& json, TypeOpen value);
void from_json(const nlohmann::json& json, TypeOpen& value);

// The song record that the entries of every song catalogue (songs, free mode, duet mode) extend and story
// weeks list. The fields are catalogue data, read as JSON members of the same names; the properties below
// are the player's stored values for the song, under keys built from nameSong in lower case and the current
// TypeMode ("FreeMode", "StoryMode" or "DuetMode").
struct SongInfor {
    bool isShow = false;         // editor flag, no effect at run time
    std::string nameSong = ".";  // stored keys and look-ups by name use it
    int idSong = 0;              // index in DataSong::listSongConfig
    TypeSong typeSong = TypeSong::Normal;
    TypeOpen typeOpen = TypeOpen::Open;
    bool isCutNote = false;     // cut-note thinning on
    int offsetCutNoteEasy = 0;  // cut-note distance per difficulty, ms
    int offsetCutNoteNormal = 0;
    int offsetCutNoteHard = 0;
    bool isCutNoteHorizon = false;  // horizon thinning on
    float offsetEasy = 1;           // horizon distance per difficulty, world units
    float offsetNormal = 1;
    float offsetHard = 1;

    const std::string& NameSong() const { return nameSong; }

    // The chosen difficulty: string under name + "_" + mode + "_Difficul" ("tutorial_" + mode + "_Difficul"
    // when nameSong is empty); default Normal, and text that names no TypePlay member reads as Easy.
    ::TypePlay typePlay() const;
    void SetTypePlay(::TypePlay value) const;
    // Best scores: int under name + "_Easy_" / "_Normal_" / "_Hard_" + mode + "_Score", default 0.
    int ScoreEasy() const;
    int ScoreNormal() const;
    int ScoreHard() const;
    int Score(::TypePlay typePlay) const;   // the best score of that difficulty (Easy for any other value)
    void SetScore(::TypePlay difficulty, int score) const;

    std::string TypePlayKey() const;
    std::string ScoreKey(::TypePlay difficulty) const;  // a value outside TypePlay uses the Easy key
    std::string ScoreKey(::TypePlay difficulty, NameMode mode) const;  // the same under another mode
};

// Members named as the fields (profile/JsonFields.h).
void to_json(nlohmann::json& json, const SongInfor& song);
void from_json(const nlohmann::json& json, SongInfor& song);
