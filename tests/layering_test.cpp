// Every include of our code against the layer table in tests/layers.txt, and the check itself on small
// trees of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/LayerRules.h"
#include "tests/platform/store/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Violations = std::vector<LayerRules::Violation>;

// Joins the violations into one text for failure messages, where Strings keeps them apart so that
// lists can be compared entry by entry.
std::string Lines(const Violations& violations) {
    std::string s;
    for (const auto& v : violations) s += v.ToString() + "\n";
    return s;
}

std::vector<std::string> Strings(const Violations& violations) {
    std::vector<std::string> out;
    for (const auto& v : violations) out.push_back(v.ToString());
    return out;
}

// Reads the real table from the source tree. A file that can't be opened leaves the text empty,
// which the first check reports. The checks are EXPECT and not ASSERT because a function that
// returns a value can't use ASSERT.
LayerRules ShippedRules() {
    std::ifstream in(fs::path(QUAVERA_SOURCE_DIR) / "tests/layers.txt");
    std::stringstream text;
    text << in.rdbuf();
    Violations faults;
    LayerRules rules = LayerRules::Parse(text.str(), "tests/layers.txt", faults);
    EXPECT_FALSE(text.str().empty()) << "tests/layers.txt is missing";
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    return rules;
}

TEST(Layering, EveryIncludeFollowsTheLayerTable) {
    const Violations violations = ShippedRules().CheckLayers(QUAVERA_SOURCE_DIR);
    EXPECT_TRUE(violations.empty()) << Lines(violations);
}

// Covers the table's [not in headers] section, which CheckLayers does not report on.
TEST(Layering, HeadersLeaveTheFullJsonHeaderToTheirSources) {
    const Violations violations = ShippedRules().CheckHeaders(QUAVERA_SOURCE_DIR);
    EXPECT_TRUE(violations.empty()) << Lines(violations);
}

// A table shaped like ours, small enough to read at a glance; each case prepends its own lines to it.
constexpr const char* kTable = R"(
[layers]
platform/engine:
platform/sdl: platform/engine
content: platform/engine
state: content   # and so platform/engine
ui/home: state
bench: state
tests: *
[backends]
<SDL*>: platform/sdl
[not in headers]
<nlohmann/json.hpp>
)";

// The path is relative to the root of the case's temporary tree, and its folders decide the layer.
struct File {
    std::string path, text;
};

struct Case {
    const char* what;
    std::string rules;  // put before kTable, so its line numbers start at 1
    std::vector<File> files;
    // Violations come in order of path, not in the order of `files`: the SDL case writes
    // ui/home/Panel.cpp before state/Rules.cpp, yet expects the one in state first.
    std::vector<std::string> layers;   // CheckLayers, in order
    std::vector<std::string> headers;  // CheckHeaders, in order
};

TEST(Layering, CheckNamesTheFileTheLineAndTheRuleOfEachForbiddenInclude) {
    const Case cases[] = {
        {"one allowed and one forbidden include",
         "",
         {{"state/Rules.cpp",
           "#include \"state/Rules.h\"\n#include \"content/Chart.h\"\n"
           "#include \"ui/home/Panel.h\"\n"}},
         {"state/Rules.cpp:3: \"ui/home/Panel.h\" is in ui/home, which state may not include (layers.txt, "
          "[layers])"},
         {}},
        {"what a layer below may include, a layer above may too",
         "",
         {{"ui/home/Panel.cpp", "#include \"content/Chart.h\"\n  #  include <platform/engine/Log.h>\n"}},
         {},
         {}},
        {"the SDL backend alone includes SDL, in either spelling",
         "",
         {{"platform/sdl/Window.cpp", "#include <SDL.h>\n#include <SDL2/SDL_image.h>\n"},
          {"ui/home/Panel.cpp", "#include <string>\n#include <SDL_ttf.h>\n"},
          {"state/Rules.cpp", "#include \"SDL.h\"\n"}},
         {"state/Rules.cpp:1: \"SDL.h\" may be included only in platform/sdl (layers.txt, [backends])",
          "ui/home/Panel.cpp:2: <SDL_ttf.h> may be included only in platform/sdl (layers.txt, [backends])"},
         {}},
        {"benchmarks may not borrow from the tests, which may include anything",
         "",
         {{"bench/clock_bench.cpp", "#include \"state/Rules.h\"\n#include \"tests/FakeClock.h\"\n"},
          {"tests/FakeClock.h", "#include \"ui/home/Panel.h\"\n#include <SDL.h>\n"}},
         {"bench/clock_bench.cpp:2: \"tests/FakeClock.h\" is in tests, which bench may not include "
          "(layers.txt, "
          "[layers])"},
         {}},
        {"an include beside the file is in the file's folder",
         "",
         {{"content/Chart.cpp", "#include \"Chart.h\"\n#include \"Missing.h\"\n"}, {"content/Chart.h", ""}},
         {},
         {}},
        {"a file in a folder the table does not know",
         "",
         {{"ui/Loose.cpp", "#include \"state/Rules.h\"\n"}},
         {"ui/Loose.cpp: its folder has no line in layers.txt [layers]"},
         {}},
        {"headers forward-declare the JSON library; sources, and headers only sources include, take all of it",
         "",
         {{"content/Chart.h", "#include <nlohmann/json_fwd.hpp>\n"},
          {"content/Chart.cpp", "#include <nlohmann/json.hpp>\n"},
          {"state/Rules.h", "#include <vector>\n#include <nlohmann/json.hpp>\n"},
          {"state/Mode.h", "#include \"state/Rules.h\"\n"},
          {"state/Fields.h", "#include <nlohmann/json.hpp>\n"},
          {"state/Mode.cpp", "#include \"state/Fields.h\"\n"}},
         {},
         {"state/Rules.h:2: a header includes <nlohmann/json.hpp>, which only a .cpp may (layers.txt, [not "
          "in "
          "headers])"}},
    };
    for (const Case& c : cases) {
        // Adds the case's description to any failure inside the loop, which otherwise would show
        // only the line.
        SCOPED_TRACE(c.what);
        // A new tree for each case, so files of an earlier one can't add violations to the next.
        TempFolder tree;
        // With an empty path the files below would be written relative to the working directory,
        // so the test stops here.
        ASSERT_FALSE(tree.path().empty());
        for (const File& f : c.files) {
            // An ofstream creates the file but not its folders, so these must exist first.
            fs::create_directories((tree.path() / f.path).parent_path());
            // The unnamed stream closes at the end of this statement, so the text is on disk
            // before the checks read it.
            std::ofstream(tree.path() / f.path) << f.text;
        }
        Violations faults;
        const LayerRules rules = LayerRules::Parse(c.rules + kTable, "layers.txt", faults);
        EXPECT_TRUE(faults.empty()) << Lines(faults);
        EXPECT_EQ(Strings(rules.CheckLayers(tree.path())), c.layers);
        EXPECT_EQ(Strings(rules.CheckHeaders(tree.path())), c.headers);
    }
}

TEST(Layering, FaultsOfTheTableItselfAreReportedWithTheirLine) {
    Violations faults;
    LayerRules::Parse(
        "[layers]\nplatform/engine:\ncontent: platform/engin\nstate content\n[colours]\nred: 1\n",
        "layers.txt", faults);
    EXPECT_EQ(Strings(faults), (std::vector<std::string>{
                                   "layers.txt:4: expected NAME: VALUES in [layers]: state content",
                                   "layers.txt:6: unknown section [colours]",
                                   "layers.txt:3: platform/engin has no line of its own in [layers]",
                               }));
}

}  // namespace
