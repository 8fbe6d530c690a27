// The daily gift, the lucky wheel and the quest panel in the real home scene, on a clock the test moves.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "platform/device/Clock.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"
#include "state/DataQuest.h"
#include "state/DuetMode.h"
#include "state/FreeMode.h"
#include "state/GameDay.h"
#include "tests/ui/home/HomeWorld.h"
#include "ui/home/PanelDailygift.h"
#include "ui/home/PanelGetSong.h"
#include "ui/home/PanelHomeUI.h"
#include "ui/home/PanelLuckyWheel.h"
#include "ui/home/PanelQuest.h"
#include "ui/home/PopupOfferClaimX2.h"
#include "ui/home/UIHomeManager.h"

namespace {

using namespace Quavera::UI::HomeUI;
using Quavera::Data::DataQuest;
namespace QuestEvent = Quavera::Data::QuestEvent;

// Loads the home scene with a fresh profile and gives the tests short ways to its panels. Time
// moves in two separate ways: home.Seconds() runs frames for animations, while NextDay() and
// clock.Advance() move the calendar without running a frame.
class DailyPanels : public ::testing::Test {
public:
    // The clock is installed before the scene loads, so the panels see the test's date from their
    // first frame. The manager is fetched only after the scene has loaded and run two frames.
    DailyPanels() {
        Engine::Clock::Install(&clock);
        home.RegisterHomeScenes();
        home.world.LoadScene("SceneHome");
        home.Frames(2);
        manager = UIHomeManager::instance();
    }
    // Uninstalls the clock before the members are destroyed, so no pointer to it is left behind.
    ~DailyPanels() override { Engine::Clock::Install(nullptr); }

    PanelDailygift& Gift() { return *manager->panelDailyGift.get(); }
    PanelLuckyWheel& Wheel() { return *manager->panelLuckyWheel.get(); }
    PanelQuest& Quests() { return *manager->panelQuest.get(); }
    PopupOfferClaimX2& Claim() { return *Gift().popupClaim.get(); }
    PopupGiftLuckyWheel& WheelGift() { return *Wheel().popupGiftLuckyWheel.get(); }
    // Counts from 0, so TapDay(0) taps the gift of day 1, while VariableSystem::Date() counts from
    // 1.
    void TapDay(int day) {
        Gift().listElementDailyGifts[static_cast<std::size_t>(day)].get()->OnClickButton();
    }
    // Answers the newest request. It is taken off the list before its callback runs, so a callback
    // that asks for another video cannot disturb it. The assert returns from this helper only, not
    // from the calling test.
    void Answer(bool rewarded) {
        ASSERT_FALSE(home.requests->empty());
        auto request = home.requests->back();
        home.requests->pop_back();
        request.answer(rewarded);
    }
    void NextDay() { clock.Advance(std::chrono::hours(24)); }
    // Spins and lets the wheel come to rest and its popup open.
    void SpinToPopup() {
        // Needs a free spin in the profile; without one the press asks for a video and the wheel
        // stays still. The 0.2 seconds are a margin past the turn and the pause before the popup.
        Wheel().OnClickSpin();
        home.Seconds(Wheel().timeRotate + Wheel().timeBeforePopup + 0.2);
    }

