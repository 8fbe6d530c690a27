// The lose and revive screens, the replay's hearts, the story countdown between songs, and the panel
// contract every gameplay panel keeps.
#include <gtest/gtest.h>
#include <optional>

#include "platform/device/Device.h"
#include "tests/ui/gameplay/OverlayWorld.h"
#include "ui/common/PopupGetHeart.h"
#include "ui/common/PopupNoNetwork.h"
#include "ui/gameplay/PanelLose.h"
#include "ui/gameplay/PanelLuckyCoin.h"
#include "ui/gameplay/PanelNextSong.h"
#include "ui/gameplay/PanelPause.h"
#include "ui/gameplay/PanelRevive.h"
#include "ui/gameplay/PanelWin.h"
#include "ui/gameplay/PopupLuckyRetry.h"
#include "services/SoundMusicManager.h"
#include "platform/audio/AudioSource.h"
#include "ui/gameplay/WinFreeMode.h"
#include "ui/gameplay/WinStoryMode.h"

using namespace OverlayTest;
using namespace Quavera::UI;

namespace {

// A song played without a press until the player has lost, begun with `hearts` hearts.
struct LostSong {
    // Without auto-play the notes fall past unpressed, and 60 s is long enough for the loss to
    // come before the song ends.
    OverlayWorld w{{.musicSeconds = 60, .autoPlay = false}};
    // The hearts are set before play begins because the hearts prompt on the lose screen depends
    // on the count the play started with. The default of 7 is not one of the prompting counts, so
    // the prompt stays out of the other tests.
    explicit LostSong(int hearts = 7) {
        VariableSystem::SetStoreHeart(hearts);
        w.StepUntilPlay();
        // Cuts the health down so that the missed notes end the song soon.
        w.song().health = 1;
        w.StepUntil([&] { return w.manager().panelLose->isShowing(); }, 30);
    }
    PanelLose& lose() { return *w.manager().panelLose.get(); }
};

TEST(LosePanel, TheButtonsComeAfterTheReveal) {
    LostSong s;
    PanelLose& lose = s.lose();
    ASSERT_TRUE(lose.isShowing());
    EXPECT_EQ(s.w.inters->back(), "Inter_LoseGame_FreeMode");
    EXPECT_FALSE(lose.btnReplay->gameObject().activeSelf());
    // Built from the panel's own timeTotal, so the wait grows with the reveal if that is made
    // longer.
    s.w.StepSeconds(0.7 + 0.5 + lose.timeTotal + 0.8);
    EXPECT_TRUE(lose.btnReplay->IsInteractable());
    EXPECT_TRUE(lose.btnSongList->IsInteractable());
    EXPECT_EQ(lose.txtScore->text(), "0") << "a score below 10 is shown at once";
}

TEST(LosePanel, ReplaySpendsAHeartAndWithNoneLeftAsksForOneFirst) {
    struct Case {
        int hearts;
        int heartsAfter;
        bool reloads;
    };
    // The last heart is enough for a replay, going from 1 to 0. At 0 the replay is held back and
    // the balance stays at 0, not -1.
    for (const Case& c : {Case{3, 2, true}, Case{1, 0, true}, Case{0, 0, false}}) {
        LostSong s;
        // Set after the loss, so the play itself began with the default 7 and only the replay sees
        // the count under test.
        VariableSystem::SetStoreHeart(c.hearts);
        const int before = s.w.loads.count;
        s.lose().OnClickReplay();
        // Read before the step, which may carry out the reload.
        const bool asked = s.w.manager().popupGetHeart->isShowing();
        s.w.Step();
        SCOPED_TRACE(std::to_string(c.hearts) + " hearts");
        EXPECT_EQ(VariableSystem::StoreHeart(), c.heartsAfter);
        EXPECT_EQ(s.w.loads.count != before, c.reloads);
        EXPECT_EQ(asked, !c.reloads);
        EXPECT_GE(VariableSystem::StoreHeart(), 0);
    }
}

TEST(LosePanel, AFreeModeLossBegunWithThreeHeartsOpensTheHeartsPrompt) {
    for (int hearts : {3, 4}) {
        LostSong s(hearts);
        EXPECT_EQ(s.w.manager().popupGetHeart->isShowing(), hearts == 3) << hearts << " hearts";
        // Opening the prompt puts the counter back to 0; with 4 hearts no prompt opens and the
        // counter stands at 4, so the count goes on to a later loss.
        EXPECT_EQ(VariableSystem::SessionShowGetHeart, hearts == 3 ? 0 : 4);
    }
}

TEST(LosePanel, TheHeartsPromptComesWhenItsCounterHasComeRoundAndThePlayBeganWithOneThreeOrFiveHearts) {
    struct Case {
        int counter, lastHearts;
        bool prompts;
    };
    // Both conditions have to hold: counter 2 with 3 hearts fails on the counter, counter 3 with 2
    // hearts fails on the hearts. The row with 7 shows that the counter need not be exactly 3.
    for (const Case& c : {Case{3, 1, true}, Case{3, 3, true}, Case{3, 5, true}, Case{3, 2, false},
                          Case{3, 0, false}, Case{2, 3, false}, Case{7, 5, true}})
        EXPECT_EQ(PanelLose::ShouldPromptHearts(c.counter, c.lastHearts), c.prompts)
            << c.counter << " " << c.lastHearts;
}

TEST(LosePanel, TheSkinsReviveChanceOpensItsPopupAtMostOnce) {
    LostSong s;
    PanelLose& lose = s.lose();
    PanelRevive& popup = *s.w.manager().panelRevive.get();
    // Replaces the popup wired by the layout with the ordinary revive panel, so the test watches a
    // panel it holds itself.
    lose.popupRevive = &popup;
    GameplayPayout::SetSkinSkillSource([](SkillType skill) { return skill == SkillType::revive ? 0.0f : 0.0f; });
    // Repeated because the popup depends on a chance: one closed popup would prove little, while
    // 50 tries at 0 would very likely expose a draw that can still succeed.
    for (int i = 0; i < 50; ++i) lose.ShowPopupRevive();
    EXPECT_FALSE(popup.isShowing()) << "no chance without a revive skin";
    // Failed draws do not use up the chance; the flag falls only when the popup opens, as the
    // second half shows with a skill value of 100.
    EXPECT_TRUE(lose.checkRevive);
    GameplayPayout::SetSkinSkillSource([](SkillType skill) { return skill == SkillType::revive ? 100.0f : 0.0f; });
    lose.ShowPopupRevive();
    EXPECT_TRUE(popup.isShowing());
    EXPECT_FALSE(lose.checkRevive);
}

TEST(LosePanel, ALuckyReviveSkinOffersAFreeRetryOnceTheChoicesShow) {
    // 4 hearts do not bring up the hearts prompt, and they give the free retry a balance that it
    // must leave unchanged.
    LostSong s(4);
    // Set after the loss but before the choices appear, which is early enough because the popup
    // opens only with them.
    GameplayPayout::SetSkinSkillSource([](SkillType skill) { return skill == SkillType::revive ? 100.0f : 0.0f; });
    PanelLose& lose = s.lose();
    auto* lucky = dynamic_cast<PopupLuckyRetry*>(lose.popupRevive.get());
    ASSERT_NE(lucky, nullptr) << "the layout wires the revive skin's popup";
    EXPECT_FALSE(lucky->isShowing()) << "not over the reveal";
    s.w.StepSeconds(0.7 + 0.5 + lose.timeTotal + 0.8);
    ASSERT_TRUE(lucky->isShowing());
    const auto before = s.w.loads.count;
    lucky->OnClickRetryFree();
    lucky->OnClickRetryFree();  // a second tap in the same frame changes nothing
    s.w.Step();
    // Compared with exactly one more load, not just a different count, because the second tap
    // could otherwise reload twice unnoticed.
    EXPECT_EQ(s.w.loads.count, before + 1);
    EXPECT_EQ(VariableSystem::StoreHeart(), 4) << "the retry is free";
}

TEST(LosePanel, TheHomeLoopStopsForTheSongAndTheGameOverLoopPlaysOverTheLoss) {
    using Quavera::Services::SoundMusicManager;
    // Builds its own world instead of using LostSong, since the sound manager has to exist and
    // play the home loop before the song starts.
    OverlayWorld w{{.musicSeconds = 60, .autoPlay = false}};
    SoundMusicManager& sound = Quavera::Services::CreateSoundMusicManager(w.world);
    SoundMusicManager::MusicHome(true);  // as the home screen left it
    w.StepUntilPlay();
    // The same channel is kept through the whole test: it must fall silent for the song and then
    // carry the game-over clip.
    const Engine::AudioSource* channel = sound.musicChannel();
    ASSERT_NE(channel, nullptr);
    EXPECT_FALSE(channel->isPlaying()) << "no home music under the song";
    w.song().health = 1;
    ASSERT_TRUE(w.StepUntil([&] { return w.manager().panelLose->isShowing(); }, 30));
    w.Step();
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_EQ(channel->clip, sound.musicGameOver);
}

// The revive offer over a paused song.
struct Offer {
    OverlayWorld w{{.musicSeconds = 20}};
    Offer() {
        w.StepUntilPlay();
        // Three seconds of play leave room for the two-second rewind, which would otherwise run
        // into the start of the song.
        w.StepSeconds(3);
        // The song is paused by hand and the offer opened directly, so no miss is needed and the
        // song's position is known.
        w.song().PauseSong();
        w.manager().ShowPanelRevive();
    }
    PanelRevive& revive() { return *w.manager().panelRevive.get(); }
};

TEST(RevivePanel, TheOfferRunsOutIntoTheLoseSequence) {
    Offer o;
    PanelRevive& revive = o.revive();
    EXPECT_FALSE(o.w.manager().panelInfo->activeSelf()) << "the play's overlay hides under the offer";
    EXPECT_FALSE(revive.btnClose->gameObject().activeSelf());
    // The extra 0.05 s carries the clock just past the half-way mark. The second half below then
    // ends at timeShow + 0.05, just past the end of the offer.
    o.w.StepSeconds(revive.timeShow * 0.5 + 0.05);
    EXPECT_TRUE(revive.btnClose->gameObject().activeSelf()) << "give up shows half-way";
    o.w.StepSeconds(revive.timeShow * 0.5);
    EXPECT_FALSE(revive.isShowing());
    // The lose panel follows after a sequence of its own, so it is waited for instead of being
    // expected on the next frame.
    EXPECT_TRUE(o.w.StepUntil([&] { return o.w.manager().panelLose->isShowing(); }, 10));
}

TEST(RevivePanel, ItsClockStandsStillWhileTheVideoPlaysAndARefusalLeavesTheOfferOpen) {
    Offer o;
    PanelRevive& revive = o.revive();
    o.w.StepSeconds(1);
    ASSERT_TRUE(revive.btnRevive->Click());
    const float left = revive.timeLeft();
    // Twice the offer's whole length: if the clock ran during the video, the offer would have
    // closed long before this ends.
    o.w.StepSeconds(revive.timeShow * 2);
    EXPECT_TRUE(revive.isShowing());
    // Exact equality is meant, because a stopped clock leaves the value untouched.
    EXPECT_EQ(revive.timeLeft(), left);
    ASSERT_EQ(o.w.requests->size(), 1u);
    EXPECT_EQ((*o.w.requests)[0].where, "PanelRevive_FreeMode");
    o.w.Answer(false);
    // A refusal gives the button back, so the player can ask for the video again in the time that
    // is left.
    EXPECT_TRUE(revive.btnRevive->IsInteractable());
    o.w.StepSeconds(1);
    EXPECT_LT(revive.timeLeft(), left);
}

TEST(RevivePanel, AWatchedVideoRewindsTwoSecondsAndPlaysOn) {
    Offer o;
    PanelRevive& revive = o.revive();
    const double at = o.w.ms();
    revive.OnClickRevive();
    o.w.Answer(true);
    // No step comes between the answer and these checks: the panel closes and the song resumes
    // within the answer itself.
    EXPECT_FALSE(revive.isShowing());
    EXPECT_TRUE(o.w.manager().panelInfo->activeSelf());
    EXPECT_FALSE(o.w.song().isPause);
    EXPECT_NEAR(o.w.ms(), at - 2000, 100);
    // Runs past the offer's full length, so a timer left running would have opened the lose panel
    // by now.
    o.w.StepSeconds(revive.timeShow + 1);
    // After the rewind the song has timeShow + 1 seconds to play, which brings it to about at +
    // timeShow * 1000 - 1000. The bound lies 1200 ms below that, so only a song that stopped or
    // lagged badly fails.
    EXPECT_GT(o.w.ms(), at + revive.timeShow * 1000 - 2000 - 200) << "the song plays on";
    EXPECT_FALSE(o.w.manager().panelLose->isShowing()) << "the offer's timer died with the offer";
}

TEST(RevivePanel, AnAnswerAfterTheOfferHasClosedIsIgnored) {
    Offer o;
    PanelRevive& revive = o.revive();
    revive.OnClickRevive();
    // Closes the offer between the request and its answer, so the answer arrives for a panel that
    // is no longer up.
    revive.Hide();
    const double at = o.w.ms();
    o.w.Answer(true);
    o.w.StepSeconds(1);
    EXPECT_TRUE(o.w.song().isPause) << "the session was not resumed";
    EXPECT_EQ(o.w.ms(), at);
}

TEST(NextSongPanel, CountsDownThenLoadsTheWeeksNextSongWithoutAHeart) {
    OverlayWorld w({.musicSeconds = 20});
    w.Step();
    VariableSystem::SetStoreHeart(4);
    VariableSystem::SetCurrentSong(0);
    PanelNextSong& next = *w.manager().panelNextSong.get();
    w.manager().ShowNextSong();
    const int before = w.loads.count;
    // The count shows 3, 2, 1 a second each, and the next song loads when it would show 0.
    std::vector<std::string> shown{next.txtCount->text()};
    int loadedAt = -1;
    // Ends at the load; 240 frames give one second beyond the expected 180, so a late load is
    // reported with its frame number.
    for (int frame = 1; frame <= 240 && loadedAt < 0; ++frame) {
        w.Step();
        // The load is tested before the text, so whatever the count reads on the loading frame is
        // not recorded.
        if (w.loads.count != before) loadedAt = frame;
        else if (shown.back() != next.txtCount->text()) shown.push_back(next.txtCount->text());
    }
    // The expected texts come from the panel's own CountText, so a change of format does not break
    // the test while a wrong order or number does.
    EXPECT_EQ(shown, (std::vector<std::string>{PanelNextSong::CountText(3), PanelNextSong::CountText(2),
                                               PanelNextSong::CountText(1)}));
    EXPECT_EQ(loadedAt, 180) << "three seconds (180 frames) after the panel opened";
    EXPECT_EQ(VariableSystem::CurrentSong(), 1);
    EXPECT_EQ(VariableSystem::StoreHeart(), 4);
}

// The session stores each song's best as it is won, so by the sheet the best holds the run: only the best
// noted when the week began tells a new record from a tie.
TEST(StoryWinSheet, TheHighScoreLineSaysNewOnlyWhenTheRunBeatTheRecordItStartedWith) {
    struct Case {
        int total;
        std::optional<int> before;
        int now;
        const char* shown;
    };
    // The run's total is measured against the record noted at the start, not against the best
    // stored now: 2800 over 2500 is new even though the best reads 3100. Otherwise the line shows
    // the stored best, so 2000 against 3000 gives 3000. Beating the start is not enough when
    // nothing was stored, as the row with a best of 0 shows.
    const Case cases[] = {
        {3000, 0, 3000, "NEW HIGH SCORE"},        // the first run of the week
        {3000, 2500, 3000, "NEW HIGH SCORE"},     // beaten
        {2800, 2500, 3100, "NEW HIGH SCORE"},     // beaten, and songs' bests of older runs add up to more
        {3000, 3000, 3000, "HIGH SCORE: 3000"},   // tied: autoplay scores the same every time
        {2000, 3000, 3000, "HIGH SCORE: 3000"},   // short of it
        {3000, 0, 0, "HIGH SCORE: 0"},            // a trial week stores no best
        {3000, std::nullopt, 3000, "HIGH SCORE: 3000"},  // no start noted for this week and difficulty
    };
    // In the failure message a start of -1 stands for one that was not noted.
    for (const Case& c : cases)
        EXPECT_EQ(WinStoryMode::HighScoreText(c.total, c.before, c.now), c.shown)
            << c.total << " from " << c.before.value_or(-1) << ", best now " << c.now;
}

TEST(GameplayPanels, EachShowsAndHidesByThePanelContractAndNamesItsWidgets) {
    OverlayWorld w({.musicSeconds = 20});
    w.StepUntilPlay();
    UIGameplayManager& m = w.manager();
    // The song finds its overlay through this service, so the manager must be registered under the
    // interface type.
    EXPECT_EQ(w.world.service<Quavera::GamePlay::GameplayOverlay>(), &m);
    struct Case {
        PanelBase* panel;
        const char* type;
        std::vector<std::string> buttons;
    };
    const std::vector<Case> cases{
        {m.panelPause.get(), "PanelPause", {"btnContinue", "btnRestart", "btnQuit"}},
        {m.panelNextSong.get(), "PanelNextSong", {"btnHome"}},
        {m.panelWin.get(), "PanelWin", {}},
        {m.panelWin->panelLuckyCoin.get(), "PanelLuckyCoin", {"btnAds", "btnBack"}},
        {m.panelWin->winFreeMode.get(), "WinFreeMode", {"btnBackHome", "btnListSong"}},
        {m.panelWin->winStoryMode.get(), "WinStoryMode", {"btnBackHome", "btnListSong"}},
        {m.panelLose.get(), "PanelLose", {"btnReplay", "btnSongList", "btnBackHome"}},
        {m.panelRevive.get(), "PanelRevive", {"btnRevive", "btnClose"}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.panel, nullptr) << c.type;
        EXPECT_EQ(c.panel->panelName, c.type);
        // Buttons are looked up by object name below their own panel, so renaming a widget in the
        // layout breaks this check.
        for (const std::string& name : c.buttons)
            EXPECT_NE(w.Widget<Engine::Button>(c.panel->gameObject(), name), nullptr) << c.type << "." << name;
    }
    EXPECT_EQ(m.btnPause->gameObject().name, "btnPause");
    for (PanelBase* panel : {static_cast<PanelBase*>(m.panelPause.get()), static_cast<PanelBase*>(m.panelLose.get())}) {
        EXPECT_FALSE(panel->isShowing());
        // The qualified call skips any override, so only the base class's list of open panels is
        // tested, without pausing time or starting the reveal.
        panel->PanelBase::Show();
        auto open = PanelBase::OpenPanels(w.world);
        EXPECT_NE(std::find(open.begin(), open.end(), panel), open.end()) << panel->panelName;
        panel->PanelBase::Hide();
        open = PanelBase::OpenPanels(w.world);
        EXPECT_EQ(std::find(open.begin(), open.end(), panel), open.end()) << panel->panelName;
    }
}

TEST(GameplayPanels, ALostNetworkShowsItsPopupOncePerLossWithoutPausingPlay) {
    OverlayWorld w({.musicSeconds = 20});
    w.StepUntilPlay();
    VariableSystem::SetCheckNetWork(false);
    bool reachable = true;
    // The function captures a local variable by reference, so it has to be cleared again before
    // the test returns, as the last line does.
    Engine::Device::isReachable = [&] { return reachable; };
    w.StepSeconds(0.5);
    PopupNoNetwork& popup = *w.manager().popupNoNetwork.get();
    EXPECT_FALSE(popup.isShowing());
    reachable = false;
    w.Step();
    EXPECT_TRUE(popup.isShowing());
    EXPECT_TRUE(VariableSystem::CheckNetWork());
    EXPECT_FALSE(w.song().isPause) << "play goes on under it";
    popup.Hide();
    // Hiding the popup clears the flag that was raised while it was up; with the network still
    // gone, the next step therefore opens it again.
    EXPECT_FALSE(VariableSystem::CheckNetWork());
    w.Step();
    EXPECT_TRUE(popup.isShowing()) << "still no network: it comes back";
    Engine::Device::isReachable = {};
}

TEST(GameplayPanels, TutorialAndMidnightAlwaysGetTheFirstBackground) {
    struct Case {
        NameMode mode;
        const char* song;
        int drawn, chosen;
    };
    // `drawn` is what the random draw returns. Only free mode overrides it, and without regard to
    // case: "MidNight" turns 2 into 0, while the story tutorial keeps 1 and the duet's midnight
    // keeps 2.
    for (const Case& c : {Case{NameMode::FreeMode, "tutorial", 2, 0}, Case{NameMode::FreeMode, "MidNight", 2, 0},
                          Case{NameMode::FreeMode, "thunder-run", 2, 2}, Case{NameMode::StoryMode, "tutorial", 1, 1},
                          Case{NameMode::DuetMode, "midnight", 2, 2}})
        EXPECT_EQ(UIGameplayManager::ChooseBackground(3, c.mode, c.song, [&](int) { return c.drawn; }), c.chosen)
            << EnumName(c.mode) << " " << c.song;
    // With no backgrounds there is no first one to force, so the answer is -1 even for the
    // tutorial, and the draw handed in is empty.
    EXPECT_EQ(UIGameplayManager::ChooseBackground(0, NameMode::FreeMode, "tutorial", {}), -1);
}

TEST(GameplayPanels, TheOverlayLeavesTheWorldWithItsScene) {
    auto w = std::make_unique<OverlayWorld>(OverlayWorld::Options{.musicSeconds = 20});
    w->Step();
    ASSERT_NE(UIGameplayManager::instance, nullptr);
    // Leaves the scene paused on purpose: the time scale is global, so shutting down has to undo
    // the 0 set here.
    w->manager().OnClickShowPause();
    EXPECT_EQ(Engine::Time::timeScale, 0.0f);
    w->world.Shutdown();
    // The instance pointer and the world's service both have to be cleared, or later code could
    // reach a manager that went with its scene.
    EXPECT_EQ(UIGameplayManager::instance, nullptr);
    EXPECT_EQ(w->world.service<Quavera::GamePlay::GameplayOverlay>(), nullptr);
    EXPECT_EQ(Engine::Time::timeScale, 1.0f) << "a scene left paused does not freeze the next";
}

}  // namespace
