// The free-mode song list in the real home scene: tabs, rows, difficulty, unlocking by coins and videos,
// trials, Play and its hearts, the unlock's show, and the gift panel's draw.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/DataBoss.h"
#include "content/DataSong.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/ui/UiRig.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"
#include "state/FreeMode.h"
#include "state/StoryMode.h"
#include "profile/VariableSystem.h"
#include "tests/ui/home/HomeWorld.h"
#include "ui/home/ElementListSong.h"
#include "ui/home/ElementTabFreeMode.h"
#include "ui/home/PanelGetSong.h"
#include "ui/home/PanelHomeUI.h"
#include "ui/home/PopupListSong.h"
#include "ui/home/PopupListSongFreemode.h"
#include "ui/home/SceneHome.h"
#include "ui/home/UIHomeManager.h"

namespace {

using Quavera::Data::FreeMode;
using Quavera::UI::HomeUI::ElementListSong;
using Quavera::UI::HomeUI::ElementTabFreeMode;
using Quavera::UI::HomeUI::PanelGetSong;
using Quavera::UI::HomeUI::PopupListSong;
using Quavera::UI::HomeUI::PopupListSongFreemode;
using Quavera::UI::HomeUI::UIHomeManager;

// The shipped catalogue's tabs: 0 hot, 1 chill, 2 rush. midnight-arcade, tutorial and velvet-lagoon are open
// from the start; thunder-run costs 300 coins or 3 videos, lantern-hollow 0 coins or 4 videos, neon-whiskers
// 600 coins and no videos.
constexpr int kHot = 0, kChill = 1, kRush = 2;

// Gives each test its own home world, with a stored tutorial win so that the list opens in its
// ordinary way. Tests store coins, hearts or tabs first, then call OpenList, then act through
// clicks by object path or by calling a row's handler directly. Stored values outlive a scene
// load, but screens, rows and tabs do not: Screen, Row and the references they return are good
// only until the next OpenHome or OpenList.
class FreeListTest : public ::testing::Test {
protected:
    // Scenes have to be registered before the first load. The static fields of UIHomeManager and
    // Device are set here because they would otherwise keep what the previous test left in them.
    FreeListTest() {
        home.RegisterHomeScenes();
        UIHomeManager::latestVersion.clear();
        UIHomeManager::isShowUpdate = false;
        Engine::Device::isReachable = nullptr;
        VariableSystem::SetTypeMode(NameMode::FreeMode);
        Quavera::Data::StoryMode::ConnectWeekOrder();
        PastTheTutorial();
    }
    // A player past the tutorial, for whom the list opens as it always has; a fresh profile's lead to the
    // tutorial has its own tests.
    void PastTheTutorial() { home.store.SetInt("tutorial_Easy_FreeMode_Score", 1); }
    // Wipes the whole store, the current mode included, and puts back only the tutorial win.
    // Callers that need free mode set it again afterwards.
    void ClearProfile() {
        home.store.DeleteAll();
        PastTheTutorial();
    }
    // Replaces the story-weeks provider with an empty one, since VariableSystem would keep it
    // beyond this fixture's life.
    ~FreeListTest() override { VariableSystem::SetStoryWeeksProvider({}); }

    void OpenHome() {
        home.world.LoadScene("SceneHome");
        home.Frames(2);
    }
    // The home scene with its free-mode list open, as the Play button opens it.
    PopupListSongFreemode& OpenList() {
        OpenHome();
        EXPECT_TRUE(Engine::UiSystem::Click(home.world, "btnPlayFree"));
        home.Frame();
        return *Screen();
    }
    // Null when no home manager exists, for example outside the home scene.
    PopupListSongFreemode* Screen() {
        UIHomeManager* manager = UIHomeManager::instance();
        return manager ? manager->popupListSongFreeMode.get() : nullptr;
    }
    // The tab is needed as well as the name, because one song can have a row on several tabs:
    // midnight-arcade is on both hot and chill. The name must exist on that tab, since the result
    // is dereferenced even after the failed expectation.
    ElementListSong& Row(int idTab, const std::string& name) {
        ElementListSong* row = Screen()->Row(idTab, name);
        EXPECT_NE(row, nullptr) << name;
        return *row;
    }
    // The tabs whose lists are active, by index.
    std::vector<int> ShownLists() {
        std::vector<int> shown;
        for (int id = 0; id < FreeMode::CountSongGeneral(); ++id)
            if (PopupListSong* list = Screen()->List(id); list && list->gameObject().activeSelf())
                shown.push_back(id);
        return shown;
    }
    std::string Scene() { return home.world.activeScene().name(); }
    // What a finger at the middle of a canvas rect would press (the test screen is the reference size).
    std::string HitAt(const Engine::Rect& r) {
        // Goes through the same kind of raycast as a real press, so whatever lies on top is what
        // gets reported; an empty text means that nothing was hit.
        Engine::GameObject* g = home.ui->Raycast({r.x + r.w / 2, r.y + r.h / 2});
        return g ? g->name : "";
    }
    bool Shown(const Engine::Handle<Engine::Button>& b) { return b && b->gameObject().activeInHierarchy(); }
    // The difficulty label the row shows; "" when none or more than one.
    std::string DifficultyShown(ElementListSong& row) {
        // Two labels shown at once give an empty text just as none does, so a row with overlapping
        // labels fails a comparison with any difficulty name.
        std::string shown;
        int count = 0;
        for (const auto& text : row.txtDifficul)
            if (text && text->gameObject().activeSelf()) {
                shown = text->text();
                ++count;
            }
        return count == 1 ? shown : "";
    }

