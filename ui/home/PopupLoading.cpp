/*
 * Builds a hidden popup with a horizontal fill bar and runs the bar to a requested value; nothing
 * here closes the popup when the fill ends.
 */
#include "ui/home/PopupLoading.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "state/Localization.h"
#include "ui/common/PopupLayout.h"

using namespace Engine;

namespace Quavera::UI {

PopupLoading& PopupLoading::Create(RectTransform& canvasRoot) {
    PopupFrame frame =
        BuildPopupFrame(canvasRoot, "PopupLoading", {900, 560}, Localization::GetUpper("Loading"));
    RectTransform& bar = UiFactory::CreateObject(canvasRoot.world(), "objBar", frame.card);
    bar.AnchorAt({0.5f, 0.5f}, {0, 60}, {700, 56});
    UiFactory::CreateImage(bar, "imgFrame", Color::White(), "art/ui/bar_frame.svg").raycastTarget = false;
    Image& fill = UiFactory::CreateImage(bar, "imgFilled", Color::White(), "art/ui/bar_fill.svg");
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    fill.raycastTarget = false;

    auto& popup = frame.root->gameObject().AddComponent<PopupLoading>();
    popup.imgFilled = &fill;
    popup.panelName = "PopupLoading";
    frame.root->gameObject().SetActive(false);
    return popup;
}

void PopupLoading::ShowPanel(float valueEnd, float timeDuration) {
    FilledImage(valueEnd, timeDuration);
    Show();
}

void PopupLoading::FilledImage(float valueEnd, float timeDuration) {
    Image* fill = imgFilled.get();
    // Without the bar image ShowPanel still shows the popup, just with nothing moving.
    if (!fill) return;
    // An earlier fill still running would write the same fillAmount, so it is stopped before the
    // new one starts.
    Tweens::Kill(*fill);
    // Input out of range is pulled in: a valueEnd of 1.5 fills to 1, and a timeDuration of -2
    // becomes 0.
    UiTweens::Fill(*fill, std::clamp(valueEnd, 0.0f, 1.0f), std::max(0.0f, timeDuration))
        .SetEase(Ease::Linear);
}

}  // namespace Quavera::UI
