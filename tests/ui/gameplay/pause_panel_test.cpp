// The pause panel: its 3-2-1 countdown, the pause when the window loses focus, and what a restart costs.
#include <gtest/gtest.h>

#include "tests/ui/gameplay/OverlayWorld.h"
#include "gameplay/SongHud.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/FreeMode.h"
#include "ui/common/PopupGetHeart.h"
#include "ui/gameplay/PanelPause.h"
#include "ui/gameplay/PanelWin.h"

using namespace OverlayTest;
using Quavera::UI::PanelPause;

namespace {

// Plays the pause panel inside a simulated gameplay scene, stepping it frame by frame and reading
// back what the player would see. A test opens the panel by its button, by Back, by a loss of
// focus or by calling the manager, then acts on it and looks at the panel, the song's clock and
// pause flag, the time scale, the hearts and the number of scene loads. The time scale and the
// hearts are global state, not part of a world, so tests set the hearts they need themselves. A
// reload is seen by noting the load count before the click and comparing it after the next step.
PanelPause& Pause(OverlayWorld& w) { return *w.manager().panelPause.get(); }

// What the song's own countdown shows: "3", "2", "1", "go", or "" when it is not up.
std::string CountShown(OverlayWorld& w) {
    // The countdown can be drawn with sprites or with text, so both are tried, the image first. An
    // active image whose sprite is not a countdown sprite falls through to the text.
    Quavera::GamePlay::SongHud& hud = w.hud();
    // Indexed by position in sprCountdown, so both lists must keep the same order and the sprites
    // may not outnumber these names.
    static constexpr const char* kNames[] = {"3", "2", "1", "go"};
    if (Engine::Image* image = hud.imgCountdown.get(); image && image->gameObject().activeInHierarchy())
        for (size_t i = 0; i < hud.sprCountdown.size(); ++i)
            if (image->sprite == hud.sprCountdown[i]) return kNames[i];
    // "GO!" is turned into the sprite's name, so one expected list fits either way of drawing.
    if (Engine::Text* text = hud.txtCountdown.get(); text && text->gameObject().activeInHierarchy())
        return text->text() == "GO!" ? "go" : text->text();
    return "";
}

TEST(PausePanel, ContinueCountsThreeTwoOneOnTheSongsCountdownAndPlayResumesThreeSecondsAfter) {
    OverlayWorld w({.musicSeconds = 20});
    w.StepUntilPlay();
    w.StepSeconds(1.0);
    ASSERT_EQ(CountShown(w), "") << "the start's countdown is over";
    ASSERT_TRUE(w.manager().btnPause->Click());
    w.Step();
    PanelPause& pause = Pause(w);
    ASSERT_TRUE(pause.isShowing());
    EXPECT_EQ(Engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(w.song().isPause);
    const double heldAt = w.ms();
    w.StepSeconds(2);
    EXPECT_EQ(w.ms(), heldAt) << "the song stands still under the panel";
    EXPECT_EQ(CountShown(w), "") << "no count before Continue";

    ASSERT_TRUE(pause.btnContinue->Click());
    // The time scale is back at once, but the song itself stays paused until the count ends; the
    // loop below follows that through isPause.
    EXPECT_EQ(Engine::Time::timeScale, 1.0f);
    struct Change {
        int frame;
        std::string shown;
    };
    // Holds only the frames on which the display changed, so a number that stays up for 60 frames
    // gives one entry, and a flicker or a repeated number would show up as an extra one.
    std::vector<Change> changes;
    int resumedAt = -1;
    // 300 frames are five seconds: three for the count and two more for "go" to disappear and the
    // song to move on.
    for (int frame = 1; frame <= 300; ++frame) {
        w.Step();
        const std::string now = CountShown(w);
        if (changes.empty() || changes.back().shown != now) changes.push_back({frame, now});
        if (resumedAt < 0 && !w.song().isPause) resumedAt = frame;
        // resumedAt is set just above, so the frame on which play resumes is already exempt from
        // the standstill check.
        if (resumedAt < 0) {
            EXPECT_EQ(w.ms(), heldAt) << "nothing moves during the countdown, at frame " << frame;
        }
    }
    EXPECT_EQ(resumedAt, 180) << "play resumes three seconds (180 frames) after Continue";
    std::vector<std::string> shown;
    for (const Change& c : changes) shown.push_back(c.shown);
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "go", ""}));
    // Must stop the test here on a wrong size, since the next lines index into the list.
    ASSERT_EQ(changes.size(), 5u);
    EXPECT_NEAR(changes[1].frame, 60, 1);
    EXPECT_NEAR(changes[2].frame, 120, 1);
    EXPECT_NEAR(changes[3].frame, resumedAt, 1) << "\"GO!\" as play resumes, not a 0 a second before";
    EXPECT_FALSE(pause.isShowing());
    // About 120 frames remain after the resume at frame 180, some 2000 ms of song, so 1500 leaves
    // room for a slow start.
    EXPECT_GT(w.ms(), heldAt + 1500) << "the song plays on";
}

