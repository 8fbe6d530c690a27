#pragma once
#include <functional>

#include "platform/engine/Handle.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Button;
class RectTransform;
class Text;
}  // namespace Engine

namespace Quavera::Data {
class StoreHeart;
}

namespace Quavera::UI::HomeUI {

// The heart popup: a rewarded video for valueHeart hearts. A flow that could not spend a heart opens it with
// itself as the callback, so a granted video retries the action.
class PopupGetHeart : public PanelBase {
public:
    // Builds the popup, hidden, over the whole of `canvasRoot`.
    static PopupGetHeart& Create(Engine::RectTransform& canvasRoot);

    int valueHeart = 1;  // hearts per video
    Engine::Handle<Engine::Text> txtValueHeart_Inbutton;
    Engine::Handle<Engine::Text> txtContent;  // the empty-hearts message, shown only at 0 hearts
    Engine::Handle<Engine::Button> btnWatch;
    Engine::Handle<Engine::Button> btnBack;
    Engine::Handle<Data::StoreHeart> storeHeart;  // the counter that shows the new balance, if any
    std::function<void()> callbackFromWatchAd;

    // Remembers `callback` (may be empty), fills the texts, plays the popup cue and shows.
    void ConfigAndShow(std::function<void()> callback);
    void OnClickWatch();  // rewarded video "GetHeart_InHome" at LevelCurrent
    // Completed: StoreHeart += valueHeart at once, the reward is logged, the counter redraws, the popup hides
    // and the remembered callback runs once. Not completed: nothing, the popup stays.
    void GetHeart(bool isComplete);
    void OnClickBack();  // hides; the callback stays until the next ConfigAndShow replaces it

    void Awake() override;

private:
    bool waiting_ = false;
};

}  // namespace Quavera::UI::HomeUI
