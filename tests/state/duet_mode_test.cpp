/*
 * Checks the duet catalogue from reading its entries to unlocking songs, counting watched videos,
 * keeping the best stars and describing how a song opens. The catalogue supplies names, prices and
 * heights, while unlocks, video counts and stars are kept per song in the key store. Most tests
 * fetch a song's record by name and then watch how its methods change that stored state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/CatalogueLoader.h"
#include "platform/store/MemoryStore.h"
#include "profile/CustomPlayerPrefs.h"
#include "state/CatalogueListing.h"
#include "state/DuetMode.h"
#include "tests/state/CatalogueFixture.h"

namespace {

using Quavera::Data::CatalogueLoader;
using Quavera::Data::CatalogueReport;
using Quavera::Data::DuetMode;
using Quavera::Data::SongNames;

// alpha and beta open; gamma 300 coins; delta 2 videos; omega 500 coins or 3 videos (the defaults' video
// count). tutorial is not a duet song.
constexpr const char* kDuet = R"({
    "listSongOpenBegin": ["alpha", "beta"],
    "listSongConfig": [
      {"nameSong": "alpha", "costSong": 0, "costSongAds": 0, "y1": 0.3, "y2": -0.3, "demoTimeStart": 12},
      {"nameSong": "beta", "costSong": 0, "costSongAds": 0},
      {"nameSong": "gamma", "costSong": 300, "costSongAds": 0},
      {"nameSong": "delta", "costSong": 0, "costSongAds": 2},
      {"nameSong": "omega", "costSong": 500}
    ]})";

class DuetModeTest : public CatalogueFixture {
protected:
    void SetUp() override {
        CatalogueFixture::SetUp();
        Write("data/duetmode.json", kDuet);
        UseAssets(folder());
    }
    static const DuetModeConfig& Song(const char* name) {
        const DuetModeConfig* config = DuetMode::GetSongConfigByName(name);
        // EXPECT is used because ASSERT cannot return from a function with a result. The empty
        // static record lets the test fail with the name instead of dereferencing null, and it
        // stays valid after the return.
        EXPECT_NE(config, nullptr) << name;
        static const DuetModeConfig none;
        return config ? *config : none;
    }
};

TEST_F(DuetModeTest, ReadsSongsInOrderNumberedByPosition) {
    ASSERT_EQ(DuetMode::SongsCount(), 5);
    const std::vector<std::string> names{"alpha", "beta", "gamma", "delta", "omega"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(DuetMode::GetListSongConfig()[static_cast<size_t>(i)].nameSong,
                  names[static_cast<size_t>(i)]);
        EXPECT_EQ(DuetMode::GetIDByName(names[static_cast<size_t>(i)]), i);
    }
    // Position 0 is also alpha's real position, so this result cannot tell a missing song from the
    // first one; the null from GetSongConfigByName can.
    EXPECT_EQ(DuetMode::GetIDByName("tutorial"), 0) << "a name that is not here gives the first position";
    EXPECT_EQ(DuetMode::GetSongConfigByName("tutorial"), nullptr);
    // Comparing addresses shows that the lookup returns the list's own element and not a copy.
    EXPECT_EQ(DuetMode::GetSongConfigByName("ALPHA"), &DuetMode::GetListSongConfig()[0])
        << "looked up lower-cased";
    EXPECT_FLOAT_EQ(DuetMode::GetY(true, "alpha"), 0.3f);
    EXPECT_FLOAT_EQ(DuetMode::GetY(false, "alpha"), -0.3f);
    EXPECT_FLOAT_EQ(DuetMode::GetY(true, "nowhere"), 0.3f) << "the first record's heights";
    EXPECT_FLOAT_EQ(Song("omega").costSongAds, 3) << "the default video count";
}

// A bad entry is skipped with a problem naming it; the good ones stay.
TEST_F(DuetModeTest, SkipsBadEntriesWithAProblemEach) {
    struct Case {
        const char* entry;
        const char* problem;
    };
    // Each entry is placed second, behind a valid alpha, so one surviving song means that only the
    // bad entry was skipped. The fourth row fails because gamma has no price and is not in the
    // opening list. The last has the wrong JSON type and is reported by its index, 1.
    const Case cases[] = {
        {R"({"nameSong": "Alpha"})", "upper-case"},
        {R"({"nameSong": "zeta"})", "not a song of the song catalogue"},
        {R"({"nameSong": "gamma", "costSong": -5})", "negative"},
        {R"({"nameSong": "gamma", "costSong": 0, "costSongAds": 0})", "neither open nor sold"},
        {R"({"nameSong": "gamma", "demoTimeStart": -1})", "demoTimeStart"},
        {R"({"nameSong": "gamma", "costSong": "lots"})", "listSongConfig[1]"},
    };
    const SongNames songs = CatalogueLoader::SongCatalogueNames();
    for (const Case& c : cases) {
        CatalogueReport report("duetmode.json");
        const std::string text = std::string(R"({"listSongOpenBegin": ["alpha"], "listSongConfig": [)") +
                                 R"({"nameSong": "alpha"}, )" + c.entry + "]}";
        // Read needs the known song names as well, so the lambda adds them to the two arguments
        // that FromText passes.
        const auto read = CatalogueLoader::FromText<DuetMode>(
            text,
            [&songs](const nlohmann::json& root, CatalogueReport& r) {
                return DuetMode::Read(root, songs, r);
            },
            report);
        ASSERT_NE(read, nullptr) << c.entry;
        EXPECT_EQ(read->listSongConfig.size(), 1u) << c.entry;
        EXPECT_NE(report.Text().find(c.problem), std::string::npos) << c.entry << ": " << report.Text();
    }
}

TEST_F(DuetModeTest, AnOpenSongIsUnlockedAndStoredTheFirstTimeItIsRead) {
    // The key must be absent first; otherwise the 1 found afterwards would not show that IsUnlock
    // wrote it. This read therefore also has a side effect on the store.
    EXPECT_FALSE(store.HasKey("DuetMode_alpha_IsUnLock"));
    EXPECT_TRUE(Song("alpha").IsUnlock());
    EXPECT_EQ(store.GetInt("DuetMode_alpha_IsUnLock", 0), 1);
    EXPECT_FALSE(Song("gamma").IsUnlock());
    EXPECT_FALSE(DuetMode::IsAllSongUnlocked());
}

TEST_F(DuetModeTest, TheLastNeededVideoUnlocksAndNotBefore) {
    const DuetModeConfig& delta = Song("delta");
    // delta needs two videos. AddAdWatched returns true only for the one that unlocks the song:
    // the first leaves the count at 1, the second unlocks at 2, and a third changes nothing.
    EXPECT_FALSE(delta.AddAdWatched());
    EXPECT_FALSE(delta.IsUnlock());
    EXPECT_EQ(delta.CountAdsWatched(), 1);
    EXPECT_TRUE(delta.AddAdWatched());
    EXPECT_TRUE(delta.IsUnlock());
    EXPECT_FALSE(delta.AddAdWatched()) << "an unlocked song counts no more videos";
    EXPECT_EQ(delta.CountAdsWatched(), 2);
    EXPECT_FALSE(Song("gamma").AddAdWatched()) << "gamma is not sold for videos";
}

TEST_F(DuetModeTest, BestStarsOnlyGrowAndStayInRange) {
    const DuetModeConfig& beta = Song("beta");
    struct Case {
        int reached, best;
    };
    // The rows build on each other, so their order matters. A lower result leaves the best alone,
    // 7 is held to the maximum of 3, and -2 cannot pull it down again.
    for (const Case c : {Case{1, 1}, Case{0, 1}, Case{3, 3}, Case{2, 3}, Case{7, 3}, Case{-2, 3}}) {
        beta.RaiseCountStar(c.reached);
        EXPECT_EQ(beta.CountStar(), c.best) << "after " << c.reached;
    }
    EXPECT_EQ(store.GetInt("DuetMode_beta_Star", 0), 3);
}

TEST_F(DuetModeTest, ListingSaysHowEachSongOpensInDuetMode) {
    struct Case {
        const char* name;
        const char* opened;
    };
    // A price of 0 is left out of the text, so gamma shows coins only and delta videos only. omega
    // names no video count and gets the default of 3, and a song outside duet mode shows a dash.
    for (const Case c : {Case{"alpha", "open"}, Case{"gamma", "300 coins"}, Case{"delta", "2 videos"},
                         Case{"omega", "500 coins or 3 videos"}, Case{"tutorial", "-"}})
        EXPECT_EQ(DuetMode::OpenedBy(c.name), c.opened) << c.name;
    const std::string table =
        Quavera::Data::CatalogueListing::Table(Quavera::Data::CatalogueListing::Collect());
    EXPECT_NE(table.find("duet"), std::string::npos) << table;
}

}  // namespace
