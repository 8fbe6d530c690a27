#pragma once
#include <string>
#include <string_view>

namespace Quavera::Data {

// Song names are matched and key stored values in lower case ("Midnight-Arcade" is midnight-arcade's
// score); grades name their pictures the same way. Only A-Z change, so UTF-8 passes through whole.
inline std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace Quavera::Data
