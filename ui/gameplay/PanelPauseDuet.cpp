#include "ui/gameplay/PanelPauseDuet.h"

namespace Quavera::UI {

void PanelPauseDuet::OnClickContinue() {
    PanelPause::OnClickContinue();
}

void PanelPauseDuet::ContinueSong() {
    PanelPause::ContinueSong();
}

void PanelPauseDuet::OnClickRestartSong() {
    if (isCount) return;
    RestartSong(true);
}

}  // namespace Quavera::UI
