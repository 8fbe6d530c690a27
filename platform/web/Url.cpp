/*
 * Checks and takes apart https URLs, escapes query values and replaces secrets in log text.
 * IsSafeHttps leans on Host for its last test, so a URL whose host cannot be read is refused; both
 * match the scheme in lower case only.
 */
#include "platform/web/Url.h"

namespace Engine::Url {

namespace {
constexpr size_t kMaxUrl = 2048;
constexpr std::string_view kScheme = "https://";
}  // namespace

bool IsSafeHttps(std::string_view url) {
    if (url.size() > kMaxUrl || url.substr(0, kScheme.size()) != kScheme) return false;
    for (const char c : url) {
        // Read as unsigned so that bytes from 0x80 up pass; in a signed char they would count as
        // below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return !Host(url).empty();
}

std::string Host(std::string_view url) {
    if (url.substr(0, kScheme.size()) != kScheme) return {};
    std::string_view rest = url.substr(kScheme.size());
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    // An IPv6 address keeps its brackets and inner colons; without the ']' find gives npos, npos +
    // 1 is 0, and the host is empty.
    if (!rest.empty() && rest.front() == '[') return std::string(rest.substr(0, rest.find(']') + 1));
    return std::string(rest.substr(0, rest.find(':')));
}

std::string Encode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

std::string Mask(std::string text, const std::vector<std::string>& secrets) {
    for (const std::string& secret : secrets) {
        if (secret.empty()) continue;
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
            text.replace(at, secret.size(), "<hidden>");
    }
    return text;
}

}  // namespace Engine::Url
