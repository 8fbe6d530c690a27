#pragma once
#include <array>
#include <string>

#include "platform/engine/Math.h"
#include "state/DataSkin.h"

namespace Quavera::GamePlay {

// The pictures of one lane (state/DataSkin.h).
using SpriteNoteGroup = ::SpriteNoteGroup;

// The arrow skin a session plays with: the equipped arrow skin of the skin catalogue, or our default set
// (the gameplay art when it is in the asset folder, else the first arrows) when the catalogue has none or its
// art is missing.
struct NoteSkin {
    std::array<SpriteNoteGroup, 4> lanes;
    Engine::Color opponentTint = Engine::Color::White();  // multiplies the opponent's notes

    const SpriteNoteGroup& Group(int lane) const { return lanes[static_cast<size_t>(lane & 3)]; }

    // The colour-safe set when the player chose it (OptionsV2::ColourSafeArrows), else the equipped skin
    // (IdSkinArrowUsing); built once per session start.
    static NoteSkin Current();
    // The default set's shapes in colours that stay apart for protanopia, deuteranopia and tritanopia, and
    // in four steps of lightness (art/gameplay/safe/); the default set where that art is missing.
    static NoteSkin ColourSafe();
    // Arrow entry id of the skin catalogue; the default set when the entry or any lane's note or receptor
    // picture is missing.
    static NoteSkin FromCatalogue(int id);
    // The default set, without the catalogue.
    static NoteSkin Default();
};

}  // namespace Quavera::GamePlay
