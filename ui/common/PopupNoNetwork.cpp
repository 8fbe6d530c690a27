/*
 * Shows a notice that the connection is lost, with an OK button to dismiss it. Show and Hide wrap
 * the PanelBase versions to add sound, and Hide also resets the CheckNetWork flag. Closing
 * therefore has to go through Hide: switching the object off alone leaves the flag as it was.
 */
#include "ui/common/PopupNoNetwork.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/SoundMusicManager.h"
#include "state/Localization.h"
#include "profile/VariableSystem.h"
#include "ui/common/PopupLayout.h"

using namespace Engine;

namespace Quavera::UI {

PopupNoNetwork& PopupNoNetwork::Create(RectTransform& canvasRoot) {
    PopupFrame frame =
        BuildPopupFrame(canvasRoot, "PopupNoNetwork", {900, 760}, Localization::GetUpper("No Internet"));
    RectTransform& card = *frame.card;
    auto& popup = frame.root->gameObject().AddComponent<PopupNoNetwork>();

    Image& icon = UiFactory::CreateImage(card, "imgNoNetwork", Color::White(), "art/ui/icon_no_network.svg");
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    icon.rectTransform().AnchorAt({0.5f, 0}, {0, 270}, {200, 200});
    Text& message =
        UiFactory::CreateText(card, "txtMessage", Localization::GetTranslation("Check Connection"), 44,
                              FontFace::TextBold, Color::Hex(0xFFE3F3));
    message.rectTransform().AnchorAt({0.5f, 0}, {0, 480}, {720, 100});
    message.shadow = true;

    Button& ok = BuildButton(card, "btnHide", "OK", ButtonArt::Blue, {0.5f, 1}, {0, -130}, {420, 150});
    ok.onClick.AddListener(popup, [&popup] { popup.Hide(); });

    popup.panelName = "PopupNoNetwork";
    // Deactivated directly because Hide would play the exit cue and clear CheckNetWork while the
    // popup is only being built.
    frame.root->gameObject().SetActive(false);
    return popup;
}

void PopupNoNetwork::Show() {
    SoundShowPopup();
    PanelBase::Show();
}

// The flag is cleared before PanelBase::Hide, so it is already false when the base class runs.
void PopupNoNetwork::Hide() {
    Services::SoundMusicManager::Cue(Services::SoundCue::ClickButtonExit);
    VariableSystem::SetCheckNetWork(false);
    PanelBase::Hide();
}

}  // namespace Quavera::UI
