#include "platform/engine/Log.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/platform/store/TempFolder.h"

namespace fs = std::filesystem;
using Engine::Log;

namespace {

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The log file with HOME set to `home` while it is opened; HOME and the file are as before afterwards.
class LogFile : public ::testing::Test {
protected:
    void Open(const char* home) {
        const char* old = getenv("HOME");
        savedHome_ = old ? old : "";
        hadHome_ = old != nullptr;
        setenv("HOME", home, 1);
        Log::SetQuiet(true);
        Log::OpenFile(log_.string());
    }
    void TearDown() override {
        Log::CloseFile();
        Log::SetQuiet(false);
        Log::TakeCaptured();
        if (hadHome_)
            setenv("HOME", savedHome_.c_str(), 1);
        else
            unsetenv("HOME");
    }

    TempFolder folder_;
    fs::path log_ = folder_.path() / "quavera.log";
    std::string savedHome_;
    bool hadHome_ = false;
};

// A week of play or a flood of warnings must not fill the disk: past the limit the file starts again and
// one older file stays.
TEST_F(LogFile, RotatesPastItsLimitKeepingOneOldFile) {
    Open("/nonexistent-home");
    const std::string line(200, 'x');
    const std::size_t lines = 3 * Log::kRotateBytes / line.size();
    for (std::size_t i = 0; i < lines; ++i) Log::Info(line, " ", i);
    Log::Info("the last line");
    Log::CloseFile();

    EXPECT_LE(fs::file_size(log_), Log::kRotateBytes);
    ASSERT_TRUE(fs::exists(log_.string() + ".1"));
    EXPECT_LE(fs::file_size(log_.string() + ".1"), Log::kRotateBytes);
    EXPECT_GT(fs::file_size(log_.string() + ".1"), Log::kRotateBytes - 2 * line.size());
    EXPECT_FALSE(fs::exists(log_.string() + ".2"));
    const std::string current = ReadText(log_);
    EXPECT_NE(current.find("the last line\n"), std::string::npos);
    EXPECT_EQ(current.find('x'), current.find(line)) << "a line was split across the files";
}

TEST_F(LogFile, AFileAlreadyPastItsLimitIsRotatedWhenOpened) {
    std::ofstream(log_) << std::string(Log::kRotateBytes + 10, 'o') << "\n";
    Open("/nonexistent-home");
    Log::Info("new run");
    Log::CloseFile();
    EXPECT_EQ(ReadText(log_), "new run\n");
    EXPECT_GT(fs::file_size(log_.string() + ".1"), Log::kRotateBytes);
}

// The data folder sits in the user's home folder, whose name is the user's: the log, which players send
// with bug reports, writes it as ~.
TEST_F(LogFile, WritesTheHomeFolderAsATilde) {
    Open("/home/al/");
    const struct {
        const char* line;
        const char* written;
    } cases[] = {
        {"data folder /home/al/.local/share/quavera", "data folder ~/.local/share/quavera"},
        {"home /home/al", "home ~"},
        {"settings in /home/al/x/profile.db (full); /home/al/y", "settings in ~/x/profile.db (full); ~/y"},
        {"another user's /home/alice/data", "another user's /home/alice/data"},
        {"/tmp/home/al/z", "/tmp/home/al/z"},
    };
    for (const auto& c : cases) Log::Info(c.line);
    Log::CloseFile();
    std::string expected;
    for (const auto& c : cases) expected += std::string(c.written) + "\n";
    EXPECT_EQ(ReadText(log_), expected);
}

}  // namespace