    HomeTest::HomeWorld home;
};

TEST_F(FreeListTest, ThePlayButtonOpensTheListOverTheMenuWithItsOwnCoinCounter) {
    VariableSystem::SetStoreCoin(345);
    OpenList();
    EXPECT_EQ(home.OpenPanels(), "ObjectCurrency PopupListSongFreemode");
    // Find gives null for an object that is not active. The two home counters are hidden and not
    // destroyed; they are found again once the list closes.
    EXPECT_EQ(home.Find<Quavera::Data::StoreCoin>("coin"), nullptr) << "the home counters hide";
    EXPECT_EQ(home.Find<Quavera::Data::StoreHeart>("heart"), nullptr);
    auto* counter = home.Find<Quavera::Data::StoreCoin>("storeCoinListSong");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->txtCoin->text(), "345");
    // Every row is named by its song, so scripts find it by song; one list shows at a time.
    EXPECT_NE(home.Find<Engine::Button>("ElementListSong[midnight-arcade]/btnPlay"), nullptr);
    EXPECT_EQ(home.Find<Engine::Button>("ElementListSong[tutorial]/btnPlay"), nullptr)
        << "tutorial is on chill";
}

// Every play spends a heart and a locked song is bought with coins: the list shows both, and its "+" gets
// hearts as the menu's does. Its largest count still clears the "+".
TEST_F(FreeListTest, TheListShowsHeartsBesideItsCoinsAndItsPlusOpensTheHeartPopup) {
    // The largest 32-bit signed value has ten digits, which makes it the widest text the label has
    // to hold.
    VariableSystem::SetStoreHeart(2147483647);
    OpenList();
    auto* hearts = home.Find<Quavera::Data::StoreHeart>("storeHeartListSong");
    ASSERT_NE(hearts, nullptr);
    EXPECT_EQ(hearts->txtHeart->text(), "2147483647");
    auto* plus = home.Find<Engine::RectTransform>("storeHeartListSong/btnGetHeart/imgPlus");
    ASSERT_NE(plus, nullptr);
    // Compares the right edge of the number's rect, x plus width, with the left edge of the plus.
    EXPECT_LE(hearts->txtHeart->rectTransform().canvasRect().x + hearts->txtHeart->rectTransform().canvasRect().w,
              plus->canvasRect().x);
    ASSERT_TRUE(Engine::UiSystem::Click(home.world, "storeHeartListSong/btnGetHeart"));
    home.Frame();
    EXPECT_EQ(home.OpenPanels(), "ObjectCurrency PopupListSongFreemode PopupGetHeart");
}

// A stale IdTabSelecting left two lists shown or one tab dead; opening takes the selected tab as the active
// one.
TEST_F(FreeListTest, TabsShowExactlyTheirListAndNoTabIsLeftDead) {
    struct Case {
        int selected, selecting;  // stored before the list opens
        std::vector<int> taps;    // tabs tapped in order
        int shownAfter;
    };
    // The stored pair may disagree. With selected 2 and selecting 0 the list must open on rush,
    // and a tap on hot must still work although the stale value already says hot.
    const Case cases[] = {
        {0, 0, {}, kHot},
        {2, 0, {}, kRush},
        {2, 0, {kHot}, kHot},             // the stale "selecting" tab answers
        {1, 2, {kRush, kChill}, kChill},  // and so does the one shown
        {0, 0, {kChill, kChill, kRush, kHot}, kHot},
    };
    for (const Case& c : cases) {
        // Both values are written before the scene loads, so opening the list has to reconcile
        // them by itself.
        VariableSystem::SetIdTabSelected(c.selected);
        VariableSystem::SetIdTabSelecting(c.selecting);
        PopupListSongFreemode& screen = OpenList();
        EXPECT_EQ(VariableSystem::IdTabSelecting(), c.selected) << "opening on " << c.selected;
        for (int tab : c.taps) {
            ASSERT_TRUE(Engine::UiSystem::Click(home.world, ElementTabFreeMode::ObjectName(tab) + "/btnTab"));
            EXPECT_EQ(ShownLists(), std::vector<int>{tab}) << "tapped " << tab;
            EXPECT_EQ(VariableSystem::IdTabSelected(), tab);
            EXPECT_EQ(VariableSystem::IdTabSelecting(), tab);
        }
        // For the cases without taps this is the check that the opening alone left exactly one
        // list shown.
        EXPECT_EQ(ShownLists(), std::vector<int>{c.shownAfter})
            << "from " << c.selected << "/" << c.selecting;
        // The chosen look wins over the hot look: when hot is the tab shown it wears the chosen
        // sprite, and its own hot sprite comes back once another tab is chosen. Only the chosen
        // tab is moved, by kRaise; the others must be back at 0.
        for (int id = 0; id < FreeMode::CountSongGeneral(); ++id) {
            ElementTabFreeMode* tab = screen.Tab(id);
            const bool chosen = id == c.shownAfter;
            EXPECT_EQ(tab->imgFrame->sprite,
                      chosen ? tab->sprChoose : (tab->IsHot() ? tab->sprHot : tab->sprNormal));
            EXPECT_EQ(tab->imgFrame->rectTransform().anchoredPosition.y,
                      chosen ? -ElementTabFreeMode::kRaise : 0);
        }
    }
}

