/*
 * Checks how the stage catalogue is read from JSON and how a song finds its stage. Most tests pass
 * catalogue text straight to the reader and look at the stages that were kept and at the problems
 * in the report. Others write data/stages.json and go through the static lookups, which use a
 * shared asset that has to be reset whenever the folder or the file changes. The last test reads
 * the shipped assets and checks that their layers fill the view while the camera swings.
 */
#include "content/StageConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "content/CatalogueLoader.h"
#include "tests/platform/store/TempFolder.h"

namespace {

using Quavera::Data::CatalogueLoader;
using Quavera::Data::CatalogueReport;
using Quavera::Data::StageCatalogue;
using Quavera::Data::StageConfig;

const std::filesystem::path kSource = QUAVERA_SOURCE_DIR;

// An asset folder of the test's own with two pictures in it, and a quiet log.
class StageConfigTest : public ::testing::Test {
protected:
    // Taking the captured log throws away whatever earlier tests left in it. The two pictures must
    // exist before any catalogue is read, because a layer whose image is not a file of the assets
    // is skipped.
    void SetUp() override {
        Engine::Log::SetQuiet(true);
        Engine::Log::TakeCaptured();
        for (const char* file : {"art/stages/a/sky.svg", "art/stages/a/floor.svg"}) Write(file, "<svg/>");
        UseAssets(folder_.path());
    }
    // Puts back the asset root and the log's loudness, both of which are shared by the whole
    // process, so later tests do not inherit them.
    void TearDown() override {
        UseAssets({});
        Engine::Log::SetQuiet(false);
    }

    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = folder_.path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // The static lookups read through one shared asset. Resetting it along with the root makes the
    // next lookup load again instead of answering from an earlier folder or file.
    static void UseAssets(const std::filesystem::path& root) {
        Engine::Resources::SetRoot(root);
        StageCatalogue::asset.Reset();
    }
    // Reads a catalogue from text alone, leaving the shared asset untouched. Image paths are still
    // looked up under the current asset root.
    static std::shared_ptr<const StageCatalogue> Read(const std::string& text, CatalogueReport& report) {
        return CatalogueLoader::FromText<StageCatalogue>(text, &StageCatalogue::Read, report);
    }

    // GoogleTest builds a new fixture for each test, so each one gets its own folder.
    TempFolder folder_;
};

// Sets every member a layer can have, while kFloor below leaves out position, parallax and
// sortingOrder to bring out their defaults.
constexpr const char* kSky =
    R"({"name": "sky", "image": "art/stages/a/sky.svg", "size": [8, 10.4], "position": [0, 0.5],
        "parallax": 0.1, "sortingOrder": -50})";
constexpr const char* kFloor = R"({"name": "floor", "image": "art/stages/a/floor.svg", "size": [10, 4]})";

// Pastes the layers in as they are, without checking them, so a test can put a broken layer inside
// a sound stage.
std::string Stage(const std::string& name, const std::string& layers) {
    return R"({"nameStage": ")" + name + R"(", "layers": [)" + layers + "]}";
}

TEST_F(StageConfigTest, ReadsLayersInFileOrderWithDefaultsForLeftOutMembers) {
    CatalogueReport report("data/stages.json");
    const auto catalogue = Read(R"({"defaultStage": "a", "listStage": [)" +
                                    Stage("a", std::string(kSky) + "," + kFloor) + "]}",
                                report);
    ASSERT_TRUE(catalogue);
    EXPECT_TRUE(report.ok()) << report.Text();
    ASSERT_EQ(catalogue->stages.size(), 1u);
    // The order of layers in the file is kept, so sky is at index 0 and floor at index 1.
    const StageConfig& stage = catalogue->stages[0];
    EXPECT_EQ(stage.name, "a");
    ASSERT_EQ(stage.layers.size(), 2u);
    const auto& sky = stage.layers[0];
    EXPECT_EQ(sky.name, "sky");
    EXPECT_EQ(sky.image, "art/stages/a/sky.svg");
    EXPECT_EQ(sky.size, (Engine::Vec2{8, 10.4f}));
    EXPECT_EQ(sky.position, (Engine::Vec2{0, 0.5f}));
    EXPECT_FLOAT_EQ(sky.parallax, 0.1f);
    EXPECT_EQ(sky.sortingOrder, -50);
    const auto& floor = stage.layers[1];
    EXPECT_EQ(floor.position, (Engine::Vec2{0, 0})) << "position left out: centred on the origin";
    EXPECT_FLOAT_EQ(floor.parallax, 1) << "parallax left out: moves with the world";
    EXPECT_EQ(floor.sortingOrder, 0);
}

