// The duet scene with its real overlay: the pause panel's heart-free restart, the revive after a miss, the
// lose and the duet win sheet.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Image.h"
#include "tests/ui/gameplay/OverlayWorld.h"
#include "ui/common/PopupGetHeart.h"
#include "ui/gameplay/PanelLose.h"
#include "ui/gameplay/PanelLuckyCoin.h"
#include "ui/gameplay/PanelPause.h"
#include "ui/gameplay/PanelPauseDuet.h"
#include "ui/gameplay/PanelRevive.h"
#include "ui/gameplay/PanelWin.h"
#include "ui/gameplay/WinDuetMode.h"
#include "ui/gameplay/WinFreeMode.h"

using namespace OverlayTest;

namespace {

OverlayWorld::Options Duet(double musicSeconds = 6, bool autoPlay = true) {
    return {.musicSeconds = musicSeconds, .autoPlay = autoPlay, .mode = NameMode::DuetMode, .duet = true};
}

// The duet scene's pause panel restarts at once, whatever the hearts: none asked, none spent.
TEST(DuetOverlay, RestartFromThePauseSpendsNoHeartAtAnyBalance) {
    for (int hearts : {3, 0}) {
        OverlayWorld w(Duet(20));
        w.StepUntilPlay();
        VariableSystem::SetStoreHeart(hearts);
        ASSERT_NE(dynamic_cast<Quavera::UI::PanelPauseDuet*>(w.manager().panelPause.get()), nullptr);
        w.manager().OnClickShowPause();
        const int before = w.loads.count;
        ASSERT_TRUE(w.manager().panelPause->btnRestart->Click());
        EXPECT_FALSE(w.manager().popupGetHeart->isShowing()) << hearts;
        w.Step();
        EXPECT_EQ(VariableSystem::StoreHeart(), hearts);
        EXPECT_NE(w.loads.count, before) << hearts << " hearts: the scene reloads";
        EXPECT_TRUE(w.requests->empty()) << "no video";
        ASSERT_FALSE(w.inters->empty());
        EXPECT_EQ(w.inters->back(), "Inter_RestartGame_DuetMode");
    }
}

// A note let fall opens the revive offer; its video rewinds and play goes on; a second miss refused ends
// in the lose panel, once, and its replay at 0 hearts costs nothing.
TEST(DuetOverlay, AMissOffersTheReviveThenTheLoseAndAReplayAtNoHeart) {
    OverlayWorld w(Duet(9, false));
    w.StepUntilPlay();
    Quavera::UI::PanelRevive& revive = *w.manager().panelRevive.get();
    ASSERT_TRUE(w.StepUntil([&] { return revive.isShowing(); }, 8));
    const double missedAt = w.ms();
    ASSERT_TRUE(revive.btnRevive->Click());
    ASSERT_EQ(w.requests->size(), 1u);
    w.Answer(true);
    w.Step();
    EXPECT_FALSE(revive.isShowing());
    EXPECT_NEAR(w.ms(), std::max(0.0, missedAt - 2000), 40);
    ASSERT_TRUE(w.StepUntil([&] { return revive.isShowing(); }, 8)) << "the next note falls past too";
    revive.OnClickClose();
    revive.OnClickClose();
    ASSERT_TRUE(w.StepUntil([&] { return w.manager().panelLose->isShowing(); }, 10));
    w.StepSeconds(2);
    // The first miss came at about 2.8 s of 9: one star, which the lose sheet shows and the song keeps.
    Quavera::UI::PanelLose& lose = *w.manager().panelLose.get();
    ASSERT_TRUE(lose.objStarsDuet->activeSelf());
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(lose.imgStarsDuet[i]->sprite, i < 1 ? lose.sprStarGold : lose.sprStarGray) << "star " << i;
    EXPECT_EQ(std::count(w.inters->begin(), w.inters->end(), "Inter_LoseGame_DuetMode"), 1);
    VariableSystem::SetStoreHeart(0);
    const int before = w.loads.count;
    ASSERT_TRUE(w.StepUntil([&] { return w.manager().panelLose->btnReplay->IsInteractable(); }, 5));
    w.manager().panelLose->OnClickReplay();
    w.Step();
    EXPECT_NE(w.loads.count, before);
    EXPECT_EQ(VariableSystem::StoreHeart(), 0);
}

// The duet win pays TotalScore (200 with three stars) through the multiplier, then shows the duet sheet with
// three gold stars, not the free-mode sheet.
TEST(DuetOverlay, TheWinShowsTheDuetSheetWithThreeGoldStars) {
    OverlayWorld w(Duet(4));
    auto& win = *w.manager().panelWin.get();
    ASSERT_TRUE(w.StepUntil([&] { return win.panelLuckyCoin->isShowing(); }, 80));
    EXPECT_EQ(VariableSystem::StoreCoin(), 40) << "the shower's coins, each credited when caught";
    win.panelLuckyCoin->OnClickBack();
    ASSERT_TRUE(w.StepUntil([&] { return win.winDuetMode->isShowing(); }, 10));
    EXPECT_FALSE(win.winFreeMode->isShowing());
    EXPECT_EQ(VariableSystem::StoreCoin(), 240);
    for (const auto& star : win.winDuetMode->imgStars) EXPECT_EQ(star->sprite, win.winDuetMode->sprStarGold);
    EXPECT_EQ(win.winDuetMode->count, 3);
}

}  // namespace
