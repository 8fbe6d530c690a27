#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A whole file read under a cap on its size, for files anyone may put anything in: assets in a folder a
// player can edit, charts, scripts, recorded presses. The size is asked of the file system before anything
// is read, and checked again while reading, so a file that grew since is refused too. Each caller words
// the faults in its own messages.
struct FileText {
    enum class Fault {
        None,
        Missing,      // nothing there, or its status cannot be had
        NotAFile,     // a folder or another kind of entry
        SizeUnknown,  // the file system cannot tell its size
        TooLarge,     // over the cap before reading; size is the file system's count
        CannotOpen,
        GrewTooLarge,  // passed the cap while it was read
        CannotRead,
    };

    Fault fault = Fault::None;
    std::uintmax_t size = 0;  // bytes, as the file system counts them
    std::string text;         // the whole file when fault is None

    // The file at `path` if it is a regular file of at most maxBytes. Never throws.
    static FileText Read(const std::filesystem::path& path, std::uintmax_t maxBytes);
    // The same for a file named on the command line: nullopt with "<path> is not a file", "<path>
    // <tooLarge>" or "<path> cannot be read" in `error`.
    static std::optional<std::string> ReadNamed(const std::string& path, std::uintmax_t maxBytes,
                                                std::string_view tooLarge, std::string& error);
};

}  // namespace Engine
