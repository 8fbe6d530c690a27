/*
 * Offers a rewarded video for hearts and then resumes the action that ran out of them.
 * ConfigAndShow stores the caller's callback and opens the popup, OnClickWatch asks for the video,
 * and the answer reaches GetHeart, which pays out, hides and runs the callback. waiting_ spans the
 * time from request to answer and keeps a second video from being asked for. Hiding does not clear
 * it, so reopening the popup does not enable the button early.
 */
#include "ui/common/PopupGetHeart.h"

#include "currency/StoreHeart.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "state/ActionHelper.h"
#include "state/Localization.h"
#include "profile/VariableSystem.h"
#include "ui/common/PopupLayout.h"

using namespace Engine;

namespace Quavera::UI::HomeUI {

PopupGetHeart& PopupGetHeart::Create(RectTransform& canvasRoot) {
    PopupFrame frame =
        BuildPopupFrame(canvasRoot, "PopupGetHeart", {900, 900}, Localization::GetUpper("Get Heart"));
    RectTransform& card = *frame.card;
    auto& popup = frame.root->gameObject().AddComponent<PopupGetHeart>();

    Image& heart = UiFactory::CreateImage(card, "imgHeart", Color::White(), "art/ui/icon_heart.svg");
    heart.preserveAspect = true;
    heart.raycastTarget = false;
    heart.rectTransform().AnchorAt({0.5f, 0}, {0, 270}, {230, 230});

    Text& content = UiFactory::CreateText(card, "txtContent", Localization::GetTranslation("Out Of Hearts"),
                                          44, FontFace::TextBold, Color::Hex(0xFFE3F3));
    content.rectTransform().AnchorAt({0.5f, 0}, {0, 520}, {720, 130});
    content.shadow = true;
    popup.txtContent = &content;

    Button& watch = BuildButton(card, "btnWatch", "", ButtonArt::Green, {0.5f, 1}, {0, -140}, {560, 170});
    watch.onClick.AddListener(popup, [&popup] { popup.OnClickWatch(); });
    popup.btnWatch = &watch;
    // ButtonLabel looks for a child named "Text", so the handle has to be taken before the next
    // line renames that child; after the rename the lookup returns nullptr.
    popup.txtValueHeart_Inbutton = ButtonLabel(watch);
    if (Engine::Text* label = ButtonLabel(watch)) label->gameObject().name = "txtValueHeart_Inbutton";
    Image& video =
        UiFactory::CreateImage(watch.rectTransform(), "imgVideo", Color::White(), "art/ui/icon_video.svg");
    video.preserveAspect = true;
    video.raycastTarget = false;
    video.rectTransform().AnchorAt({0, 0.5f}, {110, -10}, {100, 80}, {0.5f, 0.5f});

    Button& back = BuildCloseButton(card, "btnBack");
    back.onClick.AddListener(popup, [&popup] { popup.OnClickBack(); });
    popup.btnBack = &back;

    popup.panelName = "PopupGetHeart";
    frame.root->gameObject().SetActive(false);
    return popup;
}

void PopupGetHeart::Awake() {
    panelName = "PopupGetHeart";
}

void PopupGetHeart::ConfigAndShow(std::function<void()> callback) {
    callbackFromWatchAd = std::move(callback);
    if (Text* label = txtValueHeart_Inbutton.get()) {
        std::string text = "+";
        text += std::to_string(valueHeart);
        label->SetText(std::move(text));
    }
    SoundShowPopup();
    if (Text* content = txtContent.get()) content->gameObject().SetActive(VariableSystem::StoreHeart() <= 0);
    // With a video still pending from an earlier opening, the button stays off until GetHeart gets
    // the answer.
    if (Button* watch = btnWatch.get()) watch->interactable = !waiting_;
    Show();
}

void PopupGetHeart::OnClickWatch() {
    if (waiting_) return;
    waiting_ = true;
    if (Button* watch = btnWatch.get()) watch->interactable = false;
    // The video may answer after the popup is destroyed; the handle then reads empty and the
    // answer is dropped.
    Handle<PopupGetHeart> self(this);
    ActionHelper::ShowRewardAds("GetHeart_InHome", VariableSystem::LevelCurrent(), [self](bool isComplete) {
        if (PopupGetHeart* popup = self.get()) popup->GetHeart(isComplete);
    });
}

void PopupGetHeart::GetHeart(bool isComplete) {
    waiting_ = false;
    if (Button* watch = btnWatch.get()) watch->interactable = true;
    if (!isComplete) return;
    Data::StoreHeart::AddHeart(valueHeart);
    ActionHelper::LogRewardShow("Reward_GetHeart_InHome", "");
    // Redrawn after AddHeart so that the counter can pick up the new balance.
    if (Data::StoreHeart* counter = storeHeart.get()) counter->InitHeart();
    SoundClick();
    // Hidden before the callback runs; the other way round, a callback that reopens this popup
    // would have it closed again.
    Hide();
    // Forgotten before it runs: the retried action may open this popup again with itself as the callback.
    std::function<void()> callback = std::move(callbackFromWatchAd);
    // A moved-from std::function is valid but its content is unspecified, so it is emptied
    // explicitly.
    callbackFromWatchAd = nullptr;
    if (callback) callback();
}

void PopupGetHeart::OnClickBack() {
    SoundClickExit();
    Hide();
}

}  // namespace Quavera::UI::HomeUI
