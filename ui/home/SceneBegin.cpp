/*
 * Builds the loading screen and runs it: a timed progress bar with a runner on its front, while
 * SceneHome loads in the background. BuildSceneBegin creates the widgets and hands them to the
 * panel; Start then begins the logo's pulse and calls Show. Show resets the per-launch state,
 * counts the day and starts two routines, LoadText for the dots and LoadValue for the bar.
 * LoadValue holds the loaded scene back until the time is up, and asks for the app-open ad on the
 * way. Hide stops both routines and clears running_, which lets a later Show start them again.
 */
#include "ui/home/SceneBegin.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "state/GameDay.h"
#include "state/Localization.h"
#include "profile/VariableSystem.h"
#include "ui/common/PanelLoadingShowAoa.h"
#include "ui/common/ProfileNotice.h"
#include "ui/home/HomeMusic.h"

using namespace Engine;

namespace Quavera::UI {

namespace {

// The width is also the distance the runner travels in LoadValue, so bar and runner stay in step
// when it changes.
constexpr Vec2 kBarSize{860, 67};

}  // namespace

// Adds one to the days played when today counts as new against the stored day. Storing today
// afterwards keeps further calls on the same day from counting again.
void PanelLoadingStartGame::CountDay(int today) {
    if (!GameDay::IsNewDay(VariableSystem::DayOfYear(), today)) return;
    VariableSystem::SetTotalDaysPlaying(VariableSystem::TotalDaysPlaying() + 1);
    VariableSystem::SetDayOfYear(today);
}

void PanelLoadingStartGame::Start() {
    panelName = "PanelLoadingStartGame";
    if (RectTransform* logo = objLogo.get()) {
        // A squash on every beat: quick up, slow settle, as a speaker cone moves.
        UiTweens::Scale(*logo, 1.06f, kBeat * 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    }
    Show();
}

void PanelLoadingStartGame::Show() {
    PanelBase::Show();
    // Every launch starts on the first free-mode tab with the developer win button off; a no-network popup
    // or a wheel spin that a killed run left marked open must not block this one.
    VariableSystem::SetIdTabSelected(0);
    VariableSystem::SetIdTabSelecting(0);
    VariableSystem::SetIsShowBtnWin(false);
    VariableSystem::SetCheckNetWork(false);
    VariableSystem::SetIsClickRotate(false);
    CountDay(GameDay::Today());

    StartHomeMusic();
    isShowADS = true;
    if (Image* fill = imgFill.get()) fill->fillAmount = 0;
    if (Text* percent = txtPersen.get()) percent->SetText("0%");
    // A second Show during a run must not start a second pair of routines, which would both
    // advance elapsed_ and fill the bar at double speed. The zeroed bar and text are then
    // overwritten on LoadValue's next frame.
    if (running_) return;
    running_ = true;
    elapsed_ = 0;
    progress_ = 0;
    StartRoutine(LoadText());
    StartRoutine(LoadValue());
}

void PanelLoadingStartGame::Hide() {
    // The text routine has no end of its own, so it has to be stopped here.
    StopAllRoutines();
    running_ = false;
    PanelBase::Hide();
}

// The bar follows the clock, not the real load progress: elapsed_ over timeLoading, clamped to
// 0..1 and shaped by curve. If SceneHome does not exist, the bar still runs to its end and nothing
// is activated.
Routine PanelLoadingStartGame::LoadValue() {
    if (world().HasScene("SceneHome")) {
        asyncOperation_ = world().LoadSceneAsync("SceneHome");
        // Keeps the scene from taking over as soon as it is loaded, which would cut the bar short.
        if (asyncOperation_) asyncOperation_->allowSceneActivation = false;
    }
    const float width = kBarSize.x;
    if (RectTransform* cat = rectCat.get()) cat->anchoredPosition.x = 0;
    while (true) {
        co_await NextFrame();
        elapsed_ += Time::deltaTime;
        progress_ = ApplyEase(curve, std::clamp(elapsed_ / timeLoading, 0.0f, 1.0f));
        if (Image* fill = imgFill.get()) fill->fillAmount = progress_;
        // At progress 0.5 the runner stands at 430 of the bar's 860 units.
        if (RectTransform* cat = rectCat.get()) cat->anchoredPosition.x = progress_ * width;
        // The small addition makes up for float rounding before the cut to a whole number:
        // 28.99999 would show as 28%, but 28.99999 + 0.0001 shows as 29%.
        if (Text* percent = txtPersen.get())
            percent->SetText(std::to_string(static_cast<int>(progress_ * 100.0f + 1e-4f)) + "%");
        // timeOpenADS counts tenths of the eased progress, so a value of 3 is reached at 30% of
        // the bar, not at 30% of the time. isShowADS lets this through once per Show, and
        // isJustLaunch then keeps later runs from asking for the ad again.
        if (timeOpenADS <= std::floor(progress_ * 10.0f + 1e-4f) && isShowADS) {
            isShowADS = false;
            if (isJustLaunch) {
                isJustLaunch = false;
                if (requestAppOpenAd) requestAppOpenAd();
            }
        }
        // Checked after drawing, so the last frame shows the end of the curve before the scene may
        // switch.
        if (elapsed_ > timeLoading) {
            if (asyncOperation_) asyncOperation_->allowSceneActivation = true;
            break;
        }
    }
}

// step cycles 0, 1, 2, which gives one, two and three dots. The translation is read once, so a
// language change during the run does not show.
Routine PanelLoadingStartGame::LoadText() {
    const std::string loading = Localization::GetTranslation("Loading");
    for (int step = 0;; step = (step + 1) % 3) {
        if (Text* label = txtLoading.get())
            label->SetText(loading + std::string(static_cast<size_t>(step + 1), '.'));
        co_await Wait(kDotStep);
    }
}

void BuildSceneBegin(World& world) {
    PanelLoadingShowAoa::Create(world);
    Canvas& canvas = UiFactory::CreateCanvas(world, "CanvasLoading");
    RectTransform& root = canvas.rectTransform();

    // The art is 1440x2340, which covers the canvas of every screen shape from 3:4 to 9:19.5.
    Image& background =
        UiFactory::CreateImage(root, "imgBackground", Color::White(), "art/loading/background.svg");
    background.raycastTarget = false;
    background.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 0}, {1440, 2340});

