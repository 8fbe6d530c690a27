#include "gameplay/NoteSkin.h"

#include <filesystem>
#include <string_view>

#include "platform/engine/Resources.h"

namespace Quavera::GamePlay {

namespace {

constexpr std::array<std::string_view, 4> kLaneNames{"left", "down", "up", "right"};

// Lane colours of the art sheet (light centre, dark rim).
constexpr std::array<uint32_t, 4> kLight{0xC66BFF, 0x7FF3FF, 0x8CFFA8, 0xFF8FA0};
constexpr std::array<uint32_t, 4> kDark{0x6A17C2, 0x0A86C2, 0x139A47, 0xC0153A};

bool Exists(const std::string& path) {
    const auto file = Engine::Resources::Resolve(path);
    std::error_code ec;
    return file && std::filesystem::is_regular_file(*file, ec);
}

std::string FirstOf(std::initializer_list<std::string> candidates) {
    for (const std::string& c : candidates)
        if (!c.empty() && Exists(c)) return c;
    return {};
}

}  // namespace

NoteSkin NoteSkin::Current() {
    NoteSkin skin;
    for (size_t d = 0; d < 4; ++d) {
        const std::string lane(kLaneNames[d]);
        SpriteNoteGroup& g = skin.lanes[d];
        const std::string arrow = "art/arrows/arrow_" + lane + ".svg";
        g.sprNoteObj = FirstOf({"art/gameplay/note_" + lane + ".svg", arrow});
        g.sprNoteBoss = FirstOf({"art/gameplay/note_" + lane + "_opponent.svg", g.sprNoteObj});
        g.sprNoteButton = FirstOf({"art/gameplay/receptor_" + lane + ".svg", "art/arrows/receptor.svg"});
        g.sprNoteObjPress = FirstOf({"art/gameplay/receptor_" + lane + "_pressed.svg", g.sprNoteButton});
        g.sprNoteConfirm = FirstOf({"art/gameplay/receptor_" + lane + "_confirm.svg", g.sprNoteObjPress});
        g.sprSplash = FirstOf({"art/gameplay/splash_" + lane + ".svg"});
        g.sprLanePad = FirstOf({"art/gameplay/lane_pad_" + lane + ".svg"});
        g.sprNoteHold = FirstOf({"art/gameplay/hold_" + lane + ".svg"});
        g.sprNoteHoldEnd = FirstOf({"art/gameplay/hold_end_" + lane + ".svg"});
        g.sprNoteHoldClick = FirstOf({"art/gameplay/hold_" + lane + "_pressed.svg", g.sprNoteHold});
        g.sprNoteHoldEndClick = FirstOf({"art/gameplay/hold_end_" + lane + "_pressed.svg", g.sprNoteHoldEnd});
        g.sprNoteBossHold = FirstOf({"art/gameplay/hold_opponent.svg"});
        g.sprNoteBossHoldEnd = FirstOf({"art/gameplay/hold_end_opponent.svg"});
        // The first receptor points left; turned, it serves the other lanes.
        static constexpr std::array<float, 4> kTurn{0, 90, -90, 180};
        if (g.sprNoteButton == "art/arrows/receptor.svg") g.receptorRotation = kTurn[d];
        g.light = Engine::Color::Hex(kLight[d]);
        g.dark = Engine::Color::Hex(kDark[d]);
    }
    // Without pictures of their own the opponent's notes are the player's, dimmed, so the sides read apart.
    if (skin.lanes[0].sprNoteBoss == skin.lanes[0].sprNoteObj) skin.opponentTint = Engine::Color(0.5f, 0.47f, 0.62f, 0.88f);
    return skin;
}

}  // namespace Quavera::GamePlay
