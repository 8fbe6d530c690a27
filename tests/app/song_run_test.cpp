// The command line's song runs, as the game's checks use them: one JSON line, the exit status, the
// judgements file, recorded presses, and charts that cannot be played.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

// The result of one child process. A status of -1 stands for a run that gave no exit code, so it
// can never equal the 0, 1 or 2 the tests expect.
struct RunOutput {
    int status = -1;
    std::string out;  // stdout only
    double seconds = 0;
};

// Runs the game binary to its end and collects what it printed. The command goes through the shell
// that popen starts, so args is shell text: a value with spaces, braces or double quotes has to
// arrive in single quotes, as the --set cases below do. Standard error is dropped, which keeps log
// lines out of the JSON.
RunOutput Quavera(const std::string& args) {
    const auto start = std::chrono::steady_clock::now();
    const std::string command = std::string(QUAVERA_GAME_BINARY) + " " + args + " 2>/dev/null";
    RunOutput run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    // pclose returns a wait status, not an exit code. Only a normal exit carries a code to unpack;
    // anything else stays -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Wall time, which includes starting the shell and the process as well as the run itself.
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

// Parses the last line that is not empty, so earlier output does no harm. Exceptions are turned
// off: bad or missing output gives a discarded value, for which is_object() is false, rather than
// a throw. The ordered type keeps the keys as printed, which the field order check depends on.
nlohmann::ordered_json LastLine(const std::string& out) {
    std::istringstream lines(out);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty()) last = line;
    return nlohmann::ordered_json::parse(last, nullptr, false);
}

// Gives a test an empty folder of its own. The process id keeps test processes running side by
// side apart, and the removal clears files left by an earlier process that had the same id.
std::filesystem::path Dir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("quavera-run-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::string Write(const std::filesystem::path& file, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a caller hands the path to the game. An existing file is replaced.
    std::ofstream(file) << text;
    return file.string();
}

// bpm 150, speed 2: notes at 1000 ms steps for the player in lanes 0..3, one hold, one opponent note.
const char* kChart =
    R"({"song":{"song":"t","bpm":150,"speed":2,"notes":[{"mustHitSection":true,"sectionNotes":)"
    R"([[1000,0,0],[2000,1,0],[3000,2,300],[4000,3,0],[4500,5,0]]}]}})";

TEST(SongRun, AutoPlayOfACatalogueSongPrintsExactlyTheResultFields) {
    const RunOutput run = Quavera("--headless --autoplay --song tutorial --difficulty Easy");
    ASSERT_EQ(run.status, 0) << run.out;
    const nlohmann::ordered_json result = LastLine(run.out);
    ASSERT_TRUE(result.is_object()) << run.out;
    const std::vector<std::string> fields{"result", "score", "max_combo", "accuracy", "grade", "sick", "good",
                                          "bad", "shit", "miss", "notes_player", "notes_opponent", "song_seconds",
                                          "wall_seconds"};
    // Comparing whole vectors makes an added, missing or reordered field fail, not just a wrong
    // name.
    std::vector<std::string> keys;
    for (const auto& [key, value] : result.items()) keys.push_back(key);
    EXPECT_EQ(keys, fields);
    EXPECT_EQ(result["result"], "win");
    EXPECT_EQ(result["miss"], 0);
    // Autoplay has to hit each player note with the best judgement, so the two counts must match.
    EXPECT_EQ(result["sick"], result["notes_player"]);
    EXPECT_EQ(result["grade"], "S");
    EXPECT_GT(result["song_seconds"].get<double>(), 60);
}

