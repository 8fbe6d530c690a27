#pragma once
#include <array>
#include <string>

#include "platform/engine/Math.h"

namespace Quavera::GamePlay {

// The pictures of one lane as an arrow skin gives them (asset paths). An empty hold picture means the hold
// is drawn as a rounded bar in the lane's colours instead.
struct SpriteNoteGroup {
    std::string sprNoteButton;        // receptor at rest
    std::string sprNoteObjPress;      // receptor pressed
    std::string sprNoteConfirm;       // receptor in the moment after a hit ("" : the pressed one)
    std::string sprSplash;            // the burst on a hit, centred on the receptor ("": a ring of light)
    std::string sprLanePad;           // the lane's touch zone at the bottom of the screen ("": none drawn)
    std::string sprNoteObj;           // the player's tap note
    std::string sprNoteHold;          // the player's hold body
    std::string sprNoteHoldEnd;       // the player's hold tail
    std::string sprNoteHoldClick;     // the body while held
    std::string sprNoteHoldEndClick;  // the tail while held
    std::string sprNoteBoss;          // the opponent's tap note
    std::string sprNoteBossHold;      // the opponent's hold body (lane 0's serves every lane); "": the lane's own
    std::string sprNoteBossHoldEnd;   // the opponent's hold tail, as the body
    Engine::Color light;              // the lane's colours: hold bars, hit sparks, receptor flashes
    Engine::Color dark;
    float receptorRotation = 0;       // degrees counter-clockwise: one receptor picture can serve every lane
};

// The arrow skin a session plays with. Until the skin catalogue serves groups by the equipped skin, this is
// our default set: the gameplay art when it is in the asset folder, else the first arrows.
struct NoteSkin {
    std::array<SpriteNoteGroup, 4> lanes;
    Engine::Color opponentTint = Engine::Color::White();  // multiplies the opponent's notes

    const SpriteNoteGroup& Group(int lane) const { return lanes[static_cast<size_t>(lane & 3)]; }

    // The equipped skin (IdSkinArrowUsing); built once per session start.
    static NoteSkin Current();
};

}  // namespace Quavera::GamePlay
