// The command line's promises, through the real binary: the help names every option the README does, a
// run that ends in an error says so, how long a headless run goes on, --set's typed keys, the autoplay
// step in the middle of a song, and a window asked for where there is no display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "tests/app/BinaryRun.h"

namespace {

struct Output {
    int status = -1;
    std::vector<std::string> lines;  // stdout
    std::string err;                 // stderr
};

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("quavera-cli-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // `environment` goes before the command ("env -u DISPLAY "); a run that hangs is ended after 120 s.
    Output Quavera(const std::string& args, const std::string& environment = "") {
        const auto errFile = dir / "stderr.txt";
        const BinaryRun binary = RunBinary(args, environment + "timeout 120 ", errFile.string());
        Output run;
        run.status = binary.status;
        std::istringstream lines(binary.out);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) run.lines.push_back(line);
        run.err = ReadFile(errFile);
        return run;
    }
    std::string File(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    std::string Data() const { return " --data-dir " + (dir / "data").string(); }

    std::filesystem::path dir;
};

nlohmann::json Json(const std::string& line) {
    return nlohmann::json::parse(line, nullptr, false);
}

std::set<std::string> Options(const std::string& text) {
    std::set<std::string> names;
    const std::regex option("--[a-z][a-z-]*");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        names.insert(it->str());
    return names;
}

TEST_F(CommandLine, HelpNamesEveryOptionOfTheReadmeAndNoOther) {
    // The README's table: the first cell of each row between "## Options" and the next heading.
    std::istringstream readme(ReadFile(std::filesystem::path(QUAVERA_SOURCE_DIR) / "README.md"));
    std::set<std::string> documented;
    bool inOptions = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("#")) inOptions = line == "## Options";
        if (inOptions && line.starts_with("| `")) {
            const auto cells = Options(line.substr(0, line.find('|', 1)));
            documented.insert(cells.begin(), cells.end());
        }
    }
    ASSERT_GT(documented.size(), 10u) << "the README's table of options was not found";

    // The help: one option at the start of each of its lines.
    const Output help = Quavera("--help");
    ASSERT_EQ(help.status, 0);
    std::set<std::string> listed;
    for (const std::string& line : help.lines)
        if (line.starts_with("  --")) listed.insert(line.substr(2, line.find(' ', 2) - 2));

    for (const std::string& name : documented) EXPECT_TRUE(listed.count(name)) << name << " is not in --help";
    for (const std::string& name : listed)
        EXPECT_TRUE(documented.count(name)) << name << " is not in the README";
}

TEST_F(CommandLine, JudgementsThatCannotBeWrittenMakeTheRunAnError) {
    struct Case {
        std::string file;
        int status;
        const char* result;
    };
    const Case cases[] = {
        {(dir / "judgements.json").string(), 0, "win"},
        {(dir / "no-such-folder" / "judgements.json").string(), 1, "error"},
    };
    for (const Case& c : cases) {
        const Output run =
            Quavera("--headless --autoplay --song tutorial --difficulty Easy --judgements " + c.file);
        EXPECT_EQ(run.status, c.status) << c.file;
        ASSERT_FALSE(run.lines.empty()) << c.file;
        const nlohmann::json line = Json(run.lines.back());
        EXPECT_EQ(line["result"], c.result) << run.lines.back();
        EXPECT_EQ(line.contains("error"), c.status != 0) << run.lines.back();
        if (c.status != 0) {
            EXPECT_NE(line.value("error", "").find("judgements"), std::string::npos) << run.lines.back();
        }
    }
}

TEST_F(CommandLine, AScriptedRunGoesOnUntilItsScriptEnds) {
    // 4300 s of game time, past the ten minutes an idle headless run stops at.
    const Output run =
        Quavera("--headless" + Data() + " --script " +
                File("long.json", R"([{"wait": 3600}, {"wait": 700}, {"expect": {"scene": "SceneHome"}}])"));
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(Json(run.lines.back())["result"], "ok") << run.lines.back();
}

TEST_F(CommandLine, AnIdleHeadlessRunStopsAfterTenMinutesOfGameTime) {
    const Output run = Quavera("--headless" + Data());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(ReadFile(dir / "data" / "quavera.log").find("headless run stopped after 600 s of game time"),
              std::string::npos);
}

