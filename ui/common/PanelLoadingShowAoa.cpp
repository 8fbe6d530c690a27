/*
 * Builds the one loading overlay and keeps its bar moving as a chain of tweens. Create and Awake
 * set the static instance, and OnDestroy clears it. Show starts a sweep to the right, and a
 * finished sweep starts the next one the other way while the panel is showing. Hide kills the
 * running tween, which ends the chain.
 */
#include "ui/common/PanelLoadingShowAoa.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "state/Localization.h"

using namespace Engine;

namespace Quavera::UI {

namespace {

constexpr int kOverlayOrder = 200;  // over every screen, popup and coin flight

}  // namespace

PanelLoadingShowAoa& PanelLoadingShowAoa::Create(World& world) {
    // With an overlay already live, the world passed in is not used.
    if (instance_) return *instance_;
    Canvas& canvas = UiFactory::CreateCanvas(world, "PanelLoadingShowAoa", kOverlayOrder);
    RectTransform& root = canvas.rectTransform();
    Image& dim = UiFactory::CreateImage(root, "imgDim", Color::Hex(0x07031C, 0.86f));
    dim.rectTransform().StretchFill();

    RectTransform& bar = UiFactory::CreateObject(world, "objBar", &root);
    bar.AnchorAt({0.5f, 0.5f}, {0, 60}, {700, 56});
    UiFactory::CreateImage(bar, "imgFrame", Color::White(), "art/ui/bar_frame.svg").raycastTarget = false;
    Image& fill = UiFactory::CreateImage(bar, "imgLoad", Color::White(), "art/ui/bar_fill.svg");
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    fill.raycastTarget = false;

    Text& label = UiFactory::CreateText(root, "txtLoading", Localization::GetTranslation("Loading") + "...",
                                        56, FontFace::Display);
    label.rectTransform().AnchorAt({0.5f, 0.5f}, {0, -40}, {800, 90});
    label.outlineWidth = 4;
    label.outlineColor = Color::Hex(0x2B0B4A);

    auto& panel = canvas.gameObject().AddComponent<PanelLoadingShowAoa>();
    panel.imgLoad = &fill;
    panel.panelName = "PanelLoadingShowAoa";
    world.DontDestroyOnLoad(canvas.gameObject());
    instance_ = &panel;
    isAwake = true;
    canvas.gameObject().SetActive(false);
    return panel;
}

void PanelLoadingShowAoa::Awake() {
    panelName = "PanelLoadingShowAoa";
    // A second overlay destroys its own object and returns before it touches the statics, so the
    // first stays registered.
    if (instance_ && instance_ != this) {
        world().Destroy(gameObject());
        return;
    }
    instance_ = this;
    isAwake = true;
}

void PanelLoadingShowAoa::OnDestroy() {
    // A duplicate that Awake threw away also comes through here; without this test it would
    // unregister the live overlay.
    if (instance_ == this) {
        instance_ = nullptr;
        isAwake = false;
    }
    PanelBase::OnDestroy();
}

void PanelLoadingShowAoa::Show() {
    PanelBase::Show();
    Sweep(1);
}

void PanelLoadingShowAoa::Hide() {
    // Stopped before the object goes inactive, so no sweep is left running on a hidden bar.
    if (Image* bar = imgLoad.get()) Tweens::Kill(*bar);
    PanelBase::Hide();
}

// Runs one pass of the bar: 1 fills it from 0 to 1 from the left, and -1 empties it from 1 to 0
// with the right edge as origin. At the default time a pass there and back takes 3 seconds.
void PanelLoadingShowAoa::Sweep(int direction) {
    Image* bar = imgLoad.get();
    if (!bar) return;
    // Show can be called in the middle of a sweep; two tweens would then drive the same
    // fillAmount.
    Tweens::Kill(*bar);
    // The bar fills from the left, then empties towards the right, as if one light ran back and forth.
    bar->fillOrigin = direction > 0 ? Image::FillOrigin::Left : Image::FillOrigin::Right;
    bar->fillAmount = direction > 0 ? 0.0f : 1.0f;
    // The panel may be destroyed before the tween completes, so the callback holds a handle and
    // not `this`.
    Handle<PanelLoadingShowAoa> self(this);
    UiTweens::Fill(*bar, direction > 0 ? 1.0f : 0.0f, time)
        .SetEase(Ease::Linear)
        .SetRealTime()
        .OnComplete([self, direction] {
            if (PanelLoadingShowAoa* panel = self.get(); panel && panel->isShowing())
                panel->Sweep(-direction);
        });
}

}  // namespace Quavera::UI
