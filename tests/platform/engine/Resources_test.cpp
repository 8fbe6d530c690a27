/*
 * Checks how Resources finds, reads and caches files under an asset root. Each test gets an empty
 * root in the temp folder, and most write files there and load them by relative path. Root and log
 * are global state, which the fixture sets before each test and puts back after it. Loaders that
 * count their own calls show when the cache has answered instead of the disk.
 */
#include "platform/engine/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/engine/Log.h"

namespace {

namespace fs = std::filesystem;
using Engine::Resources;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetQuiet(true);
        Engine::Log::TakeCaptured();
        // The process id keeps test processes running at the same time apart, and leftovers of an
        // earlier run under the same id are removed first.
        root = fs::temp_directory_path() / ("quavera-resources-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "catalogues");
        Resources::SetRoot(root);
    }
    void TearDown() override {
        Resources::SetRoot({});
        fs::remove_all(root);
        Engine::Log::SetQuiet(false);
    }
    void Write(const std::string& relative, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before anything reads it. Folders are not created here; SetUp makes only catalogues.
        std::ofstream(root / relative, std::ios::binary) << text;
    }

    fs::path root;
};

TEST_F(ResourcesTest, TextIsReadOnceAndKept) {
    Write("catalogues/songs.json", "{\"songs\": []}");
    const std::string* text = Resources::LoadText("catalogues/songs.json");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, "{\"songs\": []}");

    Write("catalogues/songs.json", "changed on disk");
    EXPECT_EQ(Resources::LoadText("catalogues/songs.json"), text);
    EXPECT_EQ(Resources::LoadText("./catalogues//songs.json"), text) << "one entry per file, however written";
    EXPECT_EQ(*text, "{\"songs\": []}");

    Resources::Clear();
    // Clear empties the cache, so the file is read afresh; text belongs to the old entry and is
    // not used again.
    EXPECT_EQ(*Resources::LoadText("catalogues/songs.json"), "changed on disk");
}

TEST_F(ResourcesTest, RefusedOrMissingPathsGiveNothingAndAWarning) {
    Write("inside.txt", "ok");
    fs::create_directories(root.parent_path() / "outside");
    struct Case {
        std::string path;
        const char* warning;
    };
    // An absolute path is refused even when it points into the root, and so is ".." when the
    // result would still lie inside. The NUL case gives its length, 15, because a plain C string
    // would end at the NUL and name the file that exists.
    const Case cases[] = {
        {"missing.txt", "not found"},
        {"catalogues", "is not a file"},
        {"", "is empty"},
        {".", "names the asset folder"},
        {"/etc/hostname", "is absolute"},
        {(root / "inside.txt").string(), "is absolute"},
        {"../outside", "leaves the asset folder"},
        {"catalogues/../../outside", "leaves the asset folder"},
        {"catalogues/../inside.txt", "leaves the asset folder"},
        {std::string("inside.txt\0.png", 15), "NUL"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resources::LoadText(c.path), nullptr) << c.path;
        const std::string log = Engine::Log::TakeCaptured();
        EXPECT_NE(log.find(c.warning), std::string::npos) << c.path << " logged: " << log;
        EXPECT_EQ(log.find('\0'), std::string::npos);
    }
    EXPECT_FALSE(Resources::Resolve("../outside").has_value());
    // Resolve does not need the file to exist: art/note.svg was never written.
    EXPECT_EQ(*Resources::Resolve("art/note.svg"), root / "art/note.svg");
}

TEST_F(ResourcesTest, FileOverTheSizeCapIsNotRead) {
    { std::ofstream(root / "huge.json"); }
    // One byte over: 16777217 against a limit of 16777216. Resizing gives the file that length
    // without the test writing the bytes out.
    fs::resize_file(root / "huge.json", Resources::kMaxFileBytes + 1);
    int loads = 0;
    const auto asset = Resources::Load<int>("huge.json", [&](const fs::path&) {
        ++loads;
        return std::make_shared<int>(1);
    });
    EXPECT_EQ(asset, nullptr);
    EXPECT_EQ(loads, 0) << "the loader is never called for an oversized file";
    EXPECT_EQ(Resources::LoadText("huge.json"), nullptr);
    EXPECT_NE(Engine::Log::TakeCaptured().find("the limit is 16777216"), std::string::npos);
}

TEST_F(ResourcesTest, TypedAssetsAreCachedPerPathAndType) {
    Write("catalogues/weeks.json", "3");
    int intLoads = 0, textLoads = 0, failures = 0;
    const auto parseInt = [&](const std::string& text) {
        ++intLoads;
        return std::make_shared<const int>(std::stoi(text));
    };
    const auto first = Resources::LoadParsed<int>("catalogues/weeks.json", parseInt);
    const auto second = Resources::LoadParsed<int>("catalogues/weeks.json", parseInt);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(*first, 3);
    EXPECT_EQ(first, second);
    EXPECT_EQ(intLoads, 1);

    const auto asText =
        Resources::LoadParsed<std::string>("catalogues/weeks.json", [&](const std::string& t) {
            ++textLoads;
            return std::make_shared<const std::string>(t + "!");
        });
    EXPECT_EQ(*asText, "3!") << "another type of the same file is its own entry";
    EXPECT_EQ(textLoads, 1);

    const auto broken = [&](const fs::path&) -> std::shared_ptr<const double> {
        ++failures;
        return nullptr;
    };
    EXPECT_EQ(Resources::Load<double>("catalogues/weeks.json", broken), nullptr);
    EXPECT_EQ(Resources::Load<double>("catalogues/weeks.json", broken), nullptr);
    EXPECT_EQ(failures, 2) << "a failed load is not cached";
    // The int and the string entry; the failed double adds none.
    EXPECT_EQ(Resources::cachedCount(), 2u);
}

TEST_F(ResourcesTest, RootComesFromTheEnvironmentElseTheBuild) {
    const char* was = std::getenv("QUAVERA_ASSETS");
    // Copied into a string, since setenv may invalidate the pointer from getenv.
    const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
    ::setenv("QUAVERA_ASSETS", root.c_str(), 1);
    // An empty root makes Resources choose again, so this call follows each change of the
    // variable.
    Resources::SetRoot({});
    EXPECT_EQ(Resources::Root(), root);
    ::unsetenv("QUAVERA_ASSETS");
    Resources::SetRoot({});
    EXPECT_EQ(Resources::Root(), fs::path(QUAVERA_BUILD_ASSET_DIR));
    if (saved) ::setenv("QUAVERA_ASSETS", saved->c_str(), 1);
}

}  // namespace
