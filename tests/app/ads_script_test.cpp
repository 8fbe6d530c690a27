// The ads in the real binary, read back from the stand-ins' log lines: the launch's app-open ad, a song,
// the win's interstitial and video, a restart, with ads that fill and ads that never do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/BinaryRun.h"

namespace {

// Runs the game binary headless with scripted taps and chosen ad outcomes, then judges the run by
// the text of its log. Each test calls Run first, which plays the script, loads the log into the
// fixture and returns the run's closing JSON line; Count and At then search that loaded text.
// Count shows how often something happened, while At gives character offsets, so comparing two
// offsets compares the order of events. The ad and consent behaviour is picked through the --ads
// argument.
class AdsRun : public ScriptedBinary {
protected:
    // The data folder is the same for each call within a test, so a second Run starts from the
    // state the first one saved.
    nlohmann::json Run(const std::string& args, const std::string& script) {
        const BinaryRun run = RunBinary("--headless --data-dir " + (dir / "data").string() + " " + args +
                                        " --script " + Script(script));
        // A non-fatal check, so the log is still loaded after a bad exit and the caller's own
        // checks can print it.
        EXPECT_EQ(run.status, 0) << run.lastLine;
        std::ifstream in(dir / "data" / "quavera.log");
        // Replaces the text of any earlier Run; a log that cannot be opened leaves it empty, so
        // each Count is then 0.
        log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // With exceptions off, a last line that is not JSON gives a discarded value instead of
        // throwing here.
        return nlohmann::json::parse(run.lastLine, nullptr, false);
    }
    // Counts substring matches, not whole lines, so a shorter text matches more kinds of event.
    int Count(const std::string& line) const {
        int n = 0;
        // The search resumes one character after the last match, and ends when find returns npos.
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    }
    // Gives npos when the text is absent. That is the largest size_t, so an absent line compares
    // as later than any line found.
    size_t At(const std::string& line, size_t from = 0) const { return log.find(line, from); }
    std::string log;
};

// The win's loop: the lucky-coin video, then home.
constexpr const char* kWinLoop = R"([
    {"wait_for": {"panel": "PanelLuckyCoin"}, "timeout": 150}, {"wait": 6},
    {"tap": "btnAds"}, {"wait": 7},
    {"wait_for": {"panel": "WinFreeMode"}, "timeout": 20}, {"tap": "btnBackHome"},
    {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 20}])";

// The same when no video comes: the bar stays open and "no, thanks" goes on.
constexpr const char* kNoFillLoop = R"([
    {"wait_for": {"panel": "PanelLuckyCoin"}, "timeout": 150}, {"wait": 2},
    {"tap": "btnAds"}, {"wait": 1}, {"tap": "btnBack"},
    {"wait_for": {"panel": "WinFreeMode"}, "timeout": 20}, {"tap": "btnBackHome"},
    {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 20}])";

TEST_F(AdsRun, TheLaunchShowsItsAppOpenAdOnceAfterConsent) {
    const auto line = Run("--ads complete,consent=obtained", R"([
        {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 30}, {"wait": 3}])");
    EXPECT_EQ(line["result"], "ok") << line;
    EXPECT_EQ(Count("testconsent: the player chose obtained"), 1);
    // Both ad networks must wait for the answer: neither initialize call may be logged ahead of
    // it.
    EXPECT_LT(At("testconsent: the player chose obtained"), At("testads mediation call: initialize"));
    EXPECT_LT(At("testconsent: the player chose obtained"), At("testads backup call: initialize"));
    EXPECT_EQ(Count("testads mediation event: appopen displayed"), 1) << log;
    EXPECT_EQ(Count("testads mediation event: appopen hidden"), 1);
    EXPECT_EQ(Count("testads mediation call: consent personalised"), 1);

    // The next run keeps the answer: no form.
    const auto again = Run("--ads complete,consent=manual", R"([
        {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 30}])");
    EXPECT_EQ(again["result"], "ok") << again;
    EXPECT_EQ(Count("testconsent call: form if required (not required)"), 1) << log;
}

TEST_F(AdsRun, ADeniedConsentStillGivesNonPersonalisedAds) {
    const auto line = Run("--ads complete,consent=denied", R"([
        {"wait_for": {"scene": "SceneHome", "panel": "PanelHomeUI"}, "timeout": 30}])");
    EXPECT_EQ(line["result"], "ok") << line;
    EXPECT_EQ(Count("testads mediation call: consent non-personalised"), 1) << log;
    EXPECT_NE(At("non-personalised"), std::string::npos);
}