// Which stage a song gets: its own, else the default, else none.
TEST_F(StageConfigTest, SongsFallBackToTheDefaultStageThenToAnEmptyOne) {
    const std::string stages = Stage("a", kSky) + "," + Stage("b", kFloor);
    struct Case {
        const char* what;
        std::string catalogue;
        const char* song;
        const char* stage;  // "" for the empty stage
        const char* problem;  // part of a recorded problem, or nullptr for none
    };
    // A song that names an unknown stage, or a value that is not a name, records a problem and
    // then gets the default, just like a song with no entry. Only a missing or unknown default
    // leads to the empty stage, and a missing one is not a problem in itself.
    const Case cases[] = {
        {"own stage", R"({"defaultStage": "a", "listStage": [)" + stages + R"(], "songStage": {"s1": "b"}})", "s1",
         "b", nullptr},
        {"unmapped song", R"({"defaultStage": "a", "listStage": [)" + stages + R"(], "songStage": {"s1": "b"}})",
         "s2", "a", nullptr},
        {"song naming no stage", R"({"defaultStage": "a", "listStage": [)" + stages + R"(], "songStage": {"s1": "c"}})",
         "s1", "a", "songStage \"s1\""},
        {"song naming a number", R"({"defaultStage": "b", "listStage": [)" + stages + R"(], "songStage": {"s1": 2}})",
         "s1", "b", "songStage \"s1\""},
        {"no default", R"({"listStage": [)" + stages + R"(], "songStage": {"s1": "b"}})", "s2", "", nullptr},
        {"default naming no stage", R"({"defaultStage": "z", "listStage": [)" + stages + "]}", "s1", "",
         "defaultStage"},
        {"songStage not an object", R"({"defaultStage": "a", "listStage": [)" + stages + R"(], "songStage": ["b"]})",
         "s1", "a", "songStage is array"},
        {"no stages at all", R"({"defaultStage": "a", "listStage": []})", "s1", "", "defaultStage"},
    };
    for (const Case& c : cases) {
        CatalogueReport report("data/stages.json");
        const auto catalogue = Read(c.catalogue, report);
        ASSERT_TRUE(catalogue) << c.what;
        // Problems found while reading are logged too. Emptying the capture here leaves only what
        // ForSong logs for the check below.
        Engine::Log::TakeCaptured();
        const StageConfig& stage = catalogue->ForSong(c.song);
        EXPECT_EQ(stage.name, c.stage) << c.what;
        EXPECT_EQ(stage.empty(), std::string(c.stage).empty()) << c.what;
        const std::string warned = Engine::Log::TakeCaptured();
        // Holds in both directions: the warning must appear when the song gets the empty stage and
        // must not appear when it gets a real one, including a fallback to the default.
        EXPECT_EQ(warned.find("no stage for song") != std::string::npos, stage.empty()) << c.what << ": " << warned;
        if (c.problem)
            EXPECT_NE(report.Text().find(c.problem), std::string::npos) << c.what << ": " << report.Text();
        else
            EXPECT_TRUE(report.ok()) << c.what << ": " << report.Text();
    }
}

