// The rewarded videos through ActionHelper's gateway into the test ad: one answer per request in every
// mode, whoever closes the ad and whenever, and the toast when no video is ready.
#include "ads/AdsService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameplay/Song.h"
#include "platform/engine/Time.h"
#include "platform/sdk/TestAdNetwork.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "state/ActionHelper.h"
#include "tests/platform/ui/UiTestWorld.h"

using Engine::TestAdNetwork;
using Mode = Engine::TestAdNetwork::Mode;

namespace {

class RewardedAds : public ::testing::Test {
protected:
    void SetUp() override { Use(Mode::Complete); }
    void TearDown() override {
        ActionHelper::SetAdsGateway(nullptr);
        Engine::Time::timeScale = 1;
    }
    // A fresh stand-in in this mode behind the gateway, with its first video loaded.
    void Use(Mode mode) {
        if (ads) ui.world.Destroy(ads->gameObject());
        ads = &TestAdNetwork::Create(ui.world, mode);
        ActionHelper::SetAdsGateway(std::make_unique<Quavera::Ads::AdsService>(
            ui.world, [h = ads] { return static_cast<Engine::AdNetwork*>(h.get()); },
            &Quavera::GamePlay::Song::Playing));
        Seconds(1);
    }
    void Seconds(double s) { ui.Frames(static_cast<int>(s * 60 + 0.5)); }
    // Asks for a video; every answer lands in `answers`.
    void Ask() {
        ActionHelper::ShowRewardAds("test", 1, [this](bool rewarded) { answers.push_back(rewarded); });
    }
    Engine::Vec2 CloseButtonCentre() {
        Engine::GameObject* close = Engine::UiSystem::FindByPath(ui.world, TestAdNetwork::kCloseButton);
        const Engine::Rect r = close->GetComponent<Engine::RectTransform>()->canvasRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    std::string ToastText() {
        Engine::GameObject* text = Engine::UiSystem::FindByPath(ui.world, "CanvasToast/imgToast/txtToast");
        return text && text->activeInHierarchy() ? text->GetComponent<Engine::Text>()->text() : "";
    }

    Engine::MemoryStore store;
    UiTest::UiWorld ui{1080, 1920, &store};
    Engine::Handle<TestAdNetwork> ads;
    std::vector<bool> answers;
};

TEST_F(RewardedAds, EveryModeAnswersExactlyOnce) {
    struct Case {
        Mode mode;
        double closeAt;  // seconds after the request the player presses btnCloseAd; < 0 never
        bool rewarded;
        double answeredBy;  // seconds after the request
        bool toast;
    };
    const Case cases[] = {
        {Mode::Complete, -1, true, 5.1, false},
        {Mode::Complete, 2, false, 2.2, false},  // closed early: no reward even in complete mode
        {Mode::Refuse, -1, false, 2.6, false},
        {Mode::Unavailable, -1, false, 0, true},
        {Mode::Manual, 2, false, 2.2, false},
        {Mode::Manual, 5.5, true, 5.7, false},
    };
    for (const Case& c : cases) {
        Use(c.mode);
        answers.clear();
        Ask();
        const std::string context =
            "mode " + std::to_string(static_cast<int>(c.mode)) + " close " + std::to_string(c.closeAt);
        if (c.closeAt >= 0) {
            Seconds(c.closeAt);
            EXPECT_TRUE(answers.empty()) << context;
            ui.Tap(CloseButtonCentre());
        }
        const double waited = c.closeAt >= 0 ? c.closeAt + 2.0 / 60 : 0;
        Seconds(c.answeredBy - waited);
        EXPECT_EQ(answers, std::vector<bool>{c.rewarded}) << context;
        EXPECT_FALSE(ads->IsShowing()) << context;
        EXPECT_EQ(Engine::UiSystem::FindByPath(ui.world, "CanvasTestAd") != nullptr &&
                      Engine::UiSystem::FindByPath(ui.world, "CanvasTestAd")->activeInHierarchy(),
                  false)
            << context;
        EXPECT_EQ(!ToastText().empty(), c.toast) << context;
        Seconds(10);
        EXPECT_EQ(answers.size(), 1u) << context << ": answered again later";
        EXPECT_EQ(ToastText(), "") << context << ": the toast goes away";
    }
}

TEST_F(RewardedAds, CountsOnUnscaledTimeAndBlocksWhatIsUnder) {
    int clicks = 0;
    Engine::Button& under = Engine::UiFactory::CreateButton(ui.root(), "btnUnder", "Under", {1080, 1920});
    under.onClick.AddListener([&] { ++clicks; });
    Engine::Time::timeScale = 0;  // the pause panel stops the game's clock
    Ask();
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 0) << "a press went through the ad";
    EXPECT_EQ(ui.HitName({540, 960}), "imgBackdrop");
    Seconds(5.2);
    EXPECT_EQ(answers, std::vector<bool>{true});
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 1) << "the screen under is back once the ad closes";
}

