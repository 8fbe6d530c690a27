#pragma once
#include "ui/gameplay/PanelPause.h"

namespace Quavera::UI {

// The duet scene's pause panel: continue as everywhere; restart at once, with no heart asked or spent and
// no video, whatever the balance (a duet play costs no heart).
class PanelPauseDuet : public PanelPause {
public:
    void OnClickRestartSong() override;
};

}  // namespace Quavera::UI
