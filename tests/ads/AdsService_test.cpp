// The ads over the stand-in SDKs, wired as the game wires them: every placement's path answers once and
// gives the game back as it was found, consent comes before any load, pacing and the MREC holders.
#include "ads/AdsService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdsConfig.h"
#include "ads/AdsSettings.h"
#include "ads/AppOpenAdManager.h"
#include "ads/CC_Ads.h"
#include "ads/CC_Interface.h"
#include "ads/MrecManager.h"
#include "app/GameAds.h"
#include "gameplay/Song.h"
#include "net/NetManager.h"
#include "net/RemoteConfigData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/sdk/TestAdNetwork.h"
#include "platform/sdk/TestConsent.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "profile/CustomPlayerPrefs.h"
#include "state/ActionHelper.h"
#include "tests/platform/ui/UiTestWorld.h"
#include "ui/common/PanelLoadingShowAoa.h"
#include "ui/home/SceneBegin.h"

using Engine::AdKind;
using Engine::TestAdNetwork;
using Quavera::Ads::CC_Ads;

namespace {

class Ads : public ::testing::Test {
protected:
    void SetUp() override { Use("complete"); }
    // What is reset here is static and outlives the fixture. Song::instance may still point to a
    // song on the finished test's stack, and a time scale left at 0 would start the next test
    // paused.
    void TearDown() override {
        ActionHelper::SetAdsGateway(nullptr);
        Quavera::UI::PanelLoadingStartGame::requestAppOpenAd = nullptr;
        Quavera::GamePlay::Song::instance = nullptr;
        Engine::Time::timeScale = 1;
    }
    // The whole ads set-up of the game under this --ads script, settled and loaded.
    void Use(const std::string& script, double settle = 2) {
        // The previous set-up goes first because the new objects carry the same names: with both
        // alive, the Find calls below could return the old networks.
        for (const char* name : {"TestAds_mediation", "TestAds_backup", "TestConsent", "CC_Ads",
                                 "AppOpenAdManager", "AdsConfig", "CC_Interface"})
            if (Engine::GameObject* old = ui.world.Find(name)) ui.world.Destroy(*old);
        ui.Frame();
        Quavera::UI::PanelLoadingShowAoa::Create(ui.world);
        Quavera::WireAds(ui.world, script, true, "");
        mediation = ui.world.Find("TestAds_mediation")->GetComponent<TestAdNetwork>();
        backup = ui.world.Find("TestAds_backup")->GetComponent<TestAdNetwork>();
        consent = ui.world.Find("TestConsent")->GetComponent<Engine::TestConsent>();
        // A settle of 0 runs no frame after the wiring, so a test can still change flags or
        // scripts, or watch consent from its first frame.
        Seconds(settle);
    }
    // Time advances at 60 frames a second. Adding 0.5 before the cast rounds to the nearest frame,
    // so a product just under a whole number loses none: 0.2 s is 12 frames, 5.2 s is 312.
    void Seconds(double s) { ui.Frames(static_cast<int>(s * 60 + 0.5)); }
    // Each answer is appended, not overwritten, so a second answer to the same request shows up as
    // an extra element.
    void Ask() {
        ActionHelper::ShowRewardAds("test", 1, [this](bool rewarded) { answers.push_back(rewarded); });
    }
    // Looks at the scene and not at a network's own state, so it tells whether the player would
    // see the ad. A canvas that does not exist yet counts as no ad.
    bool AdOnScreen() {
        Engine::GameObject* canvas = Engine::UiSystem::FindByPath(ui.world, "CanvasTestAd");
        return canvas && canvas->activeInHierarchy();
    }
    // A missing toast and a hidden one both read as no text, so callers can test for a toast by
    // emptiness alone.
    std::string ToastText() {
        Engine::GameObject* text = Engine::UiSystem::FindByPath(ui.world, "CanvasToast/imgToast/txtToast");
        return text && text->activeInHierarchy() ? text->GetComponent<Engine::Text>()->text() : "";
    }
    bool OverlayUp() {
        auto* panel = Quavera::UI::PanelLoadingShowAoa::instance();
        return panel && panel->isShowing();
    }