// The two dense Hard charts thin as they play: fewer player notes are judged than the chart holds, and
// autoplay still wins without a miss. Their Normal charts are not dense and every note is judged.
TEST(SongRun, DenseHardChartsAreThinnedInPlayAndTheListingSaysWhichSongsThin) {
    const RunOutput list = Quavera("--list-songs");
    ASSERT_EQ(list.status, 0) << list.out;
    EXPECT_NE(list.out.find("thins"), std::string::npos) << list.out;
    struct Case {
        const char* song;
        const char* thins;
    };
    // The expected text holds the difficulties and the thinning column together, with the spaces
    // around it, so a change to the listing's column layout fails here too.
    const Case cases[] = {{"bolt-byte-rush", "Easy Normal Hard  cut "},
                          {"rocking-chair-overdrive", "Easy Normal Hard  horizon "},
                          {"tutorial", "Easy Normal Hard  - "}};
    for (const Case& c : cases) {
        std::istringstream lines(list.out);
        std::string row;
        for (std::string line; std::getline(lines, line);)
            if (line.find(std::string(" ") + c.song + " ") != std::string::npos) row = line;
        EXPECT_NE(row.find(c.thins), std::string::npos) << c.song << ": " << row;
    }
    for (const char* song : {"bolt-byte-rush", "rocking-chair-overdrive"}) {
        for (const char* difficulty : {"Hard", "Normal"}) {
            const RunOutput run =
                Quavera(std::string("--headless --autoplay --song ") + song + " --difficulty " + difficulty);
            ASSERT_EQ(run.status, 0) << run.out;
            const nlohmann::ordered_json r = LastLine(run.out);
            ASSERT_TRUE(r.is_object()) << run.out;
            // Each judged note falls in one of these five counts, so their sum can be set against
            // the number of notes in the chart.
            const int judged = r["sick"].get<int>() + r["good"].get<int>() + r["bad"].get<int>() +
                               r["shit"].get<int>() + r["miss"].get<int>();
            const std::string what = std::string(song) + " " + difficulty;
            EXPECT_EQ(r["result"], "win") << what;
            EXPECT_EQ(r["miss"], 0) << what;
            if (std::string(difficulty) == "Hard") {
                // At least a tenth must have been thinned away. With 500 notes in the chart the
                // limit is 500 * 9 / 10 = 450, so 449 judged passes and 450 fails.
                EXPECT_LT(judged, r["notes_player"].get<int>() * 9 / 10) << what << ": " << run.out;
            } else {
                EXPECT_EQ(judged, r["notes_player"].get<int>()) << what;
            }
        }
    }
}

TEST(SongRun, AChartWithTapsIsJudgedAsPlayedAndWrittenOut) {
    const auto dir = Dir("taps");
    const std::string chart = Write(dir / "chart.json", kChart);
    // On time, 30 ms early, held through the hold, a miss in lane 3, and an empty press.
    const std::string taps =
        Write(dir / "taps.json", R"([[1000,0,"down"],[1010,0,"up"],[1970,1,"down"],[1980,1,"up"],)"
                                 R"([3000,2,"down"],[3400,2,"up"],[4300,0,"down"],[4310,0,"up"]])");
    const std::string judged = (dir / "judged.json").string();
    const RunOutput run = Quavera("--headless --chart " + chart + " --taps " + taps + " --judgements " + judged);
    // Two misses do not lose the song: the run still exits with 0 and reports a win.
    ASSERT_EQ(run.status, 0) << run.out;
    const auto result = LastLine(run.out);
    EXPECT_EQ(result["result"], "win");
    EXPECT_EQ(result["miss"], 2);  // the note of lane 3 and the empty press
    // Four notes plus the pieces of the hold. At bpm 150 a beat is 400 ms and a quarter of it 100
    // ms, so the 300 ms hold adds three pieces, at 3100, 3200 and 3300 ms.
    EXPECT_EQ(result["notes_player"], 7);
    EXPECT_EQ(result["notes_opponent"], 1);
    // Silence lasts until 2 s after the last note, then the 1.75 s to the result.
    EXPECT_NEAR(result["song_seconds"].get<double>(), 4.5 + 2 + 1.75, 0.05);

    std::ifstream in(judged);
    const nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(all.is_array());
    // One record for each player note or hold piece, in time order: 0 to 2 are the first three
    // notes, 3 to 5 the hold's pieces, 6 the note of lane 3. The empty press counts as a miss in
    // the result but has no record here.
    ASSERT_EQ(all.size(), 7u);
    // A record holds the note's time, its lane, the judgement, the time it was judged at and
    // whether it is a hold piece. A missed note has null for the judged time.
    EXPECT_EQ(all[0], nlohmann::json::parse(R"([1000,0,"sick",1000,false])"));
    EXPECT_EQ(all[1][2], "good");
    EXPECT_DOUBLE_EQ(all[1][3].get<double>(), 1970);
    EXPECT_EQ(all[2][2], "sick");
    EXPECT_EQ(all[3], nlohmann::json::parse(R"([3100,2,"sick",3125,true])"));
    EXPECT_EQ(all[5][4], true);
    EXPECT_EQ(all[6], nlohmann::json::parse(R"([4000,3,"miss",null,false])"));
}

