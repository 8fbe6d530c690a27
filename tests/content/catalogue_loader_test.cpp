/*
 * Checks the rules that catalogues share when they are read from JSON: what text is accepted at
 * all, how names, ids and enumeration values are checked, and how files are found in the asset
 * folder. Each check writes what it finds to a CatalogueReport, so the tests compare the number
 * and wording of problems with the value returned. The last test runs the song catalogue through
 * the same rules from text to finished data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/DataSong.h"
#include "content/SongInfor.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "content/CatalogueLoader.h"
#include "profile/JsonConvert.h"
#include "tests/platform/store/TempFolder.h"

namespace {

using Quavera::Data::CatalogueLoader;
using Quavera::Data::CatalogueReport;

// Holds no data, so tests that load it look only at whether a pointer came back.
struct Empty {};

class CatalogueLoaderTest : public ::testing::Test {
protected:
    // Clears the captured log, which is shared by the process, so a test finds only its own
    // messages in it.
    void SetUp() override {
        Engine::Log::SetQuiet(true);
        Engine::Log::TakeCaptured();
    }
    // Some tests point the asset root at a folder of their own, so it is put back here for the
    // tests that follow.
    void TearDown() override {
        Engine::Resources::SetRoot({});
        Engine::Log::SetQuiet(false);
    }
};

TEST_F(CatalogueLoaderTest, RefusesTextThatIsNotACatalogueObject) {
    // The brackets balance, so the text is not merely cut short. The parser has to turn down the
    // depth without running out of stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // A well-formed object whose string alone fills the size cap, so with the 9 characters around
    // it the text is 9 bytes over and its size is the only reason to refuse it.
    const std::string large = "{\"a\": \"" + std::string(JsonConvert::kMaxTextBytes, 'x') + "\"}";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},      {"not JSON", "{\"listSongConfig\": ["}, {"a list", "[1, 2]"},
        {"a number", "42"}, {"nested 100000 deep", deep},           {"over the size cap", large},
        {"null", "null"},
    };
    for (const Case& c : cases) {
        CatalogueReport report("test.json");
        EXPECT_FALSE(CatalogueLoader::Parse(c.text, report)) << c.what;
        // One fault gives one problem, and none of these texts may be refused without a report.
        ASSERT_EQ(report.problems().size(), 1u) << c.what;
        // rfind with position 0 can match only at the start, so this checks that the problem opens
        // with the catalogue's name.
        EXPECT_EQ(report.problems()[0].rfind("test.json: ", 0), 0u) << report.problems()[0];
    }
    CatalogueReport report("test.json");
    EXPECT_TRUE(CatalogueLoader::Parse(R"({"listSongConfig": []})", report));
    EXPECT_TRUE(report.ok()) << report.Text();
}

TEST_F(CatalogueLoaderTest, ProblemsAreLoggedAsTheyAreFound) {
    CatalogueReport report("data/x.json");
    report.Problem("entry ", 3, " is odd");
    EXPECT_EQ(report.Text(), "data/x.json: entry 3 is odd\n");
    EXPECT_NE(Engine::Log::TakeCaptured().find("data/x.json: entry 3 is odd"), std::string::npos);
}

TEST_F(CatalogueLoaderTest, NamesAreLowerCaseWithoutCommasAndUsedOnce) {
    struct Case {
        const char* name;
        bool ok;
    };
    // Letters outside ASCII are allowed. That literal is split because the a after \xb1 would
    // otherwise be read as a hex digit.
    const Case cases[] = {
        {"tutorial", true},
        {"midnight-arcade", true},
        {"r2 d2", true},
        {"\xc3\xb1"
         "andu",
         true},
        {"", false},
        {"Tutorial", false},
        {"tutoriaL", false},
        {"a,b", false},
        {",", false},
    };
    for (const Case& c : cases) {
        CatalogueReport report("t");
        EXPECT_EQ(CatalogueLoader::CheckName(c.name, "song", report), c.ok) << '"' << c.name << '"';
        EXPECT_EQ(report.ok(), c.ok) << report.Text();
    }

    CatalogueReport report("t");
    std::set<std::string, std::less<>> seen;
    EXPECT_TRUE(CatalogueLoader::CheckNewName("alpha", seen, "song 0", report));
    EXPECT_TRUE(CatalogueLoader::CheckNewName("beta", seen, "song 1", report));
    // The set carries the names accepted so far from call to call, so the second "alpha" is
    // refused although the name itself is well formed.
    EXPECT_FALSE(CatalogueLoader::CheckNewName("alpha", seen, "song 2", report));
    EXPECT_FALSE(CatalogueLoader::CheckNewName("Gamma", seen, "song 3", report));
    EXPECT_FALSE(seen.contains("Gamma")) << "a refused name is not taken";
    ASSERT_EQ(report.problems().size(), 2u);
    EXPECT_NE(report.problems()[0].find("song 2 \"alpha\": name used before"), std::string::npos);
}

TEST_F(CatalogueLoaderTest, EveryValueOnceFindsGapsRepeatsAndStrays) {
    struct Case {
        std::vector<int> values;
        int count;
        std::size_t problems;
    };
    // The values must be exactly 0 to count - 1, in any order. A gap, a repeated value and a value
    // outside the range are each a problem of their own, so {0, 1, 3} with a count of 3 gives two.
    const Case cases[] = {
        {{0, 1, 2}, 3, 0}, {{2, 0, 1}, 3, 0},    {{}, 0, 0},
        {{0, 2}, 3, 1},    {{0, 1, 1, 2}, 3, 1}, {{0, 1, 3}, 3, 2},  // 3 is outside and 2 has no entry
        {{-1, 0}, 1, 1},   {{}, 2, 2},           {{1, 1, 1}, 2, 2},  // 0 missing, 1 repeated (reported once)
    };
    for (const Case& c : cases) {
        CatalogueReport report("bosses");
        EXPECT_EQ(CatalogueLoader::CheckValuesOnce(c.values, c.count, "NameBoss", report), c.problems == 0);
        EXPECT_EQ(report.problems().size(), c.problems) << report.Text();
    }
}

// The first argument is the id and the second the place in the list. The two must be equal, so -1
// at place 0 is refused as well.
TEST_F(CatalogueLoaderTest, IdsEqualTheirIndex) {
    CatalogueReport report("t");
    EXPECT_TRUE(CatalogueLoader::CheckId(4, 4, "week 4", report));
    EXPECT_TRUE(report.ok());
    EXPECT_FALSE(CatalogueLoader::CheckId(5, 4, "week 4", report));
    EXPECT_FALSE(CatalogueLoader::CheckId(-1, 0, "week 0", report));
    EXPECT_EQ(report.problems().size(), 2u) << report.Text();
}

TEST_F(CatalogueLoaderTest, EnumerationsAreReadByTheirExactNames) {
    struct Case {
        const char* json;
        std::optional<TypeSong> member;
    };
    // Only a string that matches a member's name exactly is read. Another case, a leading space,
    // or a number in place of the name gives no member and one recorded problem.
    const Case cases[] = {
        {R"("Normal")", TypeSong::Normal}, {R"("Mod")", TypeSong::Mod}, {R"("mod")", std::nullopt},
        {R"(" Mod")", std::nullopt},       {"1", std::nullopt},         {"null", std::nullopt},
        {R"(["Mod"])", std::nullopt},
    };
    for (const Case& c : cases) {
        CatalogueReport report("t");
        EXPECT_EQ(
            CatalogueLoader::Member<TypeSong>(nlohmann::json::parse(c.json), "typeSong", "week 0", report),
            c.member)
            << c.json;
        EXPECT_EQ(report.ok(), c.member.has_value()) << report.Text();
    }
}

TEST_F(CatalogueLoaderTest, FilesComeThroughTheAssetFolder) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "data");
    std::ofstream(folder.path() / "data/good.json") << R"({"n": 1})";
    std::ofstream(folder.path() / "data/list.json") << "[]";
    Engine::Resources::SetRoot(folder.path());
    // Returns null for an object without "n", though the file that loads here has it. The cases
    // that fail are refused with a problem in the report.
    const CatalogueLoader::Reader<Empty> read = [](const nlohmann::json& root, CatalogueReport&) {
        return root.contains("n") ? std::make_shared<const Empty>() : nullptr;
    };
    struct Case {
        const char* path;
        bool loads;
    };
    const Case cases[] = {
        {"data/good.json", true}, {"data/missing.json", false}, {"data/list.json", false},
        {"../good.json", false},  {"/etc/passwd", false},
    };
    for (const Case& c : cases) {
        CatalogueReport report(c.path);
        EXPECT_EQ(CatalogueLoader::FromFile<Empty>(c.path, read, report) != nullptr, c.loads) << c.path;
        EXPECT_EQ(report.ok(), c.loads) << report.Text();
    }
}

TEST_F(CatalogueLoaderTest, AReaderThatThrowsLosesOnlyItsCatalogue) {
    const CatalogueLoader::Reader<Empty> read = [](const nlohmann::json& root, CatalogueReport&) {
        // The root is an empty object, so at() throws. The loader has to catch that and turn it
        // into a null result with one problem, so one bad catalogue does not stop the program.
        root.at("missing").get<int>();
        return std::make_shared<const Empty>();
    };
    CatalogueReport report("t");
    EXPECT_EQ(CatalogueLoader::FromText<Empty>("{}", read, report), nullptr);
    ASSERT_EQ(report.problems().size(), 1u);
    EXPECT_NE(report.problems()[0].find("unusable"), std::string::npos);
}

TEST_F(CatalogueLoaderTest, SongCatalogueIsCheckedByTheSameRules) {
    struct Case {
        const char* songs;
        std::size_t problems;
        int count;
    };
    // An id must equal the entry's place, so dropping a bad entry would shift the ids after it.
    // That is why count includes refused entries. 1e39 does not fit a float, while 3.4e38 is just
    // below the largest one and is accepted, as is 0.0 for a whole id.
    const Case cases[] = {
        {R"([{"nameSong": "a", "idSong": 0}, {"nameSong": "b", "idSong": 1}])", 0, 2},
        {R"([{"nameSong": "a", "idSong": 0}, {"nameSong": "b", "idSong": 7}])", 1, 2},
        {R"([{"nameSong": "a", "idSong": 0}, {"nameSong": "a", "idSong": 1}])", 1, 2},
        {R"([{"nameSong": "A", "idSong": 0}])", 1, 1},
        {R"([{"nameSong": "a,b", "idSong": 0}, 5])", 2, 2},  // the game keeps a bad entry's place
        {R"([{"nameSong": "a", "idSong": 0, "timeDelayNoteEazy": 1e39}])", 1, 1},
        {R"([{"nameSong": "a", "idSong": 0, "demoTimeEnd": -1e300}])", 1, 1},
        {R"([{"nameSong": "a", "idSong": 1e300}])", 1, 1},
        {R"([{"nameSong": "a", "idSong": 0.0, "timeDelayMusicHard": 3.4e38}])", 0, 1},
    };
    for (const Case& c : cases) {
        CatalogueReport report("songs");
        const auto data = CatalogueLoader::FromText<Quavera::Data::DataSong>(
            std::string(R"({"listSongConfig": )") + c.songs + "}", &CatalogueLoader::ReadSongCatalogue,
            report);
        ASSERT_NE(data, nullptr) << c.songs;
        EXPECT_EQ(report.problems().size(), c.problems) << c.songs << "\n" << report.Text();
        EXPECT_EQ(static_cast<int>(data->listSongConfig.size()), c.count) << c.songs;
        for (const SongConfig& song : data->listSongConfig) {
            // A refused number must not leave an infinity behind in the entry that is kept, since
            // later sums of seconds would carry it on.
            for (const float seconds : {song.timeDelayNoteEazy, song.timeDelayMusicHard, song.demoTimeEnd})
                EXPECT_TRUE(std::isfinite(seconds)) << c.songs;
        }
    }
}

}  // namespace
