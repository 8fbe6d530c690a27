/*
 * Turns untrusted-length chart text and decimal numbers into short strings for a log line. LogText
 * walks the text and asks Utf8Length at each position whether a whole valid sequence starts there,
 * then copies that sequence or escapes a single byte. LogNumber works on the digits that
 * Decimal::ToString gives and rewrites only those that are too long. Neither keeps state between
 * calls.
 */
#include "content/LogText.h"

#include <cstdio>

namespace Quavera {
namespace {

// The length of the UTF-8 sequence at the start of `text`, or 0 when it is not one (overlong forms,
// surrogates and code points past U+10FFFF included).
std::size_t Utf8Length(std::string_view text) {
    // byte(0) is read before the size check, so `text` must not be empty; the loop condition in
    // LogText ensures that.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    // Only the second byte gets a narrower range: after E0 or F0 a lower one would be overlong,
    // after ED a higher one would make a surrogate, after F4 a higher one would pass U+10FFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    if (text.size() < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

}  // namespace

std::string LogText(std::string_view text, std::size_t max) {
    std::string out;
    // The cut counts bytes and may split a sequence; the bytes left of it then fail Utf8Length and
    // come out escaped.
    const std::string_view shown = text.substr(0, max);
    for (std::size_t i = 0; i < shown.size();) {
        const unsigned char c = static_cast<unsigned char>(shown[i]);
        const std::size_t length = Utf8Length(shown.substr(i));
        if (length == 0 || c < 0x20 || c == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
            // Moves on by one byte only, so a valid sequence right after a bad byte is still
            // found.
            ++i;
            continue;
        }
        out.append(shown, i, length);
        i += length;
    }
    if (text.size() > max) out += "...";
    return out;
}

std::string LogNumber(const Decimal& value) {
    constexpr std::size_t kLongest = 24;
    const std::string plain = value.ToString();
    if (plain.size() <= kLongest) return plain;
    // Plain notation only: an optional sign, digits, an optional point and digits.
    const bool negative = plain[0] == '-';
    std::string digits;
    std::size_t point = std::string::npos;
    for (std::size_t i = negative ? 1 : 0; i < plain.size(); ++i) {
        if (plain[i] == '.')
            point = digits.size();
        else
            digits += plain[i];
    }
    if (point == std::string::npos) point = digits.size();
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return "0";
    // Power of ten of the first non-zero digit: "0.00012" gives digits "000012", point 1 and first
    // 4, so 1 - 4 - 1 = -4 and the result is "1.2e-4".
    const long long exponent = static_cast<long long>(point) - static_cast<long long>(first) - 1;
    // Later digits are dropped, not rounded. When `first` is the last digit, substr starts at the
    // end and gives "".
    std::string rest = digits.substr(first + 1, 5);
    while (!rest.empty() && rest.back() == '0') rest.pop_back();
    std::string out = negative ? "-" : "";
    out += digits[first];
    if (!rest.empty()) out += '.' + rest;
    return out + "e" + std::to_string(exponent);
}

}  // namespace Quavera