// Each bad entry is skipped with a problem naming it; the good ones next to it stay.
TEST_F(StageConfigTest, BadEntriesAreSkippedWithAProblem) {
    // Each case adds its entries after the good stage "a", which has two layers. If the added
    // stage is dropped, one stage is left and the last one has 2 layers. If only its bad layer is
    // dropped, two stages are left and the last one has 1 layer, the sky.
    struct Case {
        const char* what;
        std::string stages;       // the listStage members after a good stage "a" with two layers
        size_t stagesKept;        // including "a"
        size_t layersOfLast;      // layers of the last stage kept
        const char* problem;
    };
    const std::string sky = kSky;
    // Starts from a layer that is valid without the extra members, so the member a case adds is
    // the only thing wrong with it.
    auto layer = [](const std::string& members) {
        return R"({"name": "x", "image": "art/stages/a/floor.svg", "size": [10, 4])" + members + "}";
    };
    // The limits of the number types count as well: 1e39 is above the largest float, about 3.4e38,
    // and 10000000000 is above the largest 32-bit int, 2147483647. Both must be refused before
    // they are converted.
    const Case cases[] = {
        {"layer without an image", Stage("b", sky + R"(, {"name": "x", "size": [1, 1]})"), 2, 1, "image is not a path"},
        {"image not in the assets", Stage("b", sky + R"(, {"image": "art/stages/a/none.svg", "size": [1, 1]})"), 2, 1,
         "is not a file of the assets"},
        {"image climbing out", Stage("b", sky + R"(, {"image": "../a/sky.svg", "size": [1, 1]})"), 2, 1,
         "is not a file of the assets"},
        {"no size", Stage("b", sky + R"(, {"image": "art/stages/a/sky.svg"})"), 2, 1, "size is not"},
        {"zero width", Stage("b", sky + R"(, {"image": "art/stages/a/sky.svg", "size": [0, 4]})"), 2, 1, "size is not"},
        {"size of three", Stage("b", sky + R"(, {"image": "art/stages/a/sky.svg", "size": [1, 2, 3]})"), 2, 1,
         "size is not"},
        {"position of text", Stage("b", sky + "," + layer(R"(, "position": ["0", 1])")), 2, 1, "position is not"},
        {"parallax too big", Stage("b", sky + "," + layer(R"(, "parallax": 2.5)")), 2, 1, "parallax 2.5"},
        {"parallax below 0", Stage("b", sky + "," + layer(R"(, "parallax": -0.1)")), 2, 1, "parallax -0.1"},
        {"parallax of text", Stage("b", sky + "," + layer(R"(, "parallax": "far")")), 2, 1, "parallax \"far\""},
        {"sortingOrder not whole", Stage("b", sky + "," + layer(R"(, "sortingOrder": 1.5)")), 2, 1, "sortingOrder 1.5"},
        {"width past a float", Stage("b", sky + R"(, {"image": "art/stages/a/sky.svg", "size": [1e39, 4]})"), 2, 1,
         "size is not"},
        {"position past a float", Stage("b", sky + "," + layer(R"(, "position": [1e300, 0])")), 2, 1, "position is not"},
        {"sortingOrder past any int", Stage("b", sky + "," + layer(R"(, "sortingOrder": 10000000000)")), 2, 1,
         "sortingOrder 10000000000 is not a whole number from -2147483648"},
        {"layer not an object", Stage("b", sky + ", 7"), 2, 1, "not a layer"},
        {"stage without usable layers", Stage("b", R"({"image": 3})"), 1, 2, "has no usable layer"},
        {"stage with no layers member", R"({"nameStage": "b"})", 1, 2, "layers is not a list"},
        {"stage name with upper case", Stage("B", sky), 1, 2, "listStage[1] \"B\""},
        {"stage name repeated", Stage("a", sky), 1, 2, "listStage[1] \"a\""},
        {"stage without a name", R"({"layers": []})", 1, 2, "nameStage is not a name"},
        {"stage not an object", "[]", 1, 2, "not a stage"},
    };
    for (const Case& c : cases) {
        CatalogueReport report("data/stages.json");
        const auto catalogue =
            Read(R"({"defaultStage": "a", "listStage": [)" + Stage("a", sky + "," + kFloor) + "," + c.stages + "]}",
                 report);
        ASSERT_TRUE(catalogue) << c.what;
        // Stops the test on a wrong count, since back() and front() below need at least one stage.
        ASSERT_EQ(catalogue->stages.size(), c.stagesKept) << c.what;
        EXPECT_EQ(catalogue->stages.back().layers.size(), c.layersOfLast) << c.what;
        EXPECT_EQ(catalogue->stages.front().name, "a") << c.what;
        EXPECT_NE(report.Text().find(c.problem), std::string::npos) << c.what << ": " << report.Text();
    }
}

// Goes through the static lookups, so it shows what a caller gets when the catalogue cannot be
// used: an empty stage and a null Find, not a crash.
TEST_F(StageConfigTest, UnreadableCatalogueGivesEverySongTheEmptyStage) {
    for (const char* text : {"", "[1, 2]", "{\"listStage\": 5}", "{\"listStage\": [", "not json"}) {
        Write("data/stages.json", text);
        // Needed after each write, or the lookup could answer from the text of the previous round.
        UseAssets(folder_.path());
        // Drops what was logged so far, so the warning looked for below comes from this round's
        // lookups.
        Engine::Log::TakeCaptured();
        EXPECT_TRUE(StageConfig::ForSong("midnight-arcade").empty()) << text;
        EXPECT_EQ(StageConfig::Find("a"), nullptr) << text;
        EXPECT_NE(Engine::Log::TakeCaptured().find("no stage for song \"midnight-arcade\""), std::string::npos) << text;
    }
    // A missing file must end the same way as an unreadable one.
    std::filesystem::remove(folder_.path() / "data/stages.json");
    UseAssets(folder_.path());
    EXPECT_TRUE(StageConfig::ForSong("midnight-arcade").empty()) << "no file";
}

