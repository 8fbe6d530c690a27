/*
 * Loads the free-mode catalogue from JSON, answers look-ups on it, and keeps the player's progress
 * per song in CustomPlayerPrefs. Read builds tabs, songs and the open list in that order, then
 * SetIdSong links each tab entry to its song by index. The static look-ups go through
 * asset.Value(); one by tab and position passes through Entry to the linked idSong and then
 * GetSongByID. Catalogue records stay const after loading, so the setters of FreeModeConfig are
 * const too and write to the store under keys derived from the song's name.
 */
#include "state/FreeMode.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "content/AsciiLower.h"
#include "platform/engine/Log.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/JsonFields.h"
#include "profile/VariableSystem.h"

using Quavera::Data::AsciiLower;

namespace {

// Reads the current mode at each call, so a key built with it follows TypeMode.
std::string ModeName() {
    return std::string(EnumName(VariableSystem::TypeMode()));
}

using Quavera::Data::FreeMode;

// Finds the tab entry at a position, or warns and gives nullptr. The pointer leads into the
// catalogue's own vector and is valid only while that catalogue lives.
const FreeModeContain* Entry(int idTab, int idSong) {
    const std::vector<FreeModeGenerality>& tabs = FreeMode::GetListSongGeneral();
    if (idTab < 0 || static_cast<std::size_t>(idTab) >= tabs.size()) {
        Engine::Log::Warn("free-mode tab ", idTab, " does not exist (", tabs.size(), " tabs)");
        return nullptr;
    }
    const std::vector<FreeModeContain>& entries = tabs[static_cast<std::size_t>(idTab)].listModeContain;
    if (idSong < 0 || static_cast<std::size_t>(idSong) >= entries.size()) {
        Engine::Log::Warn("free-mode tab ", idTab, " has no song at position ", idSong, " (", entries.size(),
                          " songs)");
        return nullptr;
    }
    return &entries[static_cast<std::size_t>(idSong)];
}

}  // namespace

// The cast selects the SongInfor overload for the shared fields; without it the call would resolve
// to this same function and recurse forever. nameBoss and "tabs" are not read here: FreeMode::Read
// handles them, since they need its checks.
void from_json(const nlohmann::json& json, FreeModeConfig& config) {
    from_json(json, static_cast<SongInfor&>(config));
    JsonFields::Read(json, "costSong", config.costSong);
    JsonFields::Read(json, "costSongAds", config.costSongAds);
}

// Changing any part of this key would leave unlocks already stored under the old one unread.
std::string FreeModeConfig::UnlockKey() const {
    return AsciiLower(nameSong) + "_" + std::string(EnumName(NameMode::FreeMode)) + "_IsUnLock";
}

// Unlike the other two keys this one keeps the name's case, so two spellings of a song share an
// unlock but count adverts apart.
std::string FreeModeConfig::AdWatchedKey() const {
    return nameSong + "_AdWatched";
}

// typePlay() is read at the call, so the rating methods address whichever difficulty is chosen at
// that moment.
std::string FreeModeConfig::RatioRatingKey() const {
    return "RatioRatingSong" + AsciiLower(nameSong) + ModeName() + std::string(EnumName(typePlay()));
}

// A getter that writes: for a song of the open list it stores true before reading.
// SetIsUnlock(false) on such a song therefore lasts only until the next call, and the stored
// unlock remains even if a later catalogue takes the song off the list.
bool FreeModeConfig::isUnlock() const {
    if (FreeMode::IsOpenBegin(nameSong)) CustomPlayerPrefs::SetBool(UnlockKey(), true);
    return CustomPlayerPrefs::GetBool(UnlockKey(), false);
}

void FreeModeConfig::SetIsUnlock(bool value) const {
    CustomPlayerPrefs::SetBool(UnlockKey(), value);
}

int FreeModeConfig::AdWatched() const {
    return CustomPlayerPrefs::GetInt(AdWatchedKey(), 0);
}

void FreeModeConfig::SetAdWatched(int value) const {
    CustomPlayerPrefs::SetInt(AdWatchedKey(), value);
}

bool FreeModeConfig::AddAdWatched() const {
    if (!IsForAds()) {
        Engine::Log::Warn("song ", nameSong, " is not unlocked by videos; the advert counts nothing");
        return false;
    }
    // Tested before the count is written, so adverts after the unlock leave the stored number as
    // it was.
    if (isUnlock()) return false;
    // With costSongAds 3 and nothing stored, the first two adverts store 1 and 2 and return false;
    // the third stores 3, fails the "less than" test, unlocks the song and returns true.
    const int watched = AdWatched() + 1;
    SetAdWatched(watched);
    if (watched < costSongAds) return false;
    SetIsUnlock(true);
    return true;
}

