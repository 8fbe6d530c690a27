#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace Quavera::UI {

// Base of every panel and popup: a panel is visible exactly while its object is active. Derived panels
// extend Show and Hide and always call these. Panels list themselves while they are open, so scripts and
// tests can ask which are showing.
class PanelBase : public Engine::Component {
public:
    virtual void Show();  // activates the panel's object
    virtual void Hide();  // deactivates it

    // The panel's type name as scripts qualify widgets with it ("PanelPause"); set by the layout.
    std::string panelName;

    bool isShowing() const;

    void SoundClick();      // the ClickButton cue
    void SoundClickExit();  // the ClickButton cue too: one click for in and out
    void SoundShowPopup();  // the ShowPopup cue

    // The panels whose objects are active in the world, in the order they opened.
    static std::vector<PanelBase*> OpenPanels(Engine::World& world);

    // Derived panels that override these call them too: they keep the open-panel list.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unlist();
};

}  // namespace Quavera::UI
