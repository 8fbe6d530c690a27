#pragma once
#include "platform/engine/Math.h"

namespace Engine {

// The dark plum that outlines the game's art and its display text (OUTLINE in tools/art), for what the code
// draws to sit with the pictures.
inline constexpr Color kArtOutline = Color::Hex(0x2B0B4A);

}  // namespace Engine