    // The pulse scales this parent object, and the image inside follows it.
    RectTransform& logo = UiFactory::CreateObject(world, "objLogo", &root);
    logo.AnchorAt({0.5f, 0.5f}, {0, -250}, {920, 386});
    Image& logoImage = UiFactory::CreateImage(logo, "imgLogo", Color::White(), "art/loading/logo.svg");
    logoImage.preserveAspect = true;
    logoImage.raycastTarget = false;

    RectTransform& bar = UiFactory::CreateObject(world, "objBar", &root);
    bar.AnchorAt({0.5f, 0.5f}, {0, 760}, kBarSize);
    Image& frame = UiFactory::CreateImage(bar, "imgBar", Color::White(), "art/ui/bar_frame.svg");
    frame.raycastTarget = false;
    Image& fill = UiFactory::CreateImage(bar, "imgFill", Color::White(), "art/ui/bar_fill.svg");
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    fill.raycastTarget = false;

    // The runner: a bright note riding the front of the fill.
    RectTransform& cat = UiFactory::CreateObject(world, "rectCat", &bar);
    // Anchored to the bar's left edge with a centred pivot, so x = progress * width puts the
    // runner's middle on the front of the fill.
    cat.AnchorAt({0, 0.5f}, {0, -6}, {118, 118}, {0.5f, 0.5f});
    Image& runner = UiFactory::CreateImage(cat, "imgCat", Color::White(), "art/ui/runner_note.svg");
    runner.preserveAspect = true;
    runner.raycastTarget = false;

    const Color outline = Color::Hex(0x2a0f4a);
    Text& loading = UiFactory::CreateText(root, "txtLoading", Localization::GetTranslation("Loading") + ".",
                                          54, FontFace::Display);
    loading.rectTransform().AnchorAt({0.5f, 0.5f}, {-60, 670}, {740, 80});
    // Left-aligned, so the word stays still while LoadText changes the number of dots.
    loading.alignment = Text::HAlign::Left;
    loading.wrap = false;
    loading.outlineWidth = 4;
    loading.outlineColor = outline;

    Text& percent =
        UiFactory::CreateText(root, "txtPersen", "0%", 54, FontFace::Display, Color::Hex(0xFFF27A));
    percent.rectTransform().AnchorAt({0.5f, 0.5f}, {300, 670}, {260, 80});
    percent.alignment = Text::HAlign::Right;
    percent.wrap = false;
    percent.outlineWidth = 4;
    percent.outlineColor = outline;

    Text& tip = UiFactory::CreateText(root, "txtTip", Localization::GetTranslation("Tip Hold Note"), 38,
                                      FontFace::Text, Color::Hex(0xe8dcff));
    tip.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 850}, {960, 60});
    tip.shadow = true;

    ProfileNotice::Create(root, 60);

    // The handles below must be set before Start runs: it reads objLogo once, and a null handle
    // there means no pulse.
    auto& panel = canvas.gameObject().AddComponent<PanelLoadingStartGame>();
    panel.panelName = "PanelLoadingStartGame";
    panel.imgFill = &fill;
    panel.imgBar = &frame;
    panel.txtPersen = &percent;
    panel.txtLoading = &loading;
    panel.rectCat = &cat;
    panel.objLogo = &logo;
}

}  // namespace Quavera::UI
