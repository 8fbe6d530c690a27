#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Handle.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class RectTransform;
class Text;
}  // namespace Engine

namespace Quavera::UI {

// The prompt to update to a newer version of the game.
class PopupUpdate : public PanelBase {
public:
    static PopupUpdate& Create(Engine::RectTransform& canvasRoot);  // hidden, over the whole screen

    Engine::Handle<Engine::Text> txtVerOld;
    Engine::Handle<Engine::Text> txtVerNew;
    // The store page opened by Yes: the one the rating prompt opens (Ads::CC_Interface::StorePageUrl).
    static std::string StoreUrl();

    void ShowPanel(std::string_view verOld, std::string_view verNew);  // popup cue, texts, show
    void OnClickNo();                                                  // click cue, hide
    void OnClickYes();                                                 // click cue, store page, hide

    // Version strings compared part by part as whole numbers ("1.10" is after "1.9"); a decimal comma
    // counts as a point ("1,5" is "1.5") and missing parts as 0 ("1.2" equals "1.2.0"). -1, 0 or +1 for a
    // before, equal to or after b; nullopt when either is not digits and points (e.g. "", "1.x", "1..2").
    static std::optional<int> CompareVersion(std::string_view a, std::string_view b);
    // Whether `installed` is older than `latest`; false when either does not parse.
    static bool IsNewer(std::string_view installed, std::string_view latest);
};

}  // namespace Quavera::UI
