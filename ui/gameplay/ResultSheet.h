#pragma once
#include "ui/common/PanelBase.h"

namespace Quavera::UI {

// What the free-mode and story result sheets share: their two ways out after a win.
class ResultSheet : public PanelBase {
public:
    void OnClickBackHome();  // to the main menu
    void OnClickListSong();  // to the main menu with the song list open over it
};

}  // namespace Quavera::UI
