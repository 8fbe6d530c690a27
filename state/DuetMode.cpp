/*
 * Turns the duet song JSON into a checked list of records and answers questions about those songs
 * from the player's stored state. Read fills the open list first and the songs after it, because a
 * song without a price is kept only if it is open. The static look-ups then work on the loaded
 * catalogue through asset.Value(). The DuetModeConfig methods keep no player state in the record:
 * they build a key from nameSong and go to CustomPlayerPrefs on each call. The two sides meet in
 * IsUnlock, which consults the catalogue's open list before the store.
 */
#include "state/DuetMode.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "content/AsciiLower.h"
#include "platform/engine/Log.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/JsonFields.h"

using Quavera::Data::AsciiLower;
using Quavera::Data::DuetMode;

void from_json(const nlohmann::json& json, DuetModeConfig& config) {
    // The cast selects the SongInfor overload; passing config as it is would pick this function
    // again and recurse without end.
    from_json(json, static_cast<SongInfor&>(config));
    JsonFields::Read(json, "costSong", config.costSong);
    JsonFields::Read(json, "costSongAds", config.costSongAds);
    JsonFields::Read(json, "y1", config.y1);
    JsonFields::Read(json, "y2", config.y2);
    JsonFields::Read(json, "demoTimeStart", config.demoTimeStart);
    JsonFields::Read(json, "sprSong", config.sprSong);
}

namespace {

// Keys rest on the name and not on idSong, so reordering the catalogue keeps progress with its
// song, while renaming a song starts it afresh. "thunder-run" with "_Star" gives
// "DuetMode_thunder-run_Star".
std::string Key(const DuetModeConfig& config, std::string_view suffix) {
    return "DuetMode_" + config.nameSong + std::string(suffix);
}

}  // namespace

std::string DuetModeConfig::KEY_UNLOCK() const {
    return Key(*this, "_IsUnLock");
}
std::string DuetModeConfig::KEY_COUNT_STAR() const {
    return Key(*this, "_Star");
}
std::string DuetModeConfig::KEY_COUNT_ADS_WATCHED() const {
    return Key(*this, "_ADS_WATCHED");
}
std::string DuetModeConfig::KEY_WHERE() const {
    return Key(*this, "_ElementListSong");
}

bool DuetModeConfig::IsUnlock() const {
    // This read also writes: an open song is stored as unlocked on each call, so
    // SetIsUnlock(false) does not last for it, and it stays unlocked if it later leaves the open
    // list.
    if (DuetMode::IsOpenBegin(nameSong)) CustomPlayerPrefs::SetInt(KEY_UNLOCK(), 1);
    return CustomPlayerPrefs::GetInt(KEY_UNLOCK(), 0) == 1;
}

void DuetModeConfig::SetIsUnlock(bool value) const {
    CustomPlayerPrefs::SetInt(KEY_UNLOCK(), value ? 1 : 0);
}

int DuetModeConfig::CountStar() const {
    return std::clamp(CustomPlayerPrefs::GetInt(KEY_COUNT_STAR(), 0), 0, 3);
}

void DuetModeConfig::RaiseCountStar(int stars) const {
    const int best = std::clamp(stars, 0, 3);
    // With 2 stored, 5 stars are clamped to 3 and written, while 1 star writes nothing.
    if (best > CountStar()) CustomPlayerPrefs::SetInt(KEY_COUNT_STAR(), best);
}

int DuetModeConfig::CountAdsWatched() const {
    return CustomPlayerPrefs::GetInt(KEY_COUNT_ADS_WATCHED(), 0);
}

bool DuetModeConfig::AddAdWatched() const {
    // false has two meanings: the video was not counted (here), or it was counted and more are
    // needed (below).
    if (!IsForAds() || IsUnlock()) return false;
    const int watched = CountAdsWatched() + 1;
    CustomPlayerPrefs::SetInt(KEY_COUNT_ADS_WATCHED(), watched);
    // At a price of 3, a stored 2 becomes 3 and unlocks. The count is saved before this test, so
    // partial progress is kept, and a count already past a lowered price unlocks at the next
    // video.
    if (watched < costSongAds) return false;
    SetIsUnlock(true);
    return true;
}

