/*
 * Asks the player to update, and decides whether one version string is older than another. IsNewer
 * rests on CompareVersion, which turns both strings into lists of whole numbers with ParseVersion
 * and compares them from the left. The popup half is separate: ShowPanel prints whatever two
 * strings it is given without comparing them, so the caller makes that check. Both buttons end in
 * Hide, and Yes opens the store page first.
 */
#include "ui/home/PopupUpdate.h"

#include <vector>

#include "ads/CC_Interface.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "state/Localization.h"
#include "ui/common/PopupLayout.h"

using namespace Engine;

namespace Quavera::UI {

namespace {

constexpr size_t kMaxPartDigits = 9;  // keeps every part inside an int

// Collects digits into value and stores a part at each separator. "1.10" gives {1, 10}, so 10 is
// compared as a number and not digit by digit. Anything else, a space or a leading "v" included,
// rejects the whole string.
std::optional<std::vector<int>> ParseVersion(std::string_view text) {
    std::vector<int> parts;
    int value = 0;
    size_t digits = 0;
    // Runs one step past the end, where a made-up point stores the last part. That step also
    // rejects "" and "1.2.", as no digits precede it.
    for (size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : '.';
        if (c >= '0' && c <= '9') {
            // Counts digits, not size, so leading zeros use up the limit as well.
            if (++digits > kMaxPartDigits) return std::nullopt;
            value = value * 10 + (c - '0');
        } else if (c == '.' || c == ',') {
            if (digits == 0) return std::nullopt;
            parts.push_back(value);
            value = 0;
            digits = 0;
        } else {
            return std::nullopt;
        }
    }
    return parts;
}

// Adds an empty outlined line that ShowPanel fills. Lines are 80 high, so the offsets 300 and 400
// used below leave a gap of 20 between them.
Text& Line(RectTransform& card, std::string name, float y, Color color) {
    Text& text = UiFactory::CreateText(card, std::move(name), "", 52, FontFace::Display, color);
    text.rectTransform().AnchorAt({0.5f, 0}, {0, y}, {720, 80});
    text.outlineWidth = 4;
    text.outlineColor = Color::Hex(0x2B0B4A);
    return text;
}

}  // namespace

std::optional<int> PopupUpdate::CompareVersion(std::string_view a, std::string_view b) {
    const auto pa = ParseVersion(a), pb = ParseVersion(b);
    if (!pa || !pb) return std::nullopt;
    const size_t n = std::max(pa->size(), pb->size());
    for (size_t i = 0; i < n; ++i) {
        // The shorter list is padded with zeros: "1.2" against "1.2.1" ties on 1 and 2, then 0 < 1
        // gives -1.
        const int x = i < pa->size() ? (*pa)[i] : 0;
        const int y = i < pb->size() ? (*pb)[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool PopupUpdate::IsNewer(std::string_view installed, std::string_view latest) {
    const auto order = CompareVersion(installed, latest);
    // An empty latest counts as not known yet and gives false without a warning; other unreadable
    // input is logged.
    if (!order && !latest.empty()) Log::Warn("cannot compare versions '", installed, "' and '", latest, "'");
    return order && *order < 0;
}

std::string PopupUpdate::StoreUrl() {
    return Ads::CC_Interface::StorePageUrl();
}

PopupUpdate& PopupUpdate::Create(RectTransform& canvasRoot) {
    PopupFrame frame =
        BuildPopupFrame(canvasRoot, "PopupUpdate", {900, 820}, Localization::GetUpper("New Version"));
    RectTransform& card = *frame.card;
    auto& popup = frame.root->gameObject().AddComponent<PopupUpdate>();
    popup.txtVerOld = &Line(card, "txtVerOld", 300, Color::Hex(0xE8DCFF));
    popup.txtVerNew = &Line(card, "txtVerNew", 400, Color::Hex(0x7FF3FF));

    Button& no = BuildButton(card, "btnNo", Localization::GetUpper("Later"), ButtonArt::Pink, {0.5f, 1},
                             {-200, -140}, {360, 150});
    no.onClick.AddListener(popup, [&popup] { popup.OnClickNo(); });
    Button& yes = BuildButton(card, "btnYes", Localization::GetUpper("Update"), ButtonArt::Green, {0.5f, 1},
                              {200, -140}, {360, 150});
    yes.onClick.AddListener(popup, [&popup] { popup.OnClickYes(); });

    popup.panelName = "PopupUpdate";
    frame.root->gameObject().SetActive(false);
    return popup;
}

void PopupUpdate::ShowPanel(std::string_view verOld, std::string_view verNew) {
    SoundShowPopup();
    Show();
    if (Text* old = txtVerOld.get())
        old->SetText(Localization::GetTranslation("VERSION") + " " + std::string(verOld));
    if (Text* fresh = txtVerNew.get())
        fresh->SetText(Localization::GetTranslation("UPDATE VERSION") + " " + std::string(verNew));
}

void PopupUpdate::OnClickNo() {
    SoundClick();
    Hide();
}

void PopupUpdate::OnClickYes() {
    SoundClick();
    // Without a Device service no page opens, but the popup still closes.
    if (Device* device = world().service<Device>()) device->OpenURL(StoreUrl());
    Hide();
}

}  // namespace Quavera::UI
