#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/DataBoss.h"
#include "content/ResourceAsset.h"
#include "content/SongInfor.h"
#include "content/CatalogueLoader.h"
#include "profile/GameEnums.h"

// A song's place in a free-mode tab.
struct FreeModeContain {
    std::string nameSong;  // as in the song's FreeModeConfig
    int idSong = -1;       // index in FreeMode::listSongConfig; -1 = not linked
};

// One tab of the free-mode list.
struct FreeModeGenerality {
    std::string nameTab;                           // title; the tab named "hot" is styled apart
    std::vector<FreeModeContain> listModeContain;  // its songs in display order
};

// One free-mode song: the shared song record plus its opponent and prices. The player's state for it lives
// in the store under keys built from nameSong ("lower" is nameSong in lower case):
//   unlocked          lower + "_FreeMode_IsUnLock"                bool; always the free-mode key, whatever
//                                                                 TypeMode holds (gifts are drawn after story
//                                                                 and duet plays too)
//   adverts watched   nameSong + "_AdWatched"                     int; the name as written, no mode
//   best accuracy     "RatioRatingSong" + lower + mode + level    float percent; level = the stored
//   difficulty
// Scores and the chosen difficulty are SongInfor's keys for the current mode.
struct FreeModeConfig : SongInfor {
    Quavera::Data::NameBoss nameBoss = Quavera::Data::NameBoss::DjVolt;  // the opponent
    int costSong = 0;     // coins; 0 or less: not sold for coins
    int costSongAds = 0;  // completed rewarded videos that unlock it; 0 or less: not unlocked by videos

    bool IsForCoins() const { return costSong > 0; }
    bool IsForAds() const { return costSongAds > 0; }

    // A song of the open list reads as unlocked and is stored so the first time it is asked about.
    bool isUnlock() const;
    void SetIsUnlock(bool value) const;
    int AdWatched() const;
    void SetAdWatched(int value) const;
    // Counts one completed advert; the song unlocks when the count reaches costSongAds. true when this
    // advert unlocked it. A song not sold for videos, or already unlocked, counts nothing.
    bool AddAdWatched() const;
    // Whether `coins` buy the song now: sold for coins, still locked, and enough of them. The caller spends.
    bool CanBuyWithCoins(int coins) const;
    float ratioRatingSong() const;
    // Stores min(value, 100); a value that is not a number is refused with a warning.
    void SetRatioRatingSong(float value) const;

    std::string UnlockKey() const;
    std::string AdWatchedKey() const;
    std::string RatioRatingKey() const;
};

void from_json(const nlohmann::json& json, FreeModeConfig& config);

namespace Quavera::Data {

// The free-mode catalogue, assets/data/freemode.json. The file lists each song on one line, so adding a
// song is adding its line (assets/data/README.md):
//   "songConfigGeneral": [{"nameTab": "hot"}, ...]      the tabs in display order; names follow the name
//   rules "listSongConfig": [{"nameSong": "thunder-run", "nameBoss": 2, "costSong": 300, "costSongAds": 0,
//                       "tabs": ["hot", "rock"]}, ...]  every song; its id is its index (an "idSong" member,
//                                                        if given, must say so)
//   "listSongOpenBegin": ["tutorial", ...]              open from the start; absent: DefaultSongOpenBegin()
// A tab's listModeContain is built from the songs' "tabs", in catalogue order. Reading checks the name rules
// of CatalogueLoader, that every song is one of the song catalogue's and in at least one tab, that every
// song of the song catalogue is here, that the boss is a NameBoss member's name, that no price is negative
// and that each song is open or sold; a bad song, tab or open-list name is skipped with a problem.
//
// Look-ups by id or tab position check the range: outside, a warning and "no song" (nullptr, -1, "" or the
// defaults noted).
class FreeMode {
public:
    std::vector<FreeModeConfig> listSongConfig;
    std::vector<FreeModeGenerality> songConfigGeneral;
    std::vector<std::string> listSongOpenBegin = DefaultSongOpenBegin();

    static ResourceAsset<FreeMode> asset;  // "data/freemode"

    // The open list used when the catalogue names none: 11 songs, "tutorial" first.
    static const std::vector<std::string>& DefaultSongOpenBegin();

    static const std::vector<FreeModeConfig>& GetListSongConfig();
    static const std::vector<FreeModeGenerality>& GetListSongGeneral();
    static const std::vector<std::string>& GetListStringSongOpenBegin();
    static bool IsOpenBegin(std::string_view nameSong);  // lower-cased, in the open list
    static int CountSongGeneral();
    static std::string GetNameTab(int idTab);
    static bool IsTabHot(int idTab);
    static const FreeModeConfig* GetSongByID(int id);
    static int GetIdSong(int idTab, int idSong);  // idSong: position in the tab
    static const FreeModeConfig* GetSongInListGeneral(int idTab, int idSong);
    // The first song named exactly `nameSong`; nullptr, with a warning, when there is none.
    static const FreeModeConfig* GetSongByName(std::string_view nameSong);
    // Unlock state of a song by name; a name free mode does not have is locked, with a warning.
    static bool IsUnlockByName(std::string_view nameSong);
    // Position in tab idTab of the first entry equal to nameSong ignoring case; 0 when none.
    static int GetIdSongByName(int idTab, std::string_view nameSong);
    // The first tab with an entry named exactly nameSong; 0 when none.
    static int GetIdTabByNameSong(std::string_view nameSong);
    static std::vector<int> GetIdTabsByNameSong(std::string_view nameSong);  // every such tab, in order
    static ::TypePlay GetTypePlay(int idTab, int idSong);                    // outside: Normal
    static void SetTypePlay(int idTab, int idSong, ::TypePlay type);
    static int GetScoreSong(int idTab, int idSong,
                            ::TypePlay typePlay);  // Hard, Normal, else Easy; outside 0
    static int GetMaxScore(int idTab, int idSong);
    // Writes under lower-cased nameSong + "_Easy_" / "_Normal_" / "_Hard_" + mode + "_Score"; a value
    // outside TypePlay writes nothing.
    static void SetScoreSong(std::string_view nameSong, int value, ::TypePlay typePlay);
    static bool IsAllSongUnlocked();  // stops at the first locked song

    // A new player's first song. A fresh profile is 17 s from its first loss on the hot tab's Normal song
    // with no presses, so the list leads to this one until it has been won once.
    static constexpr std::string_view kTutorial = "tutorial";
    // Whether the list leads to the tutorial: a tab holds it and no win of it is stored yet (a best score
    // above 0 at any difficulty, in free or story mode: a win is what stores one).
    static bool IsTutorialGuide();
    // The tab the guide opens on: the first that holds the tutorial; -1 when none does.
    static int TutorialTab();

    // Sets each song's idSong to its index and links every tab entry to the song of its name; entries left
    // unlinked are logged.
    void SetIdSong();

    // The catalogue from its checked root; `songs` are the names it may use.
    static std::shared_ptr<const FreeMode> Read(const nlohmann::json& root, const SongNames& songs,
                                                CatalogueReport& report);
};

}  // namespace Quavera::Data
