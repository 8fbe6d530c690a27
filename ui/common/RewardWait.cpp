/*
 * Ties each rewarded-video answer to the request that asked for it, by a number captured in the
 * callback, so that only the newest request reaches the caller, and only while it is awaited.
 */
#include "ui/common/RewardWait.h"

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "state/ActionHelper.h"

namespace Quavera::UI {

void RewardWait::Ask(Engine::Component& owner, std::string_view where, int level,
                     std::function<void(bool)> onAnswer) {
    const unsigned id = ++request_;
    waiting_ = true;
    Engine::Handle<Engine::Component> alive(&owner);
    ActionHelper::ShowRewardAds(where, level,
                                [this, alive, id, onAnswer = std::move(onAnswer)](bool rewarded) {
                                    // `this` lives in the owner: reach it only while the owner does.
                                    if (!alive.get() || !waiting_ || id != request_) return;
                                    // Cleared before the call, so that onAnswer may Ask again and
                                    // keep its new wait.
                                    waiting_ = false;
                                    onAnswer(rewarded);
                                });
}

}  // namespace Quavera::UI