namespace Quavera::Data {

ResourceAsset<DuetMode> DuetMode::asset = CatalogueLoader::Asset<DuetMode>(
    "data/duetmode", [](const nlohmann::json& root, CatalogueReport& report) {
        // The song names are fetched when the loader runs this, not when the static asset is
        // constructed.
        return Read(root, CatalogueLoader::SongCatalogueNames(), report);
    });

const std::vector<DuetModeConfig>& DuetMode::GetListSongConfig() {
    return asset.Value().listSongConfig;
}

const std::vector<std::string>& DuetMode::GetListStringSongOpenBegin() {
    return asset.Value().listSongOpenBegin;
}

int DuetMode::SongsCount() {
    return static_cast<int>(GetListSongConfig().size());
}

bool DuetMode::IsOpenBegin(std::string_view nameSong) {
    const std::vector<std::string>& open = GetListStringSongOpenBegin();
    // Only the asked name is lower-cased, so the entries must be lower case already to be found.
    return std::find(open.begin(), open.end(), AsciiLower(nameSong)) != open.end();
}

const DuetModeConfig* DuetMode::GetSongConfigByName(std::string_view name) {
    const std::vector<DuetModeConfig>& songs = GetListSongConfig();
    for (const DuetModeConfig& config : songs)
        if (config.nameSong == name) return &config;
    // The second pass starts only after the whole list had no exact match, so an exact name wins
    // wherever it stands.
    const std::string lower = AsciiLower(name);
    for (const DuetModeConfig& config : songs)
        if (config.nameSong == lower) return &config;
    return nullptr;
}

int DuetMode::GetIDByName(std::string_view name) {
    const DuetModeConfig* config = GetSongConfigByName(name);
    // 0 is also the first song's position, so it does not prove that the name exists.
    return config ? config->idSong : 0;
}

float DuetMode::GetY(bool isOne, std::string_view name) {
    const std::vector<DuetModeConfig>& songs = GetListSongConfig();
    const DuetModeConfig* config = GetSongConfigByName(name);
    if (!config && !songs.empty()) config = &songs.front();
    // Declared at function scope because config may point to it until the return.
    const DuetModeConfig defaults;
    if (!config) config = &defaults;
    return isOne ? config->y1 : config->y2;
}

bool DuetMode::IsAllSongUnlocked() {
    const std::vector<DuetModeConfig>& songs = GetListSongConfig();
    // Stops at the first locked song; an empty list counts as all unlocked.
    return std::all_of(songs.begin(), songs.end(), [](const DuetModeConfig& c) { return c.IsUnlock(); });
}

std::string DuetMode::OpenedBy(std::string_view name) {
    const std::vector<DuetModeConfig>& songs = GetListSongConfig();
    const auto config = std::find_if(songs.begin(), songs.end(),
                                     [name](const DuetModeConfig& c) { return c.nameSong == name; });
    if (config == songs.end()) return "-";
    // Being open outranks the prices: an open song with costSong 300 still gives "open".
    if (IsOpenBegin(name)) return "open";
    const std::string coins = std::to_string(config->costSong) + " coins";
    const std::string videos =
        std::to_string(config->costSongAds) + (config->costSongAds == 1 ? " video" : " videos");
    if (config->IsForCoins() && config->IsForAds()) return coins + " or " + videos;
    if (config->IsForCoins()) return coins;
    // Read keeps only songs that are open or sold, so one that gets here has a video price above
    // 0.
    return videos;
}

std::shared_ptr<const DuetMode> DuetMode::Read(const nlohmann::json& root, const SongNames& songs,
                                               CatalogueReport& report) {
    auto catalogue = std::make_shared<DuetMode>();
    if (const nlohmann::json* open = CatalogueLoader::Array(root, "listSongOpenBegin", true, report)) {
        std::set<std::string, std::less<>> seen;
        for (std::size_t i = 0; i < open->size(); ++i) {
            const std::string where = "listSongOpenBegin[" + std::to_string(i) + "]";
            const nlohmann::json& name = (*open)[i];
            if (!name.is_string()) {
                report.Problem(where, ": not a song name; skipped");
                continue;
            }
            if (!CatalogueLoader::CheckNewName(name.get<std::string>(), seen, where, report)) continue;
            catalogue->listSongOpenBegin.push_back(name.get<std::string>());
        }
    }
    const nlohmann::json* list = CatalogueLoader::Array(root, "listSongConfig", false, report);
    // The result is still a valid catalogue, with the open names and no songs.
    if (!list) return catalogue;
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        std::string where = "listSongConfig[" + std::to_string(i) + "]";
        std::optional<DuetModeConfig> config =
            CatalogueLoader::Record<DuetModeConfig>((*list)[i], where, report);
        if (!config) continue;
        where += " \"" + config->nameSong + "\"";
        if (!CatalogueLoader::CheckNewName(config->nameSong, seen, where, report)) continue;
        if (!songs.contains(config->nameSong)) {
            report.Problem(where, ": not a song of the song catalogue; skipped");
            continue;
        }
        if (config->costSong < 0 || config->costSongAds < 0) {
            report.Problem(where, ": a price is negative; skipped");
            continue;
        }
        // The finite test is needed beside the sign test, since NaN < 0 is false and would pass.
        if (!std::isfinite(config->demoTimeStart) || config->demoTimeStart < 0 ||
            !std::isfinite(config->y1) || !std::isfinite(config->y2)) {
            report.Problem(where,
                           ": demoTimeStart, y1 and y2 must be numbers, demoTimeStart not negative; skipped");
            continue;
        }
        const bool open = std::find(catalogue->listSongOpenBegin.begin(), catalogue->listSongOpenBegin.end(),
                                    config->nameSong) != catalogue->listSongOpenBegin.end();
        if (!open && !config->IsForCoins() && !config->IsForAds()) {
            report.Problem(where, ": neither open nor sold for coins or videos; skipped");
            continue;
        }
        // Taken from the size before the push, so skipped entries leave no gap: if the second of
        // three is skipped, the third gets 1.
        config->idSong = static_cast<int>(catalogue->listSongConfig.size());
        catalogue->listSongConfig.push_back(std::move(*config));
    }
    for (const std::string& name : catalogue->listSongOpenBegin)
        if (!seen.contains(name)) report.Problem("listSongOpenBegin \"", name, "\": not a duet song");
    return catalogue;
}

}  // namespace Quavera::Data
