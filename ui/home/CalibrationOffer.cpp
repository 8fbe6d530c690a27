#include "ui/home/CalibrationOffer.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "profile/CustomPlayerPrefs.h"
#include "services/SoundMusicManager.h"
#include "ui/common/PanelCalibration.h"
#include "ui/common/PopupLayout.h"

using namespace Engine;

namespace Quavera::UI::HomeUI {

namespace {
constexpr const char* kOfferedKey = "TimingOffered";
}

CalibrationOffer& CalibrationOffer::Create(RectTransform& canvasRoot) {
    Image& card = UiFactory::CreatePanel(canvasRoot, "CalibrationOffer", Color::Hex(0x2a1a55, 0.92f), 28);
    // A strip over the stage's foot, between the side buttons' columns and the Play button.
    card.rectTransform().AnchorAt({0.5f, 0}, {0, 1250}, {780, 130}, {0.5f, 0});
    auto& offer = card.gameObject().AddComponent<CalibrationOffer>();
    Text& text =
        UiFactory::CreateText(card.rectTransform(), "txtOffer", "Notes off the beat? Tune your timing.", 30,
                              FontFace::TextBold, Color::Hex(0xFFE3F3));
    text.rectTransform().AnchorAt({0, 0.5f}, {36, 0}, {480, 110}, {0, 0.5f});
    Button& tune = BuildButton(card.rectTransform(), "btnCalibrate", "TUNE", ButtonArt::Green, {1, 0.5f},
                               {-130, 0}, {190, 96});
    tune.onClick.AddListener(offer, [&offer] { offer.Accept(); });
    Button& skip = UiFactory::CreateButton(card.rectTransform(), "btnSkipCalibration", "X", {56, 56},
                                           Color::Hex(0x7b4dff), 28);
    skip.rectTransform().AnchorAt({1, 0}, {8, -8}, {56, 56}, {1, 0});
    skip.onClick.AddListener(offer, [&offer] { offer.Dismiss(); });
    const bool offered = CustomPlayerPrefs::GetInt(kOfferedKey, 0) != 0;
    if (!offered) CustomPlayerPrefs::SetInt(kOfferedKey, 1);
    card.gameObject().SetActive(!offered);
    return offer;
}

void CalibrationOffer::Dismiss() {
    Services::SoundMusicManager::Cue(Services::SoundCue::ClickButtonExit);
    gameObject().SetActive(false);
}

void CalibrationOffer::Accept() {
    Services::SoundMusicManager::Cue(Services::SoundCue::ClickButton);
    gameObject().SetActive(false);
    OpenCalibration();
}

}  // namespace Quavera::UI::HomeUI
