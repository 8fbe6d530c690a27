// Charts made to hurt, played by the real binary as a child: each must end (as an error or a played song)
// with a short log, and a stop signal must end any run as a quit does. The bound of 20 s only makes a hang
// fail; the mended runs take well under a second.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr auto kHang = std::chrono::seconds(20);
constexpr std::uintmax_t kMaxLogBytes = 1u << 20;

struct Child {
    bool ended = false;  // within kHang, by itself or after `signalWhen`
    int status = -1;
    std::string out;
    std::uintmax_t errBytes = 0;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game with `args` in `dir`, stdout and stderr to files there. When `signalWhen` is given, the
// child gets SIGTERM once its stderr holds that text.
Child RunGame(const fs::path& dir, std::vector<std::string> args, const std::vector<std::string>& env = {},
              const std::string& signalWhen = "") {
    args.insert(args.begin(), QUAVERA_GAME_BINARY);
    const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(o, 1);
        dup2(e, 2);
        for (const std::string& v : env) putenv(const_cast<char*>(v.c_str()));
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Child child;
    const auto deadline = Clock::now() + kHang;
    bool signalled = signalWhen.empty();
    int raw = 0;
    while (Clock::now() < deadline) {
        if (waitpid(pid, &raw, WNOHANG) == pid) {
            child.ended = true;
            break;
        }
        if (!signalled && ReadAll(err).find(signalWhen) != std::string::npos) {
            kill(pid, SIGTERM);
            signalled = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!child.ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &raw, 0);
    }
    child.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    child.out = ReadAll(out);
    child.errBytes = fs::file_size(err);
    return child;
}

nlohmann::json LastLine(const std::string& out) {
    std::istringstream lines(out);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty()) last = line;
    return nlohmann::json::parse(last, nullptr, false);
}

std::string Chart(int bpm, const std::string& sections) {
    return R"({"song":{"song":"h","bpm":)" + std::to_string(bpm) + R"(,"speed":1,"notes":[)" + sections +
           "]}}";
}

std::string Section(const std::string& notes) {
    return R"({"mustHitSection":true,"sectionNotes":[)" + notes + "]}";
}

std::string Repeat(const std::string& item, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += (i ? "," : "") + item;
    return all;
}

class HostileChart : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quavera-hostile-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    std::uintmax_t LogBytes() const { return fs::file_size(dir / "data" / "quavera.log"); }
    std::string Log() const { return ReadAll(dir / "data" / "quavera.log"); }
    fs::path dir;
};

// Headless runs without music: the silent track lasts to the last note, at most 180 s.
TEST_F(HostileChart, EndsWithAShortLog) {
    const std::string lane1e300 = "1" + std::string(300, '0');
    struct Case {
        const char* what;
        std::string chart;
        const char* result;
        std::int64_t notesPlayer;
        const char* logged;  // once in the log
    };
    const Case cases[] = {
        // 1e26 s of track once, and 65,536 pieces placed each by a scan: 600 s of play took 152 s.
        {"one endless hold", Chart(100, Section("[2000,0,1e29]")), "win", 1 + 1200,
         "1 hold longer than the song, cut to it; the first at 2000 ms, 1e29 ms long"},
        // 40,000 x 65,536 pieces never finished.
        {"40,000 long holds", Chart(100, Section(Repeat("[2000,0,1e9]", 40000))), "error", 40000 * 1201LL,
         "has 48000000 hold pieces; a chart may make at most 65536"},
        // 2.4 x 10^9 objects of the player's, past an int.
        {"200,000 long holds", Chart(1000, Section(Repeat("[2000,0,1e9]", 200000))), "error",
         200000 * 12001LL, "200000 holds longer than the song"},
        // 14 MB, once 391 MB of warnings, each with 301 digits, and each twice.
        {"40,000 lane codes of 1e300", Chart(100, Repeat(Section("[2000," + lane1e300 + ",0]"), 40000)),
         "win", 0,
         "skipped 40000 notes with a lane code that is negative or too large, the first in section 0 at 2000 "
         "ms: "
         "1e300"},
        // A note at 2.8 hours is beyond the track: the song ends where the track does.
        {"a note at 1e7 ms", Chart(100, Section("[10000000,0,0]")), "win", 1,
         "the chart lasts 10002 s; without --music it plays the first 180 s"},
    };
    for (const Case& c : cases) {
        fs::remove(dir / "data" / "quavera.log");
        const std::string chart = Write("chart.json", c.chart);
        const Child run =
            RunGame(dir, {"--headless", "--data-dir", (dir / "data").string(), "--chart", chart});
        ASSERT_TRUE(run.ended) << c.what << " did not end within 20 s";
        const nlohmann::json result = LastLine(run.out);
        ASSERT_TRUE(result.is_object()) << c.what << ": " << run.out;
        EXPECT_EQ(result["result"], c.result) << c.what << ": " << run.out;
        EXPECT_EQ(result["notes_player"].get<std::int64_t>(), c.notesPlayer) << c.what;
        EXPECT_LT(run.errBytes, kMaxLogBytes) << c.what;
        EXPECT_LT(LogBytes(), kMaxLogBytes) << c.what;
        const std::string log = Log();
        const std::size_t at = log.find(c.logged);
        EXPECT_NE(at, std::string::npos) << c.what << ":\n" << log.substr(0, 4000);
        EXPECT_EQ(log.find(c.logged, at + 1), std::string::npos) << c.what << " is logged twice";
    }
}

