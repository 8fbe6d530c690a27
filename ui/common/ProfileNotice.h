#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/store/KeyValueStore.h"

namespace Engine {
class RectTransform;
class Text;
}  // namespace Engine

namespace Quavera::UI {

// A strip at the top of a screen that tells the player their progress is not being saved, and why: the
// profile is open in another copy of the game, or cannot be written. It follows the profile's store
// (CustomPlayerPrefs) every frame, so it goes away as soon as a save succeeds again.
class ProfileNotice : public Engine::Component {
public:
    // Hidden until the store reports a problem; `top` is its distance from the canvas's top edge.
    static ProfileNotice& Create(Engine::RectTransform& canvasRoot, float top);

    // The notice's text in the current language for a store's health; empty while it saves.
    static std::string Message(const Engine::StoreHealth& health);

    void Update() override;

    Engine::Handle<Engine::RectTransform> strip;
    Engine::Handle<Engine::Text> txtNotice;

private:
    std::string shown_;
};

}  // namespace Quavera::UI
