/*
 * Restarts a duet directly through RestartSong, except during the continue countdown.
 */
#include "ui/gameplay/PanelPauseDuet.h"

namespace Quavera::UI {

void PanelPauseDuet::OnClickRestartSong() {
    if (isCount) return;
    RestartSong(true);
}

}  // namespace Quavera::UI