TEST_F(FreeListTest, TheHotTabGlowsAndItsPulseNeverStacks) {
    PopupListSongFreemode& screen = OpenList();
    ElementTabFreeMode* hot = screen.Tab(kHot);
    ElementTabFreeMode* chill = screen.Tab(kChill);
    ASSERT_TRUE(hot->IsHot());
    ASSERT_FALSE(chill->IsHot());
    // Each tap redraws every tab; the old pulse must go before a new one starts.
    for (int tab : {kChill, kRush, kHot, kChill, kHot})
        Engine::UiSystem::Click(home.world, ElementTabFreeMode::ObjectName(tab) + "/btnTab");
    // Two redraws directly after one another, with no tap between, are the tightest case for a
    // leftover pulse.
    hot->Init(false);
    hot->Init(false);
    Engine::TweenSystem* tweens = Engine::Tweens::Of(home.world);
    // KillTweensOf returns how many tweens it removed, so the check also ends the pulse. That is
    // why the tab is drawn once more before the timed part below.
    EXPECT_EQ(tweens->KillTweensOf(hot->txtNameTab->gameObject()), 1) << "one pulse";
    EXPECT_EQ(tweens->KillTweensOf(chill->txtNameTab->gameObject()), 0);
    // A pulse that was stopped halfway would leave the label at some other scale.
    EXPECT_EQ(chill->txtNameTab->transform().localScale.x, 1);
    EXPECT_TRUE(hot->imgHighLight->gameObject().activeSelf());
    EXPECT_FALSE(chill->imgHighLight->gameObject().activeSelf());
    EXPECT_EQ(hot->txtNameTab->color, Engine::Color::White());
    // A pulse restarts when it ends: after a while there is still exactly one.
    hot->Init(false);
    // Long enough for the pulse to end and start over; a restart that did not replace the old
    // tween would show up as a count above 1.
    home.Seconds(3.1);
    EXPECT_EQ(tweens->KillTweensOf(hot->txtNameTab->gameObject()), 1);
}

TEST_F(FreeListTest, TheTabStripScrollsByTheTabShownAndTheOneBefore) {
    struct Case {
        // t is the tab shown, s the one before it and n the number of tabs.
        int t, s, n;
        float x;
        bool animate;
    };
    // In the middle the strip moves 196 units per tab from a start of 56: tab 5 gives 56 - 5 * 196
    // = -924, and tab 3 gives 56 - 588 = -532. At the end the position no longer depends on the
    // tab: 677.25 - 10 * 196 = -1282.75 for both 7 and 8. With n = 3 the last tab still gives 0,
    // so the start rule is applied ahead of the end rule.
    const Case cases[] = {
        {5, 4, 10, 56 - 980, true},  // the middle: always slides
        {3, 0, 10, 56 - 588, true},
        {8, 5, 10, 677.25f - 1960, false},  // the end: set at once...
        {7, 5, 10, 677.25f - 1960, true},   // ...slid only onto n - 3 from before it
        {7, 8, 10, 677.25f - 1960, false},
        {1, 2, 10, 0, true},  // the start: slid only back to tab 1 from further on
        {1, 0, 10, 0, false},
        {0, 5, 10, 0, false},
        {2, 2, 3, 0, false},
    };
    for (const Case& c : cases) {
        // A static function of three numbers, so these cases need no scene and can cover more tabs
        // than the catalogue has.
        const auto move = PopupListSongFreemode::StripTarget(c.t, c.s, c.n);
        EXPECT_FLOAT_EQ(move.x, c.x) << c.t << " " << c.s << " " << c.n;
        EXPECT_EQ(move.animate, c.animate) << c.t << " " << c.s << " " << c.n;
    }
}

TEST_F(FreeListTest, DifficultyStepsBothWaysIsStoredPerRowAndPlayUsesIt) {
    struct Case {
        std::vector<int> clicks;  // 0 steps up (right arrow), 1 down (left arrow), from Normal
        TypePlay expected;
    };
    // The order is a ring of Easy, Normal and Hard. Two steps up from Normal go to Hard and wrap
    // to Easy, two steps down go to Easy and wrap to Hard, and three steps in one direction come
    // back to Normal.
    const Case cases[] = {
        {{0}, TypePlay::Hard}, {{0, 0}, TypePlay::Easy}, {{0, 0, 0}, TypePlay::Normal},
        {{1}, TypePlay::Easy}, {{1, 1}, TypePlay::Hard}, {{1, 0}, TypePlay::Normal},
    };
    for (const Case& c : cases) {
        // Without this the second case would start from the difficulty that the first one stored.
        ClearProfile();
        VariableSystem::SetTypeMode(NameMode::FreeMode);
        OpenList();
        ElementListSong& row = Row(kHot, "midnight-arcade");
        ASSERT_EQ(DifficultyShown(row), "NORMAL");
        for (int click : c.clicks)
            ASSERT_TRUE(Engine::UiSystem::Click(
                home.world, "ElementListSong[midnight-arcade]/objDifficul/" +
                                std::string(click == 0 ? "btnNextDifficul" : "btnBackDifficul")));
        // The store and the label are checked separately, because one can be right while the other
        // is stale.
        EXPECT_EQ(FreeMode::GetTypePlay(kHot, row.idSong), c.expected);
        EXPECT_EQ(DifficultyShown(row), ActionHelper::GetLocalizeTypePlay(c.expected));
        // The same song's row on another tab reads the same stored value once redrawn.
        ElementListSong& other = Row(kChill, "midnight-arcade");
        // The chill row was built before the clicks on the hot row, so it has to be redrawn before
        // it can show the new value.
        other.InitSong(true);
        EXPECT_EQ(DifficultyShown(other), ActionHelper::GetLocalizeTypePlay(c.expected));
        // Another song must be untouched, which shows that the value is kept per song and not for
        // the whole list.
        EXPECT_EQ(FreeMode::GetTypePlay(kChill, Row(kChill, "tutorial").idSong), TypePlay::Normal);
        // The path names no tab, yet it reaches the hot row, because the chill list with the same
        // song is not active.
        ASSERT_TRUE(Engine::UiSystem::Click(home.world, "ElementListSong[midnight-arcade]/btnPlay"));
        EXPECT_EQ(VariableSystem::TypePlay(), c.expected);
    }
}