// The song has no entry of its own, so getting "a" shows both that the file was loaded and that
// the default was applied.
TEST_F(StageConfigTest, TheAssetIsReadFromTheAssetFolder) {
    Write("data/stages.json", R"({"defaultStage": "a", "listStage": [)" + Stage("a", kSky) + "]}");
    UseAssets(folder_.path());
    EXPECT_EQ(StageConfig::ForSong("anything").name, "a");
    ASSERT_NE(StageConfig::Find("a"), nullptr);
    EXPECT_EQ(StageConfig::Find("a")->layers.size(), 1u);
}

// Reads the names from the shipped song list, one to a line, dropping comments that start with #
// and the blanks around a name.
std::vector<std::string> SongsList() {
    std::ifstream in(kSource / "assets/songs/songs.list");
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        // Without a # find gives npos, and substr then keeps the whole line.
        line = line.substr(0, line.find('#'));
        // On a blank line this finds npos and erases everything. The next line then gets npos + 1,
        // which is 0, and erases from the start of an empty string, which is allowed.
        line.erase(0, line.find_first_not_of(" \t\r"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty()) names.push_back(line);
    }
    return names;
}

// The shipped stages: read without a problem, every song on a stage of its own choosing, and every layer wide
// enough that the camera never sees past its edge: 9:16 shows x -2.8..2.8 and 3:4 tablets -3.75..3.75 at
// rest, the camera swings 0.8 either way, and a layer of parallax p slides p times that swing.
TEST_F(StageConfigTest, ShippedStagesCoverTheViewForEverySong) {
    // Turns from the test's own folder to the real assets, so the image paths in the shipped
    // catalogue can be found.
    UseAssets(kSource / "assets");
    CatalogueReport report("data/stages.json");
    const auto catalogue = CatalogueLoader::FromFile<StageCatalogue>("data/stages.json", &StageCatalogue::Read, report);
    ASSERT_TRUE(catalogue);
    EXPECT_TRUE(report.ok()) << report.Text();
    EXPECT_GE(catalogue->stages.size(), 4u);
    EXPECT_NE(catalogue->Find(catalogue->defaultStage), nullptr);

    for (const std::string& song : SongsList()) EXPECT_TRUE(catalogue->songStage.contains(song)) << song;

    // Half of the widest view, the furthest the camera moves to either side, and half of the
    // view's height, in world units. Covering the 3:4 tablet also covers the narrower 9:16 screen.
    constexpr float kHalfWidth = 3.75f, kSwing = 0.8f, kHalfHeight = 5;
    for (const StageConfig& stage : catalogue->stages) {
        bool skyCovers = false;
        for (const auto& layer : stage.layers) {
            for (float camera : {-kSwing, 0.0f, kSwing}) {
                // The layer's centre in the world. With parallax 0.1 and the camera at 0.8 a
                // centred layer stands at 0.72, so its right edge reaches 0.8 + 3.75 = 4.55 only
                // if it is at least 7.66 wide. With parallax 1 the centre stays at 0 and the width
                // must be 9.1.
                const float x = camera * (1 - layer.parallax) + layer.position.x;
                EXPECT_LE(x - layer.size.x / 2, camera - kHalfWidth) << stage.name << " " << layer.name << " " << camera;
                EXPECT_GE(x + layer.size.x / 2, camera + kHalfWidth) << stage.name << " " << layer.name << " " << camera;
            }
            // Height is asked of one layer only: a floor may cover just a strip, as long as some
            // single layer spans the full height by itself.
            if (layer.position.y - layer.size.y / 2 <= -kHalfHeight && layer.position.y + layer.size.y / 2 >= kHalfHeight)
                skyCovers = true;
            EXPECT_TRUE(std::filesystem::is_regular_file(kSource / "assets" / layer.image)) << layer.image;
            // Keeps each shipped picture below 61440 bytes.
            EXPECT_LT(std::filesystem::file_size(kSource / "assets" / layer.image), 60u * 1024) << layer.image;
        }
        EXPECT_TRUE(skyCovers) << stage.name << ": no layer covers y -5..5";
    }
}

}  // namespace
