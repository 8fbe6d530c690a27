#include "ui/home/SceneBegin.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "state/Localization.h"

using namespace Engine;

namespace Quavera::UI {

namespace {

std::string LoadingLabel(const std::string& loading, int percent) {
    return loading + "... " + std::to_string(percent) + "%";
}

}  // namespace

void LoadingScreen::Start() {
    txtLoading_ = Localization::GetTranslation("Loading");
    txtReady_ = Localization::GetTranslation("Ready");
    if (RectTransform* logo = objLogo.get()) {
        // A squash on every beat: quick up, slow settle, as a speaker cone moves.
        Tweens::Of(*this)
            ->Scale(logo->transform(), 1.06f, kBeat * 0.5f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
}

void LoadingScreen::Update() {
    elapsed_ += Time::deltaTime;
    // Ease out so the bar starts brisk and eases into the end, which reads as "almost there".
    const float t = std::clamp(elapsed_ / kDuration, 0.0f, 1.0f);
    progress_ = 1.0f - (1.0f - t) * (1.0f - t) * 0.35f - 0.65f * (1.0f - t);
    if (Image* fill = imgFill.get()) fill->fillAmount = progress_;
    if (Text* label = txtProgress.get()) {
        const int percent = static_cast<int>(std::floor(progress_ * 100.0f + 1e-4f));
        label->SetText(percent >= 100 ? txtReady_ : LoadingLabel(txtLoading_, percent));
    }
}

void BuildSceneBegin(World& world) {
    Canvas& canvas = UiFactory::CreateCanvas(world, "CanvasLoading");
    RectTransform& root = *canvas.gameObject().GetComponent<RectTransform>();

    // The art is 1440x2340, which covers the canvas of every screen shape from 3:4 to 9:19.5.
    Image& background = UiFactory::CreateImage(root, "imgBackground", Color::White(), "art/loading/background.svg");
    background.raycastTarget = false;
    background.gameObject().GetComponent<RectTransform>()->AnchorAt({0.5f, 0.5f}, {0, 0}, {1440, 2340});

    RectTransform& logo = UiFactory::CreateObject(world, "objLogo", &root);
    logo.AnchorAt({0.5f, 0.5f}, {0, -250}, {920, 386});
    Image& logoImage = UiFactory::CreateImage(logo, "imgLogo", Color::White(), "art/loading/logo.svg");
    logoImage.preserveAspect = true;
    logoImage.raycastTarget = false;

    RectTransform& bar = UiFactory::CreateObject(world, "objBar", &root);
    bar.AnchorAt({0.5f, 0.5f}, {0, 760}, {860, 67});
    UiFactory::CreateImage(bar, "imgFrame", Color::White(), "art/ui/bar_frame.svg").raycastTarget = false;
    Image& fill = UiFactory::CreateImage(bar, "imgFill", Color::White(), "art/ui/bar_fill.svg");
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    fill.raycastTarget = false;

    const std::string firstLabel = LoadingLabel(Localization::GetTranslation("Loading"), 0);
    Text& progress = UiFactory::CreateText(root, "txtProgress", firstLabel, 54, FontFace::Display);
    progress.gameObject().GetComponent<RectTransform>()->AnchorAt({0.5f, 0.5f}, {0, 680}, {900, 80});
    progress.outlineWidth = 4;
    progress.outlineColor = Color::Hex(0x2a0f4a);

    Text& tip = UiFactory::CreateText(root, "txtTip", Localization::GetTranslation("Tip Hold Note"), 38,
                                      FontFace::Text, Color::Hex(0xe8dcff));
    tip.gameObject().GetComponent<RectTransform>()->AnchorAt({0.5f, 0.5f}, {0, 850}, {960, 60});
    tip.shadow = true;

    auto& screen = canvas.gameObject().AddComponent<LoadingScreen>();
    screen.imgFill = &fill;
    screen.txtProgress = &progress;
    screen.objLogo = &logo;
}

}  // namespace Quavera::UI
