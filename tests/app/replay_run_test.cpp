// --replay: a kept replay played again headless matches its recording, a press moved by 30 ms is
// reported at its note, and a changed file is refused before anything plays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "gameplay/Replay.h"
#include "tests/app/BinaryRun.h"

namespace {

// bpm 150, speed 2: player notes at 1000 ms steps in lanes 0..3, one hold, one opponent note.
const char* kChart =
    R"({"song":{"song":"t","bpm":150,"speed":2,"notes":[{"mustHitSection":true,"sectionNotes":)"
    R"([[1000,0,0],[2000,1,0],[3000,2,300],[4000,3,0],[4500,5,0]]}]}})";
// On time, 30 ms early, held through the hold, a miss in lane 3 and an empty press.
const char* kTaps = R"([[1000,0,"down"],[1010,0,"up"],[1970,1,"down"],[1980,1,"up"],)"
                    R"([3000,2,"down"],[3400,2,"up"],[4300,0,"down"],[4310,0,"up"]])";

// SetUp has the binary play kChart with kTaps into an empty folder, and the tests work on the
// replay that run kept, so no replay file has to be stored with the sources.
class ReplayRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "chart.json") << kChart;
        std::ofstream(dir / "taps.json") << kTaps;
        // No option is set, so the press at 4300 ms, which has no note to hit, counts as a miss
        // here; the ghost tapping test compares its own run with this one.
        recorded = RunBinary("--headless --data-dir " + data() + " --chart " + (dir / "chart.json").string() +
                             " --taps " + (dir / "taps.json").string());
        ASSERT_EQ(recorded.status, 0) << recorded.out;
        // The tests take Kept().front(), which needs a file to be there, and one of them later
        // checks that the count is still one. A fatal failure here skips the test body, while
        // TearDown still runs.
        ASSERT_EQ(Kept().size(), 1u);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string data() const { return (dir / "data").string(); }
    std::vector<std::filesystem::path> Kept() const {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(dir / "data" / "replays"))
            files.push_back(e.path());
        return files;
    }
    // Text that is not JSON gives a discarded value here instead of an exception, so the tests
    // check the run's status before they use the fields.
    static nlohmann::json Line(const BinaryRun& run) {
        return nlohmann::json::parse(run.lastLine, nullptr, false);
    }

    // The process id keeps test processes running at the same time out of each other's folders;
    // tests within one process share the path, which is why SetUp clears it.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quavera-replay-run-" + std::to_string(getpid()));
    BinaryRun recorded;
};

}  // namespace

TEST_F(ReplayRun, PlaysTheSameJudgementsAgainAndKeepsNoReplayOfItself) {
    const BinaryRun replay = RunBinary("--data-dir " + data() + " --replay " + Kept().front().string());
    ASSERT_EQ(replay.status, 0) << replay.out;
    nlohmann::json again = Line(replay), first = Line(recorded);
    // Indexing a non-const JSON object by a missing key inserts a null, so without this check a
    // result line lacking the field would pass the next one.
    ASSERT_TRUE(again.contains("first_mismatch")) << replay.lastLine;
    EXPECT_TRUE(again["first_mismatch"].is_null()) << replay.lastLine;
    for (const char* field :
         {"result", "score", "sick", "good", "bad", "shit", "miss", "max_combo", "song_seconds"})
        EXPECT_EQ(again[field], first[field]) << field;
    EXPECT_EQ(Kept().size(), 1u);
}

