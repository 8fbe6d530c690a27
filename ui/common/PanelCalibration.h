#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Handle.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class SongClock;
class Text;
}  // namespace Engine

namespace Quavera::UI {

// The player's own timing, measured: a tap test on our click track at 100 bpm (the audio offset) and a
// visual test on a flashing marker with no sound (the visual offset). The player taps along with a lane
// key, Space, or a finger or click on the pad; each test takes kTaps taps (at least the 16 the rule
// wants) or ends with its track. A value that passes the rule (gameplay/TimingStats) is saved and
// applied to a song being played at once; "Reset to 0" puts both back.
//
// The song clock adds "Audio Offset" to song time, so taps that come e ms after the click store -e; the
// notes are drawn and judged "Visual Offset" ms later, so taps e ms after the flash store +e.
class PanelCalibration : public PanelBase {
public:
    static constexpr int kTaps = 20;

    // Hidden, over the whole screen. OpenCalibration shows it from anywhere the panel was built.
    static PanelCalibration& Create(Engine::RectTransform& canvasRoot);
    static PanelCalibration* instance() { return instance_.get(); }  // the newest built, while it lives

    void Show() override;  // popup cue; the home music pauses while it is open
    void Hide() override;  // stops a test, music back

    void StartTapTest();
    void StartVisualTest();
    void ResetOffsets();  // both offsets to 0, saved and applied

    // Scene data, set by Create.
    Engine::Handle<Engine::Text> txtInfo, txtCount, txtAudio, txtVisual;
    Engine::Handle<Engine::Image> imgPad, imgMarker;
    Engine::Handle<Engine::Button> btnTapTest, btnVisualTest, btnResetOffsets;

    void Update() override;
    void OnDestroy() override;

private:
    enum class Test { None, Tap, Visual };
    void ReadTaps();
    void Finish();
    void StopTest();
    void ShowValues();
    void SetButtons(bool idle);
    double StampNow() const;

    static inline Engine::Handle<PanelCalibration> instance_;
    Test test_ = Test::None;
    std::unique_ptr<Engine::SongClock> clock_;
    Engine::AudioClipRef clip_;
    Engine::VoiceId voice_ = Engine::kNoVoice;
    std::vector<double> taps_;     // tap test: song ms on the click track; visual test: stamps, s
    std::vector<double> flashes_;  // visual test: stamps the marker came on, s
    double startStamp_ = 0;        // visual test: stamp at its start, s
    int flashesShown_ = 0;
    float padPulse_ = 0;  // seconds left of the pad's answer to a tap
};

// Opens the timing panel; false when no screen has built one.
bool OpenCalibration();

}  // namespace Quavera::UI