    // Declared before `ui`, which holds its address: members are destroyed in reverse order, so
    // the store outlives the world. Use leaves it alone, which lets a test play an earlier run by
    // writing to it first.
    Engine::MemoryStore store;
    UiTest::UiWorld ui{1080, 1920, &store};
    // Set again by each Use. A copy taken before a second Use would refer to a destroyed object.
    Engine::Handle<TestAdNetwork> mediation, backup;
    Engine::Handle<Engine::TestConsent> consent;
    std::vector<bool> answers;
};

// Every path of a rewarded request: one answer, the reward only for a video watched to its end, and the
// time scale it found (the pause panel's 0 or play's 1) back when it is over.
TEST_F(Ads, EveryRewardedPathAnswersOnceAndRestoresTheTimeScale) {
    struct Case {
        const char* script;
        float timeScale;
        double wait;  // seconds after the request
        bool rewarded;
        bool toast;
    };
    // The waits fit the path: a full video needs a little over 5 s, a request with nothing loaded
    // is answered within 0.2 s and with a toast, and the lost ad needs long enough for the
    // watchdog to act. The 0.5 in the last row tells a restored time scale from one simply set
    // back to 1.
    const Case cases[] = {
        {"rewarded=complete", 1, 6, true, false},
        {"rewarded=complete", 0, 6, true, false},  // over the pause panel
        {"rewarded=refuse", 0, 3, false, false},
        {"rewarded=unavailable", 1, 0.2, false, true},
        {"rewarded=never-load", 0, 0.2, false, true},
        {"rewarded=fail-show", 0, 0.5, false, false},
        {"rewarded=reward-after-hidden", 1, 6, false, false},  // a reward after hidden pays nobody
        {"rewarded=duplicate-hidden", 0, 6, true, false},
        {"rewarded=never", 0.5f, 100, false, false},  // the watchdog closes it
    };
    for (const Case& c : cases) {
        Use(c.script);
        answers.clear();
        // Set before the request, since the value found at that moment is the one that must come
        // back.
        Engine::Time::timeScale = c.timeScale;
        Ask();
        Seconds(c.wait);
        // Comparing with a one-element vector checks the number of answers and the reward
        // together: no answer, two answers or the wrong one all fail.
        EXPECT_EQ(answers, std::vector<bool>{c.rewarded}) << c.script << " at " << c.timeScale;
        EXPECT_EQ(Engine::Time::timeScale, c.timeScale) << c.script;
        EXPECT_FALSE(AdOnScreen()) << c.script;
        EXPECT_EQ(!ToastText().empty(), c.toast) << c.script;
        EXPECT_EQ(CC_Ads::Current->RewardedCompleteCallback, nullptr)
            << c.script << ": an old callback is kept";
        Seconds(10);
        EXPECT_EQ(answers.size(), 1u) << c.script << ": answered again later";
        Engine::Time::timeScale = 1;
    }
}

TEST_F(Ads, AFullScreenAdTakesEveryPressAndStopsGameTime) {
    int clicks = 0;
    // As large as the fixture's canvas, so a tap at its centre, 540 by 960, lands on the button
    // whenever nothing lies above it.
    Engine::Button& under = Engine::UiFactory::CreateButton(ui.root(), "btnUnder", "Under", {1080, 1920});
    under.onClick.AddListener([&] { ++clicks; });
    Ask();
    Seconds(0.1);
    EXPECT_EQ(Engine::Time::timeScale, 0) << "the game runs under the video";
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 0) << "a press went through the ad";
    EXPECT_EQ(ui.HitName({540, 960}), "imgBackdrop");
    Seconds(5.2);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(Engine::Time::timeScale, 1);
    // The same tap now counts, which shows that the earlier zero came from the ad and not from a
    // button that could not be pressed.
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 1) << "the screen under is back once the ad closes";
}

