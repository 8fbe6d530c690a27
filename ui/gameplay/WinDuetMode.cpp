#include "ui/gameplay/WinDuetMode.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/VariableSystem.h"
#include "state/ActionHelper.h"
#include "ui/gameplay/GameplayFlow.h"

using namespace Engine;

namespace Quavera::UI {

void WinDuetMode::Config(int count_, const std::string& nameSong_) {
    count = count_;
    nameSong = nameSong_;
    for (size_t i = 0; i < imgStars.size(); ++i)
        if (Image* star = imgStars[i].get())
            star->sprite = static_cast<int>(i) < count ? sprStarGold : sprStarGray;
    if (Text* title = txtNameSong.get()) title->SetText(ActionHelper::GetSongTitle(nameSong));
    ++VariableSystem::SessionShowOfferSong;
    Show();
}

void WinDuetMode::OnClickListSong() {
    ActionHelper::CheckShowInter(
        GameplayFlow::Placement("Inter_Win_BackListSong_", VariableSystem::TypeMode()), nameSong);
    ResultSheet::OnClickListSong();
}

}  // namespace Quavera::UI
