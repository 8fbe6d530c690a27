#pragma once
#include "content/DataBoss.h"

namespace Engine {
class UiRig;
}

namespace Quavera::UI {

// Dresses a UI rig as an opponent of the catalogue: its rig and skin, idling, placed at `at` (the catalogue
// writes offsets with y up, as the rig's own units run) with `scale` and the catalogue's tilt.
void DressBossRig(Engine::UiRig& rig, Data::NameBoss nameBoss, const Data::BossVector& at,
                  const Data::BossVector& scale);

}  // namespace Quavera::UI
