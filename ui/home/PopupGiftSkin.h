#pragma once
#include "platform/engine/Handle.h"
#include "platform/engine/Scheduler.h"
#include "profile/GameEnums.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
class UiRig;
}  // namespace Engine

namespace Quavera::UI::HomeUI {

// A new character skin, shown off for four seconds (or until tapped) on its rig over turning rays. The
// home counters hide under it and come back, refreshed, when it goes.
class PopupGiftSkin : public PanelBase {
public:
    static constexpr float kSeconds = 4;

    static PopupGiftSkin& Create(Engine::RectTransform& canvasRoot);

    Engine::Handle<Engine::UiRig> ske;
    Engine::Handle<Engine::Image> imgRays;
    Engine::Handle<Engine::Text> txtNameSkin;
    SkinFor skinFor = SkinFor::boy;

    void Show() override;  // the equipped skin of skinFor (the boy's unless set)
    void ShowFor(SkinFor skinFor);
    void Hide() override;

    void Awake() override;

private:
    Engine::Scheduler::Id hideStep_ = 0;
};

}  // namespace Quavera::UI::HomeUI
