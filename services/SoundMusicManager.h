#pragma once
#include <string>

namespace Engine {
class World;
}

namespace Quavera::Services {

// The named sound cues screens play.
enum class SoundCue {
    ClickButton,
    ClickButtonPlayFree,
    ClickButtonExit,
    RotateLuckyWheel,
    ShowPopup,
    AddCoin,
    GiftSkin,
    Total,
    Rating,
    CountDown,
    Win,
    Lose,
};

// The persistent sound service: one music channel, one effects channel, the named cues and the two
// on/off settings. Screens call the static forms, which do nothing while no service exists (tests,
// tools).
class SoundMusicManager {
public:
    // Plays a cue once at volume 1; nothing when sound is off or there is no service.
    static void Cue(SoundCue cue);
};

}  // namespace Quavera::Services
