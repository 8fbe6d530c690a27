/*
 * Passes a component's requests to its owner and that owner's world, so they need owner_ to be
 * set.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Engine {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // The new flag is already stored; an inactive object or a dying component gets no lifecycle
    // call from here.
    if (!owner_->activeInHierarchy() || destroying_) return;
    if (enabled) world().Wake(*this);
    else world().Sleep(*this);
}

void Component::StartRoutine(Routine routine) { world().scheduler().Start(*this, std::move(routine)); }
void Component::StopAllRoutines() { world().scheduler().StopRoutines(*this); }

}  // namespace Engine
