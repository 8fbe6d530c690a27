#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

// The real game binary, run headless as a test script or a support session runs it.
struct BinaryRun {
    int status = -1;
    std::string lastLine;  // the last line on stdout
    std::string out;       // all of stdout
};

// `environment` goes before the binary ("env -u DISPLAY ", "timeout 120 "); stderr goes to `errFile`.
inline BinaryRun RunBinary(const std::string& args, const std::string& environment = "",
                           const std::string& errFile = "/dev/null") {
    const std::string command = environment + std::string(QUAVERA_GAME_BINARY) + " " + args + " 2>" + errFile;
    BinaryRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string out;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    run.lastLine = out.substr(out.rfind('\n') == std::string::npos ? 0 : out.rfind('\n') + 1);
    run.out = out;
    return run;
}

class ScriptedBinary : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("quavera-script-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Each call overwrites the same script.json.
    std::string Script(const std::string& text) {
        const auto file = dir / "script.json";
        std::ofstream(file) << text;
        return file.string();
    }
    std::filesystem::path dir;
};