// Messages quote the chart's bytes and the command line's: the log shows them escaped, and the result line
// stays JSON (it once threw on them and ended the game without a line).
TEST_F(HostileChart, BytesThatAreNotUtf8AreEscaped) {
    const std::string chart = Write("chart.json", "{\"song\":{\"bpm\":100,\"notes\":[\xff\xfe]}}");
    Child run = RunGame(dir, {"--headless", "--data-dir", (dir / "data").string(), "--chart", chart});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(LastLine(run.out)["result"], "error") << run.out;
    const std::string log = Log();
    EXPECT_NE(log.find("\\xFF"), std::string::npos) << log;
    EXPECT_EQ(log.find('\xff'), std::string::npos) << log;

    const std::string music = (dir / "\xff.ogg").string();
    run = RunGame(dir, {"--headless", "--data-dir", (dir / "data").string(), "--chart",
                        Write("ok.json", Chart(100, Section("[1000,0,0]"))), "--music", music});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.status, 1);
    const nlohmann::json result = LastLine(run.out);
    ASSERT_TRUE(result.is_object()) << run.out;
    EXPECT_EQ(result["result"], "error");
}

// A window writes its silent track as a WAV, at most 180 s of it, and leaves no file behind; a note at
// 1e7 ms once wrote 160 MB and failed. SIGTERM then ends the run as a quit, with the profile saved.
TEST_F(HostileChart, AWindowMakesABoundedSilentTrackAndStopsOnSigterm) {
    const fs::path tmp = dir / "tmp";
    fs::create_directories(tmp);
    const std::string chart = Write("far.json", Chart(100, Section("[10000000,0,0]")));
    const Child run = RunGame(dir, {"--data-dir", (dir / "data").string(), "--chart", chart},
                              {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "TMPDIR=" + tmp.string()},
                              "scene SceneGameplay active");
    ASSERT_TRUE(run.ended) << "SIGTERM did not end the window";
    EXPECT_TRUE(fs::is_empty(tmp)) << "the silent track was left in the temporary folder";
    const nlohmann::json result = LastLine(run.out);
    ASSERT_TRUE(result.is_object()) << run.out;
    EXPECT_EQ(result["error"], "the run stopped before the song ended") << run.out;
    EXPECT_NE(Log().find("quavera stopped"), std::string::npos);
}

// A headless run read no events, so SDL's own handler swallowed SIGTERM; a hold of 590 s at 1000 bpm
// (39,334 pieces) keeps this one busy for far longer than the signal takes.
TEST_F(HostileChart, SigtermEndsAHeadlessRunAsAQuit) {
    const std::string chart = Write("hold.json", Chart(1000, Section("[2000,0,588000]")));
    {
        // 590 s of silence, 8 kHz mono.
        std::ofstream wav(dir / "music.wav", std::ios::binary);
        const std::uint32_t bytes = 590u * 8000u * 2u, rate = 8000, byteRate = 16000, riff = 36 + bytes,
                            fmt = 16;
        const std::uint16_t pcm = 1, mono = 1, align = 2, bits = 16;
        wav.write("RIFF", 4).write(reinterpret_cast<const char*>(&riff), 4).write("WAVEfmt ", 8);
        wav.write(reinterpret_cast<const char*>(&fmt), 4).write(reinterpret_cast<const char*>(&pcm), 2);
        wav.write(reinterpret_cast<const char*>(&mono), 2).write(reinterpret_cast<const char*>(&rate), 4);
        wav.write(reinterpret_cast<const char*>(&byteRate), 4)
            .write(reinterpret_cast<const char*>(&align), 2);
        wav.write(reinterpret_cast<const char*>(&bits), 2).write("data", 4);
        wav.write(reinterpret_cast<const char*>(&bytes), 4);
        const std::string zeros(bytes, '\0');
        wav.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    }
    const Child run = RunGame(dir,
                              {"--headless", "--data-dir", (dir / "data").string(), "--chart", chart,
                               "--music", (dir / "music.wav").string()},
                              {}, "play begins");
    ASSERT_TRUE(run.ended) << "SIGTERM did not end the headless run";
    EXPECT_EQ(run.status, 1);
    const nlohmann::json result = LastLine(run.out);
    ASSERT_TRUE(result.is_object()) << run.out;
    EXPECT_EQ(result["error"], "the run stopped before the song ended");
    EXPECT_LT(result["song_seconds"].get<double>(), 590);
    EXPECT_NE(Log().find("quavera stopped"), std::string::npos);
}

}  // namespace