TEST(SongRun, GhostTappingMakesEmptyPressesFreeAndDownscrollOrNoteSpeedJudgeTheSame) {
    const auto dir = Dir("ghost");
    const std::string chart = Write(dir / "chart.json", kChart);
    // The first four notes on time, and three presses with no note in reach.
    const std::string taps =
        Write(dir / "taps.json", R"([[500,2,"down"],[510,2,"up"],[1000,0,"down"],[1010,0,"up"],)"
                                 R"([2000,1,"down"],[2010,1,"up"],[2500,3,"down"],[2510,3,"up"],)"
                                 R"([3000,2,"down"],[3400,2,"up"],[3600,0,"down"],[3610,0,"up"],)"
                                 R"([4000,3,"down"],[4010,3,"up"]])");
    // The options are passed as shell text, and miss is 3 when the presses at 500, 2500 and 3600
    // ms are charged and 0 when they are free.
    struct Case {
        const char* set;
        int miss;
    };
    const Case cases[] = {
        {"", 3},
        {R"(--set 'MiscOptions={"enableGhostTapping":true}')", 0},
        {R"(--set 'MiscOptions={"enableGhostTapping":false}')", 3},
        {R"(--set 'MiscOptions={"enableGhostTapping":true,"enableDownscroll":true}' --set 'Note Speed=2.5')", 0},
    };
    for (const Case& c : cases) {
        const RunOutput run = Quavera("--headless --chart " + chart + " --taps " + taps + " " + c.set);
        ASSERT_EQ(run.status, 0) << c.set << run.out;
        const auto result = LastLine(run.out);
        EXPECT_EQ(result["result"], "win") << c.set;
        EXPECT_EQ(result["miss"], c.miss) << c.set;
        // Four notes and three hold pieces. The number stays the same in each case because neither
        // scroll direction nor note speed may shift the judging.
        EXPECT_EQ(result["sick"], 7) << c.set << ": the notes and the hold's pieces are judged alike";
    }
    // A damaged record plays with every option off, and says so.
    const RunOutput bad = Quavera("--headless --chart " + chart + " --taps " + taps + " --set 'MiscOptions=not json'");
    EXPECT_EQ(LastLine(bad.out)["miss"], 3);
}

TEST(SongRun, ChartsThatCannotBePlayedEndAsErrorsAtOnce) {
    const auto dir = Dir("bad");
    // The second member is a std::string, so the binary case can be built with an explicit length
    // of 8 bytes.
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", R"({"song":{"bpm":150,"notes":[)"},
        {"bpm zero", R"({"song":{"bpm":0,"speed":1,"notes":[]}})"},
        {"deep", std::string(100000, '[')},
        {"binary", std::string("\x89PNG\r\n\x1a\n", 8)},
    };
    for (const auto& [what, text] : cases) {
        const std::string chart = Write(dir / "bad.json", text);
        const RunOutput run = Quavera("--headless --chart " + chart);
        EXPECT_EQ(run.status, 1) << what;
        const auto result = LastLine(run.out);
        EXPECT_EQ(result["result"], "error") << what;
        EXPECT_FALSE(result["error"].get<std::string>().empty()) << what;
        // A refusal has to come before any play starts, so even the text nested 100000 deep must
        // be turned down within a second.
        EXPECT_LT(run.seconds, 1.0) << what;
    }
    EXPECT_EQ(Quavera("--headless --chart " + (dir / "missing.json").string()).status, 1);
    EXPECT_EQ(Quavera("--headless --autoplay --song no-such-song").status, 1);
    // The chart itself is playable here, so the music file that does not exist is the only cause
    // of the error.
    const RunOutput noMusic = Quavera("--headless --chart " + Write(dir / "c.json", kChart) + " --music " +
                                (dir / "none.ogg").string());
    EXPECT_EQ(noMusic.status, 1);
    EXPECT_EQ(LastLine(noMusic.out)["result"], "error");
}

// Status 2 means the command line was wrong, as opposed to 1 for a song or chart that could not be
// played. The cases cover options that exclude each other, options that need another one, an
// unknown difficulty and options left without their value.
TEST(SongRun, OptionsThatDoNotGoTogetherAreWrongOptions) {
    const char* cases[] = {"--song tutorial --chart x.json", "--song tutorial --difficulty Medium",
                           "--difficulty Hard", "--music a.ogg", "--song tutorial --autoplay --taps t.json",
                           "--autoplay", "--judgements j.json", "--song", "--replay r.json --song tutorial",
                           "--replay r.json --autoplay", "--replay r.json --taps t.json", "--replay"};
    for (const char* args : cases) EXPECT_EQ(Quavera(std::string("--headless ") + args).status, 2) << args;
}

TEST(SongRun, AScreenshotDuringARunLeavesItToGoOnToItsEnd) {
    const auto dir = Dir("shot");
    const auto png = dir / "play.png";
    const RunOutput run = Quavera("--headless --autoplay --song tutorial --difficulty Normal --size 540x960 --screenshot " +
                            png.string() + " --at 30");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(LastLine(run.out)["result"], "win");
    ASSERT_TRUE(std::filesystem::exists(png));
    // A picture of 540 by 960 with nothing drawn in it compresses to very little, so more than
    // 20480 bytes suggests that the scene was really drawn.
    EXPECT_GT(std::filesystem::file_size(png), 20u * 1024);
}

}  // namespace
