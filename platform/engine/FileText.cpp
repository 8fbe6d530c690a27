/*
 * Loads a whole file into memory in steps that each end in their own fault: status, kind, size,
 * open, then a chunked read. ReadNamed runs the same read and folds the faults into three
 * messages. Text is handed on only when no fault was set.
 */
#include "platform/engine/FileText.h"

#include <fstream>
#include <system_error>

namespace Engine {

FileText FileText::Read(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    namespace fs = std::filesystem;
    FileText file;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // The status follows symbolic links, so a link to a regular file is accepted and a dangling
    // one is Missing.
    if (ec || !fs::exists(status)) {
        file.fault = Fault::Missing;
        return file;
    }
    if (!fs::is_regular_file(status)) {
        file.fault = Fault::NotAFile;
        return file;
    }
    file.size = fs::file_size(path, ec);
    if (ec) {
        file.fault = Fault::SizeUnknown;
        return file;
    }
    if (file.size > maxBytes) {
        file.fault = Fault::TooLarge;
        return file;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.fault = Fault::CannotOpen;
        return file;
    }
    // Stop one buffer past the cap, so a file that grew since its size was asked is still refused.
    file.text.reserve(static_cast<std::size_t>(file.size));
    char buffer[64 * 1024];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last read usually comes up short and ends the loop, yet its bytes still count:
        // 100000 bytes arrive as 65536 and then 34464.
        file.text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (file.text.size() > maxBytes) {
            file.fault = Fault::GrewTooLarge;
            file.text.clear();
            return file;
        }
    }
    // Reaching the end sets the eof and fail bits but not bad, so only a real read error lands
    // here, and the partial text is dropped.
    if (in.bad()) {
        file.fault = Fault::CannotRead;
        file.text.clear();
    }
    return file;
}

std::optional<std::string> FileText::ReadNamed(const std::string& path, std::uintmax_t maxBytes,
                                               std::string_view tooLarge, std::string& error) {
    FileText file = Read(path, maxBytes);
    switch (file.fault) {
        case Fault::None:
            // A member isn't moved implicitly on return; without the move the whole text would be
            // copied.
            return std::move(file.text);
        case Fault::Missing:
        case Fault::NotAFile:
            error = path + " is not a file";
            break;
        case Fault::SizeUnknown:
        case Fault::TooLarge:
        case Fault::GrewTooLarge:
            error = path + " " + std::string(tooLarge);
            break;
        case Fault::CannotOpen:
        case Fault::CannotRead:
            error = path + " cannot be read";
            break;
    }
    return std::nullopt;
}

}  // namespace Engine