// The watchdog closes only an ad the SDK lost: one still on screen (a player on its end card) waits.
TEST_F(Ads, AnAdLeftOpenOutlivesTheWatchdogAndAnswersWhenClosed) {
    Use("rewarded=manual");
    Ask();
    // Taken from the service's own limit, so the test still waits past the watchdog if that value
    // changes.
    Seconds(CC_Ads::Current->watchdogSeconds + 10);
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(AdOnScreen());
    EXPECT_EQ(Engine::Time::timeScale, 0);
    mediation->Close();
    Seconds(0.2);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(Engine::Time::timeScale, 1);
}

TEST_F(Ads, LateAnswersNeverReachAGoneRequesterAndAdsSurviveASceneChange) {
    ui.world.RegisterScene("SceneHome", 1, [](Engine::World&) {});
    Engine::RectTransform& panel = Engine::UiFactory::CreateObject(ui.world, "PanelLuckyCoin", &ui.root());
    Engine::Handle<Engine::RectTransform> asker = &panel;
    int reachedPanel = 0;
    // The callback holds a handle, not a reference, so it can ask whether the panel still exists.
    // Once the scene change has destroyed the panel the handle tests false: the answer is recorded
    // but `reachedPanel` stays 0.
    ActionHelper::ShowRewardAds("x2", 1, [asker, &reachedPanel, this](bool rewarded) {
        answers.push_back(rewarded);
        if (asker) ++reachedPanel;
    });
    Seconds(1);
    ui.world.LoadScene("SceneHome");
    Seconds(1);
    // Two seconds into a video of about five, and one second after the scene change: the ad
    // objects and the pending request must have survived the load.
    EXPECT_TRUE(mediation->IsShowing());
    Seconds(4);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(reachedPanel, 0);
}

// Each interstitial path: the caller goes on exactly once, the overlay goes, the time scale comes back.
TEST_F(Ads, EveryInterstitialPathGoesOnOnceAndRestoresTheGame) {
    struct Case {
        const char* script;
        bool ready;  // one is loaded: the overlay comes first
        bool shown;  // an ad reached the screen
    };
    // The two flags differ only for fail-show, where a loaded ad raises the overlay but does not
    // reach the screen. A refused interstitial still counts as shown, unlike a refused reward.
    const Case cases[] = {
        {"interstitial=complete", true, true},      {"interstitial=refuse", true, true},
        {"interstitial=unavailable", false, false}, {"interstitial=fail-show", true, false},
        {"interstitial=never-load", false, false},  {"interstitial=duplicate-hidden", true, true},
        {"interstitial=never", true, true},
    };
    for (const Case& c : cases) {
        Use(c.script);
        Engine::Time::timeScale = 0;  // the pause panel's restart asks with the game stopped
        int goneOn = 0;
        bool sawAd = false;
        // Read before the request so that the check below is on the difference; ads shown by
        // earlier cases would otherwise be counted in.
        const int counted = CustomPlayerPrefs::GetInt("ShowInterCount", 0);
        ActionHelper::CheckShowInter("Inter_RestartGame_FreeMode", "tutorial", [&] { ++goneOn; });
        // No frame has run since the request, so the overlay must go up within the call itself.
        EXPECT_EQ(OverlayUp(), c.ready) << c.script;
        // Stepping frame by frame catches an ad that is up only briefly, and stopping at the
        // callback means the checks below see the state at the moment the caller goes on: the
        // overlay is already down and the time scale restored. The limit of 100 s leaves room for
        // the ad that does not end by itself.
        for (int f = 0; f < 100 * 60 && goneOn == 0; ++f) {
            ui.Frame();
            sawAd = sawAd || AdOnScreen();
        }
        EXPECT_EQ(goneOn, 1) << c.script;
        EXPECT_EQ(sawAd, c.shown) << c.script;
        EXPECT_EQ(CustomPlayerPrefs::GetInt("ShowInterCount", 0) - counted, c.shown ? 1 : 0)
            << c.script << ": the milestones count ads that reached the screen";
        EXPECT_FALSE(OverlayUp()) << c.script;
        EXPECT_EQ(Engine::Time::timeScale, 0) << c.script;
        Seconds(5);
        EXPECT_EQ(goneOn, 1) << c.script;
        Engine::Time::timeScale = 1;
    }
}

