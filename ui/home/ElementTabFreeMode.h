#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Quavera::UI::HomeUI {

class PopupListSong;
class PopupListSongFreemode;

// One tab of the free-mode strip: a pill with the tab's name, which owns the tab's list. The chosen tab
// stands up and glows; the hot tab (named "hot") carries a flame, and its name pulses while it is chosen. The tab's object is ElementTabFreeMode[<tab name>] and its button
// btnTab, so scripts tap ElementTabFreeMode[chill].btnTab.
class ElementTabFreeMode : public Engine::Component {
public:
    static constexpr float kWidth = 184, kHeight = 106;  // canvas units; the strip's pitch is 196
    // The hot name's pulse: from 1.3 to 1.5 in 0.3 s after 1 s, in-back, over and over.
    static constexpr float kPulseFrom = 1.3f, kPulseTo = 1.5f, kPulseSeconds = 0.3f, kPulseDelay = 1.0f;
    static constexpr float kRaise = 15;  // canvas units the chosen tab stands up

    // Builds tab idTab in `strip` at its place (idTab times the pitch); Init(true) is the caller's.
    static ElementTabFreeMode& Create(Engine::RectTransform& strip, int idTab, PopupListSongFreemode& screen,
                                      Engine::RectTransform& listParent);
    static std::string ObjectName(int idTab);  // "ElementTabFreeMode[hot]"

    int idTab = 0;
    Engine::Handle<Engine::Text> txtNameTab;
    Engine::Handle<Engine::Image> imgFrame;
    Engine::Handle<Engine::Image> imgHighLight;  // the chosen tab's glow
    Engine::Handle<Engine::Button> btnTab;
    std::string sprChoose = "art/ui/tab_choose.svg";
    std::string sprNormal = "art/ui/tab_normal.svg";
    std::string sprHot = "art/ui/tab_hot.svg";
    std::string sprHotChoose = "art/ui/tab_hot_glow_choose.svg";
    std::string sprFrameHot = "art/ui/tab_hot_glow.svg";
    Engine::Handle<PopupListSong> popupListSong;
    Engine::Handle<PopupListSongFreemode> screen;

    bool IsHot() const;
    bool IsSelected() const;  // idTab is the stored IdTabSelected

    // Name, colours, pulse and frame for the stored selection; with isInitBegin the tab's list is made and
    // filled, otherwise its rows are redrawn.
    void Init(bool isInitBegin);
    // Nothing for the tab already shown; otherwise the ClickButton cue, IdTabSelected = this tab and ShowTab.
    void OnClickTab();
    // Shows this tab's list and no other, redraws every tab, scrolls the strip, IdTabSelecting = this tab.
    void ShowTab();

    void OnDestroy() override;

private:
    void StartPulse();  // stops the running pulse first, so pulses never stack
    void StopPulse();

    Engine::Handle<Engine::RectTransform> listParent_;
};

}  // namespace Quavera::UI::HomeUI
