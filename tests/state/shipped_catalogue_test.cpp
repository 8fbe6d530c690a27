// The catalogues the game ships: the build's asset folder as the game reads it, and the source tree's
// catalogues against the song list the build makes songs from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/DataBoss.h"
#include "content/DataSong.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/store/MemoryStore.h"
#include "content/CatalogueLoader.h"
#include "profile/CustomPlayerPrefs.h"
#include "state/DataQuest.h"
#include "content/SongListing.h"
#include "state/DuetMode.h"
#include "state/FreeMode.h"
#include "state/StoryMode.h"

namespace {

using Quavera::Data::CatalogueLoader;
using Quavera::Data::CatalogueReport;
using Quavera::Data::DataBoss;
using Quavera::Data::DataSong;
using Quavera::Data::FreeMode;
using Quavera::Data::SongNames;
using Quavera::Data::StoryMode;

// The build must define QUAVERA_SOURCE_DIR as a string. Files reached through this path are the
// source tree's, while the "data/..." names used further down go through the game's own resource
// lookup.
const std::filesystem::path kSource = QUAVERA_SOURCE_DIR;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error, so a caller has to notice that itself, as the song-list test does with its
// check for an empty list.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// assets/songs/songs.list: one name a line, '#' starts a comment; a song's id is its place among the names.
SongNames SongsList() {
    SongNames names;
    std::istringstream lines(ReadText(kSource / "assets/songs/songs.list"));
    for (std::string line; std::getline(lines, line);) {
        // Without a '#', find gives npos and substr keeps the whole line. The two trims rely on
        // npos as well: on a blank line the first erases everything, and the second then erases
        // from npos + 1, which is 0, in an empty string.
        line = line.substr(0, line.find('#'));
        line.erase(0, line.find_first_not_of(" \t\r"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        // The size is read before the name goes in, so it is the new song's id: "a", a comment
        // line and "b" give a the id 0 and b the id 1.
        if (!line.empty()) names.emplace(line, static_cast<int>(names.size()));
    }
    return names;
}

// Gives each test an empty preference store and catalogues that no earlier test has filled. The
// catalogues live in static members, so whatever one test loads would otherwise still be there for
// the next one in the same process.
class ShippedCatalogues : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetQuiet(true);
        CustomPlayerPrefs::SetStore(&store_);
        Reset();
    }
    void TearDown() override {
        Reset();
        // The preferences hold a pointer to store_, which dies with this fixture object, so the
        // pointer has to be cleared here before that happens.
        CustomPlayerPrefs::SetStore(nullptr);
        Engine::Log::SetQuiet(false);
    }
    // Runs both before and after a test: before, to drop what other suites in this binary loaded;
    // after, so that they do not inherit the shipped catalogues. A catalogue with a static asset
    // that is read by these tests needs a line here.
    static void Reset() {
        Engine::Resources::SetRoot({});
        DataSong::asset.Reset();
        DataBoss::asset.Reset();
        FreeMode::asset.Reset();
        Quavera::Data::DuetMode::asset.Reset();
        StoryMode::assetStoryMode.Reset();
    }

    Engine::MemoryStore store_;
};

// A catalogue that plugs into CatalogueLoader adds its row here.
TEST_F(ShippedCatalogues, LoadFromTheBuildWithoutProblems) {
    using Load = std::function<bool(CatalogueReport&)>;
    struct Case {
        const char* path;
        // FromFile is a template with a different type for each catalogue, so a table cannot hold
        // it directly; each row wraps its own instantiation in a function of one signature.
        Load load;
    };
    const Case cases[] = {
        {"data/songs.json",
         [](CatalogueReport& r) {
             // The song catalogue is the one the song names come from, so its reader takes no list
             // of names and can be passed as it is.
             return CatalogueLoader::FromFile<DataSong>("data/songs.json",
                                                        &CatalogueLoader::ReadSongCatalogue, r) != nullptr;
         }},
        {"data/freemode.json",
         [](CatalogueReport& r) {
             return CatalogueLoader::FromFile<FreeMode>(
                        "data/freemode.json",
                        [](const nlohmann::json& root, CatalogueReport& rr) {
                            // Read needs the known song names as a third argument, but FromFile
                            // calls a reader with two. The lambda fills in the names of the
                            // build's song catalogue, so a line naming a song the build lacks can
                            // be told apart.
                            return FreeMode::Read(root, CatalogueLoader::SongCatalogueNames(), rr);
                        },
                        r) != nullptr;
         }},
        {"data/storymode.json",
         [](CatalogueReport& r) {
             return CatalogueLoader::FromFile<StoryMode>(
                        "data/storymode.json",
                        [](const nlohmann::json& root, CatalogueReport& rr) {
                            return StoryMode::Read(root, CatalogueLoader::SongCatalogueNames(), rr);
                        },
                        r) != nullptr;
         }},
        {"data/quests.json",
         [](CatalogueReport& r) {
             return CatalogueLoader::FromFile<Quavera::Data::DataQuest>("data/quests.json",
                                                                        &Quavera::Data::DataQuest::Read, r) != nullptr;
         }},
        {"data/duetmode.json",
         [](CatalogueReport& r) {
             return CatalogueLoader::FromFile<Quavera::Data::DuetMode>(
                        "data/duetmode.json",
                        [](const nlohmann::json& root, CatalogueReport& rr) {
                            return Quavera::Data::DuetMode::Read(root, CatalogueLoader::SongCatalogueNames(), rr);
                        },
                        r) != nullptr;
         }},
    };
    // Both results matter: a reader can skip a bad entry, return a catalogue all the same and
    // leave the problem in the report. EXPECT rather than ASSERT lets the remaining catalogues be
    // checked after one fails.
    for (const Case& c : cases) {
        CatalogueReport report(c.path);
        EXPECT_TRUE(c.load(report)) << c.path;
        EXPECT_TRUE(report.ok()) << report.Text();
    }
}

TEST_F(ShippedCatalogues, EveryGradeHasABadgeToShow) {
    // The grades are written out by hand, so a new grade is not covered until it is added here.
    for (const char* grade : {"S", "A", "B", "C", "D", "F"})
        EXPECT_TRUE(Engine::Resources::IsFile(DataSong::GetSprRating(grade))) << grade << ": "
                                                                               << DataSong::GetSprRating(grade);
}

TEST_F(ShippedCatalogues, EverySongOfTheSongListHasItsFreeModeLine) {
    const SongNames songs = SongsList();
    // An empty list, which is also what an unreadable songs.list gives, would let the loop over
    // the songs pass without checking one.
    ASSERT_FALSE(songs.empty());
    // The names come from songs.list instead of the build's songs.json, so the source catalogues
    // are judged against the songs that are going to be made, whatever the build folder holds.
    const auto free = [&songs](const nlohmann::json& root, CatalogueReport& r) {
        return FreeMode::Read(root, songs, r);
    };
    CatalogueReport freeReport("assets/data/freemode.json");
    const auto freeMode = CatalogueLoader::FromText<FreeMode>(ReadText(kSource / "assets/data/freemode.json"),
                                                              free, freeReport);
    ASSERT_NE(freeMode, nullptr);
    EXPECT_TRUE(freeReport.ok()) << freeReport.Text()
                                 << "add one line per new song to listSongConfig (assets/data/README.md)";
    for (const auto& [name, id] : songs) {
        // A clean report is not enough here: the song must also be an entry of at least one tab.
        // The outer search goes over the tabs, the inner one over a tab's entries.
        const bool inTab = std::any_of(
            freeMode->songConfigGeneral.begin(), freeMode->songConfigGeneral.end(), [&name](const auto& tab) {
                return std::any_of(tab.listModeContain.begin(), tab.listModeContain.end(),
                                   [&name](const FreeModeContain& entry) { return entry.nameSong == name; });
            });
        EXPECT_TRUE(inTab) << name << " is in no free-mode tab";
    }

    const auto story = [&songs](const nlohmann::json& root, CatalogueReport& r) {
        return StoryMode::Read(root, songs, r);
    };
    CatalogueReport storyReport("assets/data/storymode.json");
    // Story mode is checked for problems alone; a song that belongs to no week is fine.
    EXPECT_NE(CatalogueLoader::FromText<StoryMode>(ReadText(kSource / "assets/data/storymode.json"), story,
                                                   storyReport),
              nullptr);
    EXPECT_TRUE(storyReport.ok()) << storyReport.Text();
}

TEST_F(ShippedCatalogues, BuiltInOpenListNamesSongsWeHaveScoresFor) {
    // A name x on the default list needs assets/songs/x.score in the source tree, so renaming a
    // score without changing the list fails here.
    for (const std::string& name : FreeMode::DefaultSongOpenBegin())
        EXPECT_TRUE(std::filesystem::is_regular_file(kSource / "assets/songs" / (name + ".score"))) << name;
}

TEST_F(ShippedCatalogues, FreeModeHasTabsStarterSongsAndRisingPrices) {
    const std::vector<FreeModeGenerality>& tabs = FreeMode::GetListSongGeneral();
    EXPECT_GE(tabs.size(), 3u);
    EXPECT_TRUE(std::any_of(tabs.begin(), tabs.end(), [](const auto& tab) { return tab.nameTab == "hot"; }));
    for (const FreeModeGenerality& tab : tabs) EXPECT_FALSE(tab.listModeContain.empty()) << tab.nameTab;

    const std::vector<std::string>& open = FreeMode::GetListStringSongOpenBegin();
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(open.front(), "tutorial");
    EXPECT_GE(open.size(), 2u) << "the tutorial and a starter song";

    // Starting at 0 lets the first coin song have any price that is not negative. Equal neighbours
    // pass: 10, 10, 20 is accepted and 20, 10 is not.
    int lastPrice = 0;
    int sold = 0;
    for (const FreeModeConfig& song : FreeMode::GetListSongConfig()) {
        // Songs that are open from the start are not for sale, so they need no price and take no
        // part in the order.
        if (FreeMode::IsOpenBegin(song.nameSong)) continue;
        ++sold;
        EXPECT_TRUE(song.IsForCoins() || song.IsForAds()) << song.nameSong;
        // A song unlocked by ads leaves lastPrice alone, so the coin songs before and after it are
        // still compared with each other.
        if (!song.IsForCoins()) continue;
        EXPECT_GE(song.costSong, lastPrice) << song.nameSong << ": coin prices rise down the list";
        lastPrice = song.costSong;
    }
    // Guards against a list made up of open songs, for which the loop would have checked nothing.
    EXPECT_GE(sold, 1);
}

TEST_F(ShippedCatalogues, StoryModeHasFiveWeeksOfThreeAndAModWeek) {
    const std::vector<StoryModeConfig>& weeks = StoryMode::GetListSongConfig();
    EXPECT_GE(weeks.size(), 5u);
    int mods = 0;
    for (const StoryModeConfig& week : weeks) {
        EXPECT_EQ(week.listSongStoryMode.size(), 3u) << "week " << week.idWeek;
        EXPECT_EQ(week.listNameBoss.size(), week.listSongStoryMode.size()) << "week " << week.idWeek;
        // front() below is undefined on an empty list, so this one has to stop the test.
        ASSERT_FALSE(week.listNameBoss.empty());
        const int boss = DataBoss::GetIDByNameBoss(week.listNameBoss.front());
        // The week stores its picture as a path of its own, so changing the first opponent means
        // changing the picture with it.
        EXPECT_EQ(week.SpritesprBoss, DataBoss::GetSprite(boss, Quavera::Data::TypeSprite::Icon).path)
            << "week " << week.idWeek << " shows its first opponent";
        if (week.typeSong != TypeSong::Mod) continue;
        ++mods;
        // Titled "VS. " + the boss, so one boss sings all of it.
        EXPECT_EQ(
            std::set<Quavera::Data::NameBoss>(week.listNameBoss.begin(), week.listNameBoss.end()).size(), 1u)
            << "week " << week.idWeek;
    }
    EXPECT_GE(mods, 1);
}

// At least eight duet songs, some open, some for coins, some for videos, each with an Easy chart (the one duet
// mode plays), its picture, and a preview that starts inside its music.
TEST_F(ShippedCatalogues, DuetModeOffersEightSongsEachPreviewedInsideItsMusic) {
    using Quavera::Data::DuetMode;
    const std::vector<DuetModeConfig>& songs = DuetMode::GetListSongConfig();
    EXPECT_GE(songs.size(), 8u);
    int open = 0, coins = 0, videos = 0;
    const std::vector<Quavera::Data::SongListing> files = Quavera::Data::SongListing::Collect();
    for (const DuetModeConfig& song : songs) {
        // The bools add as 0 or 1. An open song is left out of the other two counts even if it
        // carries a price.
        open += DuetMode::IsOpenBegin(song.nameSong);
        coins += !DuetMode::IsOpenBegin(song.nameSong) && song.IsForCoins();
        videos += !DuetMode::IsOpenBegin(song.nameSong) && song.IsForAds();
        EXPECT_TRUE(Engine::Resources::IsFile(song.sprSong)) << song.nameSong << ": " << song.sprSong;
        const auto file = std::find_if(files.begin(), files.end(),
                                       [&song](const Quavera::Data::SongListing& f) { return f.name == song.nameSong; });
        // The entry is dereferenced from here on, so a song without files ends the test at once;
        // the same goes for the missing length below.
        ASSERT_NE(file, files.end()) << song.nameSong;
        EXPECT_TRUE(file->difficulties[0]) << song.nameSong << " has no Easy chart";
        ASSERT_TRUE(file->lengthSeconds) << song.nameSong;
        EXPECT_GE(song.demoTimeStart, 0) << song.nameSong;
        // The preview plays 5 s from its start; all of them inside the music.
        EXPECT_LE(song.demoTimeStart + 5, *file->lengthSeconds) << song.nameSong;
    }
    EXPECT_GE(open, 1);
    EXPECT_GE(coins, 1);
    EXPECT_GE(videos, 1);
}

}  // namespace
