/*
 * Builds and runs the five-star rating prompt and decides when it is due. Create lays out the
 * hidden card once and Show resets it for each opening. A star tap goes to CheckAmountStarRate,
 * which locks the stars, lights them and schedules the close through OnClickBackHome. locked_
 * keeps a showing to one rating, and shows_ ties the delayed close to the showing that asked for
 * it. CheckRate needs no panel: it weighs counters in VariableSystem against the remote pacing
 * values and updates them.
 */
#include "ui/common/PanelRate.h"

#include <string>

#include "ads/CC_Interface.h"
#include "net/RemoteConfigData.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "profile/VariableSystem.h"
#include "services/SoundMusicManager.h"
#include "state/Localization.h"
#include "ui/common/LedController.h"
#include "ui/common/PopupLayout.h"
#include "ui/common/ScaleButtonClick.h"

using namespace Engine;

namespace Quavera::UI {

namespace {

constexpr int kSparkles = 3;
constexpr float kStarSize = 150;
constexpr float kStarStep = 158;

// Prefers the live RemoteConfig instance and falls back to the manager's config when there is
// none.
const TavNetWork::DataRemote& Remote() {
    if (const TavNetWork::RemoteConfig* live = TavNetWork::RemoteConfig::instance()) return live->data;
    return TavNetWork::RemoteConfigManager::Config().data;
}

// A swinging stage light over the card's top corner.
void Light(RectTransform& card, std::string name, Vec2 at, float from, float to) {
    RectTransform& pivot = UiFactory::CreateObject(card.world(), std::move(name), &card);
    pivot.AnchorAt({0.5f, 0}, at, {160, 600}, {0.5f, 0});
    Image& beam = UiFactory::CreateImage(pivot, "imgLed", Color{1, 1, 1, 0.7f}, "art/ui/led_beam.svg");
    beam.raycastTarget = false;
    RectTransform& lampRect = UiFactory::CreateObject(card.world(), "imgLampBox", &pivot);
    lampRect.AnchorAt({0.5f, 0}, {0, -40}, {110, 110});
    Image& lamp = UiFactory::CreateImage(lampRect, "imgLamp", Color::White(), "art/ui/led_lamp.svg");
    lamp.raycastTarget = false;
    auto& led = pivot.gameObject().AddComponent<LedController>();
    led.imgLed = &beam;
    led.imgLamp = &lamp;
    led.angleBegin = from;
    led.angleEnd = to;
}

}  // namespace

void ElementRate::Init() {
    SetActiveStar(false);
    for (const Handle<Image>& h : listParticleClickRate)
        if (Image* sparkle = h.get()) sparkle->gameObject().SetActive(false);
}

void ElementRate::SetActiveStar(bool isActive) {
    if (Image* star = imgStar.get()) star->sprite = isActive ? kStarYellow : kStarGray;
}

void ElementRate::SetParticleClickRate() {
    if (listParticleClickRate.empty()) return;
    const int pick = world().visualRandom().Range(0, static_cast<int>(listParticleClickRate.size()));
    Image* sparkle = listParticleClickRate[static_cast<size_t>(pick)].get();
    if (!sparkle) return;
    sparkle->gameObject().SetActive(true);
    // An earlier burst leaves the sparkle at alpha 0 and scale 1.3, so both are set back before
    // the tweens start.
    sparkle->color.a = 1;
    sparkle->transform().localScale = {0.4f, 0.4f};
    UiTweens::Scale(sparkle->rectTransform(), 1.3f, 0.5f).SetEase(Ease::OutCubic).SetRealTime();
    // The fade starts at 0.3 s and lasts 0.6 s, so it ends at 0.9 s, before the prompt closes at
    // kCloseSeconds = 1 s.
    UiTweens::Fade(*sparkle, 0, 0.6f).SetDelay(0.3f).SetRealTime();
}

PanelRate& PanelRate::Create(RectTransform& canvasRoot) {
    PopupFrame frame =
        BuildPopupFrame(canvasRoot, "PanelRate", {960, 820}, Localization::GetUpper("Rate Us"));
    RectTransform& card = *frame.card;
    auto& panel = frame.root->gameObject().AddComponent<PanelRate>();

    Light(card, "objLedLeft", {-330, -20}, -35, 10);
    Light(card, "objLedRight", {330, -20}, -10, 35);

    Text& content = UiFactory::CreateText(card, "txtContent", Localization::GetTranslation("Rate Question"),
                                          46, FontFace::TextBold, Color::Hex(0xFFE3F3));
    content.rectTransform().AnchorAt({0.5f, 0}, {0, 290}, {760, 150});
    content.shadow = true;
    panel.txtContent = &content;

    for (int i = 0; i < kStars; ++i) {
        Button& button = UiFactory::CreateButton(card, "ElementRate[" + std::to_string(i + 1) + "]", "",
                                                 {kStarSize, kStarSize}, Color::Clear(), 0);
        // The middle star, i = 2, sits at the centre: the x offsets are -316, -158, 0, 158 and
        // 316. Stars 150 wide leave gaps of 8 and make a row of 782, inside the 960 wide card.
        button.rectTransform().AnchorAt({0.5f, 0}, {(i - 2) * kStarStep, 520}, {kStarSize, kStarSize});
        if (Text* label = ButtonLabel(button)) label->gameObject().SetActive(false);
        auto& star = button.gameObject().AddComponent<ElementRate>();
        button.gameObject().AddComponent<ScaleButtonClick>();
        star.btnStar = &button;
        for (int s = 0; s < kSparkles; ++s) {
            Image& sparkle = UiFactory::CreateImage(button.rectTransform(), "imgParticle", Color::White(),
                                                    "art/ui/sparkle.svg");
            sparkle.raycastTarget = false;
            sparkle.preserveAspect = true;
            // The offsets for s = 0, 1, 2 are (-40, -30), (0, -70) and (40, -30): a small arch
            // with the middle sparkle highest.
            const float dx = (s - 1) * 40.0f, dy = s == 1 ? -70.0f : -30.0f;
            sparkle.rectTransform().AnchorAt({0.5f, 0.5f}, {dx, dy}, {120, 120});
            star.listParticleClickRate.push_back(&sparkle);
        }
        Image& face =
            UiFactory::CreateImage(button.rectTransform(), "imgStar", Color::White(), ElementRate::kStarGray);
        face.raycastTarget = false;
        face.preserveAspect = true;
        star.imgStar = &face;
        // i is captured by value, so each star reports its own index from 0 to 4. The panel is
        // captured by reference and must still exist when the tap arrives.
        button.onClick.AddListener(panel, [&panel, i] { panel.CheckAmountStarRate(i); });
        panel.listElementRate.push_back(&star);
    }

    Button& back = BuildCloseButton(card, "btnBackHome");
    back.onClick.AddListener(panel, [&panel] { panel.OnClickBackHome(); });
    panel.btnBackHome = &back;

    panel.panelName = "PanelRate";
    frame.root->gameObject().SetActive(false);
    return panel;
}

void PanelRate::Awake() {
    panelName = "PanelRate";
}

void PanelRate::Show() {
    // A new number makes a close still pending from an earlier showing stale.
    ++shows_;
    locked_ = false;
    if (Button* back = btnBackHome.get()) back->gameObject().SetActive(true);
    if (Text* content = txtContent.get()) content->SetText(Localization::GetTranslation("Rate Question"));
    for (const Handle<ElementRate>& h : listElementRate) {
        if (ElementRate* star = h.get()) {
            star->Init();
            if (Button* b = star->btnStar.get()) b->interactable = true;
        }
    }
    SoundShowPopup();
    PanelBase::Show();
}

void PanelRate::CheckAmountStarRate(int indexStar) {
    // A second tap, before the prompt closes, would rate again (and open the store twice).
    if (locked_ || indexStar < 0 || indexStar >= static_cast<int>(listElementRate.size())) return;
    locked_ = true;
    Services::SoundMusicManager::Cue(Services::SoundCue::Rating);
    if (Button* back = btnBackHome.get()) back->gameObject().SetActive(false);
    for (size_t i = 0; i < listElementRate.size(); ++i) {
        ElementRate* star = listElementRate[i].get();
        if (!star) continue;
        if (Button* b = star->btnStar.get()) b->interactable = false;
        // Stars past the tapped one are disabled above and nothing more. For indexStar 2, stars 0
        // to 2 light and burst while 3 and 4 stay gray.
        if (static_cast<int>(i) > indexStar) continue;
        star->SetActiveStar(true);
        star->SetParticleClickRate();
    }
    if (Text* content = txtContent.get()) content->SetText(Localization::GetTranslation("Rate Thanks"));
    if (indexStar == static_cast<int>(listElementRate.size()) - 1) {
        VariableSystem::SetIsRate(true);
        if (Ads::CC_Interface* facade = Ads::CC_Interface::current)
            facade->RateInApp();
        else if (Device* device = world().service<Device>())
            device->OpenURL(Ads::CC_Interface::StorePageUrl());
    }
    // The panel may be destroyed, hidden or shown again within the second. The handle covers the
    // first case, isShowing the second and the number the third: if this was showing 1 and Show
    // has since made shows_ 2, the close is dropped.
    Handle<PanelRate> self(this);
    const int show = shows_;
    world().scheduler().Delay(
        *this, kCloseSeconds,
        [self, show] {
            PanelRate* panel = self.get();
            if (panel && panel->isShowing() && panel->shows_ == show) panel->OnClickBackHome();
        },
        Scheduler::Clock::Real);
}

// Shared by the back button and the delayed close. Hide runs first, so onClosed is called with the
// prompt already hidden.
void PanelRate::OnClickBackHome() {
    SoundClickExit();
    Hide();
    if (onClosed) onClosed();
}

// Changes the stored counters, so call it once per win. With a start level of 3 and an index of 2,
// the first true comes when LevelCurrent is 3, which also sets the count to 0. The next win makes
// it 1 and gives false; the one after makes it 2, gives true and resets it.
bool PanelRate::CheckRate() {
    if (VariableSystem::IsRate()) return false;
    const TavNetWork::DataRemote& remote = Remote();
    if (!VariableSystem::IsShowRateFirst()) {
        // The match is exact: a higher level leaves the first prompt pending too.
        if (VariableSystem::LevelCurrent() != remote.Rate_levelStartShow) return false;
        VariableSystem::SetIsShowRateFirst(true);
    } else {
        VariableSystem::SetCountMatchShowRate(VariableSystem::CountMatchShowRate() + 1);
        if (VariableSystem::CountMatchShowRate() < remote.Rate_indexShow) return false;
    }
    VariableSystem::SetCountMatchShowRate(0);
    return true;
}

}  // namespace Quavera::UI