// Ads are set to fill here, so the missing consent answer alone has to keep both networks
// uncalled. The no-fill script fits because no video plays and the bar must be left by hand.
TEST_F(AdsRun, NoConsentAnswerMeansNoAdsAndTheGameGoesOn) {
    const auto line =
        Run("--song tutorial --difficulty Normal --autoplay --ads complete,consent=no-answer", kNoFillLoop);
    EXPECT_EQ(line["result"], "ok") << line;
    // The text stops at the colon, so a call of any kind to the mediation would be counted.
    EXPECT_EQ(Count("testads mediation call:"), 0) << log;
    EXPECT_EQ(Count("testads backup call:"), 0);
    EXPECT_EQ(Count("rewarded video asked for at WinGame_FreeMode, level 0: none ready, no reward"), 1);
}

TEST_F(AdsRun, AFillingWinLoopShowsEachAdOnceAndAnswersOnce) {
    const auto line = Run("--song tutorial --difficulty Normal --autoplay --ads complete", kWinLoop);
    EXPECT_EQ(line["result"], "ok") << line;
    EXPECT_EQ(Count("testads mediation event: interstitial displayed"), 1) << log;
    EXPECT_EQ(Count("testads mediation event: interstitial hidden"), 1);
    EXPECT_EQ(Count("testads mediation event: rewarded displayed"), 1);
    EXPECT_EQ(Count("testads mediation event: rewarded hidden"), 1);
    // The reward is counted apart from the displayed and hidden events, so one video that paid
    // twice would fail here.
    EXPECT_EQ(Count("rewarded video at WinGame_FreeMode closed: reward"), 1);
    // The interstitial comes after the song's end, never during it.
    EXPECT_LT(At("song tutorial won"), At("testads mediation call: show interstitial"));
}

TEST_F(AdsRun, AWinLoopWithNoFillNeverGetsStuck) {
    const auto line = Run("--song tutorial --difficulty Normal --autoplay --ads unavailable", kNoFillLoop);
    EXPECT_EQ(line["result"], "ok") << line;
    // Without an ad kind in the text, this covers interstitial, rewarded, app-open and MREC events
    // together.
    EXPECT_EQ(Count(" displayed"), 0) << log;
    // Only a lower bound, so the number of load attempts is left open.
    EXPECT_GT(Count("testads mediation event: interstitial load-failed"), 0);
    EXPECT_EQ(Count("none ready, no reward"), 1);
}

// Only the rewarded video is set to never report its end. The script waits 95 s after asking for
// it, then taps btnBack, which can lead on to WinFreeMode only once the game has stopped waiting
// for the video.
TEST_F(AdsRun, AVideoThatNeverReportsHiddenIsClosedByTheWatchdog) {
    const auto line = Run("--song tutorial --difficulty Normal --autoplay --ads complete,rewarded=never", R"([
        {"wait_for": {"panel": "PanelLuckyCoin"}, "timeout": 150}, {"wait": 6},
        {"tap": "btnAds"}, {"wait": 95}, {"tap": "btnBack"},
        {"wait_for": {"panel": "WinFreeMode"}, "timeout": 20}])");
    EXPECT_EQ(line["result"], "ok") << line;
    EXPECT_EQ(Count("rewarded never reported hidden"), 1) << log;
    EXPECT_EQ(Count("rewarded video at WinGame_FreeMode closed: no reward"), 1);
}

TEST_F(AdsRun, TheRestartInterstitialShowsBeforeTheReload) {
    const auto line = Run("--song tutorial --difficulty Normal --autoplay --ads complete", R"([
        {"wait": 6}, {"tap": "btnPause"}, {"wait": 1}, {"tap": "btnRestart"}, {"wait": 8},
        {"expect": {"scene": "SceneGameplay"}}])");
    EXPECT_EQ(line["result"], "ok") << line;
    const size_t hidden = At("testads mediation event: interstitial hidden");
    ASSERT_NE(hidden, std::string::npos) << log;
    // Looks for the second match by starting one past the first: a first match at 500 searches
    // from 501. With no match at all, npos + 1 wraps to 0, the search finds nothing again, and the
    // assertion below fails.
    const size_t secondPlay = At("play begins", At("play begins") + 1);
    ASSERT_NE(secondPlay, std::string::npos) << log;
    EXPECT_LT(hidden, secondPlay) << "the new song began under the interstitial";
    const size_t reload = At("scene SceneGameplay active", At("scene SceneGameplay active") + 1);
    ASSERT_NE(reload, std::string::npos) << log;
    EXPECT_LT(hidden, reload) << "the scene reloaded before the interstitial closed";
    // The pause card carried the MREC (its delay runs with the game stopped) and the restart took it down.
    EXPECT_EQ(Count("testads mediation event: mrec displayed"), 1);
    EXPECT_LT(At("testads mediation event: mrec displayed"), At("testads mediation call: hide mrec"));
    // The reload was found above, so this also proves that the hide call was logged, since npos
    // could not be less than it.
    EXPECT_LT(At("testads mediation call: hide mrec"), reload);
}

}  // namespace
