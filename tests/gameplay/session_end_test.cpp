// The end of a session: the win when the music has played out, the latched result, pauses, the story
// week, and charts or music that cannot be played.
#include <gtest/gtest.h>

#include "state/StoryMode.h"
#include "tests/gameplay/SessionWorld.h"

using namespace SessionTest;

namespace {

// The chart makes five notes: a tap, a hold's head and the three 100 ms pieces of its 300 ms. At
// 10 points each, auto-play ends on 50.
TEST(SessionEnd, TheSongIsWonWhenTheMusicHasPlayedToItsEnd) {
    SessionWorld w({.chart = ChartJson({{true, {{3000, 0}, {3500, 1, 300}}}}), .musicSeconds = 6, .autoPlay = true});
    w.StepUntilMs(5990);
    EXPECT_FALSE(w.recorder.result.has_value());
    // The result comes 1.75 s after the end of the music, and the win panel 2 s after that.
    for (int i = 0; i < 400 && !w.recorder.result; ++i) w.Step();
    ASSERT_TRUE(w.recorder.result.has_value());
    EXPECT_EQ(w.recorder.result->kind, SessionResult::Kind::Win);
    EXPECT_NEAR(w.recorder.result->songSeconds, 6.0 + 1.75, 0.02);
    EXPECT_EQ(w.recorder.result->accuracy, 100.0f);
    EXPECT_EQ(w.recorder.result->grade, "S");
    EXPECT_EQ(w.recorder.result->notesPlayer, 5);
    EXPECT_EQ(VariableSystem::TotalScore(), 50);
    EXPECT_EQ(w.overlay.wins, 0);
    w.StepSeconds(2.05);
    EXPECT_EQ(w.overlay.wins, 1);
}

TEST(SessionEnd, OnceTheMusicHasEndedNothingIsMissedOrLost) {
    // A note after the end of the music, and the player at 8 health: its miss would kill.
    SessionWorld w({.chart = ChartJson({{true, {{6200, 2}}}}), .musicSeconds = 6});
    w.StepUntilPlay();
    // The note at 6200 ms falls in the 1.75 s between the end of the music at 6000 and the result.
    // A miss takes 8 health, so judging it would leave 0 and turn the win into a loss.
    w.song().health = 8;
    for (int i = 0; i < 600 && !w.recorder.result; ++i) w.Step();
    ASSERT_TRUE(w.recorder.result.has_value());
    EXPECT_EQ(w.recorder.result->kind, SessionResult::Kind::Win);
    EXPECT_EQ(w.song().playerOneStats.missedHits, 0);
    EXPECT_EQ(w.song().health, 8);
}

// Two holds are tried in turn, the open pause panel and then PauseSong. Each lasts 3 s, longer
// than the 1.75 s wait, so a timer that ran on would deliver the result.
TEST(SessionEnd, APauseHoldsTheResultUntilPlayResumes) {
    SessionWorld w({.chart = ChartJson({{true, {{3000, 0}}}}), .musicSeconds = 5, .autoPlay = true});
    w.StepUntilMs(5100);
    ASSERT_TRUE(w.song().resultLatched());
    w.overlay.pausePanelOpen = true;
    w.StepSeconds(3);
    EXPECT_FALSE(w.recorder.result.has_value());
    w.overlay.pausePanelOpen = false;
    w.song().PauseSong();
    w.StepSeconds(3);
    EXPECT_FALSE(w.recorder.result.has_value());
    w.song().ResumeSong();
    // The whole wait is 1.75 s, so 1.8 s is enough however much of it had passed before the pause.
    w.StepSeconds(1.8);
    ASSERT_TRUE(w.recorder.result.has_value());
    EXPECT_EQ(w.recorder.result->kind, SessionResult::Kind::Win);
}

TEST(SessionEnd, APauseBeforePlayHoldsTheMusicWithTheNotes) {
    SessionWorld w({.chart = ChartJson({{true, {{3000, 0}}}}), .timeDelayMusic = 0.5f});
    w.StepSeconds(0.5);  // in the countdown
    w.song().PauseSong();
    // Longer than the time left before the music starts: after ResumeSong, 1.5 s is enough for it
    // to be playing.
    w.StepSeconds(5);
    EXPECT_FALSE(w.song().MusicPlaying());
    EXPECT_EQ(w.song().musicSources[0]->time(), 0.0);
    const double held = w.ms();
    w.StepSeconds(1);
    EXPECT_EQ(w.ms(), held);
    w.song().ResumeSong();
    w.StepSeconds(1.5);
    EXPECT_TRUE(w.song().MusicPlaying());
    EXPECT_TRUE(w.overlay.pauseOn);
    // The music starts half a second after the note clock, and stays that far behind it.
    EXPECT_NEAR(w.song().musicSources[0]->time(), w.ms() / 1000.0 - 0.5, 0.002);
}

TEST(SessionEnd, AStoryWeekGoesOnToItsNextSongAndEndsWithTheWinPanel) {
    const auto& weeks = Quavera::Data::StoryMode::GetListSongConfig();
    ASSERT_FALSE(weeks.empty());
    const int songs = static_cast<int>(weeks[0].listSongStoryMode.size());
    // The loop needs a first song that is not also the last, since the two expect different
    // endings.
    ASSERT_GE(songs, 2);
    for (int current : {0, songs - 1}) {
        CustomPlayerPrefs::SetStore(nullptr);
        SessionWorld w({.chart = ChartJson({{true, {{3000, 0}}}}), .musicSeconds = 4, .autoPlay = true,
                        .mode = NameMode::StoryMode});
        VariableSystem::SetCurrentWeek(0);
        VariableSystem::SetCurrentSong(current);
        // A starting total other than 0 tells adding from overwriting: one Sick is worth 10.
        VariableSystem::SetTotalScore(100);
        for (int i = 0; i < 1000 && !w.recorder.result; ++i) w.Step();
        w.StepSeconds(2.1);
        EXPECT_EQ(w.overlay.nextSongs, current == songs - 1 ? 0 : 1) << current;
        EXPECT_EQ(w.overlay.wins, current == songs - 1 ? 1 : 0) << current;
        EXPECT_EQ(VariableSystem::TotalScore(), 110);  // the week's running total
    }
}

TEST(SessionEnd, AChartOrMusicThatCannotBePlayedGivesTheHeartBackAndReturns) {
    struct Case {
        const char* what;
        std::string chart;
        bool music;
    };
    // The charts fail in different ways: no text, broken JSON, valid JSON with unusable or absent
    // values, and 5000 nested brackets, which could exhaust the stack of a parser that recurses
    // without a limit. The last case has a good chart, so the music is what fails.
    const Case cases[] = {
        {"empty", "", true},
        {"not json", "{\"song\":", true},
        {"bpm 0", R"({"song":{"bpm":0,"speed":1,"notes":[]}})", true},
        {"no notes", R"({"song":{"bpm":120,"speed":1}})", true},
        {"deep", std::string(5000, '[') + std::string(5000, ']'), true},
        {"no music", ChartJson({{true, {{3000, 0}}}}), false},
    };
    for (const auto& c : cases) {
        SessionWorld w({.chart = c.chart, .music = c.music});
        // Set before the first step, since that step is where loading fails and one heart comes
        // back: 3 becomes 4.
        VariableSystem::SetStoreHeart(3);
        w.Step();
        ASSERT_TRUE(w.recorder.result.has_value()) << c.what;
        EXPECT_EQ(w.recorder.result->kind, SessionResult::Kind::Error) << c.what;
        EXPECT_FALSE(w.recorder.result->error.empty());
        EXPECT_EQ(VariableSystem::StoreHeart(), 4) << c.what;
        EXPECT_TRUE(w.hud().rectMessage->gameObject().activeSelf());
        w.StepSeconds(3);
        EXPECT_FALSE(w.song().songStarted) << c.what;
        EXPECT_EQ(w.overlay.backHome, 1) << c.what;
        EXPECT_TRUE(VariableSystem::ShowListSong());
    }
}

TEST(SessionEnd, MusicStoppedByTheDeviceIsPlayedOnNotWon) {
    SessionWorld w({.chart = ChartJson({{true, {{3000, 0}, {5000, 1}}}}), .musicSeconds = 8, .autoPlay = true});
    w.StepUntilMs(2000);
    // Stopped on the device itself, not through the session, with about 6 s of music still to
    // come. A silent voice alone must not count as the end of the song.
    w.device.Stop(w.song().musicSources[0]->voice());
    w.StepSeconds(2.5);
    EXPECT_FALSE(w.recorder.result.has_value());
    EXPECT_TRUE(w.song().MusicPlaying());
    // 2000 ms plus 2.5 s is about 4500, so the check allows up to a second lost to the restart.
    EXPECT_GT(w.ms(), 3500);
    for (int i = 0; i < 1000 && !w.recorder.result; ++i) w.Step();
    ASSERT_TRUE(w.recorder.result.has_value());
    EXPECT_EQ(w.recorder.result->kind, SessionResult::Kind::Win);
    // The second note, at 5000 ms, comes after the stop, so two Sicks show that judging went on.
    EXPECT_EQ(w.recorder.result->stats.totalSicks, 2);
}

}  // namespace
