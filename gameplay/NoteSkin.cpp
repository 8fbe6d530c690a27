/*
 * Builds the picture paths, colours and opponent tint that the four lanes are drawn with. Current
 * chooses the builder: the colour-safe option wins over the equipped skin, and a negative
 * catalogue id leads to the default set. ColourSafe and FromCatalogue go lane by lane and drop the
 * whole set for Default at the first missing picture they test for, so a half-read skin is not
 * returned. Each builder calls SetOpponentTint last, because the tint is worked out from the
 * finished paths.
 */
#include "gameplay/NoteSkin.h"

#include <filesystem>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "gameplay/OptionsV2.h"

namespace Quavera::GamePlay {

namespace {

// Indexed by lane, and part of the picture file names as well: reordering or respelling an entry
// changes which files a lane loads. The colour and turn tables follow the same order.
constexpr std::array<std::string_view, 4> kLaneNames{"left", "down", "up", "right"};

// Lane colours of the art sheet (light centre, dark rim).
constexpr std::array<uint32_t, 4> kLight{0xC66BFF, 0x7FF3FF, 0x8CFFA8, 0xFF8FA0};
constexpr std::array<uint32_t, 4> kDark{0x6A17C2, 0x0A86C2, 0x139A47, 0xC0153A};

// Without pictures of their own the opponent's notes are the player's, dimmed, so the sides read apart.
constexpr Engine::Color kDimmed{0.5f, 0.47f, 0.62f, 0.88f};

// Lane 0 speaks for all four: equal paths there mean the opponent has no picture of its own. Call
// it once the lanes are filled.
void SetOpponentTint(NoteSkin& skin) {
    skin.opponentTint =
        skin.lanes[0].sprNoteBoss == skin.lanes[0].sprNoteObj ? kDimmed : Engine::Color::White();
}

}  // namespace

NoteSkin NoteSkin::Current() {
    if (OptionsV2::ColourSafeArrows) return ColourSafe();
    const int id = Data::DataSkin::GetIdSkinUsing(SkinFor::arrow);
    return id < 0 ? Default() : FromCatalogue(id);
}

NoteSkin NoteSkin::FromCatalogue(int id) {
    NoteSkin skin;
    for (size_t d = 0; d < 4; ++d) {
        skin.lanes[d] = Data::DataSkin::GetSpriteNoteGroup(id, static_cast<ArrowDir>(d));
        // The catalogue checked its art when it was read; a folder changed since (or another asset root in
        // a test) must not leave a lane without notes.
        if (!Engine::Resources::IsFile(skin.lanes[d].sprNoteObj) || !Engine::Resources::IsFile(skin.lanes[d].sprNoteButton)) {
            Engine::Log::Warn("arrow skin ", id, " has no ", kLaneNames[d],
                              " note or receptor; the default set is used");
            // Lanes already read are thrown away with the local skin, so one bad lane costs the
            // whole catalogue skin.
            return Default();
        }
    }
    SetOpponentTint(skin);
    return skin;
}

NoteSkin NoteSkin::ColourSafe() {
    // Light centre and dark rim of the safe set's art (tools/art/gameplay.py, SAFE).
    static constexpr std::array<uint32_t, 4> kSafeLight{0x4660E0, 0xF08A40, 0xB8ECFF, 0xFFFBD0};
    static constexpr std::array<uint32_t, 4> kSafeDark{0x0B1458, 0x7A2C00, 0x2A84B8, 0xB8A818};
    // Starting from the default set keeps the pictures this function does not set, such as the
    // lane pads and the opponent's hold pieces.
    NoteSkin skin = Default();
    for (size_t d = 0; d < 4; ++d) {
        const std::string lane(kLaneNames[d]);
        const std::string at = "art/gameplay/safe/";
        if (!Engine::Resources::IsFile(at + "note_" + lane + ".svg")) {
            Engine::Log::Warn("the colour-safe arrows have no ", lane, " note; the default set is used");
            return Default();
        }
        SpriteNoteGroup& g = skin.lanes[d];
        // Both sides share one path, so SetOpponentTint dims the opponent's notes in this set.
        g.sprNoteObj = g.sprNoteBoss = at + "note_" + lane + ".svg";
        g.sprNoteButton = at + "receptor_" + lane + ".svg";
        g.sprNoteObjPress = at + "receptor_" + lane + "_pressed.svg";
        g.sprNoteConfirm = at + "receptor_" + lane + "_confirm.svg";
        g.sprSplash = at + "splash_" + lane + ".svg";
        g.sprNoteHold = at + "hold_" + lane + ".svg";
        g.sprNoteHoldEnd = at + "hold_end_" + lane + ".svg";
        g.sprNoteHoldClick = at + "hold_" + lane + "_pressed.svg";
        g.sprNoteHoldEndClick = at + "hold_end_" + lane + "_pressed.svg";
        // Default may have turned the shared receptor, for example by 180 for lane 3. The safe
        // receptors are drawn per lane, so that turn must be cleared.
        g.receptorRotation = 0;
        g.light = Engine::Color::Hex(kSafeLight[d]);
        g.dark = Engine::Color::Hex(kSafeDark[d]);
    }
    SetOpponentTint(skin);
    return skin;
}

NoteSkin NoteSkin::Default() {
    NoteSkin skin;
    for (size_t d = 0; d < 4; ++d) {
        const std::string lane(kLaneNames[d]);
        SpriteNoteGroup& g = skin.lanes[d];
        const std::string arrow = "art/arrows/arrow_" + lane + ".svg";
        g.sprNoteObj = Engine::Resources::FirstFile({"art/gameplay/note_" + lane + ".svg", arrow});
        // Without an opponent picture this becomes the same path as sprNoteObj, which is the
        // equality SetOpponentTint looks for.
        g.sprNoteBoss = Engine::Resources::FirstFile({"art/gameplay/note_" + lane + "_opponent.svg", g.sprNoteObj});
        g.sprNoteButton = Engine::Resources::FirstFile({"art/gameplay/receptor_" + lane + ".svg", "art/arrows/receptor.svg"});
        g.sprNoteObjPress = Engine::Resources::FirstFile({"art/gameplay/receptor_" + lane + "_pressed.svg", g.sprNoteButton});
        g.sprNoteConfirm = Engine::Resources::FirstFile({"art/gameplay/receptor_" + lane + "_confirm.svg", g.sprNoteObjPress});
        g.sprSplash = Engine::Resources::FirstFile({"art/gameplay/splash_" + lane + ".svg"});
        g.sprLanePad = Engine::Resources::FirstFile({"art/gameplay/lane_pad_" + lane + ".svg"});
        g.sprNoteHold = Engine::Resources::FirstFile({"art/gameplay/hold_" + lane + ".svg"});
        g.sprNoteHoldEnd = Engine::Resources::FirstFile({"art/gameplay/hold_end_" + lane + ".svg"});
        g.sprNoteHoldClick = Engine::Resources::FirstFile({"art/gameplay/hold_" + lane + "_pressed.svg", g.sprNoteHold});
        g.sprNoteHoldEndClick = Engine::Resources::FirstFile({"art/gameplay/hold_end_" + lane + "_pressed.svg", g.sprNoteHoldEnd});
        g.sprNoteBossHold = Engine::Resources::FirstFile({"art/gameplay/hold_opponent.svg"});
        g.sprNoteBossHoldEnd = Engine::Resources::FirstFile({"art/gameplay/hold_end_opponent.svg"});
        // The first receptor points left; turned, it serves the other lanes.
        static constexpr std::array<float, 4> kTurn{0, 90, -90, 180};
        // Only the shared picture is turned, by 90 for down, -90 for up and 180 for right. A
        // receptor drawn for its own lane already points the right way.
        if (g.sprNoteButton == "art/arrows/receptor.svg") g.receptorRotation = kTurn[d];
        g.light = Engine::Color::Hex(kLight[d]);
        g.dark = Engine::Color::Hex(kDark[d]);
    }
    SetOpponentTint(skin);
    return skin;
}

}  // namespace Quavera::GamePlay
