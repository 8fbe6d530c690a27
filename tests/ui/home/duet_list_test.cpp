// The duet list in the real home scene: its rows, stars and prices, unlocking by coins and by videos, the
// preview's bookkeeping, Play without a heart, and the gift panel's duet branch.
#include <gtest/gtest.h>

#include <string>

#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "profile/VariableSystem.h"
#include "state/DataQuest.h"
#include "state/DuetMode.h"
#include "state/StoryMode.h"
#include "tests/ui/home/HomeWorld.h"
#include "ui/common/PopupNotEnough.h"
#include "ui/home/ElementListSongDuetMode.h"
#include "ui/home/PanelGetSong.h"
#include "ui/home/PanelHomeUI.h"
#include "ui/home/PopupListSongDuetMode.h"
#include "ui/home/UIHomeManager.h"

namespace {

using Quavera::UI::HomeUI::ElementListSongDuetMode;
using Quavera::UI::HomeUI::PopupListSongDuetMode;
using Quavera::UI::HomeUI::UIHomeManager;

// The shipped duet catalogue: midnight-arcade, thunder-run and velvet-lagoon open; lantern-hollow 500 coins;
// crimson-curtain 1200 coins or 3 videos; full-steam-swing 3 videos.
class DuetListTest : public ::testing::Test {
protected:
    // The scenes must be registered before a test calls LoadScene. The version text, the update
    // flag and the reachability hook are static, so a value left by an earlier test in the same
    // process would still be there; the fixture sets them afresh each time.
    DuetListTest() {
        home.RegisterHomeScenes();
        UIHomeManager::latestVersion.clear();
        UIHomeManager::isShowUpdate = false;
        Engine::Device::isReachable = nullptr;
        Quavera::Data::StoryMode::ConnectWeekOrder();
    }
    // The story-weeks provider belongs to VariableSystem and not to this fixture, so it is
    // replaced with an empty one before the next test starts.
    ~DuetListTest() override { VariableSystem::SetStoryWeeksProvider({}); }

    // Opens the list the way a player does, by a click on the home menu. The returned reference
    // belongs to the scene just loaded, so it must be fetched again after another LoadScene.
    PopupListSongDuetMode& OpenList() {
        home.world.LoadScene("SceneHome");
        home.Frames(2);
        EXPECT_TRUE(Engine::UiSystem::Click(home.world, "btnDuetMode"));
        home.Frame();
        return *UIHomeManager::instance()->popupListSongDuetMode.get();
    }
    // An unknown name records a failure and yields the first row, so the caller still gets a valid
    // reference and the test can finish. This needs a list with at least one row.
    ElementListSongDuetMode& Row(const std::string& name) {
        PopupListSongDuetMode& list = *UIHomeManager::instance()->popupListSongDuetMode.get();
        for (const auto& h : list.ListSongDuetModes())
            if (h->NameSong() == name) return *h.get();
        ADD_FAILURE() << name;
        return *list.ListSongDuetModes().front().get();
    }
    // Asks for the state in the whole hierarchy, so a button that is switched on under a hidden
    // parent counts as not shown, and so does an empty handle.
    static bool Shown(const Engine::Handle<Engine::Button>& b) {
        return b.get() && b->gameObject().activeInHierarchy();
    }
    std::string Scene() { return home.world.activeScene().name(); }