// The label said Normal while Play played Hard: a refresh shows the stored difficulty, however it was stored.
TEST_F(FreeListTest, ARefreshedRowShowsItsStoredDifficulty) {
    OpenList();
    ElementListSong& row = Row(kHot, "midnight-arcade");
    for (TypePlay stored : {TypePlay::Hard, TypePlay::Easy, TypePlay::Normal}) {
        // Written past the row, without its arrow buttons, so only the redraw can bring the label
        // in line.
        FreeMode::SetTypePlay(kHot, row.idSong, stored);
        row.InitSong(true);
        EXPECT_EQ(DifficultyShown(row), ActionHelper::GetLocalizeTypePlay(stored));
    }
    // Built while another mode was current (the way back from a story song), then opened in free mode.
    FreeMode::SetTypePlay(kHot, row.idSong, TypePlay::Hard);
    VariableSystem::SetTypeMode(NameMode::StoryMode);
    OpenHome();
    VariableSystem::SetTypeMode(NameMode::FreeMode);
    // Opens the list without a click, on rows that were built while story mode was still current;
    // the label must follow the stored Hard and not what was drawn at build time.
    UIHomeManager::instance()->ShowListSong();
    EXPECT_EQ(DifficultyShown(Row(kHot, "midnight-arcade")),
              ActionHelper::GetLocalizeTypePlay(TypePlay::Hard));
}

TEST_F(FreeListTest, PlaySpendsAHeartWritesTheSelectionAndStartsTheSong) {
    VariableSystem::SetStoreHeart(3);
    // Starts in story mode so that the check after the click proves that the button itself
    // switches to free mode.
    VariableSystem::SetTypeMode(NameMode::StoryMode);
    OpenHome();
    ASSERT_TRUE(Engine::UiSystem::Click(home.world, "btnPlayFree"));
    ASSERT_EQ(VariableSystem::TypeMode(), NameMode::FreeMode);
    ASSERT_TRUE(Engine::UiSystem::Click(home.world, ElementTabFreeMode::ObjectName(kRush) + "/btnTab"));
    ElementListSong& row = Row(kRush, "thunder-run");
    // thunder-run is locked in this profile. Storing the unlock does not change a row that is
    // already drawn, so InitSong has to run before its Play button can be clicked.
    row.songConfig->SetIsUnlock(true);
    row.InitSong(true);
    ASSERT_TRUE(Engine::UiSystem::Click(home.world, "ElementListSong[thunder-run]/btnPlay"));
    // Everything down to the boss is checked before the next frame runs, so the heart and the
    // whole selection must be written within the click, ahead of the scene change that reads them.
    EXPECT_EQ(VariableSystem::StoreHeart(), 2);
    EXPECT_EQ(VariableSystem::NameSong(), "thunder-run");
    EXPECT_EQ(VariableSystem::IdTabSelected(), kRush);
    // Two different numbers for one song: CurrentSong holds the row's own idSong, while IDSong
    // holds the id that DataSong gives for the name.
    EXPECT_EQ(VariableSystem::CurrentSong(), row.idSong);
    EXPECT_EQ(VariableSystem::IDSong(), Quavera::Data::DataSong::GetIdByNameSong("thunder-run"));
    EXPECT_EQ(VariableSystem::IdBoss(),
              Quavera::Data::DataBoss::GetIDByNameBoss(Quavera::Data::NameBoss::NanaThunder));
    home.Frame();
    EXPECT_EQ(Scene(), "SceneGameplay");
}

TEST_F(FreeListTest, PlayWithNoHeartOpensTheHeartPopupWhoseVideoPlaysAgain) {
    struct Case {
        bool granted;
        const char* scene;
    };
    // A refused video leaves the player on the home scene; a granted one must start the song
    // without a second tap on Play.
    for (const Case& c : {Case{false, "SceneHome"}, Case{true, "SceneGameplay"}}) {
        // The list of requests outlives a scene load, so the previous case's request has to go
        // before the size is checked.
        home.requests->clear();
        VariableSystem::SetStoreHeart(0);
        OpenList();
        ASSERT_TRUE(Engine::UiSystem::Click(home.world, "ElementListSong[midnight-arcade]/btnPlay"));
        home.Frame();
        EXPECT_EQ(Scene(), "SceneHome");
        EXPECT_EQ(home.OpenPanels(), "ObjectCurrency PopupListSongFreemode PopupGetHeart");
        EXPECT_EQ(VariableSystem::NameSong(), "midnight-arcade") << "the selection is written first";
        ASSERT_TRUE(Engine::UiSystem::Click(home.world, "btnWatch"));
        ASSERT_EQ(home.requests->size(), 1u);
        home.requests->at(0).answer(c.granted);
        home.Frame();
        EXPECT_EQ(Scene(), c.scene) << c.granted;
        // Zero in both cases, but for different reasons: the refused video gives nothing, and the
        // granted one goes 0 + 1 - 1.
        EXPECT_EQ(VariableSystem::StoreHeart(), 0) << "a granted heart pays for the retried play";
    }
}

TEST_F(FreeListTest, CoinsBuyASongSoldForThemAndTooFewOpenTheNotEnoughPopup) {
    struct Case {
        const char* song;
        int tab;
        int coins;
        bool unlocked;
        int coinsAfter, spent;
        const char* panels;
    };
    // The price of thunder-run is tested on both sides of its edge: 300 coins buy it and leave 0,
    // while 299 buy nothing and lose nothing.
    const Case cases[] = {
        {"thunder-run", kHot, 500, true, 200, 300, "ObjectCurrency PopupListSongFreemode"},
        {"thunder-run", kHot, 300, true, 0, 300, "ObjectCurrency PopupListSongFreemode"},
        {"thunder-run", kHot, 299, false, 299, 0, "ObjectCurrency PopupListSongFreemode PopupNotEnough"},
        // A price of 0 is not a sale: nothing is spent, nothing opens, and there is no buy button to tap.
        {"lantern-hollow", kHot, 500, false, 500, 0, "ObjectCurrency PopupListSongFreemode"},
    };
    for (const Case& c : cases) {
        ClearProfile();
        VariableSystem::SetTypeMode(NameMode::FreeMode);
        VariableSystem::SetStoreCoin(c.coins);
        OpenList();
        ElementListSong& row = Row(c.tab, c.song);
        // The handler is called directly because a song with a price of 0 has no buy button to
        // click, and the handler has to refuse it by itself.
        row.OnClickBuy();
        EXPECT_EQ(row.songConfig->isUnlock(), c.unlocked) << c.song << " with " << c.coins;
        EXPECT_EQ(VariableSystem::StoreCoin(), c.coinsAfter) << c.song << " with " << c.coins;
        // The total starts from zero in each case only because the profile was cleared.
        EXPECT_EQ(VariableSystem::TotalCoinSpent(), c.spent);
        EXPECT_EQ(home.OpenPanels(), c.panels) << c.song << " with " << c.coins;
        // During the unlock's show the buy button stays, greyed, with the rest of the list.
        EXPECT_EQ(Shown(row.btnBuy), row.songConfig->costSong > 0);
        // Lets the unlock's show finish, after which Play takes the place of the buy button. If
        // nothing was bought, the wait must change nothing.
        home.Seconds(1.2);
        EXPECT_EQ(Shown(row.btnPlay), c.unlocked) << "after the unlock's show";
        EXPECT_EQ(Shown(row.btnBuy), !c.unlocked && row.songConfig->costSong > 0);
    }
}

