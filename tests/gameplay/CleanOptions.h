#pragma once
#include "gameplay/OptionsV2.h"
#include "gameplay/Player.h"

namespace OptionsTest {

// The gameplay options are the application's statics: every test that sets one starts and ends on the
// defaults.
struct CleanOptions {
    CleanOptions() { Reset(); }
    ~CleanOptions() { Reset(); }
    static void Reset() {
        using Quavera::GamePlay::OptionsV2;
        using Quavera::GamePlay::Player;
        OptionsV2::SetDesperateMode(false);
        OptionsV2::LiteMode = OptionsV2::Downscroll = OptionsV2::Middlescroll = false;
        OptionsV2::DebugMode = OptionsV2::GhostTapping = OptionsV2::SongDuration = false;
        OptionsV2::ColourSafeArrows = false;
        OptionsV2::NoteSpeed = 1;
        OptionsV2::keybinds = {};
        Player::primaryKeyCodes = {Engine::Key::Left, Engine::Key::Down, Engine::Key::Up, Engine::Key::Right};
        Player::secondaryKeyCodes = {Engine::Key::D, Engine::Key::F, Engine::Key::J, Engine::Key::K};
        Player::pauseKey = Engine::Key::Enter;
    }
};

}  // namespace OptionsTest
