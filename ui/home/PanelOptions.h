#pragma once
#include <array>
#include <string>

#include "platform/engine/Handle.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Button;
class RectTransform;
class Slider;
class Text;
class Toggle;
class World;
}  // namespace Engine

namespace Quavera::GamePlay {
class OptionsV2;
}

namespace Quavera::UI::HomeUI {

// The options screen over the home menu: five windows behind five tabs (Play, Look, Keys, Timing,
// Sound), each control with a line saying what it does. The switches and volumes are OptionsV2's (on the
// same object); the note speed, the offsets and the keys are set here through OptionsV2's setters. Every
// change is stored at once.
//
// Keys: a tap on a key's button waits for the next key pressed and binds it, or says why it cannot
// ("J is already Up"); Escape while waiting keeps the old key.
class PanelOptions : public PanelBase {
public:
    static PanelOptions& Create(Engine::RectTransform& canvasRoot);
    // Opens the live home scene's options screen; false when the scene has none.
    static bool Open(Engine::World& world);

    Engine::Handle<GamePlay::OptionsV2> options;
    Engine::Handle<Engine::Slider> noteSpeedSlider, audioOffsetSlider, visualOffsetSlider;
    Engine::Handle<Engine::Text> txtNoteSpeed, txtAudioOffset, txtVisualOffset, txtKeyMessage;
    // Lanes 0-3 primary then secondary, then pause.
    std::array<Engine::Handle<Engine::Button>, 9> keyButtons;
    Engine::Handle<Engine::Toggle> colourSafeToggle, hitErrorBarToggle;

    void Show() override;
    void Hide() override;
    void Update() override;  // the key being bound

    void ShowTab(int tab);
    void StepNoteSpeed(float by);
    void StepOffset(bool audio, float byMs);
    void StartBinding(int slot);  // 0-3 the lanes' primary keys, 4-7 their secondary, 8 pause
    void RefreshValues();

private:
    int binding_ = -1;          // the slot waiting for a key
    bool calibrating_ = false;  // the timing panel is open over this screen
};

}  // namespace Quavera::UI::HomeUI
