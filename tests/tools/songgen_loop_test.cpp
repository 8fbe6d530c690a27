/*
 * Checks scores marked as loops, from parsing through rendering to the written file. A small
 * built-in score is read and rendered in memory to measure its length, its ending and the join
 * between last and first sample. It is then generated twice on disk to compare bytes and decode
 * the result. Further tests cover which parts a loop accepts, and whether the music scores in the
 * source tree are loops of the expected length that close on their opening chord.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/store/TempFolder.h"
#include "tools/songgen/Checks.h"
#include "tools/songgen/Mixer.h"
#include "tools/songgen/OggWriter.h"
#include "tools/songgen/ScoreReader.h"
#include "tools/songgen/SongGen.h"

using namespace Songgen;

namespace {

// Four bars at 120 bpm, 8 s: a lead tune over the full band, ending on the chord it starts with, with a held
// last note that rings past the loop's end.
const char* kLoopScore = R"(song jingle
tempo 120
key C major
seed 4
loop

band
    lead flute

chords main  C | Am | F G | C

phrase tune  E5:q G5 C6 G5 | A5:h E5 | F5:q A5 G5 D5 | C5:w

section verse 4 chords=main
    lead tune
)";

// Four bars of four beats at 120 bpm: 16 beats of 0.5 s make 8 s.
constexpr std::size_t kLoopFrames = 8 * kSampleRate;

// A file that cannot be opened gives an empty string, not an error, so callers have to check for
// emptiness themselves.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Level of `count` frames from `from`, averaged over both channels, hence the division by twice
// the count. The tiny addend keeps the logarithm finite: pure silence comes out as -200 dB. The
// range must lie inside the buffer, as nothing here clamps it.
double RmsDb(const StereoBuffer& b, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count; ++i)
        sum += double(b.left[i]) * b.left[i] + double(b.right[i]) * b.right[i];
    return 10 * std::log10(sum / (2.0 * count) + 1e-20);
}

TEST(SonggenLoop, IsExactlyItsBarsLongWithNoFadeAndNoSeam) {
    const ScoreReadResult read = ReadScore(kLoopScore, "jingle.score");
    ASSERT_TRUE(read.score) << (read.errors.empty() ? "" : read.errors.front());
    ASSERT_TRUE(read.score->loop);
    RenderedSong song;
    std::string error;
    ASSERT_TRUE(RenderSong(*read.score, kDefaultSoundfont, song, error)) << error;
    const StereoBuffer& mix = song.mix;
    // This has to stop the test on failure, because the code below indexes the mix up to
    // kLoopFrames.
    ASSERT_EQ(mix.Frames(), kLoopFrames) << "the ring-out is laid over the start, not left at the end";
    EXPECT_TRUE(CheckLevels(mix).empty());
    EXPECT_TRUE(song.chartText[1].empty()) << "a loop has no charts";

    // No fade: the last 50 ms are within 12 dB of the loop's level (a song's fade leaves them 30 dB under).
    const std::size_t block = kSampleRate / 20;
    EXPECT_GT(RmsDb(mix, kLoopFrames - block, block), GatedRmsDb(mix.left, mix.right) - 12.0);

    // The step from the last sample to the first is no bigger than the steps inside the music.
    std::vector<float> steps;
    for (std::size_t i = 1; i < kLoopFrames; ++i)
        steps.push_back(
            std::max(std::fabs(mix.left[i] - mix.left[i - 1]), std::fabs(mix.right[i] - mix.right[i - 1])));
    std::sort(steps.begin(), steps.end());
    // The step that 99.9 % of the sorted steps do not exceed. Using it in place of the maximum
    // keeps one sharp attack in the music from excusing an audible click at the join.
    const float p999 = steps[steps.size() * 999 / 1000];
    const float seam =
        std::max(std::fabs(mix.left[0] - mix.left.back()), std::fabs(mix.right[0] - mix.right.back()));
    EXPECT_LE(seam, p999);
}

TEST(SonggenLoop, WritesOnlyItsMusicTheSameOnEveryRun) {
    TempFolder dir;
    const auto scorePath = dir.path() / "jingle.score";
    // The temporary stream closes at the end of the statement, so the score is fully on disk
    // before GenerateSong opens it.
    std::ofstream(scorePath) << kLoopScore;
    std::vector<std::string> runs;
    for (const char* name : {"one", "two"}) {
        GenerateOptions o;
        o.scorePath = scorePath.string();
        o.outDir = (dir.path() / name).string();
        const GenerateResult r = GenerateSong(o);
        ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors.front());
        EXPECT_TRUE(r.loop);
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path() / name))
            files.push_back(entry.path().filename().string());
        // The exact list shows that a loop leaves no chart files beside its music.
        EXPECT_EQ(files, std::vector<std::string>{"jingle.ogg"});
        runs.push_back(ReadFile(dir.path() / name / "jingle.ogg"));
    }
    // Two unreadable files would both come back empty and compare equal, so the first run must
    // have content before the comparison means anything.
    ASSERT_FALSE(runs[0].empty());
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole audio files.
    EXPECT_TRUE(runs[0] == runs[1]);

    StereoBuffer decoded;
    int rate = 0, channels = 0;
    std::string error;
    // Encoding and decoding could pad or trim the audio, so length and levels are measured again
    // on what a player would get.
    ASSERT_TRUE(ReadOgg((dir.path() / "one" / "jingle.ogg").string(), decoded, rate, channels, error))
        << error;
    EXPECT_EQ(decoded.Frames(), kLoopFrames) << "a player looping the file comes round on the beat";
    EXPECT_TRUE(CheckLevels(decoded).empty());
}

TEST(SonggenLoop, SingersAreRefusedInALoopAndStillRequiredInASong) {
    const std::string head = "song probe\ntempo 120\nchords c  C | G\nphrase a  C4:w\n";  // lines 1 to 4
    struct Case {
        std::string body;  // from line 5 on
        int line;
        std::string says;
    };
    const Case cases[] = {
        {"loop\nsection verse 4 chords=c\n    boss a @3\n", 7, "nobody sings in a loop"},
        {"loop\nsection verse 4 chords=c\n    player a @3\n", 7, "nobody sings in a loop"},
        {"loop\nloop\nsection verse 4 chords=c\n", 6, "'loop' is given twice"},
        {"loop now\nsection verse 4 chords=c\n", 5, "expected: loop"},
        {"section verse 4 chords=c\n    lead a\n", 5, "nobody sings"},
    };
    for (const Case& c : cases) {
        const ScoreReadResult r = ReadScore(head + c.body, "probe.score");
        ASSERT_FALSE(r.score) << c.body;
        const std::string where = "probe.score:" + std::to_string(c.line) + ": ";
        const bool found = std::any_of(r.errors.begin(), r.errors.end(), [&](const std::string& e) {
            // A match at position 0 makes this a prefix test: file and line must open the message,
            // while the wording may stand anywhere after them.
            return e.rfind(where, 0) == 0 && e.find(c.says) != std::string::npos;
        });
        std::string all;
        for (const std::string& e : r.errors) all += e + "\n";
        EXPECT_TRUE(found) << "expected " << where << c.says << "\ngot:\n" << all;
    }
    // The counterpart of the last case above: the same section and lead are refused without `loop`
    // and accepted with it.
    const ScoreReadResult lead =
        ReadScore(head + "loop\nsection verse 4 chords=c\n    lead a\n", "probe.score");
    EXPECT_TRUE(lead.score) << (lead.errors.empty() ? "" : lead.errors.front());
}

// The game's own loops, as the build renders them: whole bars, and each ends where it begins harmonically.
TEST(SonggenLoop, TheGamesMusicScoresAreLoopsOfWholeBars) {
    struct Case {
        const char* file;
        double seconds;
    };
    const Case cases[] = {{"home.score", 76.8}, {"game_over.score", 15.0}};
    for (const Case& c : cases) {
        const ScoreReadResult r = ReadScoreFile(std::string(QUAVERA_SOURCE_DIR) + "/assets/music/" + c.file);
        ASSERT_TRUE(r.score) << c.file << ": " << (r.errors.empty() ? "" : r.errors.front());
        const Score& s = *r.score;
        EXPECT_TRUE(s.loop) << c.file;
        // Beats times 60 over bpm gives seconds, so a changed tempo or bar count in a score must
        // be matched in the table above.
        EXPECT_NEAR(SongBeats(s) * 60.0 / s.bpm, c.seconds, 1e-9) << c.file;
        const Progression& first = s.progressions.at(s.sections.front().chords);
        const Section& last = s.sections.back();
        const Progression& end = s.progressions.at(last.chords);
        const Chord& opening = first.bars.front().front();
        // The progression is taken round again when the section is longer than it: the sixth bar
        // of a section over four chord bars uses index 5 % 4 = 1. The last chord of that bar is
        // the one heard before the loop restarts.
        const Chord& closing = end.bars[(last.bars - 1) % end.bars.size()].back();
        EXPECT_EQ(opening.root, closing.root) << c.file;
        // Root and tones are compared but the bass is not, so the closing chord may be an
        // inversion of the opening one.
        EXPECT_EQ(opening.tones, closing.tones) << c.file;
    }
}

}  // namespace
