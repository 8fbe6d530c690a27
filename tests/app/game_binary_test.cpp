// Runs the quavera binary as a player or a script would, and checks what it prints and writes.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>


namespace {

struct GameRun {
    // Stays -1 when the pipe can't be opened or the process didn't exit normally, so it can't be
    // taken for a real exit code, which is 0 to 255.
    int status = -1;
    std::string output;  // stdout and stderr together
};

// The arguments pass through the shell unquoted: spaces separate them, so a path put in `args`
// must hold no spaces or shell characters. popen's "r" captures only stdout, hence the
// redirection.
GameRun RunGame(const std::string& args) {
    const std::string command = std::string(QUAVERA_GAME_BINARY) + " " + args + " 2>&1";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    // The pipe is read to its end first, so a child with much output isn't cut off. pclose gives a
    // wait status, not the exit code, which WEXITSTATUS extracts.
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// The process id keeps test processes running at once apart. Leftovers are cleared first, because
// a failed ASSERT returns before a test's own cleanup.
std::filesystem::path TempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("quavera-test-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(GameBinary, WrongOptionsExitWithStatusTwoAndTheUsage) {
    // Some of these are well formed but still refused: 10x10 as a size, and `--at 5` with no
    // `--screenshot` beside it.
    const char* cases[] = {"--bogus", "--seed", "--seed ten", "--size 1080", "--size 10x10", "--at -1", "--at soon",
                           "--data-dir", "extra", "--set StoreHeart_Kub=-100", "--at 5"};
    for (const char* args : cases) {
        const GameRun run = RunGame(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.output.find("usage: quavera"), std::string::npos) << args;
        // One line saying what was wrong, then the usage.
        EXPECT_EQ(run.output.rfind("quavera: ", 0), 0u) << args << "\n" << run.output;
    }
}

TEST(GameBinary, HelpAndVersionExitZero) {
    const GameRun help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--screenshot"), std::string::npos);
    const GameRun version = RunGame("--version");
    EXPECT_EQ(version.status, 0);
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(version.output.rfind("quavera ", 0), 0u);
}

TEST(GameBinary, HeadlessScreenshotIsAFullSizedPictureWithContent) {
    const auto dir = TempDir("shot");
    const auto png = dir / "loading.png";
    const GameRun run = RunGame("--headless --data-dir " + dir.string() + " --screenshot " + png.string() + " --at 2");
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(std::filesystem::exists(png));

    // PNG header: width and height are the big-endian words at bytes 16 and 20.
    std::ifstream in(png, std::ios::binary);
    // The vector starts zeroed, so a file shorter than 24 bytes gives wrong sizes below, not stray
    // memory.
    std::vector<unsigned char> head(24);
    in.read(reinterpret_cast<char*>(head.data()), 24);
    // For a width of 1080 the bytes are 0, 0, 4, 56: 4 << 8 | 56 = 1080.
    auto word = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    EXPECT_EQ(word(16), 1080);
    EXPECT_EQ(word(20), 1920);
    // A blank frame compresses to almost nothing; a drawn loading screen does not.
    EXPECT_GT(std::filesystem::file_size(png), 50u * 1024) << "the screenshot looks blank";
    EXPECT_TRUE(std::filesystem::exists(dir / "profile.db"));
    EXPECT_TRUE(std::filesystem::exists(dir / "quavera.log"));
    std::filesystem::remove_all(dir);
}

TEST(GameBinary, HeadlessRunsAreIdenticalFrameForFrame) {
    const auto dir = TempDir("same");
    const auto a = dir / "a.png", b = dir / "b.png";
    // Each run gets its own data folder, so nothing the first one saves can change the second
    // one's picture.
    ASSERT_EQ(RunGame("--headless --size 270x480 --data-dir " + (dir / "1").string() + " --screenshot " + a.string() +
                      " --at 1.5").status, 0);
    ASSERT_EQ(RunGame("--headless --size 270x480 --data-dir " + (dir / "2").string() + " --screenshot " + b.string() +
                      " --at 1.5").status, 0);
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(a), read(b));
    std::filesystem::remove_all(dir);
}

}  // namespace
