#pragma once
#include <string_view>

namespace Engine {

// The width and height a PNG declares in its header, read before anything decodes it, so a small file
// that would unpack to gigabytes is refused first. False when `bytes` is not a PNG.
bool PngSize(std::string_view bytes, int& width, int& height);

}  // namespace Engine
