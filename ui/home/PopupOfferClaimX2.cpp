/*
 * Builds a gift popup with a plain claim button and a multiplied one behind a rewarded video, and
 * runs one opening of it from show to payout. ShowPopup arms the state: claimed_ off, handler
 * stored, buttons live. Both buttons end in Claim, the plain one directly with 1, the other with
 * subValue once reward_ reports a complete view. Claim marks the opening as paid, hands the
 * multiplier to the handler and hides. Hide drops the pending video answer and the handler, so
 * another claim needs a new ShowPopup.
 */
#include "ui/home/PopupOfferClaimX2.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/ArtColors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "services/SoundMusicManager.h"
#include "state/ActionHelper.h"
#include "state/Localization.h"
#include "ui/common/PopupLayout.h"

using namespace Engine;

namespace Quavera::UI::HomeUI {

namespace {


}  // namespace

PopupOfferClaimX2& PopupOfferClaimX2::Create(RectTransform& canvasRoot) {
    PopupFrame frame =
        BuildPopupFrame(canvasRoot, "PopupOfferClaimX2", {860, 820}, Localization::GetUpper("Gift"));
    RectTransform& card = *frame.card;
    auto& popup = frame.root->gameObject().AddComponent<PopupOfferClaimX2>();
    popup.panelName = "PopupOfferClaimX2";
    Image& rays = UiFactory::CreateImage(card, "imgRays", Color::White(), "art/ui/gift_rays.svg");
    rays.raycastTarget = false;
    rays.rectTransform().AnchorAt({0.5f, 0}, {0, 320}, {520, 520}, {0.5f, 0.5f});
    Image& gift = UiFactory::CreateImage(card, "imgGift", Color::White(), "art/ui/icon_coin.svg");
    gift.preserveAspect = true;
    gift.raycastTarget = false;
    gift.rectTransform().AnchorAt({0.5f, 0}, {0, 320}, {210, 210}, {0.5f, 0.5f});
    popup.imgGift = &gift;
    Text& value = UiFactory::CreateText(card, "txtValueGift", "", 84, FontFace::Display, Color::White());
    value.rectTransform().AnchorAt({0.5f, 0}, {0, 480}, {700, 110});
    value.outlineWidth = 7;
    value.outlineColor = kArtOutline;
    value.shadow = true;
    popup.txtValueGift = &value;
    Button& claim = BuildButton(card, "btnClaim", Localization::GetUpper("Claim"), ButtonArt::Blue, {0.5f, 1},
                                {-200, -100}, {340, 150});
    claim.onClick.AddListener(popup, [&popup] { popup.OnClickClaim(); });
    popup.btnClaim = &claim;
    Button& twice =
        BuildButton(card, "btnClaimX2", "X2", ButtonArt::Green, {0.5f, 1}, {200, -100}, {340, 150});
    twice.onClick.AddListener(popup, [&popup] { popup.OnClickClaimX2(); });
    Image& video =
        UiFactory::CreateImage(twice.rectTransform(), "imgVideo", Color::White(), "art/ui/icon_video.svg");
    video.preserveAspect = true;
    video.raycastTarget = false;
    video.rectTransform().AnchorAt({0, 0.5f}, {70, -6}, {84, 66}, {0.5f, 0.5f});
    popup.btnClaimX2 = &twice;
    frame.root->gameObject().SetActive(false);
    return popup;
}

// With value 100 and sub 3 the labels read "+100" and "X3", and Claim later passes 1 or 3. Nothing
// is multiplied here; the handler has to work out the 100 or 300 itself.
void PopupOfferClaimX2::ShowPopup(std::string sprite, int value, int sub,
                                  std::function<void(int, const RectTransform*)> onClaim) {
    PanelBase::Show();
    SoundShowPopup();
    claimed_ = false;
    // Ends a wait left over from an earlier opening. With claimed_ false again, its answer would
    // otherwise pay out through the new handler.
    reward_.Cancel();
    valueGift = value;
    subValue = sub;
    onClaim_ = std::move(onClaim);
    if (Image* icon = imgGift.get()) {
        icon->sprite = std::move(sprite);
        // Back to zero on each opening, since the previous bounce left the icon at full size and
        // the tween would have nothing to grow.
        icon->rectTransform().transform().localScale = {0, 0};
        UiTweens::Scale(icon->rectTransform(), 1, 0.5f).SetEase(Ease::OutBounce);
    }
    if (Text* label = txtValueGift.get()) {
        std::string text = "+";
        text += std::to_string(value);
        label->SetText(std::move(text));
    }
    if (Text* twice = btnClaimX2.get() ? ButtonLabel(*btnClaimX2.get()) : nullptr) {
        std::string text = "X";
        text += std::to_string(sub);
        twice->SetText(std::move(text));
    }
    SetButtonsUsable(true);
}

void PopupOfferClaimX2::SetButtonsUsable(bool on) {
    if (Button* claim = btnClaim.get()) claim->interactable = on;
    if (Button* twice = btnClaimX2.get()) twice->interactable = on;
}

void PopupOfferClaimX2::OnClickClaim() {
    // A running video blocks this button too, so the single reward can't be taken while the
    // multiplied one is pending.
    if (claimed_ || reward_.waiting()) return;
    SoundClick();
    Claim(1);
}

void PopupOfferClaimX2::OnClickClaimX2() {
    if (claimed_ || reward_.waiting()) return;
    SoundClick();
    SetButtonsUsable(false);
    reward_.Ask(*this, placement, 0, [this](bool complete) {
        if (claimed_) return;
        if (!complete) {
            // An unfinished video leaves claimed_ false and the handler in place, so the player
            // can try again or take the single reward.
            SetButtonsUsable(true);
            return;
        }
        ActionHelper::LogRewardShow("Reward_X2_" + placement, "");
        Claim(subValue);
    });
}

void PopupOfferClaimX2::Claim(int multiplier) {
    if (claimed_) return;
    // Set before the handler runs, so a press or video answer arriving during the payout returns
    // early.
    claimed_ = true;
    SetButtonsUsable(false);
    Services::SoundMusicManager::Cue(Services::SoundCue::Claim);
    // Moved to a local because Hide clears onClaim_: a handler that hides this popup would
    // otherwise destroy the function while it is running.
    auto onClaim = std::move(onClaim_);
    onClaim_ = nullptr;
    const RectTransform* from = imgGift.get() ? &imgGift.get()->rectTransform() : nullptr;
    if (onClaim) onClaim(multiplier, from);
    Hide();
}

void PopupOfferClaimX2::Hide() {
    reward_.Cancel();
    onClaim_ = nullptr;
    PanelBase::Hide();
}

}  // namespace Quavera::UI::HomeUI
