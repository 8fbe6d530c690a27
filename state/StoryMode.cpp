/*
 * Serves the story weeks from one catalogue that is read from JSON, checked, and then looked up by
 * index. Reading goes week by week and song by song, drops unusable entries with a problem, and
 * ends by renumbering the weeks so that id and index agree. Look-ups by index, apart from
 * GetNameBoss, go through two range-checking helpers that return null, and each caller turns null
 * into its own neutral result. Scores and play types go through SongInfor, unlocks and run scores
 * through CustomPlayerPrefs keys built from the lower-cased name. The best total noted at a run's
 * start sits in one file-level variable.
 */
#include "state/StoryMode.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <set>

#include "content/AsciiLower.h"
#include "platform/engine/Log.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/JsonFields.h"
#include "state/FreeMode.h"
#include "profile/VariableSystem.h"

using Quavera::Data::AsciiLower;

namespace {

// Lower-casing lets every spelling of a name share one key: "Tutorial" and "TUTORIAL" both give
// "tutorial_FreeMode_IsUnLock".
std::string FreeModeUnlockKey(std::string_view nameSong) {
    return AsciiLower(nameSong) + "_" + std::string(EnumName(NameMode::FreeMode)) + "_IsUnLock";
}

using Quavera::Data::StoryMode;

// The result points into the catalogue's own vector, so callers use it at once and do not keep it.
// Null means the index is out of range and a warning has been logged.
const StoryModeConfig* Week(int idWeek) {
    const std::vector<StoryModeConfig>& weeks = StoryMode::GetListSongConfig();
    if (idWeek < 0 || static_cast<std::size_t>(idWeek) >= weeks.size()) {
        Engine::Log::Warn("story week ", idWeek, " does not exist (", weeks.size(), " weeks)");
        return nullptr;
    }
    return &weeks[static_cast<std::size_t>(idWeek)];
}

const SongInfor* WeekSong(int idWeek, int idSong) {
    const StoryModeConfig* week = Week(idWeek);
    // Week has already warned, so a failed look-up logs one warning, not two.
    if (!week) return nullptr;
    if (idSong < 0 || static_cast<std::size_t>(idSong) >= week->listSongStoryMode.size()) {
        Engine::Log::Warn("story week ", idWeek, " has no song at position ", idSong, " (",
                          week->listSongStoryMode.size(), " songs)");
        return nullptr;
    }
    return &week->listSongStoryMode[static_cast<std::size_t>(idSong)];
}

// Taking the score getter as a member pointer lets the three difficulty totals share one loop. A
// week without songs totals 0.
int Total(const StoryModeConfig& week, int (SongInfor::*score)() const) {
    int total = 0;
    for (const SongInfor& song : week.listSongStoryMode) total += (song.*score)();
    return total;
}

// Builds the place named in a problem: At("listSongConfig", 2) gives "listSongConfig[2]".
std::string At(std::string_view list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

}  // namespace

int StoryModeConfig::totalScoreEasy() const {
    return Total(*this, &SongInfor::ScoreEasy);
}
int StoryModeConfig::totalScoreNormal() const {
    return Total(*this, &SongInfor::ScoreNormal);
}
int StoryModeConfig::totalScoreHard() const {
    return Total(*this, &SongInfor::ScoreHard);
}

namespace Quavera::Data {

// The reader asks for the song names each time it runs, because a story song is only kept when the
// song catalogue knows it.
ResourceAsset<StoryMode> StoryMode::assetStoryMode = CatalogueLoader::Asset<StoryMode>(
    "data/storymode", [](const nlohmann::json& root, CatalogueReport& report) {
        return Read(root, CatalogueLoader::SongCatalogueNames(), report);
    });

int StoryMode::Count() {
    return static_cast<int>(GetListSongConfig().size());
}

const std::vector<StoryModeConfig>& StoryMode::GetListSongConfig() {
    return assetStoryMode.Value().listSongConfig;
}

// A position in the returned list is not a catalogue index. With weeks Normal, Mod, Normal, the
// Normal list holds idWeek 0 and 2 at positions 0 and 1, so use idWeek to get back to the
// catalogue.
std::vector<StoryModeConfig> StoryMode::GetListSongConfig(TypeSong typeSong) {
    std::vector<StoryModeConfig> weeks;
    for (const StoryModeConfig& week : GetListSongConfig())
        if (week.typeSong == typeSong) weeks.push_back(week);
    return weeks;
}

std::string StoryMode::GetNameSongByID(int idWeek, int idSong) {
    const SongInfor* song = WeekSong(idWeek, idSong);
    return song ? song->nameSong : std::string();
}

// Does its own range checks because Week would log. ReadWeek keeps the opponents as long as the
// songs, so a position that is valid for a song is valid here too.
NameBoss StoryMode::GetNameBoss(int idWeek, int idSong) {
    const std::vector<StoryModeConfig>& weeks = GetListSongConfig();
    if (idWeek < 0 || static_cast<std::size_t>(idWeek) >= weeks.size()) return static_cast<NameBoss>(0);
    const std::vector<NameBoss>& bosses = weeks[static_cast<std::size_t>(idWeek)].listNameBoss;
    if (idSong < 0 || static_cast<std::size_t>(idSong) >= bosses.size()) return static_cast<NameBoss>(0);
    return bosses[static_cast<std::size_t>(idSong)];
}

TypeSong StoryMode::GetTypeSong(int idWeek) {
    const StoryModeConfig* week = Week(idWeek);
    return week ? week->typeSong : TypeSong::Normal;
}

// SetId has made idWeek equal to the index, so a valid index comes back unchanged. A result of 0
// can therefore mean the first week or a bad index.
int StoryMode::GetIDWeekByIndex(int index) {
    const StoryModeConfig* week = Week(index);
    return week ? week->idWeek : 0;
}

int StoryMode::GetIndexWeek(int idWeek) {
    int position = 0;
    for (const StoryModeConfig& week : GetListSongConfig()) {
        // Mod weeks are passed over before the id is compared, so they neither match nor count.
        // With Normal, Mod, Normal, idWeek 2 gives position 1 and idWeek 1 falls through to 0.
        if (week.typeSong != TypeSong::Normal) continue;
        if (week.idWeek == idWeek) return position;
        ++position;
    }
    return 0;
}

// Only the catalogue's name is lower-cased, so the caller passes a lower-case name: "tutorial" can
// match, "Tutorial" cannot.
std::optional<int> StoryMode::GetIDWeekByNameSong(std::string_view nameSong) {
    for (const StoryModeConfig& week : GetListSongConfig())
        for (const SongInfor& song : week.listSongStoryMode)
            if (AsciiLower(song.nameSong) == nameSong) return week.idWeek;
    return std::nullopt;
}

bool StoryMode::CheckUnlock(int idWeek) {
    const StoryModeConfig* week = Week(idWeek);
    if (!week) return false;
    for (const SongInfor& song : week->listSongStoryMode) {
        // An open song's key is only written when free mode first asks about it, which a fresh profile has
        // not done yet.
        if (FreeMode::IsOpenBegin(song.nameSong)) continue;
        // A key that was never written reads as 0, so a single song still locked closes the whole
        // week.
        if (CustomPlayerPrefs::GetInt(FreeModeUnlockKey(song.nameSong), 0) == 0) return false;
    }
    return true;
}

bool StoryMode::CheckUnlockSong(std::string_view nameSong) {
    return FreeMode::IsOpenBegin(nameSong) || CustomPlayerPrefs::GetInt(FreeModeUnlockKey(nameSong), 0) == 1;
}

::TypePlay StoryMode::GetTypePlay(int idWeek, int idSong) {
    const SongInfor* song = WeekSong(idWeek, idSong);
    return song ? song->typePlay() : ::TypePlay::Normal;
}

void StoryMode::SetTypePlay(int idWeek, int idSong, ::TypePlay type) {
    if (const SongInfor* song = WeekSong(idWeek, idSong)) song->SetTypePlay(type);
}

int StoryMode::GetScoreSong(int idWeek, int idSong, ::TypePlay typePlay) {
    const SongInfor* song = WeekSong(idWeek, idSong);
    return song ? song->Score(typePlay) : 0;
}

int StoryMode::GetTotalScoreSong(int idWeek, ::TypePlay typePlay) {
    const StoryModeConfig* week = Week(idWeek);
    if (!week) return 0;
    if (typePlay == ::TypePlay::Hard) return week->totalScoreHard();
    if (typePlay == ::TypePlay::Normal) return week->totalScoreNormal();
    // Any value other than Hard and Normal ends up here, as Easy.
    return week->totalScoreEasy();
}

int StoryMode::GetMaxScore(int idWeek) {
    const StoryModeConfig* week = Week(idWeek);
    if (!week) return 0;
    // Compares whole-week totals, not songs: totals of 300, 500 and 200 give 500, even if one song
    // did better on another difficulty.
    return std::max({week->totalScoreEasy(), week->totalScoreNormal(), week->totalScoreHard()});
}

void StoryMode::SetScoreSong(std::string_view nameSong, int Score, ::TypePlay typePlay) {
    if (EnumName(typePlay).empty()) return;
    // A SongInfor holding just the name is enough to store the score, so the song need not belong
    // to a week.
    SongInfor song;
    song.nameSong = AsciiLower(nameSong);
    song.SetScore(typePlay, Score);
}

std::string StoryMode::RunScoreKey(std::string_view nameSong) {
    return AsciiLower(nameSong) + "_" + std::string(EnumName(NameMode::StoryMode)) + "_Score_TMP";
}

void StoryMode::SetRunScore(std::string_view nameSong, int score) {
    CustomPlayerPrefs::SetInt(RunScoreKey(nameSong), score);
}

// A song with no stored run score reads as 0, the same as a run that scored nothing.
int StoryMode::GetRunScore(std::string_view nameSong) {
    return CustomPlayerPrefs::GetInt(RunScoreKey(nameSong), 0);
}

namespace {

// An idWeek of -1 stands for "nothing noted yet"; real weeks start at 0.
struct RunStart {
    int idWeek = -1;
    ::TypePlay typePlay = ::TypePlay::Easy;
    int best = 0;
};
// One slot, held in memory only: the next NoteRunStart replaces it.
RunStart runStart;

}  // namespace

// Call it before the run's first score is stored, since the total is computed here and not again
// later.
void StoryMode::NoteRunStart(int idWeek, ::TypePlay typePlay) {
    runStart = {idWeek, typePlay, GetTotalScoreSong(idWeek, typePlay)};
}

std::optional<int> StoryMode::BestBeforeRun(int idWeek, ::TypePlay typePlay) {
    // The test for a negative id is needed: without it, asking for week -1 on Easy before any note
    // would match the defaults and return 0 as if it were a real best.
    if (runStart.idWeek < 0 || runStart.idWeek != idWeek || runStart.typePlay != typePlay) return std::nullopt;
    return runStart.best;
}

// Skips nothing, not even Mod weeks, so the outer index is the week's idWeek.
std::vector<std::vector<std::string>> StoryMode::WeekSongNames() {
    std::vector<std::vector<std::string>> weeks;
    for (const StoryModeConfig& week : GetListSongConfig()) {
        std::vector<std::string>& names = weeks.emplace_back();
        for (const SongInfor& song : week.listSongStoryMode) names.push_back(song.nameSong);
    }
    return weeks;
}

// Hands over the function and not its result, so the names are gathered when the provider is
// called.
void StoryMode::ConnectWeekOrder() {
    VariableSystem::SetStoryWeeksProvider(&StoryMode::WeekSongNames);
}

// Overwrites the ids from the file, because skipped weeks shift the later ones: if the second of
// three entries is dropped, the third gets idWeek 1.
void StoryMode::SetId() {
    for (std::size_t i = 0; i < listSongConfig.size(); ++i) listSongConfig[i].idWeek = static_cast<int>(i);
}

namespace {

// One week of the file; nullopt when it is skipped. Throws on a member of the wrong type.
std::optional<StoryModeConfig> ReadWeek(const nlohmann::json& entry, std::size_t w, const SongNames& songs,
                                        const std::string& where, CatalogueReport& report) {
    if (!entry.is_object()) {
        report.Problem(where, ": not a week; skipped");
        return std::nullopt;
    }
    StoryModeConfig week;
    JsonFields::Read(entry, "SpritesprBoss", week.SpritesprBoss);
    JsonFields::Read(entry, "idWeek", week.idWeek);
    // The id is optional in the file. When given it is checked against w, the entry's place in the
    // file before any skipping; SetId replaces it in either case.
    if (entry.contains("idWeek")) CatalogueLoader::CheckId(week.idWeek, w, where, report);

    // A missing typeSong is passed on as a JSON null, so absence and a bad value take the same
    // path and both drop the week.
    const auto type = entry.find("typeSong");
    const std::optional<TypeSong> typeSong = CatalogueLoader::Member<TypeSong>(
        type != entry.end() ? *type : nlohmann::json(), "typeSong", where, report);
    if (!typeSong) return std::nullopt;
    week.typeSong = *typeSong;

    const auto songList = entry.find("listSongStoryMode");
    const auto bossList = entry.find("listNameBoss");
    if (songList == entry.end() || !songList->is_array() || bossList == entry.end() ||
        !bossList->is_array()) {
        report.Problem(where, ": needs the lists listSongStoryMode and listNameBoss; skipped");
        return std::nullopt;
    }
    // Different lengths are reported but do not drop the week. With 3 songs and 2 opponents the
    // loop skips the third song; with 2 songs and 3 opponents the third opponent is never read.
    if (bossList->size() != songList->size())
        report.Problem(where, ": ", songList->size(), " songs but ", bossList->size(), " opponents");

    std::set<std::string, std::less<>> inWeek;
    // Here s indexes both source lists, so skipping a song also skips its opponent. If the second
    // of three songs is bad, the first and third keep their own opponents.
    for (std::size_t s = 0; s < songList->size(); ++s) {
        std::string at = where + "." + At("listSongStoryMode", s);
        std::optional<SongInfor> song = CatalogueLoader::Record<SongInfor>((*songList)[s], at, report);
        if (!song) continue;
        if (!CatalogueLoader::CheckName(song->nameSong, at, report)) continue;
        at += " \"" + song->nameSong + "\"";
        const auto id = songs.find(song->nameSong);
        if (id == songs.end()) {
            report.Problem(at, ": not in the song catalogue; skipped");
            continue;
        }
        // The name is taken before the opponent is checked, so a later repeat is still refused
        // even when this entry is skipped below.
        if (!inWeek.insert(song->nameSong).second) {
            report.Problem(at, ": already in this week; skipped");
            continue;
        }
        // Must come before the list is indexed: reading a const JSON array past its end is
        // undefined.
        if (s >= bossList->size()) {
            report.Problem(at, ": has no opponent; skipped");
            continue;
        }
        const std::optional<NameBoss> nameBoss =
            CatalogueLoader::Member<NameBoss>((*bossList)[s], "opponent", at, report);
        if (!nameBoss) continue;
        // A wrong idSong is only reported. The song stays, and the song catalogue's id replaces
        // the one from the file.
        if ((*songList)[s].contains("idSong") && song->idSong != id->second)
            report.Problem(at, ": idSong ", song->idSong, " is not its song catalogue id ", id->second);
        song->idSong = id->second;
        // Both lists grow together, after the last check that can skip the song, which keeps them
        // equal in length.
        week.listSongStoryMode.push_back(std::move(*song));
        week.listNameBoss.push_back(*nameBoss);
    }
    if (week.listSongStoryMode.empty()) {
        report.Problem(where, ": no usable song; skipped");
        return std::nullopt;
    }
    return week;
}

}  // namespace

// The result is never null: without a usable week list it is an empty catalogue.
std::shared_ptr<const StoryMode> StoryMode::Read(const nlohmann::json& root, const SongNames& songs,
                                                 CatalogueReport& report) {
    auto data = std::make_shared<StoryMode>();
    const nlohmann::json* weeks = CatalogueLoader::Array(root, "listSongConfig", false, report);
    if (!weeks) return data;
    for (std::size_t w = 0; w < weeks->size(); ++w) {
        const std::string where = At("listSongConfig", w);
        // The try sits inside the loop so that a member of the wrong type costs only its own week.
        // ReadWeek fills a local week, so a throw leaves nothing half-read in the catalogue.
        try {
            std::optional<StoryModeConfig> week = ReadWeek((*weeks)[w], w, songs, where, report);
            if (week) data->listSongConfig.push_back(std::move(*week));
        } catch (const std::exception& e) {
            report.Problem(where, ": not a usable week (", e.what(), "); skipped");
        }
    }
    data->SetId();
    return data;
}

}  // namespace Quavera::Data