    // The last evening of the year, so the first NextDay() already crosses into 2027. Declared
    // before home, so it outlives the world that reads it.
    Engine::FixedClock clock{Engine::FixedClock::Utc(2026, 12, 31, 20, 0)};
    HomeTest::HomeWorld home;
    UIHomeManager* manager = nullptr;
};

TEST_F(DailyPanels, GiftsComeOneACalendarDayAcrossTheYearsEndAndTheCycleStartsAgain) {
    manager->ShowPanelDailyGift();
    // Running totals of what the profile should hold; each day adds its gift here and compares
    // both, so a gift paid in the wrong currency shows up at once.
    int coins = VariableSystem::StoreCoin(), hearts = VariableSystem::StoreHeart();
    // One day more than the cycle: on the last pass taken is 0 again.
    for (int day = 0; day < PanelDailygift::kDays + 1; ++day) {
        const int taken = day % PanelDailygift::kDays;
        const PanelDailygift::Day& gift = PanelDailygift::kCycle[static_cast<std::size_t>(taken)];
        // Tries the following day's gift first, which must be refused. On the last day of the
        // cycle this wraps round to index 0.
        TapDay((taken + 1) % PanelDailygift::kDays);
        EXPECT_FALSE(Claim().isShowing()) << "day " << taken + 2 << " is not today's";
        // A song day hands a locked song over to the song gift panel; with none left it pays coins.
        const bool songLeft =
            (gift.typeGift == TypeGift::Song && !Quavera::Data::FreeMode::IsAllSongUnlocked()) ||
            (gift.typeGift == TypeGift::SongDuet && !Quavera::Data::DuetMode::IsAllSongUnlocked());
        TapDay(taken);
        if (!songLeft) {
            ASSERT_TRUE(Claim().isShowing()) << "day " << taken + 1;
            Claim().OnClickClaim();
        }
        // A song day that still had a locked song matches neither branch, so both totals must stay
        // as they were.
        if (gift.typeGift == TypeGift::Heart)
            hearts += gift.valueGift;
        else if (!songLeft)
            coins += gift.valueGift;
        EXPECT_EQ(VariableSystem::StoreCoin(), coins) << "day " << taken + 1;
        EXPECT_EQ(VariableSystem::StoreHeart(), hearts) << "day " << taken + 1;
        // DateGift holds the day the next gift falls due, not the day the last one was taken, so
        // after a claim it is tomorrow.
        EXPECT_EQ(VariableSystem::DateGift(), GameDay::Next(GameDay::Today()));
        EXPECT_FALSE(PanelDailygift::IsAvailable()) << "one a day";
        home.Seconds(2);
        // The song panel may not exist yet, hence the null check; when it does, it is closed
        // before the next day's taps.
        if (manager->panelGetSong.get()) manager->panelGetSong.get()->OnClickClose();
        NextDay();
        EXPECT_TRUE(PanelDailygift::IsAvailable())
            << "day " << taken + 1 << " taken on " << GameDay::Today() - 1;
        // The panel stayed open over midnight, so it is set up again for the new date before the
        // next tap.
        Gift().Init();
    }
    EXPECT_EQ(VariableSystem::Date(), 2) << "the eighth day started the cycle again";
}

TEST_F(DailyPanels, TheNextDayVideoAlwaysMakesTheNextGiftDueAndLetsTheQuestsReset) {
    manager->ShowPanelDailyGift();
    TapDay(0);
    Claim().OnClickClaim();
    home.Seconds(2);
    ASSERT_FALSE(PanelDailygift::IsAvailable());
    // The year followed by the day of the year: 31 December 2026 is day 365.
    ASSERT_EQ(VariableSystem::DayOfYearQuest(), 2026365);
    Gift().OnClickNextDayADS();
    Gift().OnClickNextDayADS();
    ASSERT_EQ(home.requests->size(), 1u) << "one video at a time";
    // The refusal must also release the button, or the next press would add no request and the
    // next Answer() would find none.
    Answer(false);
    EXPECT_FALSE(PanelDailygift::IsAvailable()) << "a refused video changes nothing";
    Gift().OnClickNextDayADS();
    Answer(true);
    EXPECT_TRUE(PanelDailygift::IsAvailable());
    // The due day comes back from tomorrow to today, 2026365, which makes the gift available
    // without touching the clock. The quest day goes back by one to 2026364, so it no longer
    // matches today and the next check resets the quests.
    EXPECT_EQ(VariableSystem::DateGift(), 2026365);
    EXPECT_EQ(VariableSystem::DayOfYearQuest(), 2026364);
    EXPECT_TRUE(DataQuest::ResetQuest()) << "the quests start a new day at their next check";
    TapDay(1);
    EXPECT_TRUE(Claim().isShowing()) << "day 2 at once";
}

TEST_F(DailyPanels, AClockSetBackGrantsNothing) {
    manager->ShowPanelDailyGift();
    NextDay();
    TapDay(0);
    Claim().OnClickClaim();
    // The gift was taken on 1 January at 20:00, so 30 hours back is 31 December at 14:00. The due
    // day, 2 January, is still ahead. A check that only asked whether the date had changed would
    // pay out here.
    clock.Advance(-std::chrono::hours(30));
    Gift().Init();
    EXPECT_FALSE(PanelDailygift::IsAvailable());
    TapDay(1);
    EXPECT_FALSE(Claim().isShowing());
    EXPECT_EQ(VariableSystem::Date(), 2);
}

TEST_F(DailyPanels, EveryClaimPopupPaysOnceWhateverIsTappedAndWhenever) {
    struct Case {
        const char* what;
        std::function<void(DailyPanels&)> taps;
        // Times the 100 coins of day 1. With 0 nothing is paid and the cycle stays on day 1, so
        // the gift is not lost.
        int multiplier;
    };
    const Case cases[] = {
        {"claim twice",
         [](DailyPanels& t) {
             t.Claim().OnClickClaim();
             t.Claim().OnClickClaim();
         },
         1},
        {"claim, then x2 answered",
         [](DailyPanels& t) {
             // The claim pressed while the video is pending does nothing; the answer then pays
             // 200, not 100 and 200.
             t.Claim().OnClickClaimX2();
             t.Claim().OnClickClaim();
             t.Answer(true);
         },
         2},
        {"x2 twice, answered",
         [](DailyPanels& t) {
             t.Claim().OnClickClaimX2();
             t.Claim().OnClickClaimX2();
             t.Answer(true);
         },
         2},
        {"x2 refused, then claim",
         [](DailyPanels& t) {
             t.Claim().OnClickClaimX2();
             t.Answer(false);
             t.Claim().OnClickClaim();
         },
         1},
        {"x2 answered after the hide",
         [](DailyPanels& t) {
             // Hiding the popup gives up the pending video, so an answer that arrives later pays
             // nothing.
             t.Claim().OnClickClaimX2();
             t.Claim().Hide();
             t.Answer(true);
         },
         0},
    };
    manager->ShowPanelDailyGift();
    for (const Case& c : cases) {
        home.requests->clear();
        const int before = VariableSystem::StoreCoin();
        // Day 1 with a due day of 0 makes the first gift available again, so each case starts
        // alike on the same date.
        VariableSystem::SetDate(1);
        VariableSystem::SetDateGift(0);
        Gift().Init();
        TapDay(0);
        // A second tap on the same day must leave one popup that still pays once.
        TapDay(0);
        ASSERT_TRUE(Claim().isShowing()) << c.what;
        c.taps(*this);
        home.requests->clear();
        EXPECT_EQ(VariableSystem::StoreCoin() - before, 100 * c.multiplier) << c.what;
        EXPECT_EQ(VariableSystem::Date(), c.multiplier > 0 ? 2 : 1) << c.what;
        // Lets the popup finish closing before the next case opens it again.
        home.Seconds(2);
    }
}

TEST_F(DailyPanels, TheWheelRestsOnTheDrawnSlotAndEachDrawIsOneOfTheWeights) {
    // Five full turns are 1800 degrees; the remaining 45 bring the wheel to its slot.
    EXPECT_FLOAT_EQ(PanelLuckyWheel::AngleWant(90, 5, 3), 1845);
    EXPECT_EQ(PanelLuckyWheel::Curve(0), 0);
    EXPECT_EQ(PanelLuckyWheel::Curve(1), 1);
    // The curve may never fall between its ends, or the wheel would turn backwards during a spin.
    for (float t = 0; t < 1; t += 0.05f)
        EXPECT_LE(PanelLuckyWheel::Curve(t), PanelLuckyWheel::Curve(t + 0.05f));
    // 7325 seconds are 2 hours, 2 minutes and 5 seconds. Only the seconds are padded to two
    // digits, and the hours are left out when there are none, as 59 shows.
    EXPECT_EQ(PanelLuckyWheel::FormatCountTime(7325), "2 : 2 : 05");
    EXPECT_EQ(PanelLuckyWheel::FormatCountTime(59), "0 : 59");

    // A fixed seed makes the forty draws the same in each run, so the counts at the end cannot
    // fail by chance.
    home.world.Seed(7);
    manager->ShowPanelLuckyWheel();
    std::map<int, int> drawn;
    for (int spin = 0; spin < 40; ++spin) {
        // Refilled before each spin, so no spin has to go through a video.
        VariableSystem::SetAmountFreeSpinLuckyWheel(1);
        SpinToPopup();
        const int index = Wheel().indexGiftRandom;
        // A song slot opens the song gift panel instead of the wheel's popup, so either is a valid
        // end of a spin.
        ASSERT_TRUE(WheelGift().isShowing() ||
                    PanelLuckyWheel::kSlots[static_cast<std::size_t>(index)].typeGift ==
                        TypeGiftLuckyWheel::Song);
        // The angle includes the full turns, so they are taken off before it is compared with the
        // slot's own angle.
        EXPECT_NEAR(std::fmod(Wheel().angle(), 360.0f), PanelLuckyWheel::angleOfOneGift * index, 0.01f);
        EXPECT_EQ(PanelLuckyWheel::SlotAt(Wheel().angle()), index);
        ++drawn[index];
        if (WheelGift().isShowing()) WheelGift().OnClickClam();
        if (manager->panelGetSong.get()) manager->panelGetSong.get()->OnClickClose();
        home.Seconds(1.2);
        // The wheel must be idle again, or the next press would be ignored and the loop would
        // check the old draw.
        ASSERT_EQ(Wheel().state(), PanelLuckyWheel::State::Idle);
    }
    EXPECT_GT(drawn[0], drawn[6]) << "weight 25 against 3";
    EXPECT_GE(drawn.size(), 5u);
}

TEST_F(DailyPanels, AFreeSpinIsSpentOnceAndAVideoSpinNotAtAll) {
    manager->ShowPanelLuckyWheel();
    ASSERT_EQ(PanelLuckyWheel::FreeSpins(), 1);
    Wheel().OnClickSpin();
    // Pressed while the wheel is already turning: the second spin and the exit must both be
    // ignored.
    Wheel().OnClickSpin();
    Wheel().OnClickBackHome();
    EXPECT_EQ(VariableSystem::AmountFreeSpinLuckyWheel(), 0) << "spent when the free spin starts";
    EXPECT_EQ(DataQuest::GetAmountQuest(QuestEvent::SpinWheel), 1) << "a double tap spins once";
    EXPECT_TRUE(Wheel().isShowing()) << "Exit cannot cut a spin";
    home.Seconds(Wheel().timeRotate + Wheel().timeBeforePopup + 0.2);
    if (WheelGift().isShowing()) WheelGift().OnClickClam();
    home.Seconds(1.2);
    EXPECT_EQ(VariableSystem::AmountFreeSpinLuckyWheel(), 0) << "the gift leaves the counter alone";

    // No free spin: a video, whose refusal releases the lock, and whose reward spins without a charge.
    Wheel().OnClickSpin();
    // The lock is held for as long as the video is unanswered.
    EXPECT_TRUE(VariableSystem::IsClickRotate());
    Answer(false);
    EXPECT_FALSE(VariableSystem::IsClickRotate());
    EXPECT_EQ(Wheel().state(), PanelLuckyWheel::State::Idle);
    EXPECT_EQ(DataQuest::GetAmountQuest(QuestEvent::SpinWheel), 1) << "a refused video turns nothing";
    Wheel().OnClickSpin();
    Answer(true);
    EXPECT_EQ(Wheel().state(), PanelLuckyWheel::State::Spinning);
    // Still 0 and not -1: a spin paid for with a video leaves the counter alone.
    EXPECT_EQ(VariableSystem::AmountFreeSpinLuckyWheel(), 0);
    EXPECT_EQ(DataQuest::GetAmountQuest(QuestEvent::SpinWheel), 2);

    VariableSystem::SetAmountFreeSpinLuckyWheel(-1);
    EXPECT_EQ(PanelLuckyWheel::FreeSpins(), 0) << "a stored negative count reads as 0";
}

TEST_F(DailyPanels, TheWheelsGiftPaysOnceAndAReopenedWheelShowsAGiftLeftDrawn) {
    home.world.Seed(3);
    manager->ShowPanelLuckyWheel();
    VariableSystem::SetIsHackSongLuckyWheel(false);
    // Force a coin slot: every weight but slot 0's off.
    for (auto& slot : Wheel().listElementLucky) slot.get()->baseRate = 0;
    Wheel().listElementLucky[0].get()->baseRate = 1;
    // Called after the weights are changed, so the wheel is set up with them before the draw.
    Wheel().Init();
    SpinToPopup();
    ASSERT_TRUE(WheelGift().isShowing());
    const int coins = VariableSystem::StoreCoin();
    const int earned = VariableSystem::TotalCoinEarn();
    // The key holds the index of the drawn slot, here 0, from the draw until the claim; -1 means
    // no gift is waiting. This is what lets a reopened wheel show the gift again.
    EXPECT_EQ(CustomPlayerPrefs::GetInt(VariableSystem::SuffixedKey(PanelLuckyWheel::kGiftKey), -1), 0);

    // The wheel closes with the scene before the claim; the next opening shows the same gift.
    manager->panelLuckyWheel.get()->Hide();
    manager->ShowPanelLuckyWheel();
    ASSERT_TRUE(WheelGift().isShowing()) << "a drawn gift is never lost";
    WheelGift().OnClickClamX2();
    WheelGift().OnClickClam();
    WheelGift().OnClickClamX2();
    EXPECT_EQ(home.requests->size(), 1u) << "the video pressed first holds both buttons";
    Answer(true);
    // The doubled gift, paid once: the plain claim pressed while the video was pending added
    // nothing.
    EXPECT_EQ(VariableSystem::StoreCoin() - coins, 200);
    EXPECT_EQ(VariableSystem::TotalCoinEarn() - earned, 200);
    EXPECT_EQ(CustomPlayerPrefs::GetInt(VariableSystem::SuffixedKey(PanelLuckyWheel::kGiftKey), -1), -1);
    home.Seconds(1.2);
    manager->panelLuckyWheel.get()->Hide();
    manager->ShowPanelLuckyWheel();
    EXPECT_FALSE(WheelGift().isShowing()) << "a claimed gift never comes back";
}

TEST_F(DailyPanels, QuestRowsPayOnceAndMoveAsTheyFinishAndBoxesPayWhenReady) {
    manager->ShowPanelQuest();
    // Rows are indexed by quest, not by place: a row keeps its index when it moves on the screen.
    auto row = [this](int id) { return Quests().listElementQuest[static_cast<std::size_t>(id)].get(); };
    auto y = [](ElementQuest* r) {
        // Here y grows downwards: 0 is the top row, and a larger value lies lower.
        return r->gameObject().GetComponent<Engine::RectTransform>()->anchoredPosition.y;
    };
    ASSERT_EQ(row(0)->FaceNow(), ElementQuest::Face::Collect) << "the home visit finished quest 0";
    EXPECT_EQ(y(row(0)), 0) << "on top";
    const int coins = VariableSystem::StoreCoin();
    row(0)->OnClickGet();
    row(0)->OnClickGet();
    EXPECT_EQ(VariableSystem::StoreCoin() - coins, DataQuest::GetListQuest()[0].coinReward);
    EXPECT_EQ(row(0)->FaceNow(), ElementQuest::Face::Completed);
    EXPECT_GT(y(row(0)), y(row(7))) << "collected rows go to the bottom";

    // One quest of eight is finished. Collecting its reward does not take it off the bar.
    EXPECT_NEAR(PanelQuest::BarFill(), 1.0f / 8, 1e-6);
    // Finishes another quest straight in the data, so the panel has to be refreshed before the
    // first box can be taken.
    DataQuest::SetFinishQuest(QuestEvent::Revive, true);
    Quests().Refresh();
    ElementQuestSpecial* box = Quests().listElementQuestSpecial[0].get();
    box->OnClickGet();
    EXPECT_TRUE(DataQuest::GetListQuestSpecial()[0].isGot());
    EXPECT_EQ(VariableSystem::StoreCoin() - coins, DataQuest::GetListQuest()[0].coinReward + 200);
    // The second tap on a collected box must add nothing to the 200 coins it paid.
    box->OnClickGet();
    EXPECT_EQ(VariableSystem::StoreCoin() - coins, DataQuest::GetListQuest()[0].coinReward + 200);
    // The third box needs more progress than there is here, so a tap explains it instead of
    // paying.
    ElementQuestSpecial* locked = Quests().listElementQuestSpecial[2].get();
    locked->OnClickGet();
    EXPECT_TRUE(locked->imgInfo.get()->activeSelf()) << "a locked box opens its bubble";
    Quests().listElementQuestSpecial[1].get()->OnClickGet();
    EXPECT_FALSE(locked->imgInfo.get()->activeSelf()) << "one bubble at a time";
}

TEST_F(DailyPanels, BadgesLightExactlyWhenThereIsSomethingToTake) {
    using Quavera::UI::PanelHomeUI;
    // The badge is the button's second child. A missing button also reads as unlit, so the first
    // round of checks, with all three lit, proves that the names are found.
    auto badge = [this](const char* name) {
        Engine::Button* b = home.Find<Engine::Button>(name);
        return b && b->transform().GetChild(1)->gameObject().activeSelf();
    };
    home.Frame();
    EXPECT_TRUE(badge("btnDailyGift"));
    EXPECT_TRUE(badge("btnLuckyWheel"));
    EXPECT_TRUE(badge("btnDailyQuest"));
    // Takes away each reason in turn: the gift is due tomorrow, no free spin is left, and each
    // quest counts as collected.
    VariableSystem::SetDateGift(GameDay::Next(GameDay::Today()));
    VariableSystem::SetAmountFreeSpinLuckyWheel(0);
    for (const QuestConfig& quest : DataQuest::GetListQuest()) quest.SetIsGot(true);
    // The badges are read only after a frame has run, so that they can follow the changed data.
    home.Frame();
    EXPECT_FALSE(badge("btnDailyGift"));
    EXPECT_FALSE(badge("btnLuckyWheel"));
    EXPECT_FALSE(badge("btnDailyQuest"));
    // Stores slot 2 as drawn but not claimed, which must light the wheel's badge although the free
    // spins were set to 0. The new day makes the daily gift due again.
    CustomPlayerPrefs::SetInt(VariableSystem::SuffixedKey(PanelLuckyWheel::kGiftKey), 2);
    NextDay();
    home.Frame();
    EXPECT_TRUE(badge("btnDailyGift"));
    EXPECT_TRUE(badge("btnLuckyWheel")) << "a gift left drawn";
}

}  // namespace
