/*
 * Judges a PNG by its first 24 bytes alone: nothing behind the IHDR size fields is looked at, and
 * width and height are left untouched on failure.
 */
#include "platform/web/ImageProbe.h"

#include <cstdint>

namespace Engine {

namespace {
uint32_t BigEndian(std::string_view bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}
}  // namespace

bool PngSize(std::string_view bytes, int& width, int& height) {
    // Signature (8 bytes), then the IHDR chunk: length (4), "IHDR" (4), width (4), height (4).
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // The length test comes first: the reads at 16 and 20 below end at byte 23.
    if (bytes.size() < 24 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") return false;
    const uint32_t w = BigEndian(bytes, 16), h = BigEndian(bytes, 20);
    // Past 0x7fffffff the int would turn negative.
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace Engine
