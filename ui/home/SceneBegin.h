#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Engine {
class Image;
class Text;
class RectTransform;
class World;
}  // namespace Engine

namespace Quavera::UI {

// The loading screen: the stage at night, the logo bouncing to a slow beat, and a bar that fills over
// its ten seconds while the game gets ready behind it.
class LoadingScreen : public Engine::Component {
public:
    static constexpr float kDuration = 10.0f;   // seconds the bar takes
    static constexpr float kBeat = 60.0f / 96;  // the logo's bounce, seconds per beat

    Engine::Handle<Engine::Image> imgFill;
    Engine::Handle<Engine::Text> txtProgress;
    Engine::Handle<Engine::RectTransform> objLogo;

    float progress() const { return progress_; }

    void Start() override;
    void Update() override;

private:
    float elapsed_ = 0;
    float progress_ = 0;
    std::string txtLoading_;  // the label's texts in the player's language, read once at Start
    std::string txtReady_;
};

// Layout of the begin scene.
void BuildSceneBegin(Engine::World& world);

}  // namespace Quavera::UI