TEST_F(FreeListTest, VideosUnlockAtTheirCountAndARefusedOneCountsNothing) {
    OpenList();
    ElementListSong& row = Row(kHot, "lantern-hollow");  // 4 videos
    ASSERT_EQ(row.songConfig->costSongAds, 4);
    struct Step {
        bool completes;
        int watched;
        bool unlocked;
    };
    // The refused second video stays in the middle on purpose: the count must hold at 1 and go on
    // to 2 afterwards, so a refusal neither counts nor resets. The steps share one profile and
    // must run in this order.
    const Step steps[] = {
        {true, 1, false}, {false, 1, false}, {true, 2, false}, {true, 3, false}, {true, 4, true}};
    for (const Step& s : steps) {
        home.requests->clear();
        ASSERT_TRUE(Engine::UiSystem::Click(home.world, "ElementListSong[lantern-hollow]/btnWatchAds"));
        row.OnClickUnlockAds();  // a second tap while the video is up asks for nothing more
        ASSERT_EQ(home.requests->size(), 1u);
        EXPECT_EQ(home.requests->at(0).where, "UnlockAds");
        // The request carries a level counted from 1, while idSong counts from 0.
        EXPECT_EQ(home.requests->at(0).level, row.idSong + 1);
        // The answer is handled at once: the count, the unlock and the label are all checked
        // before another frame runs.
        home.requests->at(0).answer(s.completes);
        EXPECT_EQ(row.songConfig->AdWatched(), s.watched);
        EXPECT_EQ(row.songConfig->isUnlock(), s.unlocked) << "after " << s.watched;
        EXPECT_EQ(row.txtAds->text(), std::to_string(s.watched) + "/4");
        // After the fourth video this lets the unlock's show play out, so that the buttons checked
        // after the loop are the final ones.
        home.Seconds(1.2);
    }
    EXPECT_TRUE(Shown(row.btnPlay));
    EXPECT_FALSE(Shown(row.btnWatchAds));
}

TEST_F(FreeListTest, ATrialPlaysALockedSongAfterAVideoWithoutAHeart) {
    struct Case {
        bool completes;
        const char* scene;
    };
    for (const Case& c : {Case{false, "SceneHome"}, Case{true, "SceneGameplay"}}) {
        home.requests->clear();
        // With no hearts an ordinary Play would stop at the heart popup, so reaching gameplay
        // shows that the trial skips that check.
        VariableSystem::SetStoreHeart(0);
        OpenList();
        ElementListSong& row = Row(kHot, "neon-whiskers");
        ASSERT_FALSE(Shown(row.btnPlay));
        ASSERT_TRUE(Engine::UiSystem::Click(
            home.world, "ElementListSong[neon-whiskers]/imgFrameRight/btnTrySongFreeMode"));
        ASSERT_EQ(home.requests->size(), 1u);
        EXPECT_EQ(home.requests->at(0).where, "TrySongFreeMode");
        EXPECT_EQ(home.requests->at(0).level, row.idSong + 1);
        home.requests->at(0).answer(c.completes);
        home.Frame();
        EXPECT_EQ(Scene(), c.scene);
        EXPECT_EQ(VariableSystem::StoreHeart(), 0);
        // Still locked: the gameplay scene treats the play as a trial, with no reward sheet and no best
        // score.
        EXPECT_FALSE(FreeMode::IsUnlockByName("neon-whiskers"));
        // Holds for the refused video too, so the name is written even when the trial does not
        // start.
        EXPECT_EQ(VariableSystem::NameSong(), "neon-whiskers");
    }
    // An unlocked song has no trial.
    OpenList();
    // The earlier trial's request is dropped, so an empty list afterwards means that the unlocked
    // song asked for no video.
    home.requests->clear();
    Row(kHot, "midnight-arcade").OnClickTrySongFreeMode();
    EXPECT_TRUE(home.requests->empty());
}

TEST_F(FreeListTest, AVideoAnsweredAfterTheListWentChangesNothing) {
    OpenList();
    ASSERT_TRUE(Engine::UiSystem::Click(home.world, "ElementListSong[thunder-run]/btnWatchAds"));
    ASSERT_EQ(home.requests->size(), 1u);
    // The request is still pending when the scene is replaced, and its answer arrives after the
    // row that asked is gone.
    home.world.LoadScene("SceneGameplay");
    home.Frame();
    home.requests->at(0).answer(true);
    home.Frame();
    // Looked up through FreeMode, because the row and its screen went away with the home scene.
    EXPECT_EQ(FreeMode::GetSongByName("thunder-run")->AdWatched(), 0);
}

