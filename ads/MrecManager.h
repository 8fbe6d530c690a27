#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Scheduler.h"

namespace Quavera::Ads {

class ObjectMrect;

// The panels on screen that carry the MREC. The MREC goes up when a holder's delay has passed and comes
// down when the last holder goes (disabled or destroyed with its scene), so a holder closing after another
// opened, in any order, leaves it right. `show` and `hide` reach the ads (CC_Ads::ShowMRec, DestroyMREC).
class MrecManager {
public:
    static void AddMrec(ObjectMrect& holder);  // a second add of the same holder does nothing
    static void RemoveMrec(ObjectMrect& holder);
    static int GetCountListMrec();
    static void ClearMrec();  // a screen carrying an MREC is left: the list empties and the MREC comes down
    static void ShowMrec();
    static void HideMrec();

private:
    static inline std::vector<ObjectMrect*> listObjectMrec;
};

// On a panel that carries the MREC: enabled, it adds itself and, timeDelayShow seconds of real time later
// (a paused game, time scale 0, would otherwise never show it), asks for the MREC; disabled, it removes
// itself and drops a request still waiting.
class ObjectMrect : public Engine::Component {
public:
    float timeDelayShow = 0.5f;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class MrecManager;
    Engine::Scheduler::Id pending_ = 0;
    bool listed_ = false;
};

// On a panel that covers the MREC's place: opened it takes the MREC down, closed it brings it back.
class ConfigStateMrec : public Engine::Component {
public:
    bool isOn_MrecWhen_Hide = true;
    bool isOff_MrecWhen_Show = true;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Quavera::Ads
