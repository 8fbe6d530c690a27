#pragma once
#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace Quavera::GamePlay {

class Song;
class SongHud;

// A thin bar under the receptors, early to the left: the beat at its centre, the rating bands to scale
// where they really are (Sick, Good, Bad at the song's note speed, centred a little after the beat), a
// tick per time-rated press that fades over kFadeSeconds, and a marker at the median of the latest
// kMedianOf presses. On by default ("HitErrorBar"): it is the one readout
// of which way a player is off (the rating word says only how far), and it lives in the strip under the
// receptors, where no note ever is.
class HitErrorBar : public Engine::Component {
public:
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr int kTicks = 32;  // more presses than this in 2 s (16 a second) reuse the oldest ticks
    static constexpr int kMedianOf = 30;
    // Canvas units from the beat to the scale's end: the bar fits between the rating popup and the combo,
    // which share its strip (the popup ends near x 415 and the combo starts near 750 of 1080).
    static constexpr float kHalfWidth = 140;

    // Builds the bar on the HUD's canvas; hidden when the option is off or the developer hides the HUD.
    static HitErrorBar& Create(Engine::RectTransform& canvasRoot, Song& session, SongHud& hud);
    static bool Enabled();  // the stored option, on unless the player turned it off
    static void SetEnabled(bool on);

    void LateUpdate() override;

    Engine::Handle<Song> session;
    Engine::Handle<SongHud> hud;
    Engine::Handle<Engine::RectTransform> bar;
    std::array<Engine::Handle<Engine::Image>, 3> bands;  // Bad, Good, Sick
    Engine::Handle<Engine::Image> median;
    std::array<Engine::Handle<Engine::Image>, kTicks> ticks;

private:
    float XOf(double errorMs) const;
    void LayOut();

    std::array<float, kTicks> age_{};  // seconds each tick has shown; >= kFadeSeconds: hidden
    int nextTick_ = 0;
    size_t seen_ = 0;       // the session's hits already ticked
    double badMs_ = 0;      // the scale: ms from the beat to the bar's ends, the Bad band's far edge
    float laidOutAt_ = -1;  // the HUD's strip top the bar was placed under
};

}  // namespace Quavera::GamePlay
