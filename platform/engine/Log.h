#pragma once
#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>

namespace Engine {

// The game's diagnostic log: every line goes to stderr and, once a data folder is known, to quavera.log in it.
// Lines are plain text; only warnings and errors carry a level prefix. The user's home folder ($HOME, as
// it is when the file is opened) is written as ~, so a log sent with a bug report does not carry their name.
class Log {
public:
    enum class Level { Info, Warning, Error };

    // A file past this size is renamed to <path>.1 (replacing the older one) and begun again: a log that
    // nobody reads must not fill the disk, and one old file keeps the run before a crash.
    static constexpr std::size_t kRotateBytes = 4u << 20;

    static void OpenFile(const std::string& path);   // appends from now on; earlier lines stay on stderr only
    static void CloseFile();
    static void SetQuiet(bool quiet);                // true: nothing on stderr (tests), the file still gets it
    static void Write(Level level, std::string_view line);

    template <typename... Parts>
    static void Info(const Parts&... parts) { Write(Level::Info, Join(parts...)); }
    template <typename... Parts>
    static void Warn(const Parts&... parts) { Write(Level::Warning, Join(parts...)); }
    template <typename... Parts>
    static void Error(const Parts&... parts) { Write(Level::Error, Join(parts...)); }

    // Lines written since the last call; lets tests check what was logged.
    static std::string TakeCaptured();

private:
    template <typename... Parts>
    static std::string Join(const Parts&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        return out.str();
    }
};

}  // namespace Engine
