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

// One story week: songs played as one run, each against its opponent.
struct StoryModeConfig {
    std::string SpritesprBoss;             // the week's opponent picture for the list, an asset path
    int idWeek = 0;                        // equal to its index in StoryMode::listSongConfig
    TypeSong typeSong = TypeSong::Normal;  // Normal: a numbered week; Mod: an extra week, "VS. " + boss
    std::vector<Quavera::Data::NameBoss> listNameBoss;  // the opponent of each song, by position
    std::vector<SongInfor> listSongStoryMode;  // the songs in play order; idSong is the song catalogue's id

    // Sums of the songs' stored best scores at one difficulty, under the current mode.
    int totalScoreEasy() const;
    int totalScoreNormal() const;
    int totalScoreHard() const;
};

namespace Quavera::Data {

// The story catalogue, assets/data/storymode.json:
//   "listSongConfig": [{"idWeek": 0, "typeSong": "Normal" | "Mod", "SpritesprBoss": "art/...svg",
//                       "listNameBoss": ["Flicker", "Flicker", "RicoVelour"],
//                       "listSongStoryMode": [{"nameSong": "tutorial"}, ...]}, ...]
// One song per line, so a week's song is changed by editing its line; its opponent stays the week's at that
// position. Reading checks idWeek against the index, that the type is a member name, that every song is
// one of the song catalogue's and not twice in its week, and that each song has one opponent, a NameBoss
// member's name; a bad song is skipped with its opponent, and a week left with no song, or of no known type,
// is skipped, all with a problem.
//
// A week is open when each of its songs is in the free-mode open list or has a non-zero free-mode unlock
// key (lower + "_FreeMode_IsUnLock", whatever TypeMode holds). Look-ups by week or position check the
// range: outside, a warning and the value noted.
class StoryMode {
public:
    std::vector<StoryModeConfig> listSongConfig;

    static ResourceAsset<StoryMode> assetStoryMode;  // "data/storymode"

    static int Count();
    static const std::vector<StoryModeConfig>& GetListSongConfig();
    static std::vector<StoryModeConfig> GetListSongConfig(TypeSong typeSong);  // a new list, catalogue order
    static std::string GetNameSongByID(int idWeek, int idSong);                // outside: ""
    static NameBoss GetNameBoss(int idWeek, int idSong);                       // outside: value 0, no warning
    static TypeSong GetTypeSong(int idWeek);                                   // outside: Normal
    static int GetIDWeekByIndex(int index);                                    // outside: 0
    // Position of the week among the Normal weeks; 0 for a Mod week or an unknown id.
    static int GetIndexWeek(int idWeek);
    // The first week with a song whose lower-case name equals nameSong exactly; nullopt for a song in no
    // week.
    static std::optional<int> GetIDWeekByNameSong(std::string_view nameSong);
    static bool CheckUnlock(int idWeek);  // outside: false; a week without songs is open
    // The song is in the free-mode open list, or its free-mode unlock key holds exactly 1.
    static bool CheckUnlockSong(std::string_view nameSong);
    static ::TypePlay GetTypePlay(int idWeek, int idSong);  // outside: Normal
    static void SetTypePlay(int idWeek, int idSong, ::TypePlay type);
    static int GetScoreSong(int idWeek, int idSong,
                            ::TypePlay typePlay);                   // Hard, Normal, else Easy; outside 0
    static int GetTotalScoreSong(int idWeek, ::TypePlay typePlay);  // outside 0
    static int GetMaxScore(int idWeek);
    // Writes under lower-cased nameSong + "_Easy_" / "_Normal_" / "_Hard_" + mode + "_Score"; a value
    // outside TypePlay writes nothing.
    static void SetScoreSong(std::string_view nameSong, int Score, ::TypePlay typePlay);

    // The song's score in the current run: lower-cased nameSong + "_StoryMode_Score_TMP", the same key for
    // the session that writes it and the win screen that reads it.
    static std::string RunScoreKey(std::string_view nameSong);
    static void SetRunScore(std::string_view nameSong, int score);
    static int GetRunScore(std::string_view nameSong);
    // The week's best total at a difficulty, noted as the run's first song starts: the session stores each
    // song's best as it is won, so by the result sheet the best already holds this run and cannot tell a new
    // high score from a tie. Kept while the game runs; a week is one run of the game.
    static void NoteRunStart(int idWeek, ::TypePlay typePlay);
    // What NoteRunStart noted for that week and difficulty; nullopt when it noted another, or nothing.
    static std::optional<int> BestBeforeRun(int idWeek, ::TypePlay typePlay);

    // Every week's song names, weeks in catalogue order (what the stored week order is read against).
    static std::vector<std::vector<std::string>> WeekSongNames();
    // Start-up: lets VariableSystem::GetListIDWeekSort read this catalogue's weeks.
    static void ConnectWeekOrder();

    void SetId();  // each week's idWeek to its index

    // The catalogue from its checked root; `songs` are the names it may use.
    static std::shared_ptr<const StoryMode> Read(const nlohmann::json& root, const SongNames& songs,
                                                 CatalogueReport& report);
};

}  // namespace Quavera::Data
