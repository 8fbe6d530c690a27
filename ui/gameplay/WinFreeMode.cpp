#include "ui/gameplay/WinFreeMode.h"

#include <filesystem>

#include "content/AsciiLower.h"
#include "content/DataSong.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/ActionHelper.h"
#include "state/Localization.h"
#include "profile/VariableSystem.h"
#include "ui/gameplay/PanelWin.h"
#include "ui/gameplay/UIGameplayManager.h"

using namespace Engine;

namespace Quavera::UI {

std::string WinFreeMode::GradeBadge(const std::string& grade) {
    std::string badge = Data::DataSong::GetSprRating(grade);
    if (Engine::Resources::IsFile(badge)) return badge;
    if (grade.size() == 1 && std::string("SABCD").find(grade[0]) != std::string::npos)
        return "art/ui/grade_" + Data::AsciiLower(grade) + ".svg";
    return "art/ui/grade_d.svg";
}

void WinFreeMode::SetData(int score_, int combo_, const std::string& nameSong_, const std::string& grade) {
    score = score_;
    combo = combo_;
    nameSong = nameSong_;
    if (Image* badge = imgRating.get()) badge->sprite = GradeBadge(grade);
    if (Text* title = txtNameSong.get()) title->SetText(ActionHelper::GetSongTitle(nameSong));
}

void WinFreeMode::Show() {
    PanelBase::Show();
    if (PanelWin* win = panelWin.get()) {
        if (Text* t = txtScore.get()) win->TotalText(*t, score, timeInit, "");
        if (Text* t = txtCombo.get()) win->TotalText(*t, combo, timeInit, "");
    }
    ++VariableSystem::SessionShowOfferSong;
    ++VariableSystem::SessionShowGetHeart;
    ++VariableSystem::SessionShowOfferSkin;
    if (UIGameplayManager* manager = UIGameplayManager::instance) manager->ShowPanelOfferSong(objMrec.get());
}

}  // namespace Quavera::UI