// The lock is tested last, so the store is touched only when the price and the coins already fit.
bool FreeModeConfig::CanBuyWithCoins(int coins) const {
    return IsForCoins() && coins >= costSong && !isUnlock();
}

float FreeModeConfig::ratioRatingSong() const {
    return CustomPlayerPrefs::GetFloat(RatioRatingKey(), 0);
}

void FreeModeConfig::SetRatioRatingSong(float value) const {
    // Must come before the clamp: std::min(value, 100.0f) returns its first argument when that is
    // NaN, which would then be stored.
    if (std::isnan(value)) {
        Engine::Log::Warn("best accuracy of ", nameSong, " is not a number; not stored");
        return;
    }
    // Overwrites without comparing, so a caller that wants to keep a best value compares with
    // ratioRatingSong() first. Only the top is limited: 104.5 is stored as 100, while a negative
    // value goes in unchanged.
    CustomPlayerPrefs::SetFloat(RatioRatingKey(), std::min(value, 100.0f));
}

namespace Quavera::Data {

// The lambda supplies the song catalogue's names as Read's second argument, so reading free mode
// depends on that catalogue being available.
ResourceAsset<FreeMode> FreeMode::asset = CatalogueLoader::Asset<FreeMode>(
    "data/freemode", [](const nlohmann::json& root, CatalogueReport& report) {
        return Read(root, CatalogueLoader::SongCatalogueNames(), report);
    });

// Copied into listSongOpenBegin by its member initialiser. Names here must be lower case, because
// IsOpenBegin lowers only the name it is asked about. Read does not check them against the songs
// offered; a name without a song simply matches nothing.
const std::vector<std::string>& FreeMode::DefaultSongOpenBegin() {
    // Used only by a catalogue without its own listSongOpenBegin.
    static const std::vector<std::string> names{
        "tutorial",          "midnight-arcade",  "velvet-lagoon",      "thunder-run",
        "lantern-hollow",    "neon-whiskers",    "crimson-curtain",    "brass-anchor-shanty",
        "ghost-train-strut", "lilac-neon-drive", "velour-lounge-hour",
    };
    return names;
}

const std::vector<FreeModeConfig>& FreeMode::GetListSongConfig() {
    return asset.Value().listSongConfig;
}

const std::vector<FreeModeGenerality>& FreeMode::GetListSongGeneral() {
    return asset.Value().songConfigGeneral;
}

const std::vector<std::string>& FreeMode::GetListStringSongOpenBegin() {
    return asset.Value().listSongOpenBegin;
}

bool FreeMode::IsOpenBegin(std::string_view nameSong) {
    const std::vector<std::string>& open = GetListStringSongOpenBegin();
    return std::find(open.begin(), open.end(), AsciiLower(nameSong)) != open.end();
}

int FreeMode::CountSongGeneral() {
    return static_cast<int>(GetListSongGeneral().size());
}

std::string FreeMode::GetNameTab(int idTab) {
    const std::vector<FreeModeGenerality>& tabs = GetListSongGeneral();
    if (idTab < 0 || static_cast<std::size_t>(idTab) >= tabs.size()) {
        Engine::Log::Warn("free-mode tab ", idTab, " does not exist (", tabs.size(), " tabs)");
        return {};
    }
    return tabs[static_cast<std::size_t>(idTab)].nameTab;
}

// A tab out of range gives an empty name from GetNameTab, hence false after its warning.
bool FreeMode::IsTabHot(int idTab) {
    return GetNameTab(idTab) == "hot";
}

// The id is the index in listSongConfig. The -1 of an unlinked tab entry also fails the range
// check and ends as nullptr with a warning.
const FreeModeConfig* FreeMode::GetSongByID(int id) {
    const std::vector<FreeModeConfig>& songs = GetListSongConfig();
    if (id < 0 || static_cast<std::size_t>(id) >= songs.size()) {
        Engine::Log::Warn("free-mode song id ", id, " does not exist (", songs.size(), " songs)");
        return nullptr;
    }
    return &songs[static_cast<std::size_t>(id)];
}

// -1 stands both for a position outside the tab and for an entry that SetIdSong could not link.
int FreeMode::GetIdSong(int idTab, int idSong) {
    const FreeModeContain* entry = Entry(idTab, idSong);
    return entry ? entry->idSong : -1;
}

const FreeModeConfig* FreeMode::GetSongInListGeneral(int idTab, int idSong) {
    const FreeModeContain* entry = Entry(idTab, idSong);
    return entry ? GetSongByID(entry->idSong) : nullptr;
}

const FreeModeConfig* FreeMode::GetSongByName(std::string_view nameSong) {
    for (const FreeModeConfig& config : GetListSongConfig())
        if (config.nameSong == nameSong) return &config;
    Engine::Log::Warn("song ", nameSong, " is not in the free-mode catalogue");
    return nullptr;
}

bool FreeMode::IsUnlockByName(std::string_view nameSong) {
    const FreeModeConfig* config = GetSongByName(nameSong);
    return config && config->isUnlock();
}

// 0 is also the position of a match at the front, so the result alone does not tell whether the
// tab holds the song.
int FreeMode::GetIdSongByName(int idTab, std::string_view nameSong) {
    const std::vector<FreeModeGenerality>& tabs = GetListSongGeneral();
    if (idTab < 0 || static_cast<std::size_t>(idTab) >= tabs.size()) {
        Engine::Log::Warn("free-mode tab ", idTab, " does not exist (", tabs.size(), " tabs)");
        return 0;
    }
    const std::string wanted = AsciiLower(nameSong);
    const std::vector<FreeModeContain>& entries = tabs[static_cast<std::size_t>(idTab)].listModeContain;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (AsciiLower(entries[i].nameSong) == wanted) return static_cast<int>(i);
    return 0;
}

// As 0 is a real tab too, a caller that must notice absence uses GetIdTabsByNameSong and tests for
// an empty list, as TutorialTab does.
int FreeMode::GetIdTabByNameSong(std::string_view nameSong) {
    const std::vector<int> tabs = GetIdTabsByNameSong(nameSong);
    return tabs.empty() ? 0 : tabs.front();
}

std::vector<int> FreeMode::GetIdTabsByNameSong(std::string_view nameSong) {
    std::vector<int> found;
    const std::vector<FreeModeGenerality>& tabs = GetListSongGeneral();
    for (std::size_t tab = 0; tab < tabs.size(); ++tab) {
        for (const FreeModeContain& entry : tabs[tab].listModeContain) {
            if (entry.nameSong == nameSong) {
                found.push_back(static_cast<int>(tab));
                // One match is enough for a tab, so its index appears once; the outer loop keeps
                // the indexes ascending, which makes front() the first tab.
                break;
            }
        }
    }
    return found;
}

::TypePlay FreeMode::GetTypePlay(int idTab, int idSong) {
    const FreeModeConfig* config = GetSongInListGeneral(idTab, idSong);
    return config ? config->typePlay() : ::TypePlay::Normal;
}

void FreeMode::SetTypePlay(int idTab, int idSong, ::TypePlay type) {
    if (const FreeModeConfig* config = GetSongInListGeneral(idTab, idSong)) config->SetTypePlay(type);
}

int FreeMode::GetScoreSong(int idTab, int idSong, ::TypePlay typePlay) {
    const FreeModeConfig* config = GetSongInListGeneral(idTab, idSong);
    return config ? config->Score(typePlay) : 0;
}

// Takes the highest of the three difficulties; a position without a song gives 0, the same as a
// song with no score.
int FreeMode::GetMaxScore(int idTab, int idSong) {
    const FreeModeConfig* config = GetSongInListGeneral(idTab, idSong);
    if (!config) return 0;
    return std::max({config->ScoreEasy(), config->ScoreNormal(), config->ScoreHard()});
}

void FreeMode::SetScoreSong(std::string_view nameSong, int value, ::TypePlay typePlay) {
    if (EnumName(typePlay).empty()) return;
    // A temporary record with just the name is enough to write a score, so no look-up is made and
    // a name outside the catalogue is written as well.
    SongInfor song;
    song.nameSong = std::string(nameSong);
    song.SetScore(typePlay, value);
}

// Each isUnlock() call may store the unlock of an open song on the way. An empty catalogue counts
// as all unlocked.
bool FreeMode::IsAllSongUnlocked() {
    for (const FreeModeConfig& config : GetListSongConfig())
        if (!config.isUnlock()) return false;
    return true;
}

int FreeMode::TutorialTab() {
    const std::vector<int> tabs = GetIdTabsByNameSong(kTutorial);
    return tabs.empty() ? -1 : tabs.front();
}

bool FreeMode::IsTutorialGuide() {
    if (TutorialTab() < 0) return false;
    SongInfor tutorial;
    tutorial.nameSong = std::string(kTutorial);
    // Two modes by three difficulties make six keys, and one score above 0 among them ends the
    // guide. The mode is passed to ScoreKey explicitly, so the answer does not depend on the mode
    // being played.
    for (NameMode mode : {NameMode::FreeMode, NameMode::StoryMode})
        for (::TypePlay level : {::TypePlay::Easy, ::TypePlay::Normal, ::TypePlay::Hard})
            if (CustomPlayerPrefs::GetInt(tutorial.ScoreKey(level, mode), 0) > 0) return false;
    return true;
}

// Links by exact name and has to run again after any change to the order or content of
// listSongConfig, since the ids are indexes into it. If two songs shared a name the later one
// would take the entries; Read prevents that by refusing repeated names.
void FreeMode::SetIdSong() {
    // Clearing first keeps a second run from leaving an old index on an entry whose song is gone.
    for (FreeModeGenerality& tab : songConfigGeneral)
        for (FreeModeContain& entry : tab.listModeContain) entry.idSong = -1;
    for (std::size_t i = 0; i < listSongConfig.size(); ++i) {
        listSongConfig[i].idSong = static_cast<int>(i);
        for (FreeModeGenerality& tab : songConfigGeneral)
            for (FreeModeContain& entry : tab.listModeContain)
                if (entry.nameSong == listSongConfig[i].nameSong) entry.idSong = static_cast<int>(i);
    }
    for (const FreeModeGenerality& tab : songConfigGeneral)
        for (const FreeModeContain& entry : tab.listModeContain)
            if (entry.idSong == -1)
                Engine::Log::Info("nameTab::", tab.nameTab, "/nameSong::", entry.nameSong);
}

namespace {

// Names a place for the problem reports: At("listSongConfig", 3) gives "listSongConfig[3]".
std::string At(std::string_view list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

}  // namespace

// Runs in passes that lean on each other: tab names are gathered first so that songs can be
// checked against them, and accepted songs before the open list is checked against those. A bad
// item is reported and skipped, and the rest is still loaded.
std::shared_ptr<const FreeMode> FreeMode::Read(const nlohmann::json& root, const SongNames& songs,
                                               CatalogueReport& report) {
    auto data = std::make_shared<FreeMode>();

    std::set<std::string, std::less<>> tabNames;
    if (const nlohmann::json* tabs = CatalogueLoader::Array(root, "songConfigGeneral", false, report)) {
        for (std::size_t i = 0; i < tabs->size(); ++i) {
            const nlohmann::json& tab = (*tabs)[i];
            const std::string where = At("songConfigGeneral", i);
            const auto name = tab.is_object() ? tab.find("nameTab") : tab.end();
            // The order of the tests matters: name may be dereferenced only after it is known to
            // differ from end().
            if (!tab.is_object() || name == tab.end() || !name->is_string()) {
                report.Problem(where, ": not a tab with a nameTab; skipped");
                continue;
            }
            if (tab.contains("listModeContain"))
                report.Problem(where, ": listModeContain is built from the songs' \"tabs\"; ignored");
            // get_ref throws on a value of another type, so this stays below the is_string test.
            // The reference points into root.
            const std::string& nameTab = name->get_ref<const std::string&>();
            // This call also fills tabNames, which the songs' "tabs" are looked up in below.
            if (!CatalogueLoader::CheckNewName(nameTab, tabNames, where, report)) continue;
            data->songConfigGeneral.push_back(FreeModeGenerality{nameTab, {}});
        }
    }

    std::set<std::string, std::less<>> songNames;  // every name seen, so a repeat is caught
    // Only the accepted songs, where songNames also holds those refused later in the loop. The
    // open list is checked against this narrower set.
    std::set<std::string, std::less<>> offered;
    if (const nlohmann::json* list = CatalogueLoader::Array(root, "listSongConfig", false, report)) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& entry = (*list)[i];
            // Not const, because the song's name is appended once it has passed the name check,
            // making later problems easier to place.
            std::string where = At("listSongConfig", i);
            std::optional<FreeModeConfig> config =
                CatalogueLoader::Record<FreeModeConfig>(entry, where, report);
            if (!config) continue;
            if (!CatalogueLoader::CheckNewName(config->nameSong, songNames, where, report)) continue;
            where += " \"" + config->nameSong + "\"";
            if (!songs.contains(config->nameSong)) {
                report.Problem(where, ": not in the song catalogue; skipped");
                continue;
            }
            // Required, because the record's default opponent would otherwise stand in unnoticed.
            const auto boss = entry.find("nameBoss");
            if (boss == entry.end()) {
                report.Problem(where, ": has no nameBoss; skipped");
                continue;
            }
            const std::optional<NameBoss> nameBoss =
                CatalogueLoader::Member<NameBoss>(*boss, "nameBoss", where, report);
            if (!nameBoss) continue;
            config->nameBoss = *nameBoss;
            // Checked against the place in the file, whereas SetIdSong numbers the accepted songs:
            // the entry at place 5 with one skipped before it ends up with id 4.
            if (entry.contains("idSong")) CatalogueLoader::CheckId(config->idSong, i, where, report);
            // Reported but kept: IsForCoins and IsForAds test for more than 0, so a negative price
            // acts like 0.
            if (config->costSong < 0 || config->costSongAds < 0)
                report.Problem(where, ": a price is negative; read as not sold that way");

            const auto tabList = entry.find("tabs");
            std::vector<std::string> memberOf;
            if (tabList == entry.end() || !tabList->is_array()) {
                report.Problem(where, ": has no \"tabs\" list");
            } else {
                for (const nlohmann::json& tab : *tabList) {
                    // dump() turns a value that is not a string, such as 7, into text for the
                    // message; a real string is taken directly, as dump() would add quotes.
                    const std::string name = tab.is_string() ? tab.get<std::string>() : tab.dump();
                    if (!tab.is_string() || !tabNames.contains(name)) {
                        report.Problem(where, ": tab ", name, " is not a tab; ignored");
                    } else if (std::find(memberOf.begin(), memberOf.end(), name) != memberOf.end()) {
                        report.Problem(where, ": tab ", name, " listed twice");
                    } else {
                        memberOf.push_back(name);
                    }
                }
            }
            // Also reached when every listed tab was unknown. Such a song could not be found
            // through any tab.
            if (memberOf.empty()) {
                report.Problem(where, ": in no tab; skipped");
                continue;
            }
            // Songs are appended as the file lists them, so that order becomes the display order
            // in each tab; the order inside a song's own "tabs" has no effect. The -1 stays until
            // SetIdSong links the entry.
            for (FreeModeGenerality& tab : data->songConfigGeneral)
                if (std::find(memberOf.begin(), memberOf.end(), tab.nameTab) != memberOf.end())
                    tab.listModeContain.push_back(FreeModeContain{config->nameSong, -1});
            // Has to precede the move below, after which config's name can no longer be relied on.
            offered.insert(config->nameSong);
            data->listSongConfig.push_back(std::move(*config));
        }
    }
    // Names in songNames are left out, because a song that was listed but skipped has already been
    // reported with its own reason.
    for (const auto& [name, id] : songs)
        if (!offered.contains(name) && !songNames.contains(name))
            report.Problem("song ", name, " of the song catalogue is in no tab");