// The tutorial on Normal: its first notes for the player are at 10 s of song time, after a few seconds of
// countdown. Auto-play turned on 16 s into the scene misses those and plays the rest.
TEST_F(CommandLine, TheAutoplayStepTakesOverASongAlreadyPlaying) {
    const Output run = Quavera("--headless" + Data() + " --song tutorial --difficulty Normal --script " +
                               File("late.json", R"([{"wait_for": {"scene": "SceneGameplay"}, "timeout": 30},
                                {"wait": 16}, {"autoplay": true},
                                {"wait_for": {"panel": "PanelLuckyCoin"}, "timeout": 300}])"));
    EXPECT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 2u) << "the song's line, then the script's";
    const nlohmann::json song = Json(run.lines[0]);
    EXPECT_EQ(song["result"], "win") << run.lines[0];
    EXPECT_GT(song["miss"].get<int>(), 0) << "the notes before auto-play was on: " << run.lines[0];
    EXPECT_GT(song["sick"].get<int>(), song["notes_player"].get<int>() / 2) << run.lines[0];
    EXPECT_EQ(Json(run.lines[1])["result"], "ok") << run.lines[1];
}

TEST_F(CommandLine, SetWritesKnownKeysWithTheirOwnTypes) {
    const Output run = Quavera("--headless" + Data() +
                               " --set 'Audio Offset=30' --set StoreCoin_Kub=1000 --set AutoPlay_Kub=true"
                               " --set NameSong_Kub=12 --set Mystery=5 --script " +
                               File("look.json", R"([{"expect": {"coins": 1000}}])"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Json(run.lines.back())["result"], "ok") << run.lines.back();
    // The one key the game does not read is stored as it was spelled, with a warning.
    EXPECT_NE(run.err.find("quavera: warning: --set Mystery"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("warning: --set Audio"), std::string::npos) << run.err;

    using Type = Engine::KeyValueStore::Type;
    auto profile = Engine::SqliteStore::Open((dir / "data" / "profile.db").string());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->TypeOf("Audio Offset"), Type::Float);
    EXPECT_FLOAT_EQ(profile->GetFloat("Audio Offset", 0), 30.0f);
    EXPECT_EQ(profile->TypeOf("AutoPlay_Kub"), Type::Int);
    EXPECT_EQ(profile->GetInt("AutoPlay_Kub", 0), 1);
    EXPECT_EQ(profile->TypeOf("NameSong_Kub"), Type::String);
    EXPECT_EQ(profile->TypeOf("Mystery"), Type::Int);
}

TEST_F(CommandLine, SetRefusesAValueOutsideItsKeysTypeOrRange) {
    struct Case {
        const char* set;
        const char* message;
    };
    const Case cases[] = {
        {"StoreCoin_Kub=1e3", "StoreCoin_Kub is a count from 0 to 2147483647, not 1e3"},
        {"'Audio Offset=900'", "Audio Offset is a number from -500 to 500, not 900"},
        {"AutoPlay_Kub=yes", "AutoPlay_Kub is a switch"},
        {"TypePlay_Kub=Insane", "TypePlay_Kub is one of Easy, Normal or Hard"},
    };
    for (const Case& c : cases) {
        const Output run = Quavera("--headless" + Data() + " --set " + c.set);
        EXPECT_EQ(run.status, 2) << c.set;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.set << ": " << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "data" / "profile.db"))
            << c.set << ": the profile was written";
    }
}

TEST_F(CommandLine, AWindowWithoutADisplaySaysSoAndSuggestsHeadless) {
    const Output run = Quavera(Data(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no display found"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

// A driver asked for by name is the user's choice: the tests' own window runs use SDL's dummy driver.
TEST_F(CommandLine, AVideoDriverAskedForByNameIsUsed) {
    const Output run = Quavera(Data() + " --script " + File("short.json", R"([{"wait": 0.5}])"),
                               "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy ");
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(Json(run.lines.back())["result"], "ok") << run.lines.back();
}

}  // namespace
