/*
 * Checks how daily quests gain progress, finish, reset and offer rewards, using either the shipped
 * catalogue or a small one written by the test. Events report progress to a quest by its position;
 * the finished flag is set once the required amount is reached, and the daily reset clears it
 * again. Progress and flags live outside the catalogue objects, and the day comes from a fixed
 * clock, so a test can move time by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/device/Clock.h"
#include "platform/engine/Log.h"
#include "profile/VariableSystem.h"
#include "state/DataQuest.h"
#include "state/GameDay.h"
#include "tests/state/AssetFolderFixture.h"

namespace {

using Quavera::Data::DataQuest;
namespace QuestEvent = Quavera::Data::QuestEvent;

// Four quests of our own: the wheel quest needs 3, quest 2 needs 2; two boxes at 1 and 3 finished quests.
constexpr const char* kCatalogue = R"({
  "listQuestConfig": [
    {"idQuest": 10, "coinReward": 50, "amountQuest": 1, "questDescription": "Open", "questLocation": "none"},
    {"idQuest": 11, "coinReward": 100, "amountQuest": 3, "questDescription": "Spin {0}", "questLocation": "luckyWheel"},
    {"idQuest": 12, "coinReward": 150, "amountQuest": 2, "questDescription": "Play {0}", "questLocation": "freeMode"},
    {"idQuest": 13, "coinReward": 200, "amountQuest": 1, "questDescription": "Win", "questLocation": "freeMode"}
  ],
  "listQuestSpecialConfig": [
    {"typeGift": "Coin", "idQuest": 0, "rewardAmount": 200, "questFinishRequired": 1},
    {"typeGift": "Song", "idQuest": 1, "rewardAmount": 400, "questFinishRequired": 3}
  ]
})";

class DataQuestTest : public AssetFolderFixture {
protected:
    void SetUp() override {
        AssetFolderFixture::SetUp();
        // The clock is installed by address and is a member of this fixture, so TearDown has to
        // uninstall it before the fixture is destroyed.
        Engine::Clock::Install(&clock);
    }
    void TearDown() override {
        Engine::Clock::Install(nullptr);
        AssetFolderFixture::TearDown();
    }
    // Tests that skip this call run on the shipped catalogue. In this one the idQuest values are
    // 10 to 13, yet the tests use 0 to 3: quests are addressed by position, not by idQuest.
    void UseOwnCatalogue() {
        Write("data/quests.json", kCatalogue);
        UseAssets(folder());
    }
    Engine::FixedClock clock{Engine::FixedClock::Utc(2026, 12, 31, 22, 0)};
};

TEST_F(DataQuestTest, EveryEventOfTheShippedCatalogueAdvancesItsOwnQuest) {
    ASSERT_EQ(DataQuest::Count(), DataQuest::kEventCount);
    struct Case {
        int id;
        int reports;  // of +1 before the quest is finished
    };
    const Case cases[] = {{QuestEvent::OpenHome, 1}, {QuestEvent::SpinWheel, 2},  {QuestEvent::PlayFree, 3},
                          {QuestEvent::WinHard, 1},  {QuestEvent::PlayDuet, 2},   {QuestEvent::StorySong, 1},
                          {QuestEvent::Revive, 1},   {QuestEvent::RewardVideo, 3}};
    for (const Case& c : cases) {
        // Stops one report short of the goal, so the check below proves that the quest does not
        // finish early; a quest that needs 1 gets no report here.
        for (int r = 1; r < c.reports; ++r) DataQuest::SetAmountQuest(c.id, 1);
        EXPECT_FALSE(DataQuest::GetFinishQuest(c.id)) << "quest " << c.id << " after " << c.reports - 1;
        DataQuest::SetAmountQuest(c.id, 1);
        EXPECT_TRUE(DataQuest::GetFinishQuest(c.id)) << "quest " << c.id;
        for (const Case& other : cases) {
            // Quests with lower ids were finished in earlier rounds, so only the later ones can
            // show that a report leaked into another quest.
            if (other.id > c.id) {
                EXPECT_FALSE(DataQuest::GetFinishQuest(other.id)) << other.id << " by " << c.id;
            }
        }
    }
    EXPECT_EQ(DataQuest::GetQuestFinishCount(), DataQuest::kEventCount);
    // PlayFree needs three reports, and that number must be filled into its text.
    EXPECT_NE(DataQuest::GetQuestDescription(QuestEvent::PlayFree).find('3'), std::string::npos);
}

TEST_F(DataQuestTest, TheResetRunsOnceADayAcrossTheYearsEndAndNeverWhenTheClockGoesBack) {
    UseOwnCatalogue();
    struct Step {
        int hoursOn;  // the clock moves on (negative: set back)
        bool resets;
    };
    // From 2026-12-31 22:00: the first visit, the same day, 1 Jan, back to 31 Dec, 1 Jan again, 2 Jan.
    const Step steps[] = {{0, true}, {1, false}, {3, true}, {-24, false}, {24, false}, {24, true}};
    for (const Step& s : steps) {
        clock.Advance(std::chrono::hours(s.hoursOn));
        DataQuest::SetAmountQuest(0, 1);
        // The flag is set before each visit, so finding it cleared afterwards can only come from
        // the reset.
        DataQuest::SetFinishQuest(3, true);
        EXPECT_EQ(DataQuest::ResetQuest(), s.resets) << "at " << GameDay::Today();
        EXPECT_EQ(DataQuest::GetFinishQuest(3), !s.resets) << "at " << GameDay::Today();
    }
    // The stored day is year * 1000 + day of the year, here 2027 and 2. Including the year keeps 1
    // January above 31 December; the day number alone would fall from 365 to 1.
    EXPECT_EQ(VariableSystem::DayOfYearQuest(), 2027002);
}

TEST_F(DataQuestTest, TheResetRestartsTheWheelQuestAndKeepsTheOthersProgress) {
    UseOwnCatalogue();
    for (int i = 0; i < 3; ++i) DataQuest::SetAmountQuest(QuestEvent::SpinWheel, 1);
    DataQuest::SetAmountQuest(2, 2);
    ASSERT_TRUE(DataQuest::GetFinishQuest(QuestEvent::SpinWheel));
    ASSERT_TRUE(DataQuest::GetFinishQuest(2));
    DataQuest::GetListQuest()[2].SetIsGot(true);
    VariableSystem::SetIsClaimGiftQuest(true);
    // Passing the day in directly makes this test independent of the fixed clock.
    ASSERT_TRUE(DataQuest::ResetQuest(2027001));
    EXPECT_EQ(DataQuest::GetAmountQuest(QuestEvent::SpinWheel), 0);
    EXPECT_FALSE(DataQuest::GetFinishQuest(2)) << "not finished after the reset";
    EXPECT_FALSE(DataQuest::GetListQuest()[2].isGot());
    EXPECT_FALSE(VariableSystem::IsClaimGiftQuest());
    // Quest 2 kept its amount of 2 and lost only its flags, so one more report takes it past the
    // goal. The wheel quest started again from 0 and stands at 1 of 3 after its report.
    DataQuest::SetAmountQuest(2, 1);
    EXPECT_TRUE(DataQuest::GetFinishQuest(2)) << "yesterday's progress finishes it at the first report";
    DataQuest::SetAmountQuest(QuestEvent::SpinWheel, 1);
    EXPECT_FALSE(DataQuest::GetFinishQuest(QuestEvent::SpinWheel));
}

TEST_F(DataQuestTest, SomethingToCollectUntilEveryFinishedQuestAndReadyBoxIsTaken) {
    UseOwnCatalogue();
    EXPECT_FALSE(DataQuest::CanGetQuestReward());
    // This one report finishes quest 0 and also readies the box that needs one finished quest, so
    // there are two rewards to take.
    DataQuest::SetAmountQuest(0, 1);
    EXPECT_TRUE(DataQuest::CanGetQuestReward());
    DataQuest::GetListQuest()[0].SetIsGot(true);
    EXPECT_TRUE(DataQuest::CanGetQuestReward()) << "the box at 1 is ready";
    const auto& boxes = DataQuest::GetListQuestSpecial();
    // The second box needs three finished quests and there is only one.
    EXPECT_EQ(DataQuest::GetSpecialState(boxes[1]), DataQuest::SpecialState::Locked);
    boxes[0].SetIsGot(true);
    EXPECT_FALSE(DataQuest::CanGetQuestReward());
    EXPECT_EQ(DataQuest::GetSpecialState(boxes[0]), DataQuest::SpecialState::Collected);
}

TEST_F(DataQuestTest, TheProgressKeyHoldsTheUnformattedTextAndStrangeIdsAreIgnored) {
    UseOwnCatalogue();
    EXPECT_EQ(DataQuest::GetQuestDescription(1), "Spin 3");
    EXPECT_EQ(DataQuest::GetNameQuest(1), "Spin {0}");
    DataQuest::SetAmountQuest(1, 2);
    // The key joins the position and the raw text with its {0}. Building it from the formatted
    // text would lose the stored progress whenever the required amount changed.
    EXPECT_EQ(CustomPlayerPrefs::GetInt("AmountQuest_1Spin {0}", -1), 2);
    // Empties the log first, so the message found later must come from the loop below.
    Engine::Log::TakeCaptured();
    // The ids lie below the first position, one past the last of four, and far outside. Writes
    // must do nothing and reads must return false or an empty text.
    for (int id : {-1, 4, 99}) {
        DataQuest::SetAmountQuest(id, 1);
        DataQuest::SetFinishQuest(id, true);
        EXPECT_FALSE(DataQuest::GetFinishQuest(id));
        EXPECT_EQ(DataQuest::GetQuestDescription(id), "");
    }
    EXPECT_NE(Engine::Log::TakeCaptured().find("quest 99 is not in the quest catalogue"), std::string::npos);
    EXPECT_EQ(DataQuest::GetQuestFinishCount(), 0);
}

TEST_F(DataQuestTest, BadEntriesAreReportedAndReadAsTheirBounds) {
    const std::string text = R"({"listQuestConfig": [
        {"idQuest": 0, "coinReward": -5, "amountQuest": 0, "questDescription": "A"},
        {"idQuest": 0, "coinReward": 1, "questDescription": "B"}],
      "listQuestSpecialConfig": [{"typeGift": "Heart", "idQuest": 0, "rewardAmount": 10, "questFinishRequired": 0}]})";
    // The text is parsed directly with its own report, so the problems can be read back without
    // installing a catalogue.
    Quavera::Data::CatalogueReport report("data/quests.json");
    const auto data = Quavera::Data::CatalogueLoader::FromText<DataQuest>(text, &DataQuest::Read, report);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->listQuestConfig.size(), 1u) << "a repeated idQuest ends the list";
    // Values below their minimum are raised to it: the amount from 0 to 1, the coins from -5 to 0,
    // the box's requirement from 0 to 1. An unknown gift type becomes Coin. The entries are kept,
    // unlike the repeated id.
    EXPECT_EQ(data->listQuestConfig[0].amountQuest, 1);
    EXPECT_EQ(data->listQuestConfig[0].coinReward, 0);
    ASSERT_EQ(data->listQuestSpecialConfig.size(), 1u);
    EXPECT_EQ(data->listQuestSpecialConfig[0].typeGift, TypeGift::Coin);
    EXPECT_EQ(data->listQuestSpecialConfig[0].questFinishRequired, 1);
    const std::string problems = report.Text();
    for (const char* expected :
         {"amountQuest 0", "coinReward -5", "used twice", "not Coin or Song", "holds 1 quests"})
        EXPECT_NE(problems.find(expected), std::string::npos) << expected << "\n" << problems;
}

}  // namespace
