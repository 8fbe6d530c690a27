/*
 * Runs the begin and home scenes in-process, stepping a HomeWorld by frames or seconds and then
 * reading its panels, texts and profile variables. Most scene tests follow one order: set the
 * stored values or static hooks, load a scene, let at least a frame pass for it to activate, then
 * check. The update and loading code keeps its once-a-run state in statics that outlive a world,
 * so the fixture puts them back before each of its tests. Version comparison, the listing of open
 * panels, the ads overlay and the currency-bar mover are tested outside the fixture, those that
 * need a world making their own.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "content/DataSong.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "state/FreeMode.h"
#include "state/SceneIndex.h"
#include "state/StoryMode.h"
#include "profile/VariableSystem.h"
#include "tests/ui/home/HomeWorld.h"
#include "ui/common/ObjectCurrency.h"
#include "ui/common/PanelLoadingShowAoa.h"
#include "ui/common/PopupGetHeart.h"
#include "ui/common/PopupNotEnough.h"
#include "ui/home/PanelHomeUI.h"
#include "ui/home/PopupLoading.h"
#include "ui/common/PopupNoNetwork.h"
#include "ui/home/PopupUpdate.h"
#include "ui/home/SceneBegin.h"
#include "ui/home/SceneHome.h"
#include "ui/home/UIHomeManager.h"

namespace {

using Quavera::UI::PanelLoadingStartGame;
using Quavera::UI::PopupUpdate;
using Quavera::UI::HomeUI::UIHomeManager;
namespace SceneIndex = Quavera::SceneIndex;

// The real begin and home scenes; the gameplay scene is an empty stand-in.
class HomeSceneTest : public ::testing::Test {
protected:
    // Makes each test look like the first moments of a new run. The statics set here would
    // otherwise carry over from the test before: an isShowUpdate left true, for one, would keep
    // the update prompt from opening.
    HomeSceneTest() {
        home.world.RegisterScene("SceneBegin", SceneIndex::kBegin,
                                 [](Engine::World& w) { Quavera::UI::BuildSceneBegin(w); });
        home.RegisterHomeScenes();
        UIHomeManager::latestVersion.clear();
        UIHomeManager::isShowUpdate = false;
        Engine::Device::isReachable = nullptr;
        // The lambda holds this fixture's address while the hook is static, so the destructor has
        // to clear it.
        PanelLoadingStartGame::requestAppOpenAd = [this] { ++appOpenRequests; };
        PanelLoadingStartGame::isJustLaunch = true;
    }
    // The body runs before the members are destroyed, so the hook is gone before the counter it
    // adds to and before the world is torn down.
    ~HomeSceneTest() override { PanelLoadingStartGame::requestAppOpenAd = nullptr; }

    // Values the home scene reads while opening must be set before this call, since both frames
    // have run by the time it returns.
    void OpenHome() {
        home.world.LoadScene("SceneHome");
        home.Frames(2);
    }
    std::string Scene() { return home.world.activeScene().name(); }

    HomeTest::HomeWorld home;
    int appOpenRequests = 0;
};

// The expected progress follows an ease-out curve over ten seconds, 1 - (1 - t/10)^2. At 2.5 s
// that is 1 - 0.75^2 = 0.4375, at 5 s it is 0.75 and at 9 s 0.99, so the bar is fast at first and
// slow near the end. The percent text drops the fraction: 43.75 shows as 43%.
TEST_F(HomeSceneTest, TheBarRunsTenSecondsThenTheHeldHomeSceneActivates) {
    home.world.LoadScene("SceneBegin");
    home.Frames(2);  // the scene activates at the end of the first, the bar starts in the second
    auto* panel = home.world.FindObjectOfType<PanelLoadingStartGame>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->asyncOperation(), nullptr);
    // The home scene is already being loaded at this point, but must not take over until the bar
    // is full.
    EXPECT_FALSE(panel->asyncOperation()->allowSceneActivation);
    struct Mark {
        double at;
        float progress;
        const char* percent;
    };
    double now = 0;
    for (const Mark& m : std::vector<Mark>{{2.5, 0.4375f, "43%"}, {5.0, 0.75f, "75%"}, {9.0, 0.99f, "99%"}}) {
        // Marks are times since the bar started and Seconds() steps on from the present, so the
        // steps are 2.5, 2.5 and 4 seconds.
        home.Seconds(m.at - now);
        now = m.at;
        EXPECT_NEAR(panel->progress(), m.progress, 0.01f) << m.at << " s";
        EXPECT_EQ(home.TextOf("txtPersen"), m.percent) << m.at << " s";
        EXPECT_EQ(Scene(), "SceneBegin");
    }
    // The last mark was at 9 s, so this step ends at 9.95 s and the next at 10.05 s, one on each
    // side of the switch.
    home.Seconds(0.95);
    EXPECT_EQ(Scene(), "SceneBegin") << "still held at 9.95 s";
    home.Seconds(0.1);
    EXPECT_EQ(Scene(), "SceneHome");
    EXPECT_NE(UIHomeManager::instance(), nullptr);
    EXPECT_EQ(home.OpenPanels(), "PanelHomeUI ObjectCurrency");
}

// The loop stops on the very frame of the first request, so the progress read after it is the
// progress at which the ad was asked for. On the ten-second curve 0.8 comes at about 5.5 s.
TEST_F(HomeSceneTest, TheAppOpenAdIsAskedAtEightyPercentOnceARun) {
    home.world.LoadScene("SceneBegin");
    home.Frames(2);
    auto* panel = home.world.FindObjectOfType<PanelLoadingStartGame>();
    ASSERT_NE(panel, nullptr);
    int frames = 0;
    // The frame limit turns a request that never comes into a failed check instead of an endless
    // loop.
    while (appOpenRequests == 0 && frames < 700) {
        home.Frame();
        ++frames;
    }
    ASSERT_EQ(appOpenRequests, 1);
    EXPECT_NEAR(panel->progress(), 0.8f, 0.01f);
    // Six seconds on from about 5.5 s takes the first bar past its end. The second load then gets
    // 11 s, a whole bar, in which another request would have shown up.
    home.Seconds(6);
    home.world.LoadScene("SceneBegin");
    home.Seconds(11);
    EXPECT_EQ(appOpenRequests, 1) << "not again in the same run";
}

// The values set here stand for what an interrupted session could leave in the profile.
// CheckNetWork, for example, is true while the no-network popup is open, and a new launch has no
// such popup yet.
TEST_F(HomeSceneTest, ALaunchStartsOnTheFirstTabWithNothingLeftBlocking) {
    VariableSystem::SetIdTabSelected(3);
    VariableSystem::SetIdTabSelecting(2);
    VariableSystem::SetIsShowBtnWin(true);
    VariableSystem::SetCheckNetWork(true);
    VariableSystem::SetIsClickRotate(true);
    home.world.LoadScene("SceneBegin");
    home.Frames(2);
    EXPECT_EQ(VariableSystem::IdTabSelected(), 0);
    EXPECT_EQ(VariableSystem::IdTabSelecting(), 0);
    EXPECT_FALSE(VariableSystem::IsShowBtnWin());
    EXPECT_FALSE(VariableSystem::CheckNetWork());
    EXPECT_FALSE(VariableSystem::IsClickRotate());
}

// A day is stored as year * 1000 + day of the year, so 2026040 is the 40th day of 2026. A day
// counts when today's number is greater than the stored one. With the year in front, 2026365 to
// 2027001 is a step up, where 365 to 1 would look like a step back. A clock set back neither
// counts nor lowers the stored day, so the same day can't be counted again once the clock is
// right.
TEST_F(HomeSceneTest, DaysPlayedCountOncePerNewDayAndAcrossNewYear) {
    struct Case {
        int stored, today;
        int days, storedAfter;
    };
    for (const Case& c : std::vector<Case>{{0, 2026040, 1, 2026040},
                                           {2026040, 2026040, 0, 2026040},
                                           {2026040, 2026041, 1, 2026041},
                                           {2026041, 2026040, 0, 2026041},  // clock set back
                                           {2026365, 2027001, 1, 2027001},
                                           {365, 2027001, 1, 2027001},  // an old day-of-year value
                                           {2027001, 2027001, 0, 2027001}}) {
        VariableSystem::SetDayOfYear(c.stored);
        // Zeroed for each case, so that days is what this one call added and not a running total.
        VariableSystem::SetTotalDaysPlaying(0);
        PanelLoadingStartGame::CountDay(c.today);
        EXPECT_EQ(VariableSystem::TotalDaysPlaying(), c.days) << c.stored << " -> " << c.today;
        EXPECT_EQ(VariableSystem::DayOfYear(), c.storedAfter) << c.stored << " -> " << c.today;
    }
}

// One frame after another scene is loaded the instance must be null, so a pointer taken from
// instance() must not be kept across a scene change.
TEST_F(HomeSceneTest, TheHomeInstanceGoesWithItsScene) {
    OpenHome();
    UIHomeManager* first = UIHomeManager::instance();
    ASSERT_NE(first, nullptr);
    home.world.LoadScene("SceneGameplay");
    home.Frame();
    EXPECT_EQ(UIHomeManager::instance(), nullptr);
    OpenHome();
    EXPECT_NE(UIHomeManager::instance(), nullptr);
}

TEST_F(HomeSceneTest, OnlyButtonsThatLeadSomewhereAreShown) {
    OpenHome();
    // Buttons are looked up by object name and an absent one counts as hidden, so a name here has
    // to match the one the button would be built with.
    for (const char* hidden : {"btnMoregames"})
        EXPECT_EQ(home.Find<Engine::Button>(hidden), nullptr) << hidden;
    for (const char* shown : {"btnPlayFree", "btnStoryMode", "btnDuetMode", "btnGetHeart", "btnDailyGift",
                              "btnLuckyWheel", "btnDailyQuest", "btnSetting", "btnRate", "btnShopSkin"})
        EXPECT_NE(home.Find<Engine::Button>(shown), nullptr) << shown;
}

TEST_F(HomeSceneTest, ABadgedButtonPulsesOnceHoweverOftenItIsRefreshed) {
    OpenHome();
    Quavera::UI::PanelHomeUI* menu = UIHomeManager::instance()->panelHomeUI.get();
    Engine::Button* story = home.Find<Engine::Button>("btnStoryMode");
    ASSERT_TRUE(menu && story);
    for (int i = 0; i < 3; ++i) menu->ShowIconNoti(story, true);
    home.Seconds(2.4);  // past the pulse's delay, into its grow
    // KillTweensOf returns how many tweens it stopped, which makes it the count of pulses running
    // on the button. Three refreshes must leave one.
    Engine::TweenSystem* tweens = Engine::Tweens::Of(home.world);
    EXPECT_EQ(tweens->KillTweensOf(story->gameObject()), 1) << "one pulse";
    menu->ShowIconNoti(story, false);
    // The pulse was stopped partway through its growth, so nothing but ShowIconNoti(story, false)
    // is left to bring the scale back to 1.
    EXPECT_EQ(story->transform().localScale, (Engine::Vec2{1, 1}));
}

// ShowListSong is a one-time request, used up by the home scene as it opens. Left set, it would
// act again on the next visit. The 900 points of the finished song are cleared in the same
// opening.
TEST_F(HomeSceneTest, ReturningWithShowListSongClearsIt) {
    VariableSystem::SetTypeMode(NameMode::FreeMode);
    VariableSystem::SetShowListSong(true);
    VariableSystem::SetTotalScore(900);
    OpenHome();
    EXPECT_FALSE(VariableSystem::ShowListSong());
    EXPECT_EQ(VariableSystem::TotalScore(), 0);
}

TEST_F(HomeSceneTest, TheUpdatePromptOpensOnceARunForANewerVersionOnly) {
    struct Case {
        const char* latest;
        bool prompt;
    };
    for (const Case& c : std::vector<Case>{{"", false},
                                           {"0.0.9", false},
                                           {"0.1.0", false},
                                           {"0,2", true},
                                           {"9.x", false},
                                           {"0.10", true}}) {
        UIHomeManager::latestVersion = c.latest;
        // Each case counts as a new run.
        UIHomeManager::isShowUpdate = false;
        OpenHome();
        EXPECT_EQ(home.Find<PopupUpdate>("PopupUpdate") != nullptr, c.prompt) << c.latest;
    }
    // isShowUpdate is not reset here, and the last case above opened the prompt. That case must
    // stay one that prompts, or this check would fail.
    UIHomeManager::latestVersion = "2.0";
    OpenHome();
    EXPECT_EQ(home.Find<PopupUpdate>("PopupUpdate"), nullptr) << "once a run";
}

TEST_F(HomeSceneTest, TheNoNetworkPopupOpensOnceUntilClosed) {
    bool online = true;
    // Captured by reference, so that setting online later changes what the device reports from the
    // next frame on.
    Engine::Device::isReachable = [&online] { return online; };
    OpenHome();
    EXPECT_EQ(home.Find<Quavera::UI::PopupNoNetwork>("PopupNoNetwork"), nullptr);
    online = false;
    home.Frame();
    // The flag is true from the moment the popup opens until its close button is pressed, which is
    // what keeps later offline frames from opening it again.
    EXPECT_TRUE(VariableSystem::CheckNetWork());
    EXPECT_NE(home.Find<Quavera::UI::PopupNoNetwork>("PopupNoNetwork"), nullptr);
    ASSERT_TRUE(Engine::UiSystem::Click(home.world, "PopupNoNetwork/objCard/btnHide"));
    EXPECT_FALSE(VariableSystem::CheckNetWork());
    // The network comes back before the next frame. With the flag cleared and the device still
    // offline, the popup would be free to open again.
    online = true;
    home.Frame();
    EXPECT_EQ(home.Find<Quavera::UI::PopupNoNetwork>("PopupNoNetwork"), nullptr);
}

// Versions are compared part by part as numbers: for 1.9 and 1.10 the first parts are equal, then
// 9 < 10 gives -1, where a text comparison would say the opposite. A comma works as a dot and a
// missing part counts as zero. An empty version or part, a letter, a space or a number too large
// for an int makes the whole comparison nullopt.
TEST(VersionCompareTest, PartByPartAsWholeNumbers) {
    struct Case {
        const char *a, *b;
        // -1 when a is older, 0 when they are equal, 1 when a is newer, and empty when they can't
        // be compared.
        std::optional<int> order;
    };
    for (const Case& c : std::vector<Case>{{"1.9", "1.10", -1},
                                           {"1.10", "1.9", 1},
                                           {"1.2", "1.2.0", 0},
                                           {"1,5", "1.5", 0},
                                           {"1.5", "1,6", -1},
                                           {"2", "10", -1},
                                           {"0.1.0", "0.1.1", -1},
                                           {"1.0.10", "1.0.9", 1},
                                           {"", "1.0", std::nullopt},
                                           {"1.x", "1.0", std::nullopt},
                                           {"1..2", "1.2", std::nullopt},
                                           {"1.2.", "1.2", std::nullopt},
                                           {" 1.2", "1.2", std::nullopt},
                                           {"99999999999", "1", std::nullopt}}) {
        EXPECT_EQ(PopupUpdate::CompareVersion(c.a, c.b), c.order) << c.a << " vs " << c.b;
    }
    // The version in use comes first and the offered one second. An unreadable offer is not newer.
    EXPECT_TRUE(PopupUpdate::IsNewer("1.9", "1.10"));
    EXPECT_FALSE(PopupUpdate::IsNewer("1.9", "garbage"));
}

// Every panel: hidden when built, listed under its type's name while shown, gone from the list when hidden.
TEST(PanelContractTest, PanelsListThemselvesByTypeNameWhileShown) {
    // All cases share this world, so the panels of earlier cases are still in it when the next is
    // built. The empty list expected before Show() also proves that they stayed hidden.
    HomeTest::HomeWorld home;
    using Build = std::function<Quavera::UI::PanelBase&(Engine::RectTransform&)>;
    struct Case {
        const char* name;
        // Returns a reference to the base. The lambdas below spell out that return type because a
        // deduced one would be a copy of the panel.
        Build build;
    };
    const std::vector<Case> cases{
        {"PopupNotEnough",
         [](Engine::RectTransform& r) -> Quavera::UI::PanelBase& {
             return Quavera::UI::PopupNotEnough::Create(r);
         }},
        {"PopupGetHeart",
         [](Engine::RectTransform& r) -> Quavera::UI::PanelBase& {
             return Quavera::UI::HomeUI::PopupGetHeart::Create(r);
         }},
        {"PopupUpdate",
         [](Engine::RectTransform& r) -> Quavera::UI::PanelBase& { return PopupUpdate::Create(r); }},
        {"PopupNoNetwork",
         [](Engine::RectTransform& r) -> Quavera::UI::PanelBase& {
             return Quavera::UI::PopupNoNetwork::Create(r);
         }},
        {"PopupLoading",
         [](Engine::RectTransform& r) -> Quavera::UI::PanelBase& {
             return Quavera::UI::PopupLoading::Create(r);
         }},
        {"PanelLoadingShowAoa",
         [](Engine::RectTransform& r) -> Quavera::UI::PanelBase& {
             // The overlay is made from the world and not under a given parent, so the root passed
             // in serves just to reach its world.
             return Quavera::UI::PanelLoadingShowAoa::Create(r.world());
         }},
    };
    for (const Case& c : cases) {
        Quavera::UI::PanelBase& panel = c.build(home.root());
        home.Frame();
        EXPECT_EQ(panel.panelName, c.name);
        EXPECT_FALSE(panel.isShowing()) << c.name;
        EXPECT_EQ(home.OpenPanels(), "") << c.name;
        panel.Show();
        home.Frame();
        EXPECT_EQ(home.OpenPanels(), c.name);
        panel.Hide();
        home.Frame();
        EXPECT_EQ(home.OpenPanels(), "") << c.name;
    }
}

TEST(PanelContractTest, TheAdsOverlaySweepsBackAndForthWhileShown) {
    HomeTest::HomeWorld home;
    auto& overlay = Quavera::UI::PanelLoadingShowAoa::Create(home.world);
    EXPECT_EQ(&Quavera::UI::PanelLoadingShowAoa::Create(home.world), &overlay) << "one for the run";
    overlay.Show();
    home.Seconds(0.75);
    EXPECT_NEAR(overlay.imgLoad->fillAmount, 0.5f, 0.05f);
    home.Seconds(1.0);
    EXPECT_EQ(overlay.imgLoad->fillOrigin, Engine::Image::FillOrigin::Right) << "on its way back";
    EXPECT_NEAR(overlay.imgLoad->fillAmount, 1.0f - 0.25f / 1.5f, 0.05f);
    overlay.Hide();
    // Hiding must stop the sweep and not just the drawing, so the fill has to stay exactly the
    // same over the next second.
    const float held = overlay.imgLoad->fillAmount;
    home.Seconds(1.0);
    EXPECT_EQ(overlay.imgLoad->fillAmount, held);
}

}  // namespace

namespace {

// A panel's currency-bar mover acts on every live bar when the panel opens and closes.
TEST(MoveTitleCurrencyTest, APanelMovesAndSwitchesTheBarsAsItOpensAndCloses) {
    HomeTest::HomeWorld home;
    Engine::RectTransform& barRect =
        Engine::UiFactory::CreateObject(home.world, "panelCoinHeart", &home.root());
    auto& bar = barRect.gameObject().AddComponent<ObjectCurrency>();
    bar.rectObj = &barRect;
    bar.ResetPos();
    Engine::RectTransform& shopRect = Engine::UiFactory::CreateObject(home.world, "PanelShop", &home.root());
    // Switched off before the mover is added, so that the first opening the mover sees is the one
    // below, with its flags already set.
    shopRect.gameObject().SetActive(false);
    auto& mover = shopRect.gameObject().AddComponent<MoveTitleCurrency>();
    mover.moveDown_WhenShow = true;
    mover.moveUp_WhenHide = true;
    home.Frame();

    shopRect.gameObject().SetActive(true);
    // No frame runs between the switch and this check, so the bar has to jump to its place at
    // once.
    EXPECT_EQ(barRect.anchoredPosition.y, bar.posMove);
    shopRect.gameObject().SetActive(false);
    EXPECT_EQ(barRect.anchoredPosition.y, bar.posCurrent);

    // The flags are changed while the panel is closed and take effect at the next opening. With
    // both moves off, the bar is switched off and on instead.
    mover.moveDown_WhenShow = mover.moveUp_WhenHide = false;
    mover.Off_WhenShow = mover.On_WhenHide = true;
    shopRect.gameObject().SetActive(true);
    EXPECT_FALSE(bar.isShowing());
    shopRect.gameObject().SetActive(false);
    // The bar was off when the panel closed, so the mover must also reach bars that are not
    // showing.
    EXPECT_TRUE(bar.isShowing());
}

}  // namespace
