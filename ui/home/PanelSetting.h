#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Button;
class Dropdown;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Quavera::UI {
class PanelHomeUI;
}

namespace Quavera::UI::HomeUI {

// The settings panel: sound, music, vibration and the opponent's notes as sliding knobs, the language,
// and the ways to the gameplay options and the ads' privacy choices. Every change is stored at once and
// takes effect at once; a new language redraws the home screen when the panel closes, so every text of
// it changes, not only the panel's.
class PanelSetting : public PanelBase {
public:
    static constexpr float kSlideSeconds = 0.15f;  // a knob's slide; its toggle is locked meanwhile
    static constexpr float kKnobX = 60;            // the knob's distance from the track's middle

    static PanelSetting& Create(Engine::RectTransform& canvasRoot);  // hidden, over the whole screen

    Engine::Handle<Engine::RectTransform> objMusic, objSound, objVibration, objOpponentNote;  // the knobs
    Engine::Handle<PanelHomeUI> panelHomeUI;
    Engine::Handle<Engine::Text> txtSetting, txtMusic, txtSound, txtVibration, txtOpponentNote, Language;
    Engine::Handle<Engine::Text> txtNameMusic, txtNameSound, txtNameVibration, txtNameOpponentNote;
    Engine::Handle<Engine::Button> btnMusic, btnSound, btnVibration, btnOpponentNote, btnOptions, btnPrivacy;
    std::string sprOn = "art/ui/knob_on.svg", sprOFF = "art/ui/knob_off.svg";
    Engine::Handle<Engine::Dropdown> drop;
    bool isChange = true;  // no knob is sliding

    // Opens the gameplay options; empty hides the Options button.
    std::function<void()> openOptions;

    // The languages the drop-down offers: those of the settings list the terms table has texts for, in the
    // list's order, by their index in Localization::kLanguages.
    static std::vector<int> OfferedLanguages();

    void Show() override;              // SelectLanguage(true), then shows
    void SelectLanguage(bool isInit);  // isInit: the drop-down from the stored language; else the reverse
    void Init();                       // every knob and text from the stored settings
    void ClickChangeSound();
    void ClickChangeMusic();  // also starts or stops the home music
    void ClickChangeVibration();
    void ClickChangeOpponentNote();
    void OnClickOptions();
    void OnClickPrivacy();   // the consent form's privacy options (Ads::AppOpenAdManager)
    void OnClickBackHome();  // exit cue, the main menu shows, the panel hides

    void Awake() override;

private:
    void Slide(Engine::RectTransform* knob, Engine::Text* label, bool isOn);
    bool Toggle();  // the common start of a toggle: false while locked
    std::vector<int> offered_;
    int languageAtShow_ = -1;
    int sliding_ = 0;
};

}  // namespace Quavera::UI::HomeUI