// Play on another row during the unlock spent a heart and left the delayed step to touch destroyed widgets.
TEST_F(FreeListTest, TheListIgnoresInputWhileAnUnlockPlaysAndTheUnlockIsStoredFirst) {
    // Enough for a second purchase: after thunder-run at 300 there are 700 coins left, and
    // neon-whiskers costs 600. If the coins stay at 700 below, it is the running unlock that
    // refused the purchase and not an empty purse.
    VariableSystem::SetStoreCoin(1000);
    VariableSystem::SetStoreHeart(5);
    PopupListSongFreemode& screen = OpenList();
    ElementListSong& row = Row(kHot, "thunder-run");
    row.OnClickBuy();
    ASSERT_TRUE(row.unlocking());
    // Checked in the same step as the purchase, so closing the game during the show cannot lose a
    // song that has been paid for.
    EXPECT_TRUE(row.songConfig->isUnlock()) << "stored before the show";
    EXPECT_TRUE(screen.isUnlocking());
    EXPECT_TRUE(screen.imgBlockInput->gameObject().activeInHierarchy());

    // Lands in the middle of the show; the further second below takes it past the end.
    home.Seconds(0.3);
    Engine::UiSystem::Click(home.world, "ElementListSong[midnight-arcade]/btnPlay");
    // These calls go straight to the handlers and so pass by the blocking sheet. Each handler has
    // to refuse by itself while an unlock runs, whether it spends a heart, buys, asks for a video,
    // changes the difficulty, switches tabs or leaves the screen.
    Row(kHot, "midnight-arcade").OnClickPlay();
    Row(kHot, "neon-whiskers").OnClickBuy();
    Row(kHot, "neon-whiskers").OnClickTrySongFreeMode();
    Row(kHot, "midnight-arcade").OnClickChangeDifficul(0);
    screen.Tab(kRush)->OnClickTab();
    screen.OnClickBackHome();
    // The back key is another way out of the screen and must be ignored as well.
    home.ui->Back();
    home.Frame();
    EXPECT_EQ(VariableSystem::StoreHeart(), 5);
    EXPECT_EQ(VariableSystem::StoreCoin(), 700);
    EXPECT_TRUE(home.requests->empty());
    EXPECT_EQ(FreeMode::GetTypePlay(kHot, Row(kHot, "midnight-arcade").idSong), TypePlay::Normal);
    EXPECT_EQ(ShownLists(), std::vector<int>{kHot});
    EXPECT_TRUE(screen.isShowing());
    EXPECT_EQ(Scene(), "SceneHome");
    // A press through the pointer lands on the blocking sheet, not on a row.
    EXPECT_EQ(HitAt(Row(kHot, "midnight-arcade").btnPlay->rectTransform().canvasRect()), "imgBlockInput");

    home.Seconds(1.0);
    EXPECT_FALSE(screen.isUnlocking());
    EXPECT_FALSE(screen.imgBlockInput->gameObject().activeInHierarchy());
    EXPECT_TRUE(Shown(row.btnPlay));
    // The rest of the list is greyed during the show, so a row that took no part in the unlock has
    // to become usable again.
    EXPECT_TRUE(Row(kHot, "neon-whiskers").btnBuy->interactable);
    ASSERT_TRUE(Engine::UiSystem::Click(home.world, "ElementListSong[midnight-arcade]/btnPlay"));
    // The first heart to go in this test: 5 becomes 4, which also proves that Play works again.
    EXPECT_EQ(VariableSystem::StoreHeart(), 4);
}

TEST_F(FreeListTest, ARowThatGoesMidUnlockTakesItsStepAndGivesTheListBack) {
    // Pays for both purchases in this test: 1000 - 300 leaves 700, and 700 - 600 leaves 100.
    VariableSystem::SetStoreCoin(1000);
    PopupListSongFreemode& screen = OpenList();
    ElementListSong& row = Row(kHot, "thunder-run");
    row.OnClickBuy();
    ASSERT_TRUE(screen.isUnlocking());
    // The row that is running the unlock disappears, and the end of its show, which would normally
    // release the list, can no longer come. The list must notice and lift the block, or it would
    // ignore input for good.
    home.world.Destroy(row.gameObject());
    home.Frame();
    EXPECT_FALSE(screen.isUnlocking());
    EXPECT_FALSE(screen.imgBlockInput->gameObject().activeInHierarchy());
    home.Seconds(1.5);  // the step died with its row: nothing runs on it
    // Asked by name, since the row no longer exists. The unlock itself was stored at the purchase
    // and does not depend on the show.
    EXPECT_TRUE(FreeMode::IsUnlockByName("thunder-run"));
    // The scene going mid-unlock is the same: nothing is left to run.
    Row(kHot, "neon-whiskers").OnClickBuy();
    home.world.LoadScene("SceneGameplay");
    home.Seconds(1.5);
    EXPECT_TRUE(FreeMode::IsUnlockByName("neon-whiskers"));
}

TEST_F(FreeListTest, EveryBackClosesTheWholeScreenAndBringsTheHomeCountersBack) {
    enum class Way { ScreenButton, TabControl, EscapeKey };
    for (Way way : {Way::ScreenButton, Way::TabControl, Way::EscapeKey}) {
        PopupListSongFreemode& screen = OpenList();
        // Leaves from a tab other than hot, so the whole screen has to close and not just the list
        // that was open first.
        Engine::UiSystem::Click(home.world, ElementTabFreeMode::ObjectName(kChill) + "/btnTab");
        switch (way) {
            case Way::ScreenButton:
                ASSERT_TRUE(
                    Engine::UiSystem::Click(home.world, "PopupListSongFreemode/objTopBar/btnBackHome"));
                break;
            case Way::TabControl:
                // The tab's list has a back handler of its own, which must close the surrounding
                // screen too.
                screen.List(kChill)->OnClickBackHome();
                break;
            case Way::EscapeKey:
                ASSERT_TRUE(home.ui->Back());
                break;
        }
        home.Frame();
        // The same end state is asked of all three ways: the menu alone is open, the home counters
        // are back and the list's own counter is gone.
        EXPECT_FALSE(screen.isShowing()) << static_cast<int>(way);
        EXPECT_EQ(home.OpenPanels(), "ObjectCurrency PanelHomeUI") << static_cast<int>(way);
        EXPECT_NE(home.Find<Quavera::Data::StoreCoin>("coin"), nullptr);
        EXPECT_NE(home.Find<Quavera::Data::StoreHeart>("heart"), nullptr);
        EXPECT_EQ(home.Find<Quavera::Data::StoreCoin>("storeCoinListSong"), nullptr);
    }
}