TEST_F(Ads, NoFullScreenAdWhileASongIsPlayed) {
    Use("complete");
    Quavera::GamePlay::Song song;
    song.songStarted = true;
    Quavera::GamePlay::Song::instance = &song;
    int goneOn = 0;
    ActionHelper::CheckShowInter("Inter_LoseGame_DuetMode", "tutorial", [&] { ++goneOn; });
    Ask();
    CC_Ads::Current->ShowAdIfReady();
    Seconds(3);
    // Refusing an ad must not strand the caller: the interstitial's continuation still runs once,
    // and the rewarded request is answered with false.
    EXPECT_EQ(goneOn, 1);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(mediation->IsShowing());
    EXPECT_FALSE(backup->IsShowing());
    EXPECT_EQ(Engine::Time::timeScale, 1);
}

TEST_F(Ads, FailedLoadsRetryAfterGrowingDelays) {
    // The delay doubles from 2 s and is held at 64 s from the sixth failure on. Failures are
    // counted from 1, hence the n - 1.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(CC_Ads::RetryDelay(n), expected[n - 1]) << n;
    // The stand-in answers a load in 0.5 s, so the n-th failure comes 0.5 s after the n-th delay ends.
    Use("interstitial=fail-load", 0);
    // Stops on the frame of the first failure, so the times below count from there and do not
    // depend on how long consent took. The bound of 600 frames keeps a load that does not fail
    // from hanging the test.
    for (int f = 0; f < 600 && CC_Ads::Current->retryAttemptInter == 0; ++f) ui.Frame();
    ASSERT_EQ(CC_Ads::Current->retryAttemptInter, 1);
    // With the first failure at 0, the second falls at 2 + 0.5 = 2.5 s and is checked at 2.6. The
    // third falls at 2.5 + 4.5 = 7.0 and is checked at 7.1. The fourth is due at 7.0 + 8.5 = 15.5,
    // so the count is still 3 at 14.6 and is 4 at 15.6.
    Seconds(2 + 0.5 + 0.1);
    EXPECT_EQ(CC_Ads::Current->retryAttemptInter, 2);
    Seconds(4 + 0.5);
    EXPECT_EQ(CC_Ads::Current->retryAttemptInter, 3);
    Seconds(7.5);
    EXPECT_EQ(CC_Ads::Current->retryAttemptInter, 3) << "the fourth load waits 8 s";
    Seconds(1);
    EXPECT_EQ(CC_Ads::Current->retryAttemptInter, 4);
}

// Without pacing in ads.json the interstitials are paced by the remote configuration: its stored copy at
// start, and each reply as it arrives.
TEST_F(Ads, ThePacingFollowsTheRemoteConfigurationAsItArrives) {
    using Quavera::TavNetWork::RemoteConfigData;
    using Quavera::TavNetWork::RemoteConfigManager;
    Quavera::Ads::AdsConfig* pacing = Quavera::Ads::AdsConfig::Instance;
    ASSERT_NE(pacing, nullptr);
    EXPECT_EQ(pacing->indexShowAds, 1);
    RemoteConfigData remote;
    remote.data.Ads_IndexShowAds = 3;
    // Storing the configuration is one step and announcing it another: the pacing is checked after
    // RaiseOnCallback, which stands for the arrival of a reply.
    RemoteConfigManager::SetConfig(remote);
    Quavera::TavNetWork::NetManager::Instance().RaiseOnCallback();
    EXPECT_EQ(pacing->indexShowAds, 3);
    EXPECT_FALSE(pacing->IsAutoShowAds());
    remote.data.Ads_TimeAutoShow = 60;
    RemoteConfigManager::SetConfig(remote);
    Quavera::TavNetWork::NetManager::Instance().RaiseOnCallback();
    EXPECT_TRUE(pacing->IsAutoShowAds());
    EXPECT_EQ(pacing->timeAutoShowAds, 60);
    // The configuration is held statically, so the defaults are put back to keep 3 and 60 from
    // pacing later tests.
    RemoteConfigManager::SetConfig(RemoteConfigData{});
    EXPECT_TRUE(Quavera::Ads::AdsSettings::Parse(R"({"indexShowAds": 2})").pacingGiven);
    EXPECT_FALSE(Quavera::Ads::AdsSettings::Parse(R"({"sdkKey": "k"})").pacingGiven);
}