    if (const nlohmann::json* open = CatalogueLoader::Array(root, "listSongOpenBegin", true, report)) {
        // The file's list replaces the defaults rather than adding to them; without a list in the
        // file the defaults stay.
        data->listSongOpenBegin.clear();
        std::set<std::string, std::less<>> seen;
        for (std::size_t i = 0; i < open->size(); ++i) {
            const std::string where = At("listSongOpenBegin", i);
            if (!(*open)[i].is_string()) {
                report.Problem(where, ": not a name; skipped");
                continue;
            }
            const std::string& name = (*open)[i].get_ref<const std::string&>();
            if (!CatalogueLoader::CheckNewName(name, seen, where, report)) continue;
            if (!offered.contains(name)) {
                report.Problem(where, " \"", name, "\": not a free-mode song; skipped");
                continue;
            }
            data->listSongOpenBegin.push_back(name);
        }
    }
    const std::vector<std::string>& open = data->listSongOpenBegin;
    if (std::find(open.begin(), open.end(), "tutorial") == open.end())
        report.Problem("listSongOpenBegin does not open the tutorial");
    // Checks the final open list, whether it came from the file or the defaults. The song stays in
    // the catalogue either way.
    for (const FreeModeConfig& config : data->listSongConfig) {
        const bool isOpen = std::find(open.begin(), open.end(), config.nameSong) != open.end();
        if (!isOpen && !config.IsForCoins() && !config.IsForAds())
            report.Problem("song ", config.nameSong, " is neither open nor sold; only a gift unlocks it");
    }

    // Comes last because ids are indexes: a song added or dropped after this would put them out of
    // step.
    data->SetIdSong();
    return data;
}

}  // namespace Quavera::Data