TEST_F(FreeListTest, ATabEntryThatNamesNoSongIsLeftOutWithAWarning) {
    // Throws away what was logged so far, so that the names found below come from this call.
    Engine::Log::TakeCaptured();
    FreeModeGenerality tab{"odd",
                           {{"tutorial", 0}, {"ghost-song", -1}, {"midnight-arcade", 1}, {"far-away", 999}}};
    // The result holds positions within the tab and not song ids: midnight-arcade has id 1 but
    // stands at position 2. The ids -1 and 999 belong to no song, so positions 1 and 3 drop out
    // while the order of the others is kept.
    EXPECT_EQ(PopupListSong::PlayablePositions(4, tab), (std::vector<int>{0, 2}));
    const std::string log = Engine::Log::TakeCaptured();
    EXPECT_NE(log.find("ghost-song"), std::string::npos) << log;
    EXPECT_NE(log.find("far-away"), std::string::npos) << log;
    // The shipped catalogue has none: every entry of every tab has its row.
    OpenList();
    for (int id = 0; id < FreeMode::CountSongGeneral(); ++id)
        EXPECT_EQ(
            Screen()->List(id)->countSong,
            static_cast<int>(FreeMode::GetListSongGeneral()[static_cast<size_t>(id)].listModeContain.size()));
}

TEST_F(FreeListTest, AnUnlockMarksTheSongNewForStoryOnlyWhenItOpensItsWeek) {
    struct Case {
        std::vector<std::string> owned;  // unlocked before
        const char* bought;
        bool marked;
    };
    // Week 1 is velvet-lagoon (open), velour-lounge-hour and ghost-train-strut.
    const Case cases[] = {
        {{}, "velour-lounge-hour", false},
        {{"ghost-train-strut"}, "velour-lounge-hour", true},
    };
    for (const Case& c : cases) {
        ClearProfile();
        VariableSystem::SetTypeMode(NameMode::FreeMode);
        VariableSystem::SetStoreCoin(5000);
        // Stored before the list is built, so the week's state is settled when the purchase is
        // made.
        for (const std::string& name : c.owned) FreeMode::GetSongByName(name)->SetIsUnlock(true);
        OpenList();
        Row(kChill, c.bought).OnClickBuy();
        EXPECT_TRUE(FreeMode::IsUnlockByName(c.bought));
        EXPECT_EQ(VariableSystem::GetUnlockAllSongStoryMode(c.bought), c.marked) << c.bought;
        // The list of weeks to sort must gain an entry exactly when the song is marked, and stay
        // empty otherwise.
        EXPECT_EQ(VariableSystem::GetListIDWeekSort().empty(), !c.marked) << c.bought;
        // Lets the unlock's show end before the next case wipes the profile and reloads the scene.
        home.Seconds(1.2);
    }
}

TEST_F(FreeListTest, TheGiftDrawTakesOnlyLockedSongsFirstTabFirstWhateverModeWasPlayed) {
    OpenHome();
    UIHomeManager* manager = UIHomeManager::instance();
    // Writes the state of every song, locked as well as unlocked, so a case does not depend on
    // what the one before it left behind.
    const auto unlockAllBut = [](const std::set<std::string>& locked) {
        for (const FreeModeConfig& song : FreeMode::GetListSongConfig())
            song.SetIsUnlock(!locked.contains(song.nameSong));
    };
    struct Case {
        std::set<std::string> locked;
        std::set<std::string> drawable;
    };
    // Although two songs are locked in the second case, only neon-whiskers may come up: the draw
    // takes from the first tab that still has a locked song and goes on to the next only when that
    // tab has none.
    const Case cases[] = {
        {{"crimson-curtain"}, {"crimson-curtain"}},                 // rush only
        {{"crimson-curtain", "neon-whiskers"}, {"neon-whiskers"}},  // hot is the first tab
        {{}, {}},
    };
    for (const Case& c : cases) {
        unlockAllBut(c.locked);
        // Unlock keys are free mode's own: a story or duet play before the draw does not change them.
        for (NameMode mode : {NameMode::StoryMode, NameMode::DuetMode, NameMode::FreeMode}) {
            VariableSystem::SetTypeMode(mode);
            std::set<std::string> drawn;
            // The draw is random, so one try proves little. Forty tries are gathered in a set,
            // where a single wrong song would stay visible; with nothing locked each try must give
            // null and the set stays empty.
            for (int i = 0; i < 40; ++i)
                if (ElementListSong* row = manager->GetRandomElementSong()) drawn.insert(row->nameSong);
            EXPECT_EQ(drawn, c.drawable) << EnumName(mode);
        }
    }
}

