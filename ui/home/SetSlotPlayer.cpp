#include "ui/home/SetSlotPlayer.h"

#include "platform/ui/UiRig.h"

namespace Quavera::UI {

void SetSlotPlayer::SetAttachmentPlayerDemo(const std::string& nameSkin) {
    Engine::UiRig* hero = Hero.get();
    if (!hero || !hero->data()) return;
    hero->SetSkin(nameSkin);
    hero->SetSlotsToSetupPose();
    // A zero step poses the bones now, so the new skin is drawn this very frame.
    hero->Advance(0);
}

}  // namespace Quavera::UI