TEST_F(Ads, CountingPacingShowsEveryNthRequestAndKeepsItsCountAcrossRuns) {
    Use("interstitial=complete");
    auto* config = Quavera::Ads::AdsConfig::Instance;
    config->GetConfig(3, 0);
    int shown = 0;
    // Replaces the real display with a counter. It calls `then` at once, as a finished ad would,
    // so the test measures pacing alone.
    config->showInter = [&](std::string_view, std::string_view, std::function<void()> then) {
        ++shown;
        if (then) then();
    };
    // With a step of 3, requests 3 and 6 show an ad. Request 4 is counted before the second
    // GetConfig; had that call reset the count, the next ad would come at request 7 and the last
    // value would still be 1.
    const int expected[] = {0, 0, 1, 1, 1, 2};
    for (int i = 0; i < 6; ++i) {
        if (i == 4) config->GetConfig(3, 0);  // a new run: the stored count goes on
        config->CheckShowInterAds("Inter_WinGame_FreeMode", "tutorial");
        EXPECT_EQ(shown, expected[i]) << "request " << i + 1;
    }
}

TEST_F(Ads, TimedPacingCountsPlayTimeFromTheLastShownAd) {
    auto* config = Quavera::Ads::AdsConfig::Instance;
    config->GetConfig(1, 60);
    int shown = 0;
    config->showInter = [&](std::string_view, std::string_view, std::function<void()> then) {
        ++shown;
        if (then) then();
    };
    // The 2 s that SetUp ran do not count, or 61 s would already be due. The 10 s paused do not
    // count either, so the timer stands at 59 until the 1.5 s below bring it to 60.5.
    Seconds(59);
    config->CheckShowInterAds("a", "s");
    EXPECT_EQ(shown, 0);
    Engine::Time::timeScale = 0;  // paused: the timer holds
    Seconds(10);
    Engine::Time::timeScale = 1;
    config->CheckShowInterAds("a", "s");
    EXPECT_EQ(shown, 0);
    Seconds(1.5);
    config->CheckShowInterAds("a", "s");
    EXPECT_EQ(shown, 1);
    config->CheckShowInterAds("a", "s");
    EXPECT_EQ(shown, 1) << "the next is due only after another 60 s";
    Seconds(61);
    config->CheckShowInterAds("a", "s");
    EXPECT_EQ(shown, 2);
}

TEST_F(Ads, MrecFollowsItsHoldersInAnyOrderAndAcrossScenes) {
    ui.world.RegisterScene("SceneHome", 1, [](Engine::World&) {});
    const auto holder = [&](const char* name, float delay) {
        Engine::RectTransform& object = Engine::UiFactory::CreateObject(ui.world, name, &ui.root());
        // Inactive before the component is added, so the delay is in place by the time a test
        // activates the holder.
        object.gameObject().SetActive(false);
        object.gameObject().AddComponent<Quavera::Ads::ObjectMrect>().timeDelayShow = delay;
        return Engine::Handle<Engine::GameObject>(&object.gameObject());
    };
    auto a = holder("objMrecA", 1), b = holder("objMrecB", 0.2f);
    // Shown only after a holder's delay, in real time: the pause panel's holder works at time scale 0.
    Engine::Time::timeScale = 0;
    // Open for 0.5 s of a 1 s delay and then closed; the further second passes the moment when the
    // MREC would have appeared.
    a->SetActive(true);
    Seconds(0.5);
    a->SetActive(false);
    Seconds(1);
    EXPECT_FALSE(mediation->viewShown(AdKind::Mrec)) << "a holder closed within its delay still showed it";
    a->SetActive(true);
    Seconds(1.2);
    EXPECT_TRUE(mediation->viewShown(AdKind::Mrec));
    // The second holder opens before the first closes, so the view has to depend on how many are
    // open and not on the last one to change.
    b->SetActive(true);
    Seconds(0.5);
    a->SetActive(false);
    Seconds(0.2);
    EXPECT_TRUE(mediation->viewShown(AdKind::Mrec)) << "one holder is still open";
    b->SetActive(false);
    Seconds(0.2);
    EXPECT_FALSE(mediation->viewShown(AdKind::Mrec));
    EXPECT_EQ(Quavera::Ads::MrecManager::GetCountListMrec(), 0);
    // A scene change takes its holders with it, and the MREC comes down.
    b->SetActive(true);
    Seconds(1);
    ASSERT_TRUE(mediation->viewShown(AdKind::Mrec));
    ui.world.LoadScene("SceneHome");
    Seconds(1);
    EXPECT_FALSE(mediation->viewShown(AdKind::Mrec));
    EXPECT_EQ(Quavera::Ads::MrecManager::GetCountListMrec(), 0);
}

