// The song offer as the free-mode win sheet opens it: the sheet's result counts, and only the result that
// reaches the pacing opens the offer over the sheet, switching the sheet's MREC holder off until it closes.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "profile/VariableSystem.h"
#include "state/FreeMode.h"
#include "tests/ui/gameplay/OverlayWorld.h"
#include "ui/common/PanelOfferSong.h"
#include "ui/gameplay/PanelLuckyCoin.h"
#include "ui/gameplay/PanelWin.h"
#include "ui/gameplay/UIGameplayManager.h"
#include "ui/gameplay/WinFreeMode.h"

namespace {

using namespace Quavera::UI;
using OverlayTest::OverlayWorld;

TEST(SongOfferOverWin, OpensOnTheResultThatReachesThePacingOnly) {
    struct Case {
        int resultsBefore;  // counted results before this win
        bool opens;
    };
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        OverlayWorld w{{.musicSeconds = 5}};
        VariableSystem::SessionShowOfferSong = c.resultsBefore;
        VariableSystem::SetStoreCoin(1000);
        ASSERT_TRUE(w.StepUntil([&] { return w.manager().panelWin->isShowing(); }, 20));
        w.StepSeconds(1.1);
        w.manager().panelWin->panelLuckyCoin->OnClickBack();
        WinFreeMode& sheet = *w.manager().panelWin->winFreeMode.get();
        ASSERT_TRUE(w.StepUntil([&] { return sheet.isShowing(); }, 10));
        PanelOfferSong& offer = *w.manager().panelOfferSong.get();
        const std::string what = std::to_string(c.resultsBefore) + " results before";
        EXPECT_EQ(offer.isShowing(), c.opens) << what;
        ASSERT_NE(sheet.objMrec.get(), nullptr);
        EXPECT_EQ(sheet.objMrec->activeSelf(), !c.opens) << what;
        EXPECT_EQ(VariableSystem::SessionShowOfferSong, c.opens ? 0 : c.resultsBefore + 1) << what;
        if (!c.opens) continue;
        EXPECT_TRUE(offer.freeModeConfig && offer.freeModeConfig->costSong > 0);
        offer.OnClickClose();
        EXPECT_TRUE(sheet.objMrec->activeSelf()) << "the holder comes back with the sheet";
        EXPECT_EQ(VariableSystem::StoreCoin(), 1000 + VariableSystem::TotalScore() / 4)
            << "closing buys nothing";
    }
}

}  // namespace