// Back means something different in each state: nothing before play, pause during play, continue
// on the open panel, and nothing during the countdown.
TEST(PausePanel, BackPausesDuringPlayAndContinuesFromThePanel) {
    OverlayWorld w({.musicSeconds = 20});
    w.manager().OnBack();
    w.Step();
    EXPECT_FALSE(Pause(w).isShowing()) << "nothing to pause before play";
    w.StepUntilPlay();
    w.StepSeconds(0.5);
    w.manager().OnBack();
    w.Step();
    PanelPause& pause = Pause(w);
    ASSERT_TRUE(pause.isShowing());
    EXPECT_TRUE(w.song().isPause);
    w.manager().OnBack();
    EXPECT_TRUE(pause.isCount) << "the countdown to play";
    w.manager().OnBack();  // during the countdown: nothing more
    // Longer than the three-second count by 1.2 s. Had the last Back paused again, the song would
    // still be held here.
    w.StepSeconds(4.2);
    EXPECT_FALSE(w.song().isPause);
    EXPECT_FALSE(pause.isShowing());
}

TEST(PausePanel, LosingWindowFocusPausesTheSongOnlyDuringPlay) {
    struct Case {
        const char* when;
        int before;  // 0: before play begins, 1: during play, 2: during the resume countdown, 3: at the result
        bool opens;
    };
    for (const Case& c : {Case{"before play", 0, false}, Case{"during play", 1, true},
                          Case{"during the countdown", 2, false}, Case{"at the result", 3, false}}) {
        // Only the result case needs the song to end, so it gets a short one; 20 s keeps the
        // others from reaching the result.
        OverlayWorld w({.musicSeconds = c.before == 3 ? 5.0 : 20.0});
        w.Step();
        if (c.before >= 1) w.StepUntilPlay();
        if (c.before == 2) {
            w.manager().OnClickShowPause();
            Pause(w).OnClickContinue();
            // 1.2 s lies between the count's changes at 1 s and 2 s, so the single frame stepped
            // below cannot change timeCurrent by itself.
            w.StepSeconds(1.2);
        }
        if (c.before == 3) {
            ASSERT_TRUE(w.StepUntil([&] { return w.manager().panelWin->isShowing(); }, 20));
        }
        const int countBefore = Pause(w).timeCurrent;
        // Compared with the state beforehand instead of plain false, so the check asks only that
        // losing focus changed nothing.
        const bool wasOpen = Pause(w).isShowing();
        w.input.PushFocus(false);
        w.Step();
        SCOPED_TRACE(c.when);
        if (c.opens) {
            EXPECT_TRUE(Pause(w).isShowing());
            EXPECT_TRUE(w.song().isPause);
            EXPECT_EQ(Engine::Time::timeScale, 0.0f);
        } else {
            EXPECT_EQ(Pause(w).isShowing(), wasOpen);
            if (c.before == 2) {
                EXPECT_TRUE(Pause(w).isCount) << "the countdown is not restarted";
                EXPECT_EQ(Pause(w).timeCurrent, countBefore);
            }
            if (c.before != 2) {
                EXPECT_EQ(Engine::Time::timeScale, 1.0f);
            }
        }
        w.input.PushFocus(true);
        w.Step();
        if (c.opens) {
            EXPECT_TRUE(Pause(w).isShowing()) << "regaining focus does not resume by itself";
        }
    }
}

// With no heart left the restart waits for one, in every mode: the duet scene's own pause panel decides
// otherwise for itself.
TEST(PausePanel, RestartSpendsOneHeartExceptInDuetAndNeverGoesBelowZero) {
    struct Case {
        NameMode mode;
        int hearts;
        int heartsAfter;
        bool reloads;
        bool asksForHearts;
    };
    // The duet rows show that needing a heart and spending one are separate: with 3 the restart
    // goes ahead and leaves 3, with 0 it is still held back. These worlds set the mode but not the
    // duet option, so the ordinary panel is the one tested.
    for (const Case& c : {Case{NameMode::FreeMode, 3, 2, true, false}, Case{NameMode::StoryMode, 3, 2, true, false},
                          Case{NameMode::DuetMode, 3, 3, true, false}, Case{NameMode::DuetMode, 0, 0, false, true},
                          Case{NameMode::FreeMode, 0, 0, false, true}, Case{NameMode::StoryMode, 0, 0, false, true}}) {
        OverlayWorld w({.musicSeconds = 20, .mode = c.mode});
        w.StepUntilPlay();
        VariableSystem::SetStoreHeart(c.hearts);
        w.manager().OnClickShowPause();
        const int before = w.loads.count;
        ASSERT_TRUE(Pause(w).btnRestart->Click());
        // Read before the step, because that step may carry out the reload.
        const bool asked = w.manager().popupGetHeart->isShowing();
        w.Step();
        SCOPED_TRACE(std::string(EnumName(c.mode)) + " with " + std::to_string(c.hearts) + " hearts");
        EXPECT_EQ(VariableSystem::StoreHeart(), c.heartsAfter);
        EXPECT_EQ(w.loads.count != before, c.reloads);
        EXPECT_EQ(asked, c.asksForHearts);
        if (c.reloads) {
            EXPECT_EQ(Engine::Time::timeScale, 1.0f);
        }
    }
}