// What consent answers, and that nothing initialises or loads before it is settled.
TEST_F(Ads, ConsentComesBeforeAnyLoadAndIsKept) {
    using Status = Engine::ConsentService::Status;
    struct Case {
        const char* consent;
        int kept;  // the stored state from an earlier run
        bool ads;  // the networks start
        int storedAfter;
    };
    // The stored numbers are 0 for no answer yet, 1 not required, 2 obtained and 3 denied. A
    // failed or missing reply with nothing kept starts no network and stores nothing, so the next
    // run can ask again.
    const Case cases[] = {
        {"not-required", 0, true, 1}, {"obtained", 0, true, 2},
        {"denied", 0, true, 3},                               // non-personalised ads
        {"obtained", 3, true, 3},                             // settled in an earlier run: no form
        {"error", 0, false, 0},       {"error", 2, true, 2},  // the last run's answer stands
        {"no-answer", 0, false, 0},
    };
    for (const Case& c : cases) {
        // Written before Use, because the objects built there take it as the answer of an earlier
        // run.
        store.SetInt(Quavera::Ads::AppOpenAdManager::kConsentKey, c.kept);
        Use(std::string("consent=") + c.consent, 0);
        bool formSeen = false;
        for (int f = 0; f < 60 * 4; ++f) {
            ui.Frame();
            // Sampled on each frame, since the form may open and close again before the loop ends.
            formSeen = formSeen || consent->formShown();
            if (!Quavera::Ads::AppOpenAdManager::Instance->consentSettled()) {
                ASSERT_EQ(mediation->calls() + backup->calls(), 0) << c.consent << ": a call before consent";
            }
        }
        EXPECT_EQ(CC_Ads::Current->initialized(), c.ads) << c.consent << " kept " << c.kept;
        EXPECT_EQ(mediation->IsReady(AdKind::Rewarded), c.ads) << c.consent;
        // A form is expected only with nothing kept and a script in which the player answers one.
        // The literals are wrapped in std::string because comparing two char pointers would
        // compare addresses.
        EXPECT_EQ(formSeen,
                  c.kept == 0 && (c.consent == std::string("obtained") || c.consent == std::string("denied")))
            << c.consent;
        // The fallback of -1 tells a key that was not written from a stored 0.
        EXPECT_EQ(store.GetInt(Quavera::Ads::AppOpenAdManager::kConsentKey, -1), c.storedAfter) << c.consent;
        if (c.ads) {
            EXPECT_EQ(CC_Ads::Current->personalised(), c.storedAfter != static_cast<int>(Status::Denied))
                << c.consent;
        }
    }
}

