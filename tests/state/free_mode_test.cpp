/*
 * Takes the free-mode catalogue from JSON text to answers: entries are read into songs and tabs
 * with a report of what was wrong, then looked up by tab position, id and name. FreeMode's static
 * calls answer from the catalogue in the current asset folder, while unlocks, videos, scores and
 * difficulties land in store under keys built from the song's name. Some keys also carry the
 * current mode, which is set through VS. Store and mode are shared state, so loops that reuse a
 * key wipe or reset it between cases.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/CatalogueLoader.h"
#include "tests/state/CatalogueFixture.h"

namespace {

using Quavera::Data::CatalogueLoader;
using Quavera::Data::CatalogueReport;
using Quavera::Data::FreeMode;
using Quavera::Data::SongNames;
using VS = VariableSystem;

// A missing name records a failure but lets the test go on, with an empty config so that callers
// can use the reference without a null check. It is static because the reference must outlive the
// call. ASSERT would not compile here, as it needs a function returning void.
const FreeModeConfig& Song(const char* name) {
    const FreeModeConfig* config = FreeMode::GetSongByName(name);
    EXPECT_NE(config, nullptr) << name;
    static const FreeModeConfig none;
    return config ? *config : none;
}

class FreeModeTest : public CatalogueFixture {};

TEST_F(FreeModeTest, LoadsTabsSongsAndTheOpenList) {
    CatalogueReport report("data/freemode.json");
    ASSERT_NE(CatalogueLoader::FromFile<FreeMode>(
                  "data/freemode.json",
                  [](const nlohmann::json& root, CatalogueReport& r) {
                      return FreeMode::Read(root, CatalogueLoader::SongCatalogueNames(), r);
                  },
                  report),
              nullptr);
    EXPECT_TRUE(report.ok()) << report.Text();

    EXPECT_EQ(FreeMode::CountSongGeneral(), 3);
    EXPECT_EQ(FreeMode::GetNameTab(2), "rock");
    EXPECT_TRUE(FreeMode::IsTabHot(0));
    EXPECT_FALSE(FreeMode::IsTabHot(1));
    EXPECT_EQ(FreeMode::GetListSongConfig().size(), 6u);
    EXPECT_EQ(FreeMode::GetListStringSongOpenBegin(), (std::vector<std::string>{"tutorial", "omega"}));
    // A tab lists its songs in catalogue order, each linked to the song's id.
    struct Case {
        int tab;
        std::vector<std::string> names;
        std::vector<int> ids;
    };
    const Case tabs[] = {
        {0, {"alpha", "gamma"}, {1, 3}},
        {1, {"tutorial", "alpha", "omega"}, {0, 1, 5}},
        {2, {"beta", "gamma", "delta"}, {2, 3, 4}},
    };
    for (const Case& c : tabs) {
        const std::vector<FreeModeContain>& entries = FreeMode::GetListSongGeneral()[c.tab].listModeContain;
        // This has to stop the test on a mismatch, because the loop indexes names and ids by the
        // entry's position and could run past their ends.
        ASSERT_EQ(entries.size(), c.names.size()) << "tab " << c.tab;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].nameSong, c.names[i]);
            EXPECT_EQ(FreeMode::GetIdSong(c.tab, static_cast<int>(i)), c.ids[i]);
            EXPECT_EQ(FreeMode::GetSongInListGeneral(c.tab, static_cast<int>(i))->nameSong, c.names[i]);
        }
    }
    EXPECT_EQ(Song("gamma").nameBoss, Quavera::Data::NameBoss::MimiNocturne);
    EXPECT_EQ(Song("gamma").costSong, 250);
    EXPECT_EQ(Song("gamma").costSongAds, 4);
    for (std::size_t i = 0; i < FreeMode::GetListSongConfig().size(); ++i)
        EXPECT_EQ(FreeMode::GetListSongConfig()[i].idSong, static_cast<int>(i));
}

TEST_F(FreeModeTest, LooksUpByPositionIdAndNameWithinRange) {
    // With ids 0 to 5 and tabs 0 to 2, these are values just past an end. Position 2 of tab 0
    // misses because that tab holds only alpha and gamma. Pointers come back null, ids -1 and
    // names empty.
    EXPECT_EQ(FreeMode::GetSongByID(6), nullptr);
    EXPECT_EQ(FreeMode::GetSongByID(-1), nullptr);
    EXPECT_EQ(FreeMode::GetIdSong(0, 2), -1);
    EXPECT_EQ(FreeMode::GetIdSong(3, 0), -1);
    EXPECT_EQ(FreeMode::GetSongInListGeneral(-1, 0), nullptr);
    EXPECT_EQ(FreeMode::GetNameTab(3), "");
    EXPECT_EQ(FreeMode::GetTypePlay(9, 9), TypePlay::Normal);
    EXPECT_EQ(FreeMode::GetScoreSong(9, 9, TypePlay::Hard), 0);

    struct Case {
        int tab;
        const char* name;
        int position;
    };
    // Case is ignored here, and the answer is a place within the tab, not an id: omega has id 5
    // but is third in tab 1. A miss also gives 0, for a song the tab lacks (alpha in tab 2) as for
    // a tab that does not exist.
    const Case byName[] = {
        {1, "omega", 2}, {1, "OMEGA", 2}, {1, "Tutorial", 0},
        {2, "delta", 2}, {2, "alpha", 0}, {7, "alpha", 0},
    };
    for (const Case& c : byName) EXPECT_EQ(FreeMode::GetIdSongByName(c.tab, c.name), c.position) << c.name;

    struct TabCase {
        const char* name;
        int tab;
        std::vector<int> tabs;
    };
    // This lookup is exact about case: Delta finds nothing while delta is in tab 2. A song in
    // several tabs reports the first, 0 for gamma. A miss reports 0 as well, so only the list of
    // tabs tells the two apart.
    const TabCase byTab[] = {
        {"gamma", 0, {0, 2}}, {"omega", 1, {1}}, {"delta", 2, {2}}, {"Delta", 0, {}}, {"nobody", 0, {}},
    };
    for (const TabCase& c : byTab) {
        EXPECT_EQ(FreeMode::GetIdTabByNameSong(c.name), c.tab) << c.name;
        EXPECT_EQ(FreeMode::GetIdTabsByNameSong(c.name), c.tabs) << c.name;
    }
}

TEST_F(FreeModeTest, UnlockPaths) {
    VS::SetStoreCoin(0);
    // A fresh profile: exactly the open songs are unlocked, and reading them stores them.
    for (const FreeModeConfig& config : FreeMode::GetListSongConfig()) {
        const bool open = config.nameSong == "tutorial" || config.nameSong == "omega";
        // isUnlock has to run before HasKey, because for an open song the read itself writes the
        // key. Swapped, tutorial and omega would show no key yet.
        EXPECT_EQ(config.isUnlock(), open) << config.nameSong;
        EXPECT_EQ(store.HasKey(config.UnlockKey()), open) << config.nameSong;
    }
    EXPECT_EQ(store.GetInt("omega_FreeMode_IsUnLock"), 1);
    EXPECT_FALSE(FreeMode::IsAllSongUnlocked());

    // Coins: the list spends, then unlocks.
    EXPECT_FALSE(Song("alpha").CanBuyWithCoins(99));
    EXPECT_TRUE(Song("alpha").CanBuyWithCoins(100));
    Song("alpha").SetIsUnlock(true);
    EXPECT_FALSE(Song("alpha").CanBuyWithCoins(1000)) << "an unlocked song is not sold again";
    EXPECT_TRUE(FreeMode::IsUnlockByName("alpha"));

    // Videos: each completed one counts; the last one unlocks.
    const FreeModeConfig& beta = Song("beta");
    EXPECT_FALSE(beta.AddAdWatched());
    EXPECT_EQ(beta.AdWatched(), 1);
    EXPECT_FALSE(beta.isUnlock());
    // beta's price is two videos: the first call returns false with the count at 1, the second
    // reaches 2, unlocks and returns true. A third returns false and leaves 2 in the store, so
    // true marks the moment of unlocking.
    EXPECT_TRUE(beta.AddAdWatched());
    EXPECT_TRUE(beta.isUnlock());
    EXPECT_FALSE(beta.AddAdWatched()) << "nothing more to count";
    EXPECT_EQ(store.GetInt("beta_AdWatched"), 2);

    // Either way for gamma; delta by a gift.
    EXPECT_TRUE(Song("gamma").CanBuyWithCoins(250));
    Song("gamma").SetIsUnlock(true);
    EXPECT_FALSE(FreeMode::IsAllSongUnlocked());
    Song("delta").SetIsUnlock(true);
    EXPECT_TRUE(FreeMode::IsAllSongUnlocked());
}

// The unlock key holds FreeMode as fixed text, so a song unlocked while another mode is current is
// unlocked in free mode too. Score keys differ: they follow the current mode.
TEST_F(FreeModeTest, UnlockKeyIsTheFreeModeOneWhateverTheMode) {
    for (const NameMode mode : {NameMode::FreeMode, NameMode::StoryMode, NameMode::DuetMode}) {
        // Each pass writes the same key, so without this wipe the second mode would find alpha
        // already unlocked and fail the first check.
        store.DeleteAll();
        VS::SetTypeMode(mode);
        EXPECT_FALSE(Song("alpha").isUnlock()) << EnumName(mode);
        Song("alpha").SetIsUnlock(true);
        EXPECT_EQ(store.GetInt("alpha_FreeMode_IsUnLock"), 1) << EnumName(mode);
        EXPECT_FALSE(store.HasKey("alpha_StoryMode_IsUnLock"));
        EXPECT_FALSE(store.HasKey("alpha_DuetMode_IsUnLock"));
        VS::SetTypeMode(NameMode::FreeMode);
        EXPECT_TRUE(Song("alpha").isUnlock())
            << "the free-mode list sees the unlock made in " << EnumName(mode);
    }
}

TEST_F(FreeModeTest, ANameFreeModeDoesNotHaveIsLockedAndLogged) {
    for (const char* name : {"nobody", "Alpha", ""}) {
        // Draining the capture first keeps messages left by the previous name from satisfying the
        // search below.
        Engine::Log::TakeCaptured();
        EXPECT_EQ(FreeMode::GetSongByName(name), nullptr) << name;
        EXPECT_FALSE(FreeMode::IsUnlockByName(name)) << name;
        EXPECT_NE(Engine::Log::TakeCaptured().find("is not in the free-mode catalogue"), std::string::npos);
    }
}

TEST_F(FreeModeTest, APriceOfZeroOrLessSellsNothing) {
    struct Case {
        int coins;
        int videos;
        bool forCoins;
        bool forVideos;
    };
    const Case cases[] = {
        {0, 0, false, false}, {-5, -1, false, false}, {1, 0, true, false},
        {0, 1, false, true},  {300, 3, true, true},
    };
    for (const Case& c : cases) {
        FreeModeConfig config;
        config.nameSong = "priced";
        config.costSong = c.coins;
        config.costSongAds = c.videos;
        EXPECT_EQ(config.IsForCoins(), c.forCoins) << c.coins;
        EXPECT_EQ(config.IsForAds(), c.forVideos) << c.videos;
        EXPECT_EQ(config.CanBuyWithCoins(0), false) << "never for nothing: " << c.coins;
        EXPECT_EQ(config.CanBuyWithCoins(1000), c.forCoins) << c.coins;
        // One watched video is enough only when the price is 1. With a price of 3 the first call
        // just counts, and with 0 or -1 videos are not on offer, so the song stays locked.
        EXPECT_EQ(config.AddAdWatched(), c.forVideos && c.videos == 1) << c.videos;
        EXPECT_EQ(config.isUnlock(), c.forVideos && c.videos == 1) << c.videos;
        // The cases share the name priced and so the same keys. The one sold for a single video
        // ends unlocked; left so, the next would see CanBuyWithCoins(1000) refuse an unlocked song
        // instead of accepting its price of 300.
        config.SetIsUnlock(false);
        store.DeleteKey(config.AdWatchedKey());
    }
}

TEST_F(FreeModeTest, AdvertsCountUnderTheNameAsWritten) {
    FreeModeConfig upper;
    upper.nameSong = "Tutorial";
    FreeModeConfig lower;
    lower.nameSong = "tutorial";
    // The video count keeps the capital letter while the unlock key does not, so the two spellings
    // share an unlock but not their progress towards it.
    upper.SetAdWatched(3);
    EXPECT_EQ(lower.AdWatched(), 0);
    EXPECT_EQ(store.GetInt("Tutorial_AdWatched"), 3);
    EXPECT_EQ(upper.UnlockKey(), lower.UnlockKey()) << "the unlock key is lower-cased";
}

TEST_F(FreeModeTest, BestScoresPerDifficultyAndMode) {
    struct Case {
        NameMode mode;
        TypePlay level;
        int score;
        const char* key;
    };
    const Case cases[] = {
        {NameMode::FreeMode, TypePlay::Easy, 11, "gamma_Easy_FreeMode_Score"},
        {NameMode::FreeMode, TypePlay::Normal, 22, "gamma_Normal_FreeMode_Score"},
        {NameMode::FreeMode, TypePlay::Hard, 33, "gamma_Hard_FreeMode_Score"},
        {NameMode::StoryMode, TypePlay::Hard, 44, "gamma_Hard_StoryMode_Score"},
        {NameMode::DuetMode, TypePlay::Normal, 55, "gamma_Normal_DuetMode_Score"},
    };
    // gamma is position 1 of the hot tab.
    for (const Case& c : cases) {
        VS::SetTypeMode(c.mode);
        // SetScoreSong takes the mode from VS, not as an argument, which is why the mode is set
        // just before. Gamma with a capital still reaches the gamma keys, so case does not matter
        // here.
        FreeMode::SetScoreSong("Gamma", c.score, c.level);
        EXPECT_EQ(store.GetInt(c.key), c.score) << c.key;
        EXPECT_EQ(FreeMode::GetScoreSong(0, 1, c.level), c.score) << c.key;
    }
    // Story mode holds 44 and duet mode 55 by now, both above 33, so a best of 33 shows that
    // GetMaxScore stays within the current mode's difficulties.
    VS::SetTypeMode(NameMode::FreeMode);
    EXPECT_EQ(FreeMode::GetMaxScore(0, 1), 33);
    EXPECT_EQ(FreeMode::GetScoreSong(0, 1, static_cast<TypePlay>(7)), 11) << "another value reads Easy";

    // A read with an unknown difficulty falls back to Easy, but a write is dropped. If the write
    // fell back too, 99 would replace 11 as the Easy score and become the maximum.
    FreeMode::SetScoreSong("gamma", 99, static_cast<TypePlay>(3));
    EXPECT_EQ(FreeMode::GetMaxScore(0, 1), 33) << "a value outside TypePlay writes nothing";
    EXPECT_EQ(FreeMode::GetScoreSong(0, 1, TypePlay::Easy), 11);

    // The choice is stored as the enum's name under a key without a tab, so setting it at tab 0,
    // position 1 also shows at tab 2, position 1. Position 0 there is beta, which keeps the
    // default.
    FreeMode::SetTypePlay(0, 1, TypePlay::Hard);
    EXPECT_EQ(store.GetString("gamma_FreeMode_Difficul"), "Hard");
    EXPECT_EQ(FreeMode::GetTypePlay(2, 1), TypePlay::Hard) << "gamma in the rock tab is the same song";
    EXPECT_EQ(FreeMode::GetTypePlay(2, 0), TypePlay::Normal) << "default";
}

// The tutorial is on tab 1 of the fixture. The lead lasts until a win stores a best score for it, in either
// mode that plays it, at any difficulty; nothing else ends it.
TEST_F(FreeModeTest, TheListLeadsToTheTutorialUntilItHasAStoredWin) {
    EXPECT_EQ(FreeMode::TutorialTab(), 1);
    struct Case {
        const char* key;
        int value;
        bool leads;
    };
    // A stored score of 0 is no win, while 1 is already enough. A duet score, another song's score
    // and a stored difficulty leave the lead on.
    const Case cases[] = {
        {nullptr, 0, true},
        {"tutorial_Easy_FreeMode_Score", 0, true},
        {"alpha_Easy_FreeMode_Score", 900, true},
        {"tutorial_Easy_DuetMode_Score", 900, true},
        {"tutorial_FreeMode_Difficul", 2, true},
        {"tutorial_Easy_FreeMode_Score", 1, false},
        {"tutorial_Hard_FreeMode_Score", 1210, false},
        {"tutorial_Normal_StoryMode_Score", 800, false},
    };
    for (const Case& c : cases) {
        // Once a winning case has run, its score left in the store would end the lead by itself,
        // and the later winning cases would prove nothing about their own keys.
        store.DeleteAll();
        // The mode played last does not matter: a story win counts while free mode is current, and back.
        for (NameMode current : {NameMode::FreeMode, NameMode::StoryMode}) {
            VS::SetTypeMode(current);
            if (c.key) store.SetInt(c.key, c.value);
            EXPECT_EQ(FreeMode::IsTutorialGuide(), c.leads) << (c.key ? c.key : "a fresh profile");
        }
    }
}

TEST_F(FreeModeTest, BestAccuracyIsCappedAtOneHundred) {
    const FreeModeConfig& alpha = Song("alpha");
    struct Case {
        float written;
        float read;
    };
    const Case cases[] = {{87.5f, 87.5f}, {130, 100}, {100, 100}, {0, 0}, {std::nanf(""), 0}};
    for (const Case& c : cases) {
        store.DeleteAll();
        alpha.SetRatioRatingSong(c.written);
        EXPECT_EQ(alpha.ratioRatingSong(), c.read) << c.written;
    }
    // The accuracy key ends in the song's current difficulty, so the difficulty has to be chosen
    // first; otherwise 64 would go under another key.
    alpha.SetTypePlay(TypePlay::Hard);
    alpha.SetRatioRatingSong(64);
    EXPECT_EQ(store.GetFloat("RatioRatingSongalphaFreeModeHard"), 64.0f);
}

TEST_F(FreeModeTest, BuiltInOpenListAppliesOnlyWithoutTheMember) {
    EXPECT_EQ(FreeMode::DefaultSongOpenBegin().size(), 11u);
    EXPECT_EQ(FreeMode::DefaultSongOpenBegin().front(), "tutorial");
    for (const std::string& name : FreeMode::DefaultSongOpenBegin()) {
        CatalogueReport report("t");
        EXPECT_TRUE(CatalogueLoader::CheckName(name, "default", report)) << name;
    }

    const SongNames songs{{"tutorial", 0}, {"midnight-arcade", 1}, {"x", 2}};
    // The outer braces are left off so that the same songs can be wrapped with and without
    // listSongOpenBegin.
    const char* tabs = R"("songConfigGeneral": [{"nameTab": "hot"}], "listSongConfig": [
        {"nameSong": "tutorial", "nameBoss": "DjVolt", "tabs": ["hot"]}, {"nameSong": "midnight-arcade", "nameBoss": "DjVolt", "costSongAds": 1, "tabs": ["hot"]},
        {"nameSong": "x", "nameBoss": "DjVolt", "costSong": 5, "tabs": ["hot"]}])";
    const auto read = [&songs](const nlohmann::json& root, CatalogueReport& r) {
        return FreeMode::Read(root, songs, r);
    };
    CatalogueReport without("t");
    const auto absent = CatalogueLoader::FromText<FreeMode>(std::string("{") + tabs + "}", read, without);
    ASSERT_NE(absent, nullptr);
    // The built-in list is taken over whole: it has eleven names while this catalogue holds three
    // songs, and still no problem is reported. A list written in the file is judged more strictly,
    // as the next test shows.
    EXPECT_EQ(absent->listSongOpenBegin, FreeMode::DefaultSongOpenBegin());
    EXPECT_TRUE(without.ok()) << without.Text();

    CatalogueReport with("t");
    const auto own = CatalogueLoader::FromText<FreeMode>(
        std::string("{") + tabs + R"(, "listSongOpenBegin": ["tutorial", "x"]})", read, with);
    EXPECT_EQ(own->listSongOpenBegin, (std::vector<std::string>{"tutorial", "x"}));
    EXPECT_TRUE(with.ok()) << with.Text();
}

TEST_F(FreeModeTest, BadEntriesAreSkippedWithAProblem) {
    const SongNames songs{{"tutorial", 0}, {"alpha", 1}, {"beta", 2}};
    const std::string good =
        R"({"nameSong": "tutorial", "nameBoss": "DjVolt", "tabs": ["hot"]}, {"nameSong": "beta", "nameBoss": "DjVolt", "costSong": 9, "tabs": ["hot"]})";
    struct Case {
        const char* what;
        std::string tabs;
        std::string songs;
        std::string open;
        // Looked for as a part of the report, which may hold other problems too. An empty text
        // matches any report, so such a case rests on the lists of names.
        const char* problem;
        std::vector<std::string> kept;  // the songs read, in order
        std::vector<std::string> hot;   // the hot tab's songs
        std::vector<std::string> openAfter{};
    };
    const std::string hotTab = R"([{"nameTab": "hot"}])";
    // tb is the outcome when the bad entry is dropped, atb when alpha stays. Ids are list
    // positions after dropping, so beta is 1 in tb and 2 in atb, whatever number songs gives it.
    const std::vector<std::string> tb{"tutorial", "beta"};
    const std::vector<std::string> atb{"alpha", "tutorial", "beta"};
    // A fault in a song's name, boss, numbers or tabs drops the entry. A wrong idSong, a negative
    // price, a song neither open nor sold, or a bad tab beside a good one is reported and the song
    // kept. Numbers are judged before they are narrowed: 4294967298 is 2 to the 32nd plus 2 and
    // would turn into a price of 2 in 32 bits. 3.0 passes because its value is whole.
    const Case cases[] = {
        {"upper-case name", hotTab,
         R"({"nameSong": "Alpha", "nameBoss": "DjVolt", "costSong": 1, "tabs": ["hot"]}, )" + good, "",
         "upper-case", tb, tb},
        {"name with a comma", hotTab,
         R"({"nameSong": "al,pha", "nameBoss": "DjVolt", "costSong": 1, "tabs": ["hot"]}, )" + good, "",
         "','", tb, tb},
        {"twice", hotTab,
         good + R"(, {"nameSong": "beta", "nameBoss": "DjVolt", "costSong": 1, "tabs": ["hot"]})", "",
         "used before", tb, tb},
        {"unknown song", hotTab,
         R"({"nameSong": "zeta", "nameBoss": "DjVolt", "costSong": 1, "tabs": ["hot"]}, )" + good, "",
         "not in the song catalogue", tb, tb},
        {"boss unknown", hotTab,
         R"({"nameSong": "alpha", "nameBoss": "Volt", "costSong": 1, "tabs": ["hot"]}, )" + good, "",
         "nameBoss \"Volt\" is not one of its names", tb, tb},
        {"boss by number", hotTab,
         R"({"nameSong": "alpha", "nameBoss": 3, "costSong": 1, "tabs": ["hot"]}, )" + good, "",
         "nameBoss 3 is not one of its names", tb, tb},
        {"boss in lower case", hotTab,
         R"({"nameSong": "alpha", "nameBoss": "djvolt", "costSong": 1, "tabs": ["hot"]}, )" + good, "",
         "is not one of its names", tb, tb},
        {"no boss", hotTab, R"({"nameSong": "alpha", "costSong": 1, "tabs": ["hot"]}, )" + good, "",
         "has no nameBoss", tb, tb},
        {"price past any int", hotTab,
         R"({"nameSong": "alpha", "nameBoss": "Flicker", "costSong": 4294967298, "tabs": ["hot"]}, )" + good,
         "", "costSong 4294967298 is not a whole number from -2147483648 to 2147483647", tb, tb},
        {"price past a double's ints", hotTab,
         R"({"nameSong": "alpha", "nameBoss": "Flicker", "costSong": 1e300, "tabs": ["hot"]}, )" + good, "",
         "costSong 1e+300 is not a whole number", tb, tb},
        {"price with a fraction", hotTab,
         R"({"nameSong": "alpha", "nameBoss": "Flicker", "costSong": 2.5, "tabs": ["hot"]}, )" + good, "",
         "costSong 2.5 is not a whole number", tb, tb},
        {"price written as a decimal", hotTab,
         R"({"nameSong": "alpha", "nameBoss": "DjVolt", "costSong": 3.0, "tabs": ["hot"]}, )" + good, "", "",
         atb, atb},
        {"cut-note distance far below any int", hotTab,
         R"({"nameSong": "alpha", "nameBoss": "DjVolt", "costSong": 1, "offsetCutNoteEasy": -1e10,
             "tabs": ["hot"]}, )" +
             good,
         "", "offsetCutNoteEasy -10000000000.0 is not a whole number", tb, tb},
        {"horizon distance past a float", hotTab,
         R"({"nameSong": "alpha", "nameBoss": "DjVolt", "costSong": 1, "offsetHard": 1e39, "tabs": ["hot"]}, )" +
             good,
         "", "offsetHard 1e+39 is not a number from -3.4028235e+38 to 3.4028235e+38", tb, tb},
        {"no tabs", hotTab, R"({"nameSong": "alpha", "nameBoss": "DjVolt", "costSong": 1}, )" + good, "",
         "no \"tabs\"", tb, tb},
        {"unknown tab", hotTab,
         R"({"nameSong": "alpha", "nameBoss": "DjVolt", "costSong": 1, "tabs": ["cold"]}, )" + good, "",
         "is not a tab", tb, tb},
        {"not an object", hotTab, "7, " + good, "", "not a usable entry", tb, tb},
        {"wrong id is corrected", hotTab,
         R"({"nameSong": "alpha", "nameBoss": "DjVolt", "idSong": 5, "costSong": 1, "tabs": ["hot"]}, )" +
             good,
         "", "is not its index", atb, atb},
        {"negative price",
         hotTab,
         R"({"nameSong": "alpha", "nameBoss": "DjVolt", "costSong": -3, "costSongAds": 2, "tabs": ["hot"]}, )" +
             good,
         "",
         "negative",
         {"alpha", "tutorial", "beta"},
         {"alpha", "tutorial", "beta"}},
        {"neither open nor sold",
         hotTab,
         R"({"nameSong": "alpha", "nameBoss": "DjVolt", "tabs": ["hot"]}, )" + good,
         "",
         "neither open nor sold",
         {"alpha", "tutorial", "beta"},
         {"alpha", "tutorial", "beta"}},
        {"song of the catalogue missing", hotTab, good, "", "alpha of the song catalogue is in no tab", tb,
         tb},
        {"upper-case tab", R"([{"nameTab": "Hot"}, {"nameTab": "hot"}])",
         R"({"nameSong": "alpha", "nameBoss": "DjVolt", "costSong": 1, "tabs": ["hot"]}, )" + good, "",
         "upper-case", atb, atb},
        {"tab twice", R"([{"nameTab": "hot"}, {"nameTab": "hot"}])",
         R"({"nameSong": "alpha", "nameBoss": "DjVolt", "costSong": 1, "tabs": ["hot"]}, )" + good, "",
         "used before", atb, atb},
        {"tab with its own list", R"([{"nameTab": "hot", "listModeContain": []}])",
         R"({"nameSong": "alpha", "nameBoss": "DjVolt", "costSong": 1, "tabs": ["hot"]}, )" + good, "",
         "built from the songs", atb, atb},
        {"open list without the tutorial",
         hotTab,
         R"({"nameSong": "alpha", "nameBoss": "DjVolt", "costSong": 1, "tabs": ["hot"]}, )" + good,
         R"(, "listSongOpenBegin": ["alpha"])",
         "does not open the tutorial",
         atb,
         atb,
         {"alpha"}},
        {"open list names a stranger",
         hotTab,
         R"({"nameSong": "alpha", "nameBoss": "DjVolt", "costSong": 1, "tabs": ["hot"]}, )" + good,
         R"(, "listSongOpenBegin": ["tutorial", "zeta", "Alpha", 3, "tutorial"])",
         "not a free-mode song",
         atb,
         atb,
         {"tutorial"}},
    };
    for (const Case& c : cases) {
        const std::string text =
            R"({"songConfigGeneral": )" + c.tabs + R"(, "listSongConfig": [)" + c.songs + "]" + c.open + "}";
        CatalogueReport report("t");
        const auto data = CatalogueLoader::FromText<FreeMode>(
            text,
            [&songs](const nlohmann::json& root, CatalogueReport& r) {
                return FreeMode::Read(root, songs, r);
            },
            report);
        ASSERT_NE(data, nullptr) << c.what;
        EXPECT_NE(report.Text().find(c.problem), std::string::npos) << c.what << "\n" << report.Text();
        std::vector<std::string> kept;
        for (std::size_t i = 0; i < data->listSongConfig.size(); ++i) {
            kept.push_back(data->listSongConfig[i].nameSong);
            EXPECT_EQ(data->listSongConfig[i].idSong, static_cast<int>(i)) << c.what;
        }
        EXPECT_EQ(kept, c.kept) << c.what;
        std::vector<std::string> hot;
        // at(0) throws if no tab was kept. The hot tab is first even where Hot is written before
        // it, because a refused tab leaves no gap.
        for (const FreeModeContain& entry : data->songConfigGeneral.at(0).listModeContain) {
            hot.push_back(entry.nameSong);
            // The id in the tab must lead back to the same song. Dropping an entry shifts the ids
            // after it, so links numbered before the dropping would point at a wrong song or past
            // the end.
            EXPECT_EQ(data->listSongConfig.at(static_cast<std::size_t>(entry.idSong)).nameSong,
                      entry.nameSong);
        }
        EXPECT_EQ(hot, c.hot) << c.what;
        // openAfter has a meaning only where the case writes its own open list. Strangers and
        // repeats are removed from that list, but a missing tutorial is reported and not added.
        if (!c.open.empty()) {
            EXPECT_EQ(data->listSongOpenBegin, c.openAfter) << c.what;
        }
    }
}

TEST_F(FreeModeTest, ABadFileReadsAsAnEmptyCatalogue) {
    // Two hundred opening brackets with none closed are not valid JSON, so there is no entry to
    // save and the whole file counts as unreadable.
    Write("data/freemode.json", std::string(200, '['));
    UseAssets(folder_.path());
    EXPECT_EQ(FreeMode::CountSongGeneral(), 0);
    EXPECT_EQ(FreeMode::GetSongByName("tutorial"), nullptr);
    EXPECT_FALSE(FreeMode::IsUnlockByName("tutorial"));
    EXPECT_NE(Engine::Log::TakeCaptured().find("data/freemode.json"), std::string::npos);
}

}  // namespace
