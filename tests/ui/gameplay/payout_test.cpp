// What a won song pays: a quarter of the score plus the skins' share, the multiplier zones, and a reward
// granted exactly once whatever the player presses and whenever the video answers.
#include <gtest/gtest.h>

#include "currency/StoreCoin.h"
#include "tests/ui/gameplay/OverlayWorld.h"
#include "ui/gameplay/GameplayPayout.h"
#include "ui/gameplay/PanelLuckyCoin.h"
#include "ui/gameplay/PanelWin.h"
#include "ui/gameplay/WinFreeMode.h"

using namespace OverlayTest;
using namespace Quavera::UI;

namespace {

// Follows a won song's coins from the arithmetic to the screen. Two tests feed tables to
// GameplayPayout directly; the others play a short song to its win panel, where the multiplier
// panel holds the base reward until the plain button or a video answer grants it, and the win
// sheet comes after. The balance and earned total change at the press or the answer, and the
// animations only catch up later. OverlayWorld sets the skin bonus to zero, so in the played songs
// the reward is exactly a quarter of the score.
TEST(Payout, AQuarterOfTheScorePlusTheSkinsBonusShare) {
    struct Case {
        NameMode mode;
        int score;
        float boyBonus, girlBonus, revive;  // percent
        int reward;
    };
    // The quarter is truncated before the bonus is applied: a score of 3 gives 0, and 30 percent
    // of that is still 0. Story mode's 4000 gives 1000 plus 5 percent, 1050.
    for (const Case& c : {
             Case{NameMode::FreeMode, 1003, 10, 20, 0, 325},  // 250 + 0.3 x 250
             Case{NameMode::FreeMode, 1003, 0, 0, 0, 250},
             Case{NameMode::FreeMode, 1003, 0, 0, 50, 250},   // a revive skill adds no coins
             Case{NameMode::FreeMode, 1003, 10, 0, 0, 275},
             Case{NameMode::FreeMode, 3, 10, 20, 0, 0},
             Case{NameMode::FreeMode, 39, 10, 20, 0, 11},     // 9 + 2.7 truncated
             Case{NameMode::StoryMode, 4000, 5, 0, 0, 1050},
             Case{NameMode::DuetMode, 200, 0, 0, 0, 200},     // the duet score is not divided
             Case{NameMode::DuetMode, 100, 10, 20, 0, 130},
         }) {
        // Both skins' bonuses arrive as one sum, 10 + 20 = 30 percent. Other skills return the
        // revive value, so reading the wrong skill would turn the third case's 250 into 375.
        GameplayPayout::SetSkinSkillSource([&](SkillType skill) {
            return skill == SkillType::bonusCoin ? c.boyBonus + c.girlBonus : c.revive;
        });
        EXPECT_EQ(GameplayPayout::Reward(c.mode, c.score), c.reward)
            << EnumName(c.mode) << " score " << c.score << " bonus " << c.boyBonus << "+" << c.girlBonus;
    }
    // The installed function refers to the loop's case and to nothing that outlives it, so it has
    // to be removed before anything else asks for a reward.
    GameplayPayout::SetSkinSkillSource({});
}

TEST(Payout, TheArrowPicksTheZoneUpperBoundsIncluded) {
    struct Case {
        float x;
        int zone;  // -1: none, the lit zone stays
        int multiplier;
    };
    // Seven zones mirror each other with multipliers 2, 3, 4, 5, 4, 3, 2. A zone owns its upper
    // edge but not its lower one: 29 is still x5 and 29.5 is x4, while -29.9 is x5 and -30 already
    // x4. For the same reason 185 has a zone and -185 has none.
    for (const Case& c : {Case{185, 6, 2}, Case{152.5f, 6, 2}, Case{152, 5, 3}, Case{91, 4, 4}, Case{29.5f, 4, 4},
                          Case{29, 3, 5}, Case{0, 3, 5}, Case{-29.9f, 3, 5}, Case{-30, 2, 4}, Case{-92, 1, 3},
                          Case{-152.9f, 1, 3}, Case{-153, 0, 2}, Case{-160, 0, 2}, Case{-185, -1, 0},
                          Case{186, -1, 0}, Case{-190, -1, 0}}) {
        const auto zone = GameplayPayout::ZoneAt(c.x);
        if (c.zone < 0) {
            EXPECT_FALSE(zone.has_value()) << "x " << c.x;
            continue;
        }
        ASSERT_TRUE(zone.has_value()) << "x " << c.x;
        EXPECT_EQ(zone->index, c.zone) << "x " << c.x;
        EXPECT_EQ(zone->multiplier, c.multiplier) << "x " << c.x;
    }
}

// The multiplier panel of a won song, opened by the real win path.
struct WonSong {
    OverlayWorld w{{.musicSeconds = 5}};
    WonSong() {
        // Known balances set before the song ends, so whatever is paid afterwards shows as the
        // difference from 1000 and from 0.
        VariableSystem::SetStoreCoin(1000);
        VariableSystem::SetTotalCoinEarn(0);
        w.StepUntil([&] { return w.manager().panelWin->isShowing(); }, 20);
    }
    PanelLuckyCoin& lucky() { return *w.manager().panelWin->panelLuckyCoin.get(); }
};

TEST(Payout, TheWinPathOffersTheRewardAndNoAdvertPlaysDuringTheSong) {
    OverlayWorld w({.musicSeconds = 5});
    VariableSystem::SetStoreCoin(0);
    bool interDuringPlay = false;
    // The condition runs before each frame, so it also serves as a probe that sees an interstitial
    // recorded while the song is on.
    ASSERT_TRUE(w.StepUntil([&] {
        if (w.song().songStarted && !w.inters->empty()) interDuringPlay = true;
        return w.manager().panelWin->isShowing();
    }, 20));
    EXPECT_FALSE(interDuringPlay);
    EXPECT_EQ(*w.inters, std::vector<std::string>{"Inter_WinGame_FreeMode"});
    // Winning alone asks for no rewarded video; that takes a press.
    EXPECT_TRUE(w.requests->empty());
    PanelLuckyCoin& lucky = *w.manager().panelWin->panelLuckyCoin.get();
    ASSERT_TRUE(lucky.isShowing());
    EXPECT_EQ(lucky.valueCoin, VariableSystem::TotalScore() / 4);
    EXPECT_FALSE(lucky.btnBack->gameObject().activeSelf()) << "the plain reward shows a second later";
    w.StepSeconds(1.05);
    EXPECT_TRUE(lucky.btnBack->gameObject().activeSelf());
}

TEST(Payout, TheVideoButtonShowsTheRewardTimesTheZoneUnderTheArrow) {
    WonSong s;
    PanelLuckyCoin& lucky = s.lucky();
    // Replaces the score's reward with a round 40, giving 40 x 5 = 200 in the middle and 40 x 2 =
    // 80 at the left. No frame is stepped afterwards, so the arrow stays where the test puts it.
    lucky.ShowPanel(40);
    lucky.SetArrowX(0);
    EXPECT_EQ(lucky.txtCoinBtnAds->text(), "+200");
    lucky.SetArrowX(-160);
    EXPECT_EQ(lucky.txtCoinBtnAds->text(), "+80");
    lucky.SetArrowX(-185);
    EXPECT_EQ(lucky.txtCoinBtnAds->text(), "+80") << "at the very end the zone before stays";
    EXPECT_EQ(lucky.valueADSIncress, 2);
    int lit = 0;
    // Moving between zones must put out the old frame as well as light the new one, so the lit
    // frames are counted over the whole list.
    for (const auto& frame : lucky.listObjFrameChoose) lit += frame->activeSelf() ? 1 : 0;
    EXPECT_EQ(lit, 1);
}

TEST(Payout, ThePlainRewardIsGrantedOnceAndTheSheetFollows) {
    WonSong s;
    PanelLuckyCoin& lucky = s.lucky();
    const int reward = lucky.valueCoin;
    // The plain button appears a second after the panel opens, so a real click has to wait for it.
    s.w.StepSeconds(1.1);
    ASSERT_TRUE(lucky.btnBack->Click());
    EXPECT_EQ(VariableSystem::StoreCoin(), 1000 + reward) << "paid at the press, before any animation";
    EXPECT_EQ(VariableSystem::TotalCoinEarn(), reward);
    // Direct calls bypass the buttons' own state, so it is the panel itself that must refuse a
    // second grant.
    lucky.OnClickBack();
    lucky.OnClickADS();
    EXPECT_EQ(VariableSystem::StoreCoin(), 1000 + reward);
    EXPECT_TRUE(s.w.requests->empty()) << "no video once the reward is taken";
    auto& counter = *s.w.manager().storeCoin.get();
    // Long enough for the coin animation to finish; only then does the panel close and the sheet
    // open.
    s.w.StepSeconds(4.1);
    EXPECT_FALSE(lucky.isShowing());
    EXPECT_TRUE(s.w.manager().panelWin->winFreeMode->isShowing());
    EXPECT_EQ(counter.shown(), 1000 + reward) << "the screen's counter shows the new balance";
}

TEST(Payout, AVideoRewardIsMultipliedAndTheButtonsWaitForTheAnswer) {
    struct Case {
        bool rewarded;
        int coinsAfter;  // times the reward
    };
    for (const Case& c : {Case{true, 5}, Case{false, 0}}) {
        WonSong s;
        PanelLuckyCoin& lucky = s.lucky();
        s.w.StepSeconds(1.1);
        lucky.SetArrowX(0);  // x5
        const int reward = lucky.valueCoin;
        ASSERT_TRUE(lucky.btnAds->Click());
        // Moves the arrow to a x2 zone while the video is up. The payment below must still be five
        // times the reward, so the multiplier is the one that applied at the press.
        lucky.SetArrowX(-160);
        EXPECT_FALSE(lucky.btnAds->IsInteractable());
        EXPECT_FALSE(lucky.btnBack->IsInteractable()) << "no plain reward while the video is up";
        EXPECT_FALSE(lucky.btnBack->Click());
        ASSERT_EQ(s.w.requests->size(), 1u);
        EXPECT_EQ((*s.w.requests)[0].where, "WinGame_FreeMode");
        s.w.Answer(c.rewarded);
        SCOPED_TRACE(c.rewarded ? "rewarded" : "closed early");
        EXPECT_EQ(VariableSystem::StoreCoin(), 1000 + c.coinsAfter * reward);
        EXPECT_EQ(VariableSystem::TotalCoinEarn(), c.coinsAfter * reward);
        // A video closed early gives the plain reward back as a choice; after a paid one the
        // button stays off.
        EXPECT_EQ(lucky.btnBack->IsInteractable(), !c.rewarded);
        // Answer calls a copy of the stored callback, so the same request can be answered twice.
        // The late "true" must pay nothing, even after a first "false".
        s.w.Answer(true);  // a second answer from a faulty service
        EXPECT_EQ(VariableSystem::StoreCoin(), 1000 + c.coinsAfter * reward);
    }
}

TEST(Payout, AVideoAnswerAfterThePanelHasClosedIsIgnored) {
    WonSong s;
    PanelLuckyCoin& lucky = s.lucky();
    lucky.OnClickADS();
    ASSERT_TRUE(lucky.waitingForVideo());
    // Hiding the panel ends its claim on the video while the request itself is still open, so the
    // answer arrives with nothing left to pay.
    lucky.Hide();
    s.w.Answer(true);
    EXPECT_EQ(VariableSystem::StoreCoin(), 1000);
    EXPECT_FALSE(lucky.granted());
}

TEST(Payout, WinSheetCountsScoreAndComboUpTogetherInHalfTheirTime) {
    WonSong s;
    s.w.StepSeconds(1.1);
    s.lucky().OnClickBack();
    // Just past the end of the coin animation, so the sheet has opened but its count-up has barely
    // begun.
    s.w.StepSeconds(4.05);
    WinFreeMode& sheet = *s.w.manager().panelWin->winFreeMode.get();
    ASSERT_TRUE(sheet.isShowing());
    // Both count-ups share one clock, so with the default 1.5 s they end after 0.75 s.
    s.w.StepSeconds(0.8);
    // At 0.8 s a count-up lasting the full 1.5 s, or a combo that waited for the score to finish,
    // would still show a partial number.
    EXPECT_EQ(sheet.txtScore->text(), std::to_string(VariableSystem::TotalScore()));
    EXPECT_EQ(sheet.txtCombo->text(), std::to_string(VariableSystem::TotalCombo()));
}

}  // namespace