TEST_F(ReplayRun, APressMovedThirtyMillisecondsIsReportedAtItsNote) {
    std::string error;
    auto replay = Quavera::GamePlay::Replay::ReadFile(Kept().front().string(), error);
    ASSERT_TRUE(replay) << error;
    // The lane 1 press, 30 ms early at 1970, now on time.
    auto press = std::find_if(replay->presses.begin(), replay->presses.end(),
                              [](const auto& p) { return p.lane == 1 && p.down; });
    ASSERT_NE(press, replay->presses.end());
    // Only the press list changes; the recorded judgement keeps its 1970, which the comparison
    // below finds on the recorded side.
    press->ms += 30;
    const auto moved = dir / "moved.json";
    std::ofstream(moved) << replay->ToText();

    const BinaryRun run = RunBinary("--replay " + moved.string());
    // A mismatch is a result and not an error: the exit status stays 0 and the difference is told
    // in the result line.
    ASSERT_EQ(run.status, 0) << run.out;
    const nlohmann::json m = Line(run)["first_mismatch"];
    ASSERT_TRUE(m.is_object()) << run.lastLine;
    // Counted from 0: the note at 1000 ms still matches, and the one at 2000 ms is the first to
    // differ, good when pressed 30 ms early and sick when pressed on time.
    EXPECT_EQ(m["index"], 1);
    EXPECT_EQ(m["recorded"]["lane"], 1);
    EXPECT_EQ(m["recorded"]["strum_ms"], m["replayed"]["strum_ms"]);
    EXPECT_DOUBLE_EQ(m["recorded"]["press_ms"].get<double>(), 1970);
    EXPECT_DOUBLE_EQ(m["replayed"]["press_ms"].get<double>(), 2000);
    EXPECT_EQ(m["recorded"]["rating"], "good");
    EXPECT_EQ(m["replayed"]["rating"], "sick");
}

// Ghost tapping changes how the empty press is judged: a replay plays with the option it was recorded
// with, whatever the replaying profile has.
TEST_F(ReplayRun, AReplayPlaysWithTheGhostTappingItWasRecordedWith) {
    const std::string ghostData = (dir / "ghost").string();
    const BinaryRun ghost = RunBinary("--headless --data-dir " + ghostData + " --chart " +
                                      (dir / "chart.json").string() + " --taps " + (dir / "taps.json").string() +
                                      R"( --set 'MiscOptions={"enableGhostTapping":true}')");
    ASSERT_EQ(ghost.status, 0) << ghost.out;
    EXPECT_EQ(Line(ghost)["miss"], Line(recorded)["miss"].get<int>() - 1) << "the empty press is free";
    std::vector<std::filesystem::path> kept;
    for (const auto& e : std::filesystem::directory_iterator(dir / "ghost" / "replays")) kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    // data() is the profile that counts the empty press as a miss, so a miss count equal to the
    // ghost run's shows that the option came with the replay.
    const BinaryRun replay = RunBinary("--data-dir " + data() + " --replay " + kept.front().string());
    ASSERT_EQ(replay.status, 0) << replay.out;
    EXPECT_TRUE(Line(replay)["first_mismatch"].is_null()) << replay.lastLine;
    EXPECT_EQ(Line(replay)["miss"], Line(ghost)["miss"]);
}

TEST_F(ReplayRun, AChangedOrCutFileIsRefusedWithTheReason) {
    std::ifstream in(Kept().front());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string changed = text;
    const size_t at = changed.find("\"good\"");  // the early press, made to read as on time
    ASSERT_NE(at, std::string::npos);
    // Both strings are six characters with their quotes, so the file keeps its length and is still
    // valid JSON; only its content can give it away.
    changed.replace(at, 6, "\"sick\"");
    const std::pair<std::string, std::string> cases[] = {
        {changed, "was changed after it was recorded"},
        {text.substr(0, text.size() / 3), "is cut short"},
    };
    for (const auto& [body, says] : cases) {
        std::ofstream(dir / "bad.json") << body;
        const BinaryRun run = RunBinary("--replay " + (dir / "bad.json").string());
        EXPECT_EQ(run.status, 1) << says;
        const nlohmann::json line = Line(run);
        EXPECT_EQ(line["result"], "error");
        EXPECT_NE(line["error"].get<std::string>().find(says), std::string::npos) << line["error"];
    }
}
