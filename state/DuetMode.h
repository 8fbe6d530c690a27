#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "content/CatalogueLoader.h"
#include "content/ResourceAsset.h"
#include "content/SongInfor.h"

// One duet song: the shared song record plus its prices, the heights of the extra food copies on hold
// pieces and where its preview starts. The player's state for it lives in the store under
// "DuetMode_" + nameSong + suffix, ints, default 0:
//   unlocked          "_IsUnLock"       1 once unlocked (a song of the open list is stored so when first
//   read) best stars        "_Star"           0..3, only ever raised videos watched    "_ADS_WATCHED"
//   completed rewarded videos towards the unlock
struct DuetModeConfig : SongInfor {
    int costSong = 1000;  // coins; 0 or less: not sold for coins
    int costSongAds = 3;  // completed rewarded videos that unlock it; 0 or less: not sold for videos
    float y1 = 0.45f,
          y2 = -0.45f;         // local heights of the two extra food copies on each hold piece, world units
    float demoTimeStart = 10;  // seconds into the music where the list's preview starts
    std::string sprSong;       // the song's picture in the list

    bool IsForCoins() const { return costSong > 0; }
    bool IsForAds() const { return costSongAds > 0; }

    std::string KEY_UNLOCK() const;
    std::string KEY_COUNT_STAR() const;
    std::string KEY_COUNT_ADS_WATCHED() const;
    std::string KEY_WHERE() const;  // the video placement of the song's list entry

    bool IsUnlock() const;
    void SetIsUnlock(bool value) const;
    int CountStar() const;
    // Keeps the better of the stored best and `stars` (clamped to 0..3).
    void RaiseCountStar(int stars) const;
    int CountAdsWatched() const;
    // One completed video; true when it unlocked the song.
    bool AddAdWatched() const;
};

void from_json(const nlohmann::json& json, DuetModeConfig& config);

namespace Quavera::Data {

// The duet catalogue, assets/data/duetmode.json:
//   "listSongConfig": [{"nameSong": "thunder-run", "costSong": 0, "costSongAds": 0, "y1": 0.45, "y2": -0.45,
//                       "demoTimeStart": 24, "sprSong": "art/duet/disc_thunder-run.svg"}, ...]
//                       the duet songs in list order; each a song of the song catalogue, named by the name
//                       rules, once; its idSong is its position
//   "listSongOpenBegin": ["thunder-run", ...]   open from the start (lower case)
// Reading checks the name rules (CatalogueLoader::CheckNewName), that each song is in the song catalogue,
// that no price or preview time is negative and that each song is open or sold; a bad entry is skipped
// with a problem.
class DuetMode {
public:
    std::vector<DuetModeConfig> listSongConfig;
    std::vector<std::string> listSongOpenBegin;

    static ResourceAsset<DuetMode> asset;  // "data/duetmode"

    static const std::vector<DuetModeConfig>& GetListSongConfig();
    static const std::vector<std::string>& GetListStringSongOpenBegin();
    static int SongsCount();
    static bool IsOpenBegin(std::string_view nameSong);  // lower-cased, in the open list
    // The record named exactly `name`, else the one whose name equals it ignoring case; nullptr when none.
    static const DuetModeConfig* GetSongConfigByName(std::string_view name);
    static int GetIDByName(std::string_view name);  // the record's position; 0 when none
    // y1 (isOne) or y2 of the song; the first record's, or the defaults, when the name is not here.
    static float GetY(bool isOne, std::string_view name);
    static bool IsAllSongUnlocked();

    // How the song opens in duet mode, for --list-songs: "open", "300 coins", "3 videos",
    // "300 coins or 3 videos", or "-" when duet mode does not offer it.
    static std::string OpenedBy(std::string_view name);

    static std::shared_ptr<const DuetMode> Read(const nlohmann::json& root, const SongNames& songs,
                                                CatalogueReport& report);
};

}  // namespace Quavera::Data
