/*
 * Turns the health of the profile's store into a translated sentence and shows it in a strip on a
 * canvas. Create builds the strip under a full-size holder that carries the component; from then
 * on Update compares the current message with the last one shown and touches the text and the
 * strip's visibility only when they differ. An empty message stands for a healthy store, so it is
 * also what hides the strip.
 */
#include "ui/common/ProfileNotice.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "profile/CustomPlayerPrefs.h"
#include "state/Localization.h"

using namespace Engine;

namespace Quavera::UI {

namespace {

constexpr Vec2 kStripSize{1000, 112};  // two lines of 34-unit text, over the screens' 1080 width

bool Mentions(const std::string& text, std::string_view word) {
    return text.find(word) != std::string::npos;
}

// The system's reason in the player's words where we know it; SQLite and the file system say these in
// English, and the rest stays as it came.
std::string Cause(const std::string& reason) {
    // The search is case-sensitive and the first hit wins: a reason holding both "full" and
    // "readonly" reads as a full disk.
    if (Mentions(reason, "full") || Mentions(reason, "No space"))
        return Localization::GetTranslation("Disk Full");
    // "ermission" leaves out the first letter so that "Permission" and "permission" both match.
    if (Mentions(reason, "readonly") || Mentions(reason, "Read-only") || Mentions(reason, "ermission"))
        return Localization::GetTranslation("Folder Read Only");
    if (Mentions(reason, "unable to open")) return Localization::GetTranslation("Profile Unusable");
    return reason;
}

}  // namespace

std::string ProfileNotice::Message(const StoreHealth& health) {
    switch (health.state) {
        case StoreHealth::State::Saving:
            return {};
        case StoreHealth::State::InUse:
            return Localization::GetTranslation("Profile In Use");
        case StoreHealth::State::NotSaving:
            break;
    }
    std::string text = Localization::GetTranslation("Progress Not Saved");
    // Only the first {0} is replaced; a translation without it is shown as it stands, with no
    // cause.
    if (const std::size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, Cause(health.reason));
    return text;
}

ProfileNotice& ProfileNotice::Create(RectTransform& canvasRoot, float top) {
    World& world = canvasRoot.world();
    RectTransform& holder = UiFactory::CreateObject(world, "objProfileNotice", &canvasRoot);
    holder.StretchFill();
    auto& notice = holder.gameObject().AddComponent<ProfileNotice>();

    Image& strip = UiFactory::CreatePanel(holder, "imgProfileNotice", Color::Hex(0x3A0A1E, 0.9f), 24);
    strip.raycastTarget = false;
    strip.rectTransform().AnchorAt({0.5f, 0}, {0, top}, kStripSize, {0.5f, 0});
    Text& text = UiFactory::CreateText(strip.rectTransform(), "txtProfileNotice", "", 34, FontFace::TextBold,
                                       Color::Hex(0xFFE08A));
    text.rectTransform().StretchFill({28, 8, 28, 8});
    text.bestFit = true;
    text.minFontSize = 24;

    notice.strip = &strip.rectTransform();
    notice.txtNotice = &text;
    // Only the strip is switched off. The component sits on the holder, which stays active so that
    // Update can bring the strip back.
    strip.gameObject().SetActive(false);
    return notice;
}

void ProfileNotice::Update() {
    std::string message = Message(CustomPlayerPrefs::Store().Health());
    // shown_ starts empty, which agrees with the strip Create left hidden, so nothing is touched
    // before the first problem.
    if (message == shown_) return;
    shown_ = std::move(message);
    if (Text* text = txtNotice.get()) text->SetText(shown_);
    if (RectTransform* rect = strip.get()) rect->gameObject().SetActive(!shown_.empty());
}

}  // namespace Quavera::UI