    HomeTest::HomeWorld home;
};

TEST_F(DuetListTest, RowsShowPlayAndBestStarsWhenOpenAndPricesWhenLocked) {
    // Starts in free mode so that the DuetMode check after opening proves that opening the list
    // switched the mode.
    VariableSystem::SetTypeMode(NameMode::FreeMode);
    // Stored before the list opens, because the rows read their best stars when they are built.
    home.store.SetInt("DuetMode_thunder-run_Star", 2);
    PopupListSongDuetMode& list = OpenList();
    ASSERT_TRUE(list.isShowing());
    EXPECT_EQ(VariableSystem::TypeMode(), NameMode::DuetMode);
    EXPECT_EQ(list.ListSongDuetModes().size(), Quavera::Data::DuetMode::GetListSongConfig().size());
    struct Case {
        const char* name;
        bool play, coins, videos;
        int gold;  // -1: no stars shown
    };
    for (const Case c :
         {Case{"midnight-arcade", true, false, false, 0}, Case{"thunder-run", true, false, false, 2},
          Case{"lantern-hollow", false, true, false, -1}, Case{"crimson-curtain", false, true, true, -1},
          Case{"full-steam-swing", false, false, true, -1}}) {
        ElementListSongDuetMode& row = Row(c.name);
        EXPECT_EQ(Shown(row.btnPlay), c.play) << c.name;
        EXPECT_EQ(Shown(row.btnBuyCoin), c.coins) << c.name;
        EXPECT_EQ(Shown(row.btnBuyAds), c.videos) << c.name;
        EXPECT_EQ(row.imgLock->gameObject().activeSelf(), !c.play) << c.name;
        // Both counters add up booleans. A star is gold only if it is active and carries the row's
        // gold sprite, so thunder-run with 2 stored stars must end at shown 3 and gold 2, and a
        // locked row at shown 0.
        int gold = 0, shown = 0;
        for (const auto& star : row.imgStars) {
            shown += star->gameObject().activeSelf();
            gold += star->gameObject().activeSelf() && star->sprite == row.sprStarGold;
        }
        EXPECT_EQ(shown, c.gold < 0 ? 0 : 3) << c.name;
        if (c.gold >= 0) {
            EXPECT_EQ(gold, c.gold) << c.name;
        }
    }
    EXPECT_EQ(Row("lantern-hollow").txtPrice->text(), "500");
    EXPECT_EQ(Row("full-steam-swing").txtAds->text(), "0/3");
}

TEST_F(DuetListTest, CoinsUnlockAtOnceOrOpenTheNotEnoughPopup) {
    VariableSystem::SetStoreCoin(300);
    OpenList();
    ElementListSongDuetMode& row = Row("lantern-hollow");
    // 300 coins are short of the price of 500, so the balance must stay whole and the popup must
    // open.
    row.OnClickBuyCoin();
    home.Frame();
    EXPECT_FALSE(row.IsSongUnlocked());
    EXPECT_EQ(VariableSystem::StoreCoin(), 300);
    EXPECT_TRUE(UIHomeManager::instance()->popupNotEnough->isShowing());
    UIHomeManager::instance()->popupNotEnough->Hide();

    VariableSystem::SetStoreCoin(600);
    row.OnClickBuyCoin();
    // No frame has run since the click, so this passes only if the unlock is written inside the
    // click itself. The price is gone by then too: 600 - 500 leaves 100.
    EXPECT_TRUE(row.IsSongUnlocked()) << "stored before the unlock's show";
    EXPECT_EQ(home.store.GetInt("DuetMode_lantern-hollow_IsUnLock", 0), 1);
    EXPECT_EQ(VariableSystem::StoreCoin(), 100);
    // The buttons are checked only after the unlock's show has had time to end.
    home.Seconds(2);
    EXPECT_TRUE(Shown(row.btnPlay));
    EXPECT_FALSE(Shown(row.btnBuyCoin));
}

TEST_F(DuetListTest, TheThirdCompletedVideoUnlocksAndAnIncompleteOneCountsNothing) {
    OpenList();
    ElementListSongDuetMode& row = Row("full-steam-swing");
    struct Step {
        bool completes;
        int watched;
        bool unlocked;
    };
    // The steps build on each other: the count goes 1, stays 1 after the broken-off video, then 2,
    // then 3, and only the last one unlocks. Reordering them changes the expected numbers.
    for (const Step s :
         {Step{true, 1, false}, Step{false, 1, false}, Step{true, 2, false}, Step{true, 3, true}}) {
        // Dropped before each step, so that a size of 1 below means one request for the two taps
        // of this step.
        home.requests->clear();
        row.OnClickBuyAds();
        row.OnClickBuyAds();  // a second tap while the video is up asks for nothing more
        ASSERT_EQ(home.requests->size(), 1u);
        EXPECT_EQ(home.requests->at(0).where, "DuetMode_full-steam-swing_ElementListSong");
        home.requests->at(0).answer(s.completes);
        home.Frame();
        EXPECT_EQ(row.songConfig()->CountAdsWatched(), s.watched);
        EXPECT_EQ(row.IsSongUnlocked(), s.unlocked);
    }
    EXPECT_EQ(row.txtAds->text(), "3/3");
}

// Play starts the duet scene with the song's lower-case name and its Easy chart, at 0 hearts too, and spends
// none.
TEST_F(DuetListTest, PlayStartsTheDuetSceneWithoutAHeartAndCountsForTheDuetQuest) {
    VariableSystem::SetStoreHeart(0);
    // Switched on beforehand so that the last check shows that Play turns it off.
    VariableSystem::SetAutoPlay(true);
    OpenList();
    // Taken as a baseline just before Play, so the test asks for a rise of one and not for a fixed
    // total.
    const int played = Quavera::Data::DataQuest::GetAmountQuest(Quavera::Data::QuestEvent::PlayDuet);
    Row("velvet-lagoon").OnClickPlay();
    EXPECT_EQ(Quavera::Data::DataQuest::GetAmountQuest(Quavera::Data::QuestEvent::PlayDuet), played + 1);
    // The quest is counted during the click, but the scene change is looked for only after a
    // frame.
    home.Frame();
    EXPECT_EQ(Scene(), "SceneDuet");
    EXPECT_EQ(VariableSystem::TypeMode(), NameMode::DuetMode);
    EXPECT_EQ(VariableSystem::NameSong(), "velvet-lagoon");
    EXPECT_EQ(VariableSystem::TypePlay(), TypePlay::Easy);
    EXPECT_EQ(VariableSystem::StoreHeart(), 0);
    EXPECT_FALSE(VariableSystem::AutoPlay());
}

// At most one preview: starting one stops the last, and leaving the list stops every one; each stop clears
// its row's playing flag.
TEST_F(DuetListTest, StartingOrLeavingStopsThePreviewsAndClearsTheirFlags) {
    PopupListSongDuetMode& list = OpenList();
    ElementListSongDuetMode& a = Row("midnight-arcade");
    ElementListSongDuetMode& b = Row("thunder-run");
    // The flag is set by hand and the list is then told the row's id, so the bookkeeping is tested
    // without pressing the preview button.
    a.isPlayingDemo = true;
    list.OnChangeDemoSong(a.id);
    b.isPlayingDemo = true;
    list.OnChangeDemoSong(b.id);
    EXPECT_FALSE(a.isPlayingDemo);
    EXPECT_TRUE(b.isPlayingDemo);
    EXPECT_EQ(list.lastSong.get(), &b);
    list.OnClickBackHome();
    home.Frame();
    EXPECT_FALSE(b.isPlayingDemo);
    EXPECT_EQ(b.imgPlayDemo->sprite, b.sprSongPlay);
    EXPECT_FALSE(list.isShowing());
    EXPECT_TRUE(UIHomeManager::instance()->panelHomeUI->isShowing());
}

// The gift panel's duet branch unlocks a locked duet song, and its Play opens the duet list; with every duet
// song unlocked there is no gift.
TEST_F(DuetListTest, ADuetGiftUnlocksALockedSongAndOpensTheDuetList) {
    home.world.LoadScene("SceneHome");
    home.Frames(2);
    UIHomeManager& manager = *UIHomeManager::instance();
    // The first argument picks the duet branch; the free-mode tests pass false.
    manager.ShowPanelGetSong(true, nullptr);
    Quavera::UI::HomeUI::PanelGetSong& panel = *manager.panelGetSong.get();
    ASSERT_TRUE(panel.isShowing());
    ElementListSongDuetMode* gift = panel.elementDuet.get();
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->IsSongUnlocked());
    // The profile starts without bought songs, so a gift that is not open from the beginning must
    // have been locked when it was drawn.
    EXPECT_FALSE(Quavera::Data::DuetMode::IsOpenBegin(gift->NameSong()));
    EXPECT_EQ(home.store.GetInt("DuetMode_" + gift->NameSong() + "_IsUnLock", 0), 1);
    panel.OnClickPlaySong();
    home.Frame();
    EXPECT_FALSE(panel.isShowing());
    EXPECT_TRUE(manager.popupListSongDuetMode->isShowing());

    // With nothing locked the draw has no candidate. The panel was already closed above, so
    // staying hidden means that this call did not open it.
    for (const DuetModeConfig& song : Quavera::Data::DuetMode::GetListSongConfig()) song.SetIsUnlock(true);
    manager.ShowPanelGetSong(true, nullptr);
    EXPECT_FALSE(panel.isShowing());
}

}  // namespace