// A restart held back by an empty balance is resumed by the popup, without a second click. The
// final 0 is 0 + 1 - 1; the load count is what tells it from a heart that was never granted.
TEST(PausePanel, ARestartWaitingForHeartsGoesAheadOnceTheHeartIsGot) {
    OverlayWorld w({.musicSeconds = 20});
    w.StepUntilPlay();
    VariableSystem::SetStoreHeart(0);
    w.manager().OnClickShowPause();
    const int before = w.loads.count;
    Pause(w).OnClickRestartSong();
    auto& popup = *w.manager().popupGetHeart.get();
    ASSERT_TRUE(popup.isShowing());
    popup.OnClickWatch();
    ASSERT_EQ(w.requests->size(), 1u);
    w.Answer(true);
    w.Step();
    EXPECT_EQ(VariableSystem::StoreHeart(), 0) << "the heart got is the heart spent";
    EXPECT_NE(w.loads.count, before);
}

TEST(PausePanel, ATrialSongRestartsAfterAVideoWhateverTheHeartsAndStillSpendsOne) {
    std::string trial;
    // Takes the first locked song from the real configuration, so the test follows changes to the
    // song list and skips if nothing is locked.
    for (const FreeModeConfig& song : Quavera::Data::FreeMode::GetListSongConfig())
        if (!song.isUnlock()) {
            trial = song.nameSong;
            break;
        }
    if (trial.empty()) GTEST_SKIP() << "every free-mode song is open";
    struct Case {
        int hearts;
        bool watched;
        int heartsAfter;
        bool reloads;
    };
    // Watching at 0 hearts still restarts and stays at 0 instead of going to -1; at 2 it leaves 1.
    // Closing the video early costs nothing and reloads nothing.
    for (const Case& c : {Case{0, true, 0, true}, Case{2, true, 1, true}, Case{2, false, 2, false}}) {
        OverlayWorld w({.musicSeconds = 20});
        w.StepUntilPlay();
        // Changed only after play has begun, so the scene starts on its usual song, but before the
        // panel opens, since the video badge is expected as soon as it is up.
        VariableSystem::SetNameSong(trial);
        VariableSystem::SetStoreHeart(c.hearts);
        w.manager().OnClickShowPause();
        ASSERT_TRUE(Pause(w).imgADS->gameObject().activeSelf()) << "the restart shows its video badge";
        const int before = w.loads.count;
        Pause(w).OnClickRestartSong();
        SCOPED_TRACE(std::to_string(c.hearts) + (c.watched ? " hearts, watched" : " hearts, closed early"));
        EXPECT_FALSE(w.manager().popupGetHeart->isShowing()) << "no heart check before the video";
        ASSERT_EQ(w.requests->size(), 1u);
        EXPECT_EQ((*w.requests)[0].where, "RestartSong_FreeMode");
        w.Answer(c.watched);
        w.Step();
        EXPECT_EQ(VariableSystem::StoreHeart(), c.heartsAfter);
        EXPECT_EQ(w.loads.count != before, c.reloads);
        if (!c.watched) {
            EXPECT_TRUE(Pause(w).isShowing()) << "a video closed early leaves the panel as it was";
        }
    }
}

TEST(PausePanel, QuitLeavesTheSceneAndOffersTheBackHomeInterstitial) {
    OverlayWorld w({.musicSeconds = 20});
    w.StepUntilPlay();
    w.manager().OnClickShowPause();
    Pause(w).OnClickQuitSong();
    // Checked before any step: the click itself must restore the time scale, while the request to
    // quit is looked for only after the next frame.
    EXPECT_EQ(Engine::Time::timeScale, 1.0f);
    EXPECT_EQ(w.inters->back(), "Inter_BackHome_FreeMode");
    w.Step();
    EXPECT_TRUE(w.world.quitRequested()) << "a build without the home scene ends the run";
}

}  // namespace
