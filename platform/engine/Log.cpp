/*
 * Sends each log line to stderr, an optional file and a memory buffer that TakeCaptured empties.
 * All of them live in one shared state, and every access holds its mutex.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <utility>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;  // the web worker and audio thread may log too
    std::ofstream file;
    std::string captured;
    bool quiet = false;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
    s.file.open(path, std::ios::app);
    // Written straight to stderr: Log::Warn would lock the same mutex again and hang.
    if (!s.file) std::cerr << "warning: cannot open log file " << path << "\n";
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
}

void Log::SetQuiet(bool quiet) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

void Log::Write(Level level, std::string_view line) {
    std::string text;
    if (level == Level::Warning) text = "warning: ";
    if (level == Level::Error) text = "error: ";
    text.append(line);
    text.push_back('\n');

    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Flushing each line keeps the last ones readable if the process dies.
    if (!s.quiet) std::cerr << text << std::flush;
    if (s.file) s.file << text << std::flush;
    // Bounded so a long run that nobody reads from does not grow without end.
    if (s.captured.size() > (1u << 20)) s.captured.clear();
    s.captured += text;
}

std::string Log::TakeCaptured() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Reading and emptying under one lock means no line is lost or returned twice.
    return std::exchange(s.captured, {});
}

}  // namespace Engine
