/*
 * Tells the player that coins or hearts have run short and offers a way to get more. One card
 * serves both cases: Create builds the controls for both, and ShowPopup picks the title, picture
 * and button by kind on each opening. The coin button asks for a rewarded video whose answer comes
 * back to CallBackRewardCoin; the heart button hands over to openGetHeart. waiting_ is set from
 * request to answer and blocks a second request.
 */
#include "ui/common/PopupNotEnough.h"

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

namespace Quavera::UI {

PopupNotEnough& PopupNotEnough::Create(RectTransform& canvasRoot) {
    // The title starts empty because ShowPopup writes it for the kind.
    PopupFrame frame = BuildPopupFrame(canvasRoot, "PopupNotEnough", {900, 860}, "");
    RectTransform& card = *frame.card;
    auto& popup = frame.root->gameObject().AddComponent<PopupNotEnough>();
    popup.txtNotEnough = frame.title;
    frame.title->gameObject().name = "txtNotEnough";

    Image& coins = UiFactory::CreateImage(card, "imgCoins", Color::White(), "art/ui/icon_coin_pile.svg");
    coins.preserveAspect = true;
    coins.raycastTarget = false;
    coins.rectTransform().AnchorAt({0.5f, 0}, {0, 280}, {300, 240});

    Text& value =
        UiFactory::CreateText(card, "txtValueAdsCoin", "", 72, FontFace::Display, Color::Hex(0xFFF27A));
    value.rectTransform().AnchorAt({0.5f, 0}, {0, 530}, {600, 90});
    value.outlineWidth = 5;
    value.outlineColor = Color::Hex(0x2B0B4A);
    popup.txtValueAdsCoin = &value;

    Button& ads = BuildButton(card, "btnAdsCoin", Localization::GetUpper("Watch Video"),
                              ButtonArt::Green, {0.5f, 1}, {0, -130}, {560, 170});
    ads.onClick.AddListener(popup, [&popup] { popup.OnClickAdsCoin(); });
    popup.btnAdsCoin = &ads;

    // Shares the spot and size of the coin button; ShowPopup leaves one of the two active, never
    // both.
    Button& heart = BuildButton(card, "btnHeart", Localization::GetTranslation("Get Heart"), ButtonArt::Pink,
                                {0.5f, 1}, {0, -130}, {560, 170});
    heart.onClick.AddListener(popup, [&popup] { popup.OnClickGetHeart(); });
    popup.btnHeart = &heart;

    Button& close = BuildCloseButton(card, "btnHide");
    close.onClick.AddListener(popup, [&popup] { popup.OnClickHide(); });

    popup.panelName = "PopupNotEnough";
    frame.root->gameObject().SetActive(false);
    return popup;
}

int PopupNotEnough::valueCoinAds() {
    return VariableSystem::CoinOfferNotEnough;
}

void PopupNotEnough::Awake() {
    panelName = "PopupNotEnough";
}

void PopupNotEnough::ShowPopup(TypeNotEnough typeNotEnough, Data::StoreCoin* counter) {
    // Replaced on every opening, so passing nullptr also drops the counter from an earlier one.
    storeCoin = counter;
    const bool coin = typeNotEnough == TypeNotEnough::Coin;
    if (Text* title = txtNotEnough.get())
        title->SetText(Localization::GetUpper(coin ? "Not Enough Coin" : "Not Enough Heart"));
    if (Text* value = txtValueAdsCoin.get()) {
        value->SetText("+ " + std::to_string(valueCoinAds()));
        value->gameObject().SetActive(coin);
    }
    if (Button* ads = btnAdsCoin.get()) {
        ads->gameObject().SetActive(coin);
        ads->interactable = true;
    }
    if (Button* heart = btnHeart.get()) heart->gameObject().SetActive(!coin);
    // No handle is kept for the picture: it is looked up by name beside the title, under the card.
    // Renaming imgCoins in Create alone would leave the coin picture in place for both kinds.
    if (Transform* pile = txtNotEnough ? txtNotEnough->transform().parent()->Find("imgCoins") : nullptr) {
        if (auto* image = pile->gameObject().GetComponent<Image>())
            image->sprite = coin ? "art/ui/icon_coin_pile.svg" : "art/ui/icon_heart_broken.svg";
    }
    SoundShowPopup();
    Show();
}

void PopupNotEnough::OnClickAdsCoin() {
    if (waiting_) return;
    SoundClick();
    // Set before the request, so even an answer that comes back at once finds it set and can clear
    // it.
    waiting_ = true;
    if (Button* ads = btnAdsCoin.get()) ads->interactable = false;
    // The popup may be gone by the time the video answers; the handle then reads empty.
    Handle<PopupNotEnough> self(this);
    ActionHelper::ShowRewardAds("GetCoinWhenNotEnough", 0, [self](bool isComplete) {
        if (PopupNotEnough* popup = self.get()) popup->CallBackRewardCoin(isComplete);
    });
}

void PopupNotEnough::CallBackRewardCoin(bool isComplete) {
    waiting_ = false;
    if (Button* ads = btnAdsCoin.get()) ads->interactable = true;
    if (!isComplete) return;
    const int reward = valueCoinAds();
    // The balance is raised here, apart from the animation, so the coins are granted even with no
    // counter or with flightOnReward off.
    Data::StoreCoin::Earn(reward, false);
    ActionHelper::LogRewardShow("GetCoinWhenNotEnough_", "");
    if (Data::StoreCoin* counter = storeCoin.get(); counter && flightOnReward) {
        counter->SpawnCoinRandomPosition({0, 0}, counter->gameObject().GetComponent<RectTransform>(),
                                         {40, 40}, {70, 70}, reward, 10, 1.0f, 0.1f, true);
    }
    Hide();
}

void PopupNotEnough::OnClickGetHeart() {
    SoundClick();
    // Calling an empty std::function throws, hence the test.
    if (openGetHeart) openGetHeart();
}

void PopupNotEnough::OnClickHide() {
    SoundClickExit();
    Hide();
}

}  // namespace Quavera::UI
