#include "ui/gameplay/PanelLuckyCoin.h"

#include "currency/StoreCoin.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SoundMusicManager.h"
#include "state/ActionHelper.h"
#include "profile/VariableSystem.h"
#include "ui/gameplay/PanelWin.h"

using namespace Engine;
using Quavera::Services::SoundCue;
using Quavera::Services::SoundMusicManager;

namespace Quavera::UI {

namespace {

constexpr float kSweepSeconds = 0.7f;  // one way, right to left

void SetActive(const Handle<Button>& button, bool on) {
    if (Button* b = button.get()) b->gameObject().SetActive(on);
}

}  // namespace

void PanelLuckyCoin::ShowPanel(int value) {
    PanelBase::Show();
    typeMode = VariableSystem::TypeMode();
    valueCoin = value;
    valueAds = 0;
    valueADSIncress = 1;
    granted_ = false;
    // No zone has index -1, so the first zone found always counts as a change and lights its
    // frame.
    litZone_ = -1;
    reward_.Cancel();
    SetButtonsUsable(true);
    SetActive(btnAds, true);
    SetActive(btnBack, false);
    // The plain reward is offered late. granted_ is tested when the delay ends, since a video may
    // have paid by then and the button must stay hidden.
    ActionHelper::StartAction(*this, [this] { if (!granted_) SetActive(btnBack, true); }, timeBack, false);
    if (Text* gift = txtCoinGift.get()) gift->SetText(std::to_string(valueCoin));
    SoundShowPopup();
    // Has to be set before SetArrowX, which picks a zone only while this is true. The right end
    // lies in zone 6 (times 2), so a reward of 100 starts with the label "+200".
    isChangeTextADS = true;
    SetArrowX(GameplayPayout::kArrowRight);
    sweep_.Kill();
    if (TweenSystem* tweens = Tweens::Of(*this))
        sweep_ = tweens
                     ->FromTo(*this, GameplayPayout::kArrowRight, GameplayPayout::kArrowLeft,
                              [this](float x) { SetArrowX(x); }, kSweepSeconds)
                     .SetEase(Ease::InOutSine)
                     .SetLoops(-1, LoopType::Yoyo);
}

void PanelLuckyCoin::SetArrowX(float x) {
    arrowX_ = x;
    // Only the drawn position is scaled; arrowX_ stays in arrow units for ZoneAt. The end at 185
    // is drawn at 370, half the bar's width.
    if (RectTransform* arrow = imgArrowLuckyWin.get())
        arrow->anchoredPosition.x = x * kBarScale;
    if (isChangeTextADS) TrackZone();
}

void PanelLuckyCoin::TrackZone() {
    const std::optional<GameplayPayout::Zone> zone = GameplayPayout::ZoneAt(arrowX_);
    if (zone && zone->index != litZone_) {
        if (VariableSystem::Vibration())
            if (Device* device = world().service<Device>()) device->Vibrate(15, 10);
        litZone_ = zone->index;
        valueADSIncress = zone->multiplier;
        for (size_t i = 0; i < listObjFrameChoose.size(); ++i)
            if (GameObject* frame = listObjFrameChoose[i].get()) frame->SetActive(static_cast<int>(i) == litZone_);
    }
    if (Text* label = txtCoinBtnAds.get()) {
        // Appended rather than "+" + to_string(...): GCC 12 inlines that insert into a false -Wrestrict.
        std::string offer = "+";
        offer += std::to_string(valueADSIncress * valueCoin);
        label->SetText(offer);
    }
}

void PanelLuckyCoin::StopArrow() {
    isChangeTextADS = false;
    sweep_.Kill();
}

void PanelLuckyCoin::SetButtonsUsable(bool on) {
    if (Button* ads = btnAds.get()) ads->interactable = on;
    if (Button* back = btnBack.get()) back->interactable = on;
}

void PanelLuckyCoin::OnClickADS() {
    if (granted_ || reward_.waiting()) return;
    // Stopped before the multiplier is read, so the lit frame and the label go on showing what the
    // video will pay.
    StopArrow();
    // Neither button answers while the video is up: one reward, whichever way it ends.
    SetButtonsUsable(false);
    // Captured by value, so the payment rests on the zone at the moment of the click.
    const int multiplier = valueADSIncress;
    reward_.Ask(*this, GameplayFlow::Placement("WinGame_", typeMode), 0, [this, multiplier](bool complete) {
        // After an unfinished video the arrow stays where it stopped, so another try is for the
        // same multiplier, and the plain reward can be taken again.
        if (!complete) {
            SetButtonsUsable(true);
            return;
        }
        ActionHelper::LogRewardShow(GameplayFlow::Placement("Reward_X2_Coin_WinGame_", typeMode),
                                    VariableSystem::NameSong());
        Grant(multiplier);
    });
}

void PanelLuckyCoin::OnClickBack() {
    if (granted_ || reward_.waiting()) return;
    SoundClickExit();
    Grant(1);
}

void PanelLuckyCoin::Grant(int multiplier) {
    if (granted_) return;
    granted_ = true;
    valueAds = valueCoin * multiplier;
    // The one stored step: balance and earned total change together and are on the disk, synced, before
    // any animation. A kill or power cut before it loses nothing the player saw granted; after it the coins
    // are kept, and nothing grants them again.
    Data::StoreCoin::Earn(valueAds, true);
    // On the multiplied path OnClickADS has already stopped the arrow.
    if (multiplier == 1) StopArrow();
    if (Button* ads = btnAds.get()) ads->interactable = false;
    SetActive(btnBack, false);
    PanelWin* win = panelWin.get();
    if (multiplier > 1 && win)
        if (Text* gift = txtCoinGift.get()) win->TotalText(*gift, valueAds, 1.5f, "+");
    // The coins fly at once: the counter then holds the old number until they land and counts up from it,
    // rather than jumping to the new balance first.
    Data::StoreCoin* counter = win ? win->storeCoin.get() : nullptr;
    // The coins fly from the picture that belongs to the chosen reward: the video button's or the
    // plain gift's.
    RectTransform* from = (multiplier > 1 ? imgCoinBtnAds : imgCoinGift).get();
    if (counter && from)
        counter->SpawnCoinRandomPosition({0, 0}, from, {40, 40}, {70, 70}, valueAds, 7, 0.75f, 0, true);
    else if (counter)
        counter->SetCoin(valueAds, 1);
    // The multiplied reward also waits for its count-up: by default the panel closes after 1.5 + 4
    // = 5.5 seconds, against 4 for the plain one.
    const float delay = multiplier == 1 ? 0.0f : timeTotal;
    ActionHelper::StartAction(*this, [this] { Hide(); }, delay + timeClose, false);
}

void PanelLuckyCoin::Hide() {
    StopArrow();
    reward_.Cancel();
    // Read before PanelBase::Hide changes it, so that hiding a panel already hidden does not open
    // the win sheet again.
    const bool wasShowing = isShowing();
    PanelBase::Hide();
    if (wasShowing)
        if (PanelWin* win = panelWin.get()) win->ShowWin();
}

void PanelLuckyCoin::OnDisable() {
    // A panel disabled without Hide also closes its wait, so a late video answer cannot pay into
    // it.
    reward_.Cancel();
    PanelBase::OnDisable();
}

}  // namespace Quavera::UI