TEST_F(Ads, AppOpenAtLaunchLingersThenFallsBackOnTheBackup) {
    Use("appopen=complete");
    // Goes through the hook that the wiring installed for the loading panel, so the test covers
    // that connection too.
    Quavera::UI::PanelLoadingStartGame::requestAppOpenAd();
    Seconds(0.2);
    EXPECT_TRUE(mediation->IsShowing());
    EXPECT_TRUE(OverlayUp());
    Seconds(3.2);
    EXPECT_FALSE(mediation->IsShowing());
    EXPECT_FALSE(OverlayUp());
    EXPECT_EQ(Engine::Time::timeScale, 1);
    // Within 8 s of an app-open ad, coming back asks in vain; after, the next one shows.
    Quavera::Ads::CC_Interface::current->ShowAppOpenAd();
    Seconds(0.5);
    EXPECT_FALSE(mediation->IsShowing());
    Seconds(8);
    Quavera::Ads::CC_Interface::current->ShowAppOpenAd();
    Seconds(0.2);
    EXPECT_TRUE(mediation->IsShowing());
    Seconds(4);
    // The mediation has none: the back-up's shows instead, with the same guard.
    Use("appopen=complete", 0);
    // Changed before any frame has run since the wiring, so the mediation's load fails while the
    // back-up keeps the script that completes.
    mediation->script[AdKind::AppOpen] = TestAdNetwork::Behaviour::FailLoad;
    Seconds(2);
    Engine::Time::timeScale = 0.5f;
    Quavera::Ads::CC_Interface::current->ShowAppOpenAd();
    Seconds(0.2);
    EXPECT_FALSE(mediation->IsShowing());
    EXPECT_TRUE(backup->IsShowing());
    EXPECT_EQ(Engine::Time::timeScale, 0);
    Seconds(3.2);
    EXPECT_FALSE(backup->IsShowing());
    EXPECT_FALSE(OverlayUp());
    EXPECT_EQ(Engine::Time::timeScale, 0.5f);
}

// The settings' privacy button reopens the form; the new answer is kept for the next run.
TEST_F(Ads, PrivacyOptionsChangeTheKeptAnswer) {
    // The set-up that SetUp ran may have stored an answer already; clearing it makes the form part
    // of this run.
    store.SetInt(Quavera::Ads::AppOpenAdManager::kConsentKey, 0);
    Use("consent=obtained", 4);
    ASSERT_EQ(store.GetInt(Quavera::Ads::AppOpenAdManager::kConsentKey, -1), 2);
    Quavera::Ads::AppOpenAdManager::Instance->ShowPrivacyOptions();
    Seconds(0.1);
    ASSERT_TRUE(consent->formShown());
    consent->Choose(false);
    Seconds(1);
    EXPECT_EQ(store.GetInt(Quavera::Ads::AppOpenAdManager::kConsentKey, -1), 3);
}

TEST_F(Ads, AWeakDeviceGetsNoAppOpenAdButKeepsItsBackupInterstitial) {
    Use("complete", 0);
    // Both objects keep a flag of their own, and both are set before the first frame, ahead of
    // consent and the loads it permits.
    Quavera::Ads::AppOpenAdManager::Instance->isWeakDevice = true;
    CC_Ads::Current->isWeakDevice = true;
    Seconds(3);
    EXPECT_FALSE(mediation->IsReady(AdKind::AppOpen));
    EXPECT_FALSE(backup->IsReady(AdKind::AppOpen));
    EXPECT_TRUE(Quavera::Ads::AppOpenAdManager::Instance->interstitialHeld());
    CC_Ads::Current->ShowAdIfReady();
    Seconds(0.5);
    EXPECT_FALSE(mediation->IsShowing() || backup->IsShowing());
}

TEST_F(Ads, TheBackupTriesThreeTiersThenWaits) {
    // Four seconds leave room for consent and three failed loads of about 0.5 s each. The checks
    // below then find no load under way and none held.
    Use("appopen=fail-load", 4);
    auto* manager = Quavera::Ads::AppOpenAdManager::Instance;
    EXPECT_EQ(manager->tierIndex, 1);
    EXPECT_FALSE(backup->loading(AdKind::AppOpen));
    EXPECT_FALSE(manager->appOpenHeld());
    // No timer: nothing more is asked until something triggers a load.
    const int calls = backup->calls();
    Seconds(30);
    EXPECT_EQ(backup->calls(), calls);
}

}  // namespace

