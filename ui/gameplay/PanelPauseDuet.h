#pragma once
#include "ui/gameplay/PanelPause.h"

namespace Quavera::UI {

// The duet scene's pause panel: continue as everywhere; restart at once, with no heart asked or spent and
// no video, whatever the balance (a duet play costs no heart).
class PanelPauseDuet : public PanelPause {
public:
    float timeRevert = 2;  // seconds; read by nothing, kept with the panel's other values

    void OnClickContinue() override;
    void ContinueSong() override;
    void OnClickRestartSong() override;
};

}  // namespace Quavera::UI