TEST_F(FreeListTest, TheGiftPanelUnlocksADrawnSongAndPlaysItWithItsHeartCheck) {
    VariableSystem::SetStoreHeart(2);
    VariableSystem::SetTypeMode(NameMode::StoryMode);
    OpenHome();
    // Leaves exactly one song locked, which makes the random draw predictable.
    for (const FreeModeConfig& song : FreeMode::GetListSongConfig())
        song.SetIsUnlock(song.nameSong != "bolt-byte-rush");
    UIHomeManager* manager = UIHomeManager::instance();
    PanelGetSong* panel = manager->panelGetSong.get();
    manager->ShowPanelGetSong(false, nullptr);
    EXPECT_TRUE(panel->isShowing());
    // The test began in story mode, so showing the free-mode gift has to switch the mode before
    // its Play button can start the song correctly.
    EXPECT_EQ(VariableSystem::TypeMode(), NameMode::FreeMode);
    EXPECT_TRUE(FreeMode::IsUnlockByName("bolt-byte-rush"));
    // The title is made from the song's name, in capitals and with spaces for hyphens.
    EXPECT_EQ(panel->txtNameSong->text(), "BOLT BYTE RUSH");
    ASSERT_NE(panel->ske->data(), nullptr);
    EXPECT_EQ(home.Find<Quavera::Data::StoreCoin>("coin"), nullptr);
    ASSERT_TRUE(Engine::UiSystem::Click(home.world, "PanelGetSong/objCard/btnPlaySong"));
    // The gift is free but playing it is not: the usual heart is taken, 2 to 1.
    EXPECT_EQ(VariableSystem::StoreHeart(), 1);
    EXPECT_EQ(VariableSystem::NameSong(), "bolt-byte-rush");
    home.Frame();
    EXPECT_EQ(Scene(), "SceneGameplay");

    // Nothing left to give: the panel stays hidden.
    OpenHome();
    // The old manager went with the scene that was left, so the pointer has to be fetched again.
    // The one locked song has been given away by now, so the draw finds nothing.
    manager = UIHomeManager::instance();
    manager->ShowPanelGetSong(false, nullptr);
    EXPECT_FALSE(manager->panelGetSong->isShowing());
}

TEST_F(FreeListTest, TheGiftPanelClosesBackToTheHomeCountersAndTheAdHolder) {
    OpenHome();
    UIHomeManager* manager = UIHomeManager::instance();
    Engine::RectTransform& holder = Engine::UiFactory::CreateObject(home.world, "objMrec", nullptr);
    // Hidden at first, so that finding it active at the end shows that closing the panel switched
    // it on.
    holder.gameObject().SetActive(false);
    manager->ShowPanelGetSong(false, &holder.gameObject());
    ASSERT_TRUE(manager->panelGetSong->isShowing());
    ASSERT_TRUE(Engine::UiSystem::Click(home.world, "PanelGetSong/objCard/btnClose"));
    EXPECT_FALSE(manager->panelGetSong->isShowing());
    EXPECT_TRUE(holder.gameObject().activeSelf());
    EXPECT_NE(home.Find<Quavera::Data::StoreCoin>("coin"), nullptr);
}

TEST_F(FreeListTest, TheMouseWheelGlidesTheListAndStopsAtItsEnds) {
    OpenList();
    PopupListSong* list = Screen()->List(kHot);
    Engine::RectTransform& content = *list->parentList;
    const Engine::Rect view = list->gameObject().GetComponent<Engine::RectTransform>()->canvasRect();
    // The pointer must be over the list, since the wheel acts on what lies under it.
    home.input.PushMouseMove({view.x + view.w / 2, view.y + view.h / 2});
    home.input.PushWheel({0, -1});
    home.Frame();
    home.Frame();
    // After two frames the content has set off but not arrived, so it lies strictly between 0 and
    // one full step of scrollSensitivity. A jump would already be at the full step.
    const float early = content.anchoredPosition.y;
    EXPECT_LT(early, 0);
    EXPECT_GT(early, -list->scroll->scrollSensitivity) << "glides, not jumps";
    home.Seconds(0.5);
    // A glide closes in on its target gradually, hence the tolerance of 0.6 units instead of an
    // exact match.
    EXPECT_NEAR(content.anchoredPosition.y, -list->scroll->scrollSensitivity, 0.6f);
    // Far more notches than needed, so the content is pushed against its lower end.
    for (int i = 0; i < 30; ++i) {
        home.input.PushWheel({0, -1});
        home.Frame();
    }
    home.Seconds(0.5);
    // The furthest scroll is the content's height less the height of the viewport. It is negative
    // because the content moves towards negative y as the list goes down.
    const float end = -(content.rect().h - list->scroll->viewport->rect().h);
    EXPECT_NEAR(content.anchoredPosition.y, end, 0.6f) << "no further than the last row";
    // One large turn the other way must stop at 0 and not carry the first row past the top.
    home.input.PushWheel({0, 40});
    home.Seconds(0.6);
    EXPECT_NEAR(content.anchoredPosition.y, 0, 0.6f);
}

TEST_F(FreeListTest, AFingerDraggedOverARowScrollsTheListInsteadOfPressingPlay) {
    VariableSystem::SetStoreHeart(3);
    OpenList();
    PopupListSong* list = Screen()->List(kHot);
    Engine::RectTransform& content = *list->parentList;
    // The finger goes down in the middle of Play, where lifting it without moving would press the
    // button.
    const Engine::Rect play = Row(kHot, "midnight-arcade").btnPlay->rectTransform().canvasRect();
    Engine::Vec2 at{play.x + play.w / 2, play.y + play.h / 2};
    // The test screen is the reference size, so canvas units are pixels.
    home.input.PushPointer({0, Engine::TouchPhase::Began, at, 0});
    home.Frame();
    // Ten moves of 40 take the finger 400 units up, each with its own frame so that the list sees
    // a continuous drag. The check for -300 leaves 100 units of slack.
    for (int i = 0; i < 10; ++i) {
        at.y -= 40;
        home.input.PushPointer({0, Engine::TouchPhase::Moved, at, 0});
        home.Frame();
    }
    home.input.PushPointer({0, Engine::TouchPhase::Ended, at, 0});
    home.Frame();
    EXPECT_LT(content.anchoredPosition.y, -300) << "the rows followed the finger";
    EXPECT_EQ(VariableSystem::StoreHeart(), 3) << "no Play";
    // The position at release is kept because the finger no longer drives the list from here on;
    // any further movement comes from the glide.
    const float released = content.anchoredPosition.y;
    home.Seconds(0.3);
    EXPECT_LT(content.anchoredPosition.y, released) << "and glide on after the flick";
    // One more frame gives a wrongly triggered Play the chance to change the scene before the
    // check.
    home.Frame();
    EXPECT_EQ(Scene(), "SceneHome");
}

}  // namespace
