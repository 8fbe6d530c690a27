/*
 * Keeps one static list of the holders now enabled and drives the MREC through CC_Ads from it. A
 * holder joins on enable and asks for the MREC after its delay; the removal that empties the list
 * takes it down.
 */
#include "ads/MrecManager.h"

#include <algorithm>

#include "ads/CC_Ads.h"
#include "platform/engine/World.h"

using namespace Engine;

namespace Quavera::Ads {

void MrecManager::AddMrec(ObjectMrect& holder) {
    if (std::find(listObjectMrec.begin(), listObjectMrec.end(), &holder) != listObjectMrec.end()) return;
    listObjectMrec.push_back(&holder);
    holder.listed_ = true;
}

void MrecManager::RemoveMrec(ObjectMrect& holder) {
    const auto it = std::find(listObjectMrec.begin(), listObjectMrec.end(), &holder);
    // OnDestroy after OnDisable removes the same holder twice; the second call stops here and
    // hides nothing.
    if (it == listObjectMrec.end()) return;
    listObjectMrec.erase(it);
    holder.listed_ = false;
    // With two holders listed, the first removal leaves the MREC up and the second takes it down.
    if (listObjectMrec.empty()) HideMrec();
}

int MrecManager::GetCountListMrec() {
    return static_cast<int>(listObjectMrec.size());
}

void MrecManager::ClearMrec() {
    for (ObjectMrect* holder : listObjectMrec) holder->listed_ = false;
    listObjectMrec.clear();
    HideMrec();
}

void MrecManager::ShowMrec() {
    if (CC_Ads* ads = CC_Ads::Current) ads->ShowMRec();
}

void MrecManager::HideMrec() {
    if (CC_Ads* ads = CC_Ads::Current) ads->DestroyMREC();
}

void ObjectMrect::OnEnable() {
    MrecManager::AddMrec(*this);
    world().scheduler().Cancel(pending_);
    pending_ = world().scheduler().Delay(
        *this, timeDelayShow,
        [this] {
            pending_ = 0;
            // ClearMrec can empty the list while this delay runs, without cancelling it; listed_
            // then keeps the MREC from coming back.
            if (listed_) MrecManager::ShowMrec();
        },
        Scheduler::Clock::Real);
}

void ObjectMrect::OnDisable() {
    world().scheduler().Cancel(pending_);
    pending_ = 0;
    MrecManager::RemoveMrec(*this);
}

void ObjectMrect::OnDestroy() {
    MrecManager::RemoveMrec(*this);
}

void ConfigStateMrec::OnEnable() {
    if (isOff_MrecWhen_Show) MrecManager::HideMrec();
}

void ConfigStateMrec::OnDisable() {
    if (isOn_MrecWhen_Hide && MrecManager::GetCountListMrec() > 0) MrecManager::ShowMrec();
}

}  // namespace Quavera::Ads
