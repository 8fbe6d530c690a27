#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Tween.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Image;
class Text;
class RectTransform;
class World;
struct SceneLoad;
}  // namespace Engine

namespace Quavera::UI {

// The loading screen of the begin scene: the stage at night, the logo bouncing to a slow beat, and a bar
// that fills over timeLoading seconds while the home scene is built behind it, held back until the end.
class PanelLoadingStartGame : public PanelBase {
public:
    static constexpr float kBeat = 60.0f / 96;  // the logo's bounce, seconds per beat
    static constexpr float kDotStep = 0.2f;     // seconds per step of the "Loading..." dots

    Engine::Handle<Engine::Image> imgFill;
    Engine::Handle<Engine::Image> imgBar;
    Engine::Handle<Engine::Text> txtPersen;
    Engine::Handle<Engine::Text> txtLoading;
    Engine::Handle<Engine::RectTransform> rectCat;  // the runner moving along the bar
    Engine::Handle<Engine::RectTransform> objLogo;
    Engine::Ease curve =
        Engine::Ease::OutQuad;  // elapsed / timeLoading -> progress: brisk, easing to the end
    float timeLoading = 10;     // seconds of the run
    float timeOpenADS = 8;      // progress, in tenths, at which the app-open ad is asked
    // Set at start-up by the ads: shows the app-open ad if this is a fresh launch. Empty: nothing.
    static inline std::function<void()> requestAppOpenAd;
    static inline bool isShowADS = true;  // the app-open ad has not been asked by this screen in this run
    // A fresh launch: the app-open ad is asked at most once per run of the application, however often the
    // begin scene is entered. Cleared by the first request.
    static inline bool isJustLaunch = true;

    float progress() const { return progress_; }
    bool adRequested() const { return !isShowADS; }
    const std::shared_ptr<Engine::SceneLoad>& asyncOperation() const { return asyncOperation_; }

    // Resets the launch's selection and flags (first free-mode tab, developer win button off, no popup
    // or spin left waiting from a killed run), counts the day played, starts the home music and the run.
    void Show() override;
    void Hide() override;  // stops the run and the dots
    void Start() override;

    // The day counter: TotalDaysPlaying grows when `today` (a GameDay ordinal) is a later day than the
    // stored DayOfYear; DayOfYear then takes it. A clock set back counts nothing.
    static void CountDay(int today);

private:
    Engine::Routine LoadValue();
    Engine::Routine LoadText();

    float elapsed_ = 0;
    float progress_ = 0;
    bool running_ = false;
    std::shared_ptr<Engine::SceneLoad> asyncOperation_;
};

// Layout of the begin scene.
void BuildSceneBegin(Engine::World& world);

}  // namespace Quavera::UI
