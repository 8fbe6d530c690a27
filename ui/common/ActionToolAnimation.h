#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Tween.h"

namespace Engine {
class Image;
}

namespace Quavera::UI {

// A tag for objects the layout groups as tools; it does nothing.
class ActionTool : public Engine::Component {};

// Fills an image along a curve: a run sets the fill to curve(elapsed / timeAction) at the end of every
// frame until timeAction has passed, starting from 0. On start a run plays for kStartRunSeconds only; on
// enabling with onEnableObject restart, kill or pause a whole run plays.
class ActionToolAnimation : public Engine::Component {
public:
    enum class OnEnableObject { none = 0, restart = 1, kill = 2, pause = 3 };
    static constexpr float kStartRunSeconds = 0.5f;

    Engine::Ease curve = Engine::Ease::Linear;
    float timeAction = 1;  // seconds
    int Loops = 0;         // layout data; a run plays once
    OnEnableObject onEnableObject = OnEnableObject::none;
    Engine::Handle<Engine::Image> img;

    void ATPause();  // stops the current run where it is
    bool running() const { return running_; }

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;  // the run's step

private:
    void Run(float stopAfter);
    bool running_ = false;
    bool started_ = false;
    float elapsed_ = 0;
    float stopAfter_ = 0;
};

}  // namespace Quavera::UI
