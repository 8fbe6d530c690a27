/*
 * Checks story mode's weeks: finding them, when they open, how their scores and difficulty are
 * kept, and what the reader does with damaged entries. The tests call StoryMode's static functions
 * and compare the answer, or the raw key left in the fixture's store, so the spelling of those
 * keys is pinned down too. The mode set through VS is shared state and decides which best-score
 * keys are read, so it has to be set before the scores are touched. Whether a week is open depends
 * on the unlock values of free mode. The last test brings its own JSON and song list instead of
 * the fixture's weeks.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/CatalogueLoader.h"
#include "tests/state/CatalogueFixture.h"

namespace {

using Quavera::Data::CatalogueLoader;
using Quavera::Data::CatalogueReport;
using Quavera::Data::FreeMode;
using Quavera::Data::NameBoss;
using Quavera::Data::SongNames;
using Quavera::Data::StoryMode;
using VS = VariableSystem;

// The expected values below depend on the fixture's weeks. Week 1 is alpha, beta, tutorial; week
// 2, the Mod week, is gamma, alpha; week 3 has beta, and delta in second place. Songs shared
// between weeks are needed by several tests, so changing the fixture means tracing them again.
class StoryModeTest : public CatalogueFixture {};

TEST_F(StoryModeTest, LoadsWeeksInOrder) {
    // Stops the test if the count is wrong, because the lines below index the list up to 3.
    ASSERT_EQ(StoryMode::Count(), 4);
    EXPECT_EQ(StoryMode::GetNameSongByID(1, 2), "tutorial");
    // Week 1 has three songs, at 0 to 2. One position too far and a week that does not exist both
    // give an empty name instead of failing.
    EXPECT_EQ(StoryMode::GetNameSongByID(1, 3), "");
    EXPECT_EQ(StoryMode::GetNameSongByID(4, 0), "");
    EXPECT_EQ(StoryMode::GetTypeSong(2), TypeSong::Mod);
    EXPECT_EQ(StoryMode::GetTypeSong(3), TypeSong::Normal);
    EXPECT_EQ(StoryMode::GetIDWeekByIndex(3), 3);
    // idSong is the song's place in the song catalogue, not in the week: alpha comes first in week
    // 1 yet has the id 1.
    EXPECT_EQ(StoryMode::GetListSongConfig()[1].listSongStoryMode[0].idSong, 1)
        << "alpha's song catalogue id";
    EXPECT_EQ(StoryMode::GetListSongConfig()[3].listSongStoryMode[1].idSong, 4) << "delta's";

    const std::vector<StoryModeConfig> mods = StoryMode::GetListSongConfig(TypeSong::Mod);
    ASSERT_EQ(mods.size(), 1u);
    EXPECT_EQ(mods[0].idWeek, 2);
    // Three Normal weeks and the one Mod week make up the four.
    EXPECT_EQ(StoryMode::GetListSongConfig(TypeSong::Normal).size(), 3u);

    struct Boss {
        int week;
        int position;
        NameBoss boss;
    };
    // The rows past the third boss of week 1, at position -1 and in weeks 9 and -1 show the
    // fallback: DjVolt is the answer wherever no opponent is found.
    const Boss bosses[] = {
        {0, 1, NameBoss::RicoVelour},   {1, 0, NameBoss::NanaThunder}, {1, 1, NameBoss::AdmiralBellow},
        {2, 1, NameBoss::MimiNocturne}, {3, 1, NameBoss::Flicker},     {1, 3, NameBoss::DjVolt},
        {0, -1, NameBoss::DjVolt},      {9, 0, NameBoss::DjVolt},      {-1, 0, NameBoss::DjVolt},
    };
    for (const Boss& b : bosses) EXPECT_EQ(StoryMode::GetNameBoss(b.week, b.position), b.boss);

    // Numbered weeks count among themselves; a Mod week and an unknown id give 0.
    const int index[][2] = {{0, 0}, {1, 1}, {2, 0}, {3, 2}, {8, 0}};
    for (const auto& [week, position] : index) EXPECT_EQ(StoryMode::GetIndexWeek(week), position) << week;
}

TEST_F(StoryModeTest, WeeksOpenWhenEverySongIsUnlockedInFreeMode) {
    struct Case {
        const char* what;
        // Song name to the value written under its free-mode unlock key; a song left out has no
        // key at all.
        std::map<std::string, int> stored;  // free-mode unlock values
        NameMode mode;
        std::vector<bool> open;  // weeks 0..3
    };
    // With alpha and beta at 1, week 1 opens because tutorial is on the open list and needs no
    // key. Week 2 still waits for gamma and week 3 for delta. The rows in other modes show that
    // the same free-mode keys are read whichever mode is current.
    const Case cases[] = {
        {"fresh profile: the open songs count before their keys exist",
         {},
         NameMode::FreeMode,
         {true, false, false, false}},
        {"one song of week 1 still locked", {{"alpha", 1}}, NameMode::FreeMode, {true, false, false, false}},
        {"its last song unlocked",
         {{"alpha", 1}, {"beta", 1}},
         NameMode::FreeMode,
         {true, true, false, false}},
        {"stored 2 counts", {{"alpha", 2}, {"beta", 2}}, NameMode::FreeMode, {true, true, false, false}},
        {"stored 0 does not", {{"alpha", 1}, {"beta", 0}}, NameMode::FreeMode, {true, false, false, false}},
        {"read in story mode",
         {{"alpha", 1}, {"beta", 1}, {"gamma", 1}},
         NameMode::StoryMode,
         {true, true, true, false}},
        {"read in duet mode", {{"beta", 1}, {"delta", 1}}, NameMode::DuetMode, {true, false, false, true}},
        {"an open song stored 0 stays open",
         {{"tutorial", 0}, {"omega", 0}},
         NameMode::FreeMode,
         {true, false, false, false}},
    };
    for (const Case& c : cases) {
        // Keys of the previous row would otherwise keep its songs unlocked in this one.
        store.DeleteAll();
        VS::SetTypeMode(c.mode);
        for (const auto& [song, value] : c.stored) store.SetInt(song + "_FreeMode_IsUnLock", value);
        for (int week = 0; week < 4; ++week)
            EXPECT_EQ(StoryMode::CheckUnlock(week), c.open[week]) << c.what << ", week " << week;
    }
    EXPECT_FALSE(StoryMode::CheckUnlock(4)) << "a week that does not exist is locked";
    EXPECT_FALSE(StoryMode::CheckUnlock(-1));
}

TEST_F(StoryModeTest, UnlockingTheLastSongInFreeModeOpensItsWeek) {
    VS::SetTypeMode(NameMode::FreeMode);
    const FreeModeConfig* beta = FreeMode::GetSongByName("beta");
    const FreeModeConfig* delta = FreeMode::GetSongByName("delta");
    // Both pointers are dereferenced below, so a song missing from the fixture has to stop the
    // test here.
    ASSERT_TRUE(beta && delta);
    // beta takes two ads: the first call only counts, and the second returns true because it
    // unlocks the song.
    EXPECT_FALSE(beta->AddAdWatched());
    EXPECT_TRUE(beta->AddAdWatched());
    // beta is unlocked by now, but week 3 also holds delta, so one song short keeps it closed.
    EXPECT_FALSE(StoryMode::CheckUnlock(3));
    delta->SetIsUnlock(true);
    EXPECT_TRUE(StoryMode::CheckUnlock(3));
}

// Stricter than the week check above: a stored 2 opens a song's week but does not count as
// unlocked here. The name is lower-cased before the key is built, so "Alpha" finds alpha's value.
TEST_F(StoryModeTest, SongUnlockIsExactlyOneOrTheOpenList) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        bool unlocked;
    };
    const Case cases[] = {
        {"alpha", std::nullopt, false},
        {"alpha", 0, false},
        {"alpha", 1, true},
        {"alpha", 2, false},
        {"Alpha", 1, true},
        {"omega", std::nullopt, true},
        {"nobody", std::nullopt, false},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        // The key written is alpha's in every row, so omega's true can come only from the open
        // list.
        if (c.stored) store.SetInt("alpha_FreeMode_IsUnLock", *c.stored);
        // The -1 appears in the message alone and stands for "no key".
        EXPECT_EQ(StoryMode::CheckUnlockSong(c.name), c.unlocked)
            << c.name << " stored " << c.stored.value_or(-1);
    }
}

// A song in several weeks gives the first of them: tutorial is in weeks 0 and 1 and gives 0, beta
// is in 1 and 3 and gives 1. Unlike the unlock check, the lookup is case-sensitive. No week is
// nullopt rather than 0, since 0 is a real week.
TEST_F(StoryModeTest, ASongInNoWeekHasNoWeek) {
    struct Case {
        const char* name;
        std::optional<int> week;
    };
    const Case cases[] = {
        {"tutorial", 0},
        {"alpha", 1},
        {"gamma", 2},
        {"delta", 3},
        {"beta", 1},
        {"nobody", std::nullopt},
        {"Alpha", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(StoryMode::GetIDWeekByNameSong(c.name), c.week) << c.name;
}

TEST_F(StoryModeTest, RunScoreUsesTheLowerCaseNameOnBothSides) {
    // Written with a capital and read back in three spellings. If just one side lower-cased the
    // name, the score would be stored under one key and looked up under another.
    StoryMode::SetRunScore("Alpha", 120);
    EXPECT_EQ(store.GetInt("alpha_StoryMode_Score_TMP"), 120);
    EXPECT_FALSE(store.HasKey("Alpha_StoryMode_Score_TMP"));
    for (const char* name : {"alpha", "Alpha", "ALPHA"}) EXPECT_EQ(StoryMode::GetRunScore(name), 120) << name;
    // Switching the mode must not move the run score, unlike the best scores in the next test.
    VS::SetTypeMode(NameMode::FreeMode);
    StoryMode::SetRunScore("beta", 7);
    EXPECT_EQ(store.GetInt("beta_StoryMode_Score_TMP"), 7)
        << "the run key names story mode whatever the mode";
    EXPECT_EQ(StoryMode::GetRunScore("gamma"), 0);
}

TEST_F(StoryModeTest, BestScoresAndWeekTotalsPerDifficultyAndMode) {
    // The mode is part of a best score's key, so it has to be set before the first score is
    // written.
    VS::SetTypeMode(NameMode::StoryMode);
    struct Case {
        const char* name;
        TypePlay level;
        int score;
        const char* key;
    };
    const Case cases[] = {
        {"Alpha", TypePlay::Easy, 10, "alpha_Easy_StoryMode_Score"},
        {"beta", TypePlay::Easy, 20, "beta_Easy_StoryMode_Score"},
        {"tutorial", TypePlay::Easy, 30, "tutorial_Easy_StoryMode_Score"},
        {"alpha", TypePlay::Normal, 100, "alpha_Normal_StoryMode_Score"},
        {"alpha", TypePlay::Hard, 200, "alpha_Hard_StoryMode_Score"},
        {"beta", TypePlay::Hard, 300, "beta_Hard_StoryMode_Score"},
    };
    for (const Case& c : cases) {
        StoryMode::SetScoreSong(c.name, c.score, c.level);
        EXPECT_EQ(store.GetInt(c.key), c.score) << c.key;
    }
    // The cast makes a difficulty that has no name. The checks after it show that alpha's Easy and
    // Normal scores are unchanged.
    StoryMode::SetScoreSong("alpha", 999, static_cast<TypePlay>(5));
    EXPECT_EQ(StoryMode::GetScoreSong(1, 0, TypePlay::Easy), 10) << "a value outside TypePlay writes nothing";
    EXPECT_EQ(StoryMode::GetScoreSong(1, 0, TypePlay::Normal), 100);
    EXPECT_EQ(StoryMode::GetScoreSong(1, 1, TypePlay::Hard), 300);
    // Week 1 has no song at position 7, which reads as a score of 0.
    EXPECT_EQ(StoryMode::GetScoreSong(1, 7, TypePlay::Hard), 0);

    // Easy adds 10 + 20 + 30 = 60. Normal has alpha's 100 alone, as a song without a score adds 0,
    // and Hard adds 200 + 300 = 500.
    EXPECT_EQ(StoryMode::GetTotalScoreSong(1, TypePlay::Easy), 60);
    EXPECT_EQ(StoryMode::GetTotalScoreSong(1, TypePlay::Normal), 100);
    EXPECT_EQ(StoryMode::GetTotalScoreSong(1, TypePlay::Hard), 500);
    // The maximum is the largest of the week's three totals, 60, 100 and 500, and not their sum or
    // the best single song.
    EXPECT_EQ(StoryMode::GetMaxScore(1), 500);
    // Scores belong to songs, not weeks: nothing was written for week 2, yet alpha's 200 on Hard
    // counts there, and gamma adds 0.
    EXPECT_EQ(StoryMode::GetMaxScore(2), 200) << "the Mod week holds alpha too";
    EXPECT_EQ(StoryMode::GetMaxScore(12), 0);

    VS::SetTypeMode(NameMode::FreeMode);
    EXPECT_EQ(StoryMode::GetMaxScore(1), 0) << "free-mode scores are other keys";
}

TEST_F(StoryModeTest, OneDifficultyForTheWholeRun) {
    VS::SetTypeMode(NameMode::StoryMode);
    EXPECT_EQ(StoryMode::GetTypePlay(1, 0), TypePlay::Normal) << "default";
    // The choice is kept under one key per song, so a run on one difficulty has to write it for
    // each song of the week.
    for (int song = 0; song < 3; ++song) StoryMode::SetTypePlay(1, song, TypePlay::Hard);
    for (const char* name : {"alpha", "beta", "tutorial"})
        EXPECT_EQ(store.GetString(std::string(name) + "_StoryMode_Difficul"), "Hard") << name;
    EXPECT_EQ(StoryMode::GetTypePlay(1, 2), TypePlay::Hard);
    // Week 1 has no song 9, so there is no name to build a key from and the call just has to
    // return.
    StoryMode::SetTypePlay(1, 9, TypePlay::Easy);
    // An unknown week gives the default, even with Hard stored for the songs above.
    EXPECT_EQ(StoryMode::GetTypePlay(9, 0), TypePlay::Normal);
}

TEST_F(StoryModeTest, WeekOrderReadsTheseWeeksOnceConnected) {
    store.SetString("_WeekSort_Kub", "beta,alpha,nobody");
    // The stored order names songs, and turning them into weeks needs StoryMode's lists. Until
    // ConnectWeekOrder has been called the answer stays empty, although the string is already
    // there.
    EXPECT_TRUE(VS::GetListIDWeekSort().empty());
    StoryMode::ConnectWeekOrder();
    // Each stored song gives all the weeks it is in, in week order: beta gives 1 and 3, alpha
    // gives 1 and 2, and nobody gives none. Week 1 stays in the result twice.
    EXPECT_EQ(VS::GetListIDWeekSort(), (std::vector<int>{1, 3, 1, 2}));
    EXPECT_EQ(StoryMode::WeekSongNames()[2], (std::vector<std::string>{"gamma", "alpha"}));
}

// Problems come at two levels. A bad song or opponent costs that one pair, and the rest of the
// week survives; a week with a bad type, no lists, a member of the wrong type or no song left is
// dropped whole. Either way the reader goes on to the next week and returns a catalogue.
TEST_F(StoryModeTest, BadWeeksAndSongsAreSkippedWithAProblem) {
    const SongNames songs{{"tutorial", 0}, {"alpha", 1}, {"beta", 2}};
    // Valid in itself and always placed second, it shows that a damaged week does not spoil its
    // neighbour.
    const std::string good =
        R"({"idWeek": 1, "typeSong": "Normal", "listNameBoss": ["NanaThunder", "AdmiralBellow"],
        "listSongStoryMode": [{"nameSong": "alpha"}, {"nameSong": "beta"}]})";
    struct Case {
        const char* what;
        std::string first;  // week 0; week 1 is `good`
        const char* problem;
        std::vector<std::vector<std::string>> weeks;
        // Opponents as their enum numbers: NanaThunder is 1, AdmiralBellow 2, MimiNocturne 3 and
        // Flicker 4.
        std::vector<std::vector<int>> bosses;
    };
    const std::vector<std::string> ab{"alpha", "beta"};
    // Songs and opponents are paired by position before anything is dropped, so they leave
    // together. In "unknown song", zeta takes NanaThunder with it and tutorial keeps
    // AdmiralBellow, which gives {2}. In "more opponents than songs", the third MimiNocturne has
    // no song and goes, which leaves {3, 3}.
    const Case cases[] = {
        {"song twice in a week",
         R"({"idWeek": 0, "typeSong": "Normal", "listNameBoss": ["NanaThunder", "AdmiralBellow", "MimiNocturne"],
             "listSongStoryMode": [{"nameSong": "alpha"}, {"nameSong": "tutorial"}, {"nameSong": "alpha"}]})",
         "already in this week",
         {{"alpha", "tutorial"}, ab},
         {{1, 2}, {1, 2}}},
        {"unknown song",
         R"({"idWeek": 0, "typeSong": "Normal", "listNameBoss": ["NanaThunder", "AdmiralBellow"],
             "listSongStoryMode": [{"nameSong": "zeta"}, {"nameSong": "tutorial"}]})",
         "not in the song catalogue",
         {{"tutorial"}, ab},
         {{2}, {1, 2}}},
        {"upper-case song",
         R"({"idWeek": 0, "typeSong": "Normal", "listNameBoss": ["NanaThunder", "AdmiralBellow"],
             "listSongStoryMode": [{"nameSong": "Tutorial"}, {"nameSong": "beta"}]})",
         "upper-case",
         {{"beta"}, ab},
         {{2}, {1, 2}}},
        {"opponent missing",
         R"({"idWeek": 0, "typeSong": "Normal", "listNameBoss": ["Flicker"],
             "listSongStoryMode": [{"nameSong": "tutorial"}, {"nameSong": "beta"}]})",
         "has no opponent",
         {{"tutorial"}, ab},
         {{4}, {1, 2}}},
        {"opponent out of range",
         R"({"idWeek": 0, "typeSong": "Normal", "listNameBoss": ["Nobody", "AdmiralBellow"],
             "listSongStoryMode": [{"nameSong": "tutorial"}, {"nameSong": "beta"}]})",
         "opponent \"Nobody\" is not one of its names",
         {{"beta"}, ab},
         {{2}, {1, 2}}},
        {"opponent by number",
         R"({"idWeek": 0, "typeSong": "Normal", "listNameBoss": [4, "AdmiralBellow"],
             "listSongStoryMode": [{"nameSong": "tutorial"}, {"nameSong": "beta"}]})",
         "opponent 4 is not one of its names",
         {{"beta"}, ab},
         {{2}, {1, 2}}},
        {"more opponents than songs",
         R"({"idWeek": 0, "typeSong": "Mod", "listNameBoss": ["MimiNocturne", "MimiNocturne", "MimiNocturne"],
             "listSongStoryMode": [{"nameSong": "tutorial"}, {"nameSong": "beta"}]})",
         "2 songs but 3 opponents",
         {{"tutorial", "beta"}, ab},
         {{3, 3}, {1, 2}}},
        {"unknown type",
         R"({"idWeek": 0, "typeSong": "Bonus", "listNameBoss": ["NanaThunder"], "listSongStoryMode": [{"nameSong": "beta"}]})",
         "typeSong \"Bonus\" is not one of its names",
         {ab},
         {{1, 2}}},
        {"no song left",
         R"({"idWeek": 0, "typeSong": "Normal", "listNameBoss": ["NanaThunder"], "listSongStoryMode": [{"nameSong": "x"}]})",
         "no usable song",
         {ab},
         {{1, 2}}},
        {"no lists", R"({"idWeek": 0, "typeSong": "Normal"})", "needs the lists", {ab}, {{1, 2}}},
        {"not a week", "[]", "not a week", {ab}, {{1, 2}}},
        {"a member of the wrong type",
         R"({"idWeek": "zero", "typeSong": "Normal", "listNameBoss": ["NanaThunder"],
             "listSongStoryMode": [{"nameSong": "beta"}]})",
         "not a usable week",
         {ab},
         {{1, 2}}},
        {"id with a fraction",
         R"({"idWeek": 0.5, "typeSong": "Normal", "listNameBoss": ["NanaThunder"],
             "listSongStoryMode": [{"nameSong": "beta"}]})",
         "not a usable week (idWeek 0.5 is not a whole number",
         {ab},
         {{1, 2}}},
        {"a song's distance past a float",
         R"({"idWeek": 0, "typeSong": "Normal", "listNameBoss": ["NanaThunder"],
             "listSongStoryMode": [{"nameSong": "beta", "offsetNormal": 1e39}]})",
         "listSongStoryMode[0]: not a usable entry (offsetNormal 1e+39 is not a number from",
         {ab},
         {{1, 2}}},
        {"id not its index",
         R"({"idWeek": 4, "typeSong": "Normal", "listNameBoss": ["NanaThunder"], "listSongStoryMode": [{"nameSong": "beta"}]})",
         "id 4 is not its index 0",
         {{"beta"}, ab},
         {{1}, {1, 2}}},
        {"song id not the song catalogue's",
         R"({"idWeek": 0, "typeSong": "Normal", "listNameBoss": ["NanaThunder"],
             "listSongStoryMode": [{"nameSong": "beta", "idSong": 0}]})",
         "not its song catalogue id 2",
         {{"beta"}, ab},
         {{1}, {1, 2}}},
    };
    for (const Case& c : cases) {
        CatalogueReport report("t");
        const auto data =
            CatalogueLoader::FromText<StoryMode>(R"({"listSongConfig": [)" + c.first + ", " + good + "]}",
                                                 [&songs](const nlohmann::json& root, CatalogueReport& r) {
                                                     return StoryMode::Read(root, songs, r);
                                                 },
                                                 report);
        // Even with the first week unusable there must be a catalogue, and it is dereferenced
        // below.
        ASSERT_NE(data, nullptr) << c.what;
        // Searched for as a part of the report, since one damaged week can leave more than one
        // line there.
        EXPECT_NE(report.Text().find(c.problem), std::string::npos) << c.what << "\n" << report.Text();
        std::vector<std::vector<std::string>> weeks;
        std::vector<std::vector<int>> bosses;
        for (std::size_t w = 0; w < data->listSongConfig.size(); ++w) {
            const StoryModeConfig& week = data->listSongConfig[w];
            // Ids follow the final order. When the first week is dropped, `good` moves to index 0
            // and must have id 0, although its JSON says 1.
            EXPECT_EQ(week.idWeek, static_cast<int>(w)) << c.what;
            // Flattened to plain names and numbers so that a mismatch prints readable lists. The
            // reference from emplace_back is used up before this vector grows again, which could
            // move its elements.
            std::vector<std::string>& names = weeks.emplace_back();
            for (const SongInfor& song : week.listSongStoryMode) names.push_back(song.nameSong);
            std::vector<int>& values = bosses.emplace_back();
            for (const NameBoss boss : week.listNameBoss) values.push_back(static_cast<int>(boss));
        }
        EXPECT_EQ(weeks, c.weeks) << c.what;
        EXPECT_EQ(bosses, c.bosses) << c.what;
    }
}

}  // namespace
