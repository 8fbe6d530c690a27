/*
 * Sends each log line to stderr, a size-limited file and an in-memory buffer, all kept in one
 * state behind a mutex. Write builds the line before locking, then hides the home folder, prints,
 * rotates the file if needed, appends and captures. The helpers ending in Locked expect the caller
 * to hold the mutex, which is not recursive.
 */
#include "platform/engine/Log.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <utility>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;  // the web worker and audio thread may log too
    std::ofstream file;
    std::string path;
    std::size_t fileBytes = 0;  // the file's size, as written through us
    std::string home = HomeFolder();
    std::string captured;
    bool quiet = false;

    static std::string HomeFolder() {
        const char* home = std::getenv("HOME");
        std::string folder = home ? home : "";
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        // A home of "/" counts as none, since otherwise the slash of an ordinary path could match.
        return folder == "/" ? std::string() : folder;
    }
};

LogState& State() {
    // Built on first use, so code running during static initialisation can log too.
    static LogState state;
    return state;
}

bool PathChar(char c) {
    // The cast matters because isalnum is undefined for negative char values, such as UTF-8 bytes
    // where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
}

// Every whole mention of the home folder as ~: /home/al/x becomes ~/x, /home/alice and /tmp/home/al stay.
// Built anew rather than replaced in place, which GCC 12 warns of falsely as overlapping copies.
void HideHome(std::string& text, const std::string& home) {
    if (home.empty() || text.find(home) == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    // With home /home/al, "see /home/al/x" matches at 4 and ends at 12: "see ~" is written, and
    // the tail "/x" follows after the loop. A rejected match leaves from alone, so its text is
    // copied later.
    for (std::size_t at = text.find(home); at != std::string::npos; at = text.find(home, at + 1)) {
        const std::size_t end = at + home.size();
        if (end < text.size() && PathChar(text[end])) continue;
        if (at > 0 && (PathChar(text[at - 1]) || text[at - 1] == '/')) continue;
        out.append(text, from, at - from).push_back('~');
        from = end;
        // The loop searches from at + 1, which is then exactly end.
        at = end - 1;
    }
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

void OpenLocked(LogState& s) {
    s.file.close();
    s.file.open(s.path, std::ios::app);
    std::error_code ec;
    const auto size = std::filesystem::file_size(s.path, ec);
    // Appending keeps earlier content, so the count starts from the size on disk.
    s.fileBytes = ec ? 0 : static_cast<std::size_t>(size);
}

void RotateLocked(LogState& s) {
    s.file.close();
    std::error_code ec;
    // A failed rename is ignored; reopening then goes on appending to the same file.
    std::filesystem::rename(s.path, s.path + ".1", ec);
    OpenLocked(s);
}

}  // namespace

void Log::OpenFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.path = path;
    s.home = LogState::HomeFolder();
    OpenLocked(s);
    if (s.file && s.fileBytes >= kRotateBytes) RotateLocked(s);
    if (!s.file) {
        std::string shown = path;
        HideHome(shown, s.home);
        // Written straight to stderr because Write would lock the mutex already held here.
        std::cerr << "warning: cannot open log file " << shown << "\n";
    }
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
    HideHome(text, s.home);
    if (!s.quiet) std::cerr << text << std::flush;
    // Rotates before the write, so the line begins the new file. The fileBytes > 0 test keeps a
    // single line longer than the limit from rotating an empty file.
    if (s.file && s.fileBytes + text.size() > kRotateBytes && s.fileBytes > 0) RotateLocked(s);
    if (s.file) {
        s.file << text << std::flush;
        s.fileBytes += text.size();
    }
    // Bounded so a long run that nobody reads from does not grow without end.
    if (s.captured.size() > (1u << 20)) s.captured.clear();
    // Appended after the size check, so the newest line is still there when the older ones have
    // been dropped.
    s.captured += text;
}

std::string Log::TakeCaptured() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.captured, {});
}

}  // namespace Engine
