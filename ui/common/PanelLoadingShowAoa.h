#pragma once
#include "platform/engine/Handle.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Image;
class World;
}  // namespace Engine

namespace Quavera::UI {

// The overlay shown around a full-screen ad: a bar sweeping back and forth while the ad loads. One for the
// whole run; it lives in the persistent set and starts hidden.
class PanelLoadingShowAoa : public PanelBase {
public:
    static PanelLoadingShowAoa* instance() { return instance_; }
    static inline bool isAwake = false;

    // Makes the overlay in the persistent set unless one exists; returns the live one.
    static PanelLoadingShowAoa& Create(Engine::World& world);

    Engine::Handle<Engine::Image> imgLoad;
    float time = 1.5f;  // seconds per sweep

    void Show() override;  // shows and starts the sweep to the right
    void Hide() override;

    void Awake() override;
    void OnDestroy() override;

private:
    void Sweep(int direction);

    static inline PanelLoadingShowAoa* instance_ = nullptr;
};

}  // namespace Quavera::UI