namespace {

// The accounts' settings come from ads.json and the environment; anything wrong leaves the defaults.
TEST(AdsSettings, ReadsTheFileAndTheEnvironmentAndKeepsDefaultsOnBadValues) {
    using Quavera::Ads::AdsSettings;
    struct Case {
        const char* json;
        int indexShowAds;
        int timeAutoShowAds;
        const char* rewarded;
    };
    // A value of the wrong type is not converted: "3" in quotes leaves the default of 1. Integers
    // beyond the range of an int are dropped rather than cut down, and a document that is not an
    // object leaves all the defaults.
    const Case cases[] = {
        {R"({"indexShowAds": 3, "timeAutoShowAds": 60, "rewarded": "abc"})", 3, 60, "abc"},
        {R"({"indexShowAds": "3", "rewarded": 7})", 1, 0, ""},
        {R"({"indexShowAds": 18446744073709551615, "timeAutoShowAds": -9223372036854775807})", 1, 0, ""},
        {"not json", 1, 0, ""},
        {"[1, 2]", 1, 0, ""},
    };
    for (const Case& c : cases) {
        const AdsSettings s = AdsSettings::Parse(c.json);
        EXPECT_EQ(s.indexShowAds, c.indexShowAds) << c.json;
        EXPECT_EQ(s.timeAutoShowAds, c.timeAutoShowAds) << c.json;
        EXPECT_EQ(s.rewarded, c.rewarded) << c.json;
    }
    const AdsSettings none = AdsSettings::Load("", [](const char*) -> const char* { return nullptr; });
    EXPECT_TRUE(none.sdkKey.empty() && none.interstitial.empty() && none.appOpenTiers[0].empty());
    // The environment is passed in as a function, so the test does not depend on the variables of
    // the machine it runs on. The comma-separated tiers keep their order, so index 2 holds the
    // third.
    const AdsSettings env = AdsSettings::Load("", [](const char* name) -> const char* {
        const std::string n(name);
        if (n == "QUAVERA_ADS_SDK_KEY") return "sdk";
        if (n == "QUAVERA_ADS_APPOPEN_TIERS") return "one,two,three";
        return nullptr;
    });
    EXPECT_EQ(env.sdkKey, "sdk");
    EXPECT_EQ(env.appOpenTiers[2], "three");
}

// The rating and update prompts open only the store's https page of a well-formed package identifier.
TEST(AdsSettings, TheStorePageIsAnHttpsAddressOfAPackageIdentifierOrTheGamesOwn) {
    using Quavera::Ads::AdsSettings;
    const std::string base = "https://play.google.com/store/apps/details?id=";
    const std::string own = base + AdsSettings::kDefaultStorePageId;
    struct Case {
        std::string id;
        std::string url;
    };
    // An accepted identifier has at least two parts joined by dots, none of them blank or starting
    // with a digit, made of letters, digits and underscores. What breaks this, or is far too long,
    // yields the game's own page and not an error, so the prompt still has somewhere to go.
    const Case cases[] = {
        {"com.quavera.rhythmbattle", own},
        {"org.example.game_2", base + "org.example.game_2"},
        {"", own},
        {"single", own},
        {"com..double", own},
        {".com.lead", own},
        {"com.trail.", own},
        {"com.9start", own},
        {"com.x&y=1", own},
        {"com.x/../evil", own},
        {"javascript:alert(1)", own},
        {"http://evil.example", own},
        {std::string(300, 'a') + ".b", own},
    };
    for (const Case& c : cases) EXPECT_EQ(AdsSettings::StoreUrl(c.id), c.url) << c.id;
    EXPECT_EQ(AdsSettings::Parse("{}").storePageId, AdsSettings::kDefaultStorePageId);
    EXPECT_EQ(AdsSettings::Parse(R"({"storePageId": "org.other.app"})").storePageId, "org.other.app");
}

}  // namespace
