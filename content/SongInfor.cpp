/*
 * Builds the keys under which a song's chosen difficulty and scores are stored, reads and writes
 * those values, and converts the record and its enumerations to and from JSON. Unless a mode is
 * passed to ScoreKey, the key takes VariableSystem::TypeMode() at the moment of the call, so one
 * song object reads and writes different values once the mode changes.
 */
#include "content/SongInfor.h"

#include <nlohmann/json.hpp>

#include "content/AsciiLower.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/JsonFields.h"
#include "profile/VariableSystem.h"

using Quavera::Data::AsciiLower;

namespace {

template <typename E>
void WriteName(nlohmann::json& json, E value) {
    json = std::string(EnumName(value));
}

template <typename E>
void ReadName(const nlohmann::json& json, E& value) {
    // The type is tested first because get_ref throws on anything but a string; a number or null
    // becomes member 0 instead.
    value = json.is_string() ? ParseEnum<E>(json.get_ref<const std::string&>()) : static_cast<E>(0);
}

std::string ModeName() {
    return std::string(EnumName(VariableSystem::TypeMode()));
}

}  // namespace

void to_json(nlohmann::json& json, TypeSong value) {
    WriteName(json, value);
}
void from_json(const nlohmann::json& json, TypeSong& value) {
    ReadName(json, value);
}
void to_json(nlohmann::json& json, TypeOpen value) {
    WriteName(json, value);
}
void from_json(const nlohmann::json& json, TypeOpen& value) {
    ReadName(json, value);
}

QUAVERA_JSON_RECORD(SongInfor, isShow, nameSong, idSong, typeSong, typeOpen, isCutNote, offsetCutNoteEasy,
                    offsetCutNoteNormal, offsetCutNoteHard, isCutNoteHorizon, offsetEasy, offsetNormal,
                    offsetHard)

std::string SongInfor::TypePlayKey() const {
    // Only this key replaces an empty name; ScoreKey then starts with "_". Changing the text of
    // either key would orphan the values already stored.
    const std::string name = nameSong.empty() ? std::string("tutorial") : AsciiLower(nameSong);
    return name + "_" + ModeName() + "_Difficul";
}

std::string SongInfor::ScoreKey(::TypePlay difficulty) const {
    return ScoreKey(difficulty, VariableSystem::TypeMode());
}

std::string SongInfor::ScoreKey(::TypePlay difficulty, NameMode mode) const {
    std::string_view level = EnumName(difficulty);
    // An empty name marks a value outside TypePlay, which shares the Easy key.
    if (level.empty()) level = EnumName(::TypePlay::Easy);
    return AsciiLower(nameSong) + "_" + std::string(level) + "_" + std::string(EnumName(mode)) + "_Score";
}

::TypePlay SongInfor::typePlay() const {
    // The default is passed as a name, so a missing entry takes the same path through ParseEnum as
    // a stored one.
    return ParseEnum<::TypePlay>(CustomPlayerPrefs::GetString(TypePlayKey(), EnumName(::TypePlay::Normal)));
}

void SongInfor::SetTypePlay(::TypePlay value) const {
    CustomPlayerPrefs::SetString(TypePlayKey(), EnumName(value));
}

int SongInfor::ScoreEasy() const {
    return CustomPlayerPrefs::GetInt(ScoreKey(::TypePlay::Easy), 0);
}
int SongInfor::ScoreNormal() const {
    return CustomPlayerPrefs::GetInt(ScoreKey(::TypePlay::Normal), 0);
}
int SongInfor::ScoreHard() const {
    return CustomPlayerPrefs::GetInt(ScoreKey(::TypePlay::Hard), 0);
}

int SongInfor::Score(::TypePlay typePlay) const { return CustomPlayerPrefs::GetInt(ScoreKey(typePlay), 0); }

void SongInfor::SetScore(::TypePlay difficulty, int score) const {
    CustomPlayerPrefs::SetInt(ScoreKey(difficulty), score);
}
