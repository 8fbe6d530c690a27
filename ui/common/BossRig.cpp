/*
 * Loads a boss's skeleton into a rig, picks skin and idle animation, and places it by the given
 * vectors.
 */
#include "ui/common/BossRig.h"

#include "platform/rig/RigData.h"
#include "platform/ui/UiRig.h"
#include "platform/ui/RectTransform.h"

namespace Quavera::UI {

void DressBossRig(Engine::UiRig& rig, Data::NameBoss nameBoss, const Data::BossVector& at,
                  const Data::BossVector& scale) {
    const int id = Data::DataBoss::GetIDByNameBoss(nameBoss);
    rig.SetData(Engine::RigData::Load(Data::DataBoss::GetSkeletonBoss(id)));
    // Skin and animation need loaded data; placement below happens either way.
    if (rig.data()) {
        const std::string& skin = Data::DataBoss::GetSkinBoss(nameBoss);
        if (!skin.empty() && skin != "default") rig.SetSkin(skin);
        if (rig.HasAnimation("idle")) rig.SetAnimation("idle", true);
    }
    Engine::RectTransform& rect = rig.rectTransform();
    // The sign of y is turned: at.y = 50 places the rig at -50.
    rect.anchoredPosition = {at.x, -at.y};
    rect.transform().localScale = {scale.x, scale.y};
    rect.transform().localRotation = Data::DataBoss::GetAngleSkeleton(id);
}

}  // namespace Quavera::UI