TEST_F(RewardedAds, SurvivesASceneChange) {
    ui.world.RegisterScene("SceneHome", 1, [](Engine::World&) {});
    Ask();
    Seconds(1);
    ui.world.LoadScene("SceneHome");
    Seconds(1);
    ASSERT_TRUE(ads->IsShowing());
    Seconds(3.2);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(RewardedAds, LateAnswersNeverReachAGoneRequester) {
    // The panel that asked is closed while the video plays; its answer must not touch it.
    Engine::RectTransform& panel = Engine::UiFactory::CreateObject(ui.world, "PanelLuckyCoin", &ui.root());
    Engine::Handle<Engine::RectTransform> asker = &panel;
    int reachedPanel = 0;
    ActionHelper::ShowRewardAds("x2", 1, [asker, &reachedPanel, this](bool rewarded) {
        answers.push_back(rewarded);
        if (asker) ++reachedPanel;
    });
    Seconds(1);
    ui.world.Destroy(panel.gameObject());
    Seconds(5);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(reachedPanel, 0);

    // The SDK ends under a showing ad (the game quits): the request still gets its one answer, no reward.
    answers.clear();
    Ask();
    Seconds(1);
    ui.world.Destroy(ads->gameObject());
    ui.Frame();
    EXPECT_EQ(answers, std::vector<bool>{false});
    // With the SDK gone the next request is answered at once.
    Ask();
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(ToastText().empty());
}

TEST_F(RewardedAds, ScriptedLoadAndShowFailuresAnswerNoRewardWithTheToast) {
    // The video after this one fails to load: the ad shown now closes as usual, the reload comes back empty.
    ads->failNextLoad = true;
    Ask();
    Seconds(5.2);
    ASSERT_EQ(answers, std::vector<bool>{true});
    Seconds(1);
    EXPECT_FALSE(ads->IsRewardedReady());
    Ask();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ToastText().empty());
    // That request asked for a new load; once it is in, a failed show is one answer too.
    Seconds(1);
    ASSERT_TRUE(ads->IsRewardedReady());
    ads->failNextShow = true;
    Ask();
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(ads->IsShowing());
    Seconds(1);
    Ask();
    EXPECT_TRUE(ads->IsShowing());
}

TEST_F(RewardedAds, NoAdWhileASongIsPlayed) {
    Quavera::GamePlay::Song song;
    Quavera::GamePlay::Song::instance = &song;
    struct Case {
        bool started, paused, dead;
        bool shows;
    };
    const Case cases[] = {
        {true, false, false, false},
        {true, true, false, true},    // the pause panel may offer a video
        {true, false, true, true},    // the revive offer after a loss
        {false, false, false, true},  // before the countdown ends and after the song
    };
    for (const Case& c : cases) {
        song.songStarted = c.started;
        song.isPause = c.paused;
        song.isDead = c.dead;
        answers.clear();
        Ask();
        EXPECT_EQ(ads->IsShowing(), c.shows) << c.started << c.paused << c.dead;
        if (c.shows) {
            ads->Close();
        } else {
            EXPECT_EQ(answers, std::vector<bool>{false});
        }
        Seconds(1);
    }
    Quavera::GamePlay::Song::instance = nullptr;
}

}  // namespace
