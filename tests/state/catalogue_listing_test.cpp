/*
 * Checks that the catalogue listing joins what the separate catalogues say about a song into one
 * row, then that the text table made from those rows lines up. Rows are collected once and used
 * for both halves, first field by field and then as printed columns.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "state/CatalogueListing.h"
#include "tests/state/CatalogueFixture.h"

namespace {

using Quavera::Data::CatalogueListing;

class CatalogueListingTest : public CatalogueFixture {};

TEST_F(CatalogueListingTest, ShowsTabsPriceAndWeeksOfEverySong) {
    Write("data/songs.json", R"({"listSongConfig": [
        {"nameSong": "tutorial"}, {"nameSong": "alpha"}, {"nameSong": "beta"}, {"nameSong": "gamma"},
        {"nameSong": "delta"}, {"nameSong": "omega"}, {"nameSong": "solo"}]})");
    // The explicit costSongAds of 0 keeps gamma's duet price to "300 coins", with no offer of
    // videos beside it.
    Write("data/duetmode.json", R"({"listSongOpenBegin": ["alpha"], "listSongConfig": [
        {"nameSong": "alpha"}, {"nameSong": "gamma", "costSong": 300, "costSongAds": 0}]})");
    UseAssets(folder_.path());
    struct Case {
        const char* name;
        std::vector<std::string> tabs;
        const char* price;
        std::vector<std::string> weeks;
        // Songs without a duet entry can leave this out and expect the dash.
        const char* duet = "-";
    };
    const Case cases[] = {
        {"tutorial", {"classic"}, "open", {"1", "2"}},
        {"alpha", {"hot", "classic"}, "100 coins", {"2", "mod1"}, "open"},
        {"beta", {"rock"}, "2 videos", {"2", "3"}},
        {"gamma", {"hot", "rock"}, "250 coins or 4 videos", {"mod1"}, "300 coins"},
        {"delta", {"rock"}, "500 coins", {"3"}},
        {"omega", {"classic"}, "open", {"1"}},
        {"solo", {}, "-", {}},  // in the song catalogue only
    };
    const std::vector<CatalogueListing> rows = CatalogueListing::Collect();
    // Stops here on a wrong count, since the loop indexes both lists by the same position. Rows
    // must follow the order of songs.json.
    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(rows[i].song.name, c.name);
        EXPECT_EQ(rows[i].tabs, c.tabs) << c.name;
        EXPECT_EQ(rows[i].price, c.price) << c.name;
        EXPECT_EQ(rows[i].weeks, c.weeks) << c.name;
        EXPECT_EQ(rows[i].duet, c.duet) << c.name;
    }

    std::istringstream table(CatalogueListing::Table(rows));
    std::vector<std::string> lines;
    for (std::string line; std::getline(table, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), rows.size() + 1);
    const std::size_t tabsAt = lines[0].find("tabs");
    const std::size_t priceAt = lines[0].find("price");
    ASSERT_NE(tabsAt, std::string::npos);
    ASSERT_NE(priceAt, std::string::npos);
    // The search starts at the price column so that an earlier match in the header is not taken
    // for this one.
    const std::size_t weekAt = lines[0].find("week", priceAt);
    const std::size_t duetAt = lines[0].find("duet", priceAt);
    ASSERT_NE(weekAt, std::string::npos);
    ASSERT_NE(duetAt, std::string::npos);
    EXPECT_EQ(lines[4].substr(tabsAt, 8), "hot,rock") << "columns line up: " << lines[4];
    EXPECT_EQ(lines[4].substr(priceAt, 21), "250 coins or 4 videos");
    EXPECT_EQ(lines[4].substr(weekAt, 4), "mod1");
    EXPECT_EQ(lines[4].substr(duetAt), "300 coins");
    EXPECT_EQ(lines[7].substr(tabsAt, 1), "-");
    EXPECT_EQ(lines[7].substr(duetAt), "-");
}

}  // namespace
