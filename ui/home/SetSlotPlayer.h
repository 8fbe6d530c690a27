#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Engine {
class UiRig;
}

namespace Quavera::UI {

// Puts a skin on a character preview (skin lists, the home screen's girl).
class SetSlotPlayer : public Engine::Component {
public:
    Engine::Handle<Engine::UiRig> Hero;

    // Shows the skin named nameSkin, back in the setup pose, redrawn at once. An unknown name is logged by
    // the rig and leaves no skin; nothing happens without a rig.
    void SetAttachmentPlayerDemo(const std::string& nameSkin);
};

}  // namespace Quavera::UI
