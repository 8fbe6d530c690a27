/*
 * Tests the song generator from score text to finished files: reading a score, arranging and
 * rendering it, thinning it into three charts, and listing the songs in a catalogue. The
 * SonggenSong tests share a single rendering of kProbeScore and must leave it unchanged, so a test
 * that wants broken data alters a copy. Several of the checks applied to the song are also given
 * input that is wrong on purpose, to show that they can fail. The tests after them read short
 * scores of their own or write into a temporary folder, and do not use the shared song.
 */
#include "tools/songgen/SongGen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "tests/platform/store/TempFolder.h"
#include "tools/songgen/Catalogue.h"
#include "tools/songgen/Arrangement.h"
#include "tools/songgen/ChartBuilder.h"
#include "tools/songgen/ChartWriter.h"
#include "tools/songgen/Checks.h"
#include "tools/songgen/OggWriter.h"
#include "tools/songgen/ScoreReader.h"
#include "tools/songgen/ScoreWords.h"

using namespace Songgen;

namespace {

// Nine bars at 180 bpm (12 s of music): a rising run for the boss, a falling one for the player, then
// both hold long notes, so the charts have taps, repeats, holds and more notes than Easy may keep.
const char* kProbeScore = R"(song probe
tempo 180
key G major
seed 9
boss gruff
groove rock

chords main  G | Em | C | D7

phrase run   G3:e A3 B3 C4 D4 E4 F#4 G4 | G4:q G4 G4 F#4
phrase fall  G4:e F#4 E4 D4 C4 B3 A3 G3 | D4:h. r:q
    words go-ing down the stairs we go, down here
phrase long  G3:w | B3:h D4

section intro  3 chords=main energy=1
section chorus 6 chords=main
    boss run @1
    player fall @3
    boss long @5
    player long @5 +12
)";

// A missing file gives an empty string, the same as an empty one, so comparing two results does
// not prove that either file exists.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads the score anew and returns it by value, so a caller may change its copy, as the dense test
// does.
Score Probe() {
    ScoreReadResult r = ReadScore(kProbeScore, "probe.score");
    EXPECT_TRUE(r.score) << (r.errors.empty() ? "" : r.errors.front());
    return *r.score;
}

// The probe rendered once for the whole suite: rendering is the slow part.
class SonggenSong : public testing::Test {
protected:
    // Runs once, before the first test of the suite. gtest makes a new fixture object for each
    // test, which is why the results are kept in static members and freed in TearDownTestSuite.
    static void SetUpTestSuite() {
        score_ = new Score(Probe());
        song_ = new RenderedSong();
        std::string error;
        ASSERT_TRUE(RenderSong(*score_, kDefaultSoundfont, *song_, error)) << error;
    }
    static void TearDownTestSuite() {
        delete song_;
        delete score_;
    }
    // Reads the notes back from the chart text, the form that is written out, so the tests using
    // it cover the writer as well. The difficulty's number is the index: Easy 0, Normal 1, Hard 2.
    static std::vector<ReadNote> Notes(Difficulty d) {
        std::vector<ReadNote> notes;
        std::string error;
        EXPECT_TRUE(ReadChartNotes(song_->chartText[static_cast<int>(d)], notes, error)) << error;
        return notes;
    }
    static Score* score_;
    static RenderedSong* song_;
};
Score* SonggenSong::score_ = nullptr;
RenderedSong* SonggenSong::song_ = nullptr;

TEST_F(SonggenSong, EveryChartNoteStartsOnAnOnsetOfItsOwnSingersVoice) {
    // Onsets are taken from each singer's separate track. In the mix, the band or the other singer
    // could supply an onset that hides a misplaced note.
    const std::vector<double> boss = DetectOnsets(song_->boss), player = DetectOnsets(song_->player);
    for (Difficulty d : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard}) {
        const std::vector<ReadNote> notes = Notes(d);
        ASSERT_FALSE(notes.empty());
        // Compared with an empty list, rather than tested for emptiness, so that a failure prints
        // the problems.
        EXPECT_EQ(CheckOnsets(notes, 0, boss, player), std::vector<std::string>{}) << DifficultyName(d);
    }
    // The check has teeth: notes moved 8 ms, or heard against the other singer, miss their onsets.
    std::vector<ReadNote> late = Notes(Difficulty::Hard), swapped = late, slightly = late;
    for (ReadNote& n : late) n.strumMs += 8;
    for (ReadNote& n : slightly) n.strumMs += 3;
    for (ReadNote& n : swapped) n.player = !n.player;
    // Every note has to miss at 8 ms and none at 3 ms, so the tolerance lies between the two.
    // Swapping the singers need only make some notes miss, as the two may sing at the same moment.
    EXPECT_EQ(CheckOnsets(late, 0, boss, player).size(), late.size());
    EXPECT_TRUE(CheckOnsets(slightly, 0, boss, player).empty());
    EXPECT_FALSE(CheckOnsets(swapped, 0, boss, player).empty());
}

TEST_F(SonggenSong, HardHasEverySungNoteAndEasierChartsAreSubsetsOnStrongBeats) {
    const std::size_t sung = song_->arrangement.boss.size() + song_->arrangement.player.size();
    // Time and singer make one entry, so the set counts sung moments and not lanes. Its size
    // equals the number of sung notes only if each has a moment of its own and none is left out.
    std::set<std::pair<double, bool>> harder;
    for (const ChartNote& n : song_->charts[2].notes) harder.insert({n.timeMs, n.player});
    EXPECT_EQ(harder.size(), sung);
    // Goes from Normal down to Easy, each compared with the next harder chart; the assignment at
    // the end of the loop makes Normal the reference for Easy.
    for (int d = 1; d >= 0; --d) {
        std::set<std::pair<double, bool>> these;
        for (const ChartNote& n : song_->charts[d].notes) {
            these.insert({n.timeMs, n.player});
            // The times are compared exactly, which works as long as the easier charts carry over
            // the same values and do not compute them again.
            EXPECT_TRUE(harder.count({n.timeMs, n.player}))
                << DifficultyName(Difficulty(d)) << " at " << n.timeMs;
            EXPECT_GE(GridStrength(n.beat, score_->beatsPerBar), RulesFor(Difficulty(d)).minGrid);
        }
        // Strictly smaller: an easier chart that dropped nothing would pass the subset check but
        // fail here.
        EXPECT_LT(these.size(), harder.size()) << DifficultyName(Difficulty(d));
        harder = these;
    }
}

TEST_F(SonggenSong, DensityStaysWithinEachDifficultysLimit) {
    for (Difficulty d : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard})
        EXPECT_TRUE(CheckDensity(Notes(d), RulesFor(d).maxPerSecond).empty()) << DifficultyName(d);

    // Nine player notes in four seconds are one too many for Easy's two a second; opponent notes don't count.
    std::vector<ReadNote> crowded;
    // The notes are 440 ms apart, so the ninth comes 3520 ms after the first and all nine fall
    // within four seconds, where two a second allows eight. Taking one away meets the limit
    // exactly, which passes.
    for (int i = 0; i < 9; ++i) crowded.push_back({1000.0 + 440 * i, i % 4, 0, true});
    EXPECT_EQ(CheckDensity(crowded, 2).size(), 1u);
    crowded.pop_back();
    EXPECT_TRUE(CheckDensity(crowded, 2).empty());
    // Puts the ninth note back at the same time, but on the opponent's side.
    crowded.push_back({1000.0 + 440 * 8, 0, 0, false});
    EXPECT_TRUE(CheckDensity(crowded, 2).empty());
}

TEST_F(SonggenSong, HoldsComeFromLongNotesAndNoNoteStartsInAHeldLane) {
    const double msPerBeat = song_->arrangement.secondsPerBeat * 1000;
    for (Difficulty d : {Difficulty::Easy, Difficulty::Normal, Difficulty::Hard}) {
        EXPECT_TRUE(CheckHolds(Notes(d)).empty()) << DifficultyName(d);
        int holds = 0;
        for (const ChartNote& n : song_->charts[static_cast<int>(d)].notes) {
            const auto& sung = n.player ? song_->arrangement.player : song_->arrangement.boss;
            // A chart note is traced to its sung note by beat, within the same singer, because the
            // chart note does not carry the sung length itself.
            const auto it = std::find_if(sung.begin(), sung.end(), [&](const SungNote& s) {
                return std::fabs(s.beat - n.beat) < 1e-9;
            });
            ASSERT_NE(it, sung.end());
            // Two beats or more here (0.67 s at 180 bpm) hold, ending half a beat early; shorter notes tap.
            const double expected = it->beats >= 2 ? (it->beats - 0.5) * msPerBeat : 0;
            EXPECT_NEAR(n.sustainMs, expected, 1e-6) << DifficultyName(d) << " at beat " << n.beat;
            holds += n.sustainMs > 0;
        }
        // The probe sings seven long notes, three by the boss and four by the player, so an easier
        // chart may lose a few and still pass.
        EXPECT_GE(holds, 4) << DifficultyName(d);
    }
    struct Case {
        ReadNote next;
        std::size_t problems;
    };
    // Occupies the player's lane 2 from 1000 to 1500 ms, with the end counted as held. Each row
    // adds one more note to it.
    const ReadNote hold{1000, 2, 500, true};
    const Case cases[] = {
        {{1400, 2, 0, true}, 1},   // inside the hold, same lane: refused
        {{1500, 2, 0, true}, 1},   // at the hold's very end: still held
        {{1501, 2, 0, true}, 0},   // after it
        {{1400, 3, 0, true}, 0},   // another lane
        {{1400, 2, 0, false}, 0},  // the other side's lane 2
        {{1000, 2, 0, true}, 1},   // two notes at once in one lane
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckHolds({hold, c.next}).size(), c.problems) << c.next.strumMs << " lane " << c.next.lane;
}

TEST_F(SonggenSong, LanesFollowTheMelody) {
    // On Hard: the boss's rising run goes to up/right, the player's falling run to down/left, and the run's
    // repeated G4s move between a lane and its partner.
    std::vector<ChartNote> boss, player;
    // Splits the chart by singer and keeps its order, so index i below is that singer's i-th note.
    for (const ChartNote& n : song_->charts[2].notes) (n.player ? player : boss).push_back(n);
    // The counts follow from the phrases: run has 8 notes and then 4, fall has 8 and then a long
    // one. They are asserted because the loops index that far.
    ASSERT_GE(boss.size(), 12u);
    ASSERT_GE(player.size(), 9u);
    // Lanes 2 and 3 are up and right, 0 and 1 down and left. The loop starts at 1 because the
    // first note has no earlier one to rise from.
    for (std::size_t i = 1; i < 8; ++i) EXPECT_GE(boss[i].lane, 2) << "rising note " << i;
    for (std::size_t i = 1; i < 8; ++i) EXPECT_LE(player[i].lane, 1) << "falling note " << i;
    // XOR with 1 swaps 0 with 1 and 2 with 3, so a repeat stays on its side of the pad. Note 7 is
    // the G4 that ends the run, and 8 to 10 repeat it.
    for (std::size_t i = 8; i < 11; ++i) EXPECT_EQ(boss[i].lane, boss[i - 1].lane ^ 1) << "repeat " << i;
    EXPECT_LE(boss[11].lane, 1) << "F#4 after the G4s goes down";
}

TEST_F(SonggenSong, MusicPeaksBelowMinusOneDbfsWithoutClipping) {
    EXPECT_TRUE(CheckLevels(song_->mix).empty());
    // Nine bars of four beats at 180 bpm: 36 beats of a third of a second make 12 s.
    EXPECT_TRUE(CheckNoGaps(song_->mix, 12.0).empty());
    struct Case {
        float sample;
        std::size_t problems;
    };
    // -1 dBFS is a level of about 0.891. So 0.95 is too loud but not clipped, one problem, while
    // 1.0 is both, which makes two.
    const Case cases[] = {{0.5f, 0}, {0.95f, 1}, {1.0f, 2}};
    for (const Case& c : cases) {
        StereoBuffer b;
        b.Resize(100);
        b.left[50] = c.sample;
        EXPECT_EQ(CheckLevels(b).size(), c.problems) << c.sample;
    }
    // Works on a copy, since the mix is shared by the suite. At 48000 samples a second, seconds 5
    // to 7 are silenced in both channels; sound left in one of them would still be music.
    StereoBuffer quiet = song_->mix;
    std::fill(quiet.left.begin() + 48000 * 5, quiet.left.begin() + 48000 * 7, 0.0f);
    std::fill(quiet.right.begin() + 48000 * 5, quiet.right.begin() + 48000 * 7, 0.0f);
    EXPECT_FALSE(CheckNoGaps(quiet, 12.0).empty());
}

TEST(SonggenGenerate, SameScoreGivesIdenticalFilesAndPassesItsChecks) {
    TempFolder dir;
    const auto scorePath = dir.path() / "probe.score";
    // The unnamed stream is destroyed at the end of the statement, which closes the file before
    // GenerateSong opens it.
    std::ofstream(scorePath) << kProbeScore;
    std::vector<std::vector<std::string>> runs;
    // Both runs start from the same score file and differ only in their output folder, so any
    // difference between the files comes from the generator, or from a path that got into its
    // output.
    for (const char* name : {"one", "two"}) {
        GenerateOptions o;
        o.scorePath = scorePath.string();
        o.outDir = (dir.path() / name).string();
        o.metaPath = (dir.path() / name / "meta.json").string();
        const GenerateResult r = GenerateSong(o);
        ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors.front());
        std::vector<std::string> files;
        for (const char* file :
             {"probe.ogg", "probe-easy.json", "probe.json", "probe-hard.json", "meta.json"})
            files.push_back(ReadFile(dir.path() / name / file));
        runs.push_back(files);
    }
    // Two missing files would both read as "" and count as equal; this makes sure that the first
    // run left a sound file.
    ASSERT_FALSE(runs[0][0].empty());
    // EXPECT_TRUE on the comparison, not EXPECT_EQ, keeps a mismatch from printing whole sound
    // files.
    for (std::size_t i = 0; i < runs[0].size(); ++i) EXPECT_TRUE(runs[0][i] == runs[1][i]) << "file " << i;

    StereoBuffer decoded;
    int rate = 0, channels = 0;
    std::string error;
    // Levels are checked again on the decoded file because Vorbis is lossy and can move the peaks.
    ASSERT_TRUE(ReadOgg((dir.path() / "one" / "probe.ogg").string(), decoded, rate, channels, error))
        << error;
    EXPECT_EQ(rate, 48000);
    EXPECT_EQ(channels, 2);
    EXPECT_TRUE(CheckLevels(decoded).empty());
}

TEST(SonggenGenerate, ScoreNamedUnlikeItsFileLeavesNothingBehind) {
    TempFolder dir;
    // The file is called other.score but its first line says "song probe". The error has to point
    // at that line, and nothing may have been written by then.
    const auto scorePath = dir.path() / "other.score";
    std::ofstream(scorePath) << kProbeScore;
    GenerateOptions o;
    o.scorePath = scorePath.string();
    o.outDir = (dir.path() / "out").string();
    const GenerateResult r = GenerateSong(o);
    ASSERT_FALSE(r.ok);
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_NE(r.errors[0].find("other.score:1:"), std::string::npos) << r.errors[0];
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out" / "probe.ogg"));
}

TEST(SonggenScore, MalformedScoresNameTheLineAtFault) {
    // These lines are valid, so the expected error comes from the body. They define progression c,
    // which many of the bodies use.
    const std::string head = "song probe\ntempo 120\nchords c  C | G\n";  // lines 1 to 3
    struct Case {
        std::string body;  // from line 4 on
        int line;
        std::string says;
    };
    const Case cases[] = {
        {"tempoo 90\n", 4, "unknown statement 'tempoo'"},
        {"phrase a  C4:q H4 D4 E4\n", 4, "'H4' is not a note"},
        {"phrase a  C4:q D4 | E4:h F4:q G4\n", 4, "holds 2 beats"},
        {"phrase a  C4:q D4 E4 F4\n    words one two three\n", 5, "4 notes but 3 syllables"},
        {"phrase a  C4:x\n", 4, "'x' in 'C4:x' is not a length"},
        {"chords b  C | Hm\n", 4, "'Hm' in chords 'b' is not a chord"},
        {"  C4:q\n", 4, "belongs to no band, drums, phrase or section"},
        {"band\n    keys kazoo\n", 5, "unknown instrument 'kazoo'"},
        {"drums d\n    kick x..x\n", 5, "4 steps; a bar of 4/4 has 16"},
        {"section intro 2 chords=c\nsection verse 4\n    boss nothing\n", 6, "no phrase named 'nothing'"},
        {"phrase a  C4:w\nsection intro 2 chords=c\n    boss a\n", 6,
         "the first sung note comes 0 s into the song"},
        {"phrase a  C4:w | C4:w\nsection intro 2 chords=c\nsection verse 4\n    boss a @1\n    boss a @2\n",
         8, "the boss starts 'a' at bar 4 beat 1 while still on 'a' (line 7)"},
        {"phrase a  C4:w\nsection intro 2 chords=c\nsection verse 4\n    player a @5\n", 7,
         "lies outside this section"},
        {"phrase a  C1:w\nsection intro 2 chords=c\nsection verse 4\n    player a @3\n", 7, "range C2 to C6"},
        {"meter 5/8\n", 4, "meter must be 2/4 to 7/4"},
        {"dense\n", 1, "'dense' needs 'cutnote' or 'horizon'"},
    };
    for (const Case& c : cases) {
        const ScoreReadResult r = ReadScore(head + c.body, "probe.score");
        ASSERT_FALSE(r.score) << c.body;
        const std::string where = "probe.score:" + std::to_string(c.line) + ": ";
        // One mistake may cause further errors, so any of them may match, but the place and the
        // words must be in the same one. rfind with position 0 tests for a prefix.
        const bool found = std::any_of(r.errors.begin(), r.errors.end(), [&](const std::string& e) {
            return e.rfind(where, 0) == 0 && e.find(c.says) != std::string::npos;
        });
        std::string all;
        for (const std::string& e : r.errors) all += e + "\n";
        EXPECT_TRUE(found) << "expected " << where << c.says << "\ngot:\n" << all;
    }
    const ScoreReadResult bare = ReadScore("phrase a C4\n", "bare.score");
    ASSERT_GE(bare.errors.size(), 2u);
    EXPECT_EQ(bare.errors[0], "bare.score:1: the score has no 'song NAME' line");
}

// A dense score's Hard chart: each tap of the plain one with a partner at its time in the mirrored lane,
// none for holds or where a hold of the side covers the lane; the easier charts are the plain ones.
TEST(SonggenScore, DenseDoublesHardTapsWithMirroredChords) {
    Score plain = Probe();
    // A dense score needs cutnote or horizon. It is set on the plain score as well, so that
    // `dense` is the single difference between the two.
    plain.cutNote = true;
    Score dense = plain;
    dense.dense = true;
    const Arrangement a = Arrange(plain);
    const std::array<Chart, 3> p = BuildCharts(a, plain), d = BuildCharts(a, dense);
    // Easy and Normal are compared as finished chart text, which covers all that would be written
    // for them.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(ChartJson(p[i], plain, a.bars, 0), ChartJson(d[i], dense, a.bars, 0));
    const std::vector<ChartNote>& hard = p[2].notes;
    const std::vector<ChartNote>& doubled = d[2].notes;
    int taps = 0, partners = 0;
    for (const ChartNote& n : hard) {
        if (n.sustainMs > 0) continue;
        ++taps;
        // Counts the notes of the same singer at the same moment in one lane of the dense chart.
        const auto at = [&](int lane) {
            return std::count_if(doubled.begin(), doubled.end(), [&](const ChartNote& o) {
                return o.player == n.player && o.lane == lane && std::fabs(o.timeMs - n.timeMs) < 1e-6;
            });
        };
        EXPECT_EQ(at(n.lane), 1) << n.timeMs;
        // The mirrored lane is 3 - lane, which pairs 0 with 3 and 1 with 2.
        partners += static_cast<int>(at(3 - n.lane));
    }
    // The dense chart is the plain one plus the partners counted here and nothing else, so a note
    // added to a hold would upset the sum.
    EXPECT_EQ(doubled.size(), hard.size() + static_cast<std::size_t>(partners));
    EXPECT_GT(partners, taps / 2) << "most taps get a chord";
    std::vector<ReadNote> read;
    std::string error;
    ASSERT_TRUE(ReadChartNotes(ChartJson(d[2], dense, a.bars, 0), read, error)) << error;
    EXPECT_TRUE(CheckHolds(read).empty()) << "no chord in a held lane";
    // Each moment may now hold two notes, so the limit is doubled too.
    EXPECT_TRUE(CheckDensity(read, 2 * RulesFor(Difficulty::Hard).maxPerSecond).empty());
}

TEST(SonggenScore, ReadsNotesChordsAndPlacements) {
    const ScoreReadResult r = ReadScore(R"(song probe
tempo 120
key A minor
meter 3/4
chords c  i | iv V7 - | VI/C
phrase a  r:e A3:e C#4:q. ~:e | Bb2:2/3 F#3 E3 D3:1 # a comment
phrase b  C4:h.
section intro 2 chords=c
section verse 6
    boss a @2:2.5
    player b +12
)",
                                        "probe.score");
    ASSERT_TRUE(r.score) << r.errors.front();
    const Score& s = *r.score;
    const Phrase& a = s.phrases.at("a");
    // Six notes, because the opening rest is not stored and the tie '~' lengthens C#4 instead of
    // adding a note.
    ASSERT_EQ(a.notes.size(), 6u);
    // Pitches are MIDI numbers with C4 at 60, so A3 is 57. The eighth rest before it puts it at
    // beat 0.5.
    EXPECT_EQ(a.notes[0].pitch, 57);
    EXPECT_DOUBLE_EQ(a.notes[0].beat, 0.5);
    EXPECT_EQ(a.notes[1].pitch, 61);
    EXPECT_DOUBLE_EQ(a.notes[1].beats, 2.0);  // a dotted quarter and the tied eighth
    EXPECT_EQ(a.notes[2].pitch, 46);
    EXPECT_NEAR(a.notes[2].beats, 2.0 / 3, 1e-9);
    // The second bar has three notes of 2/3 beat, the later two taking over the length written on
    // Bb2, and one of 1 beat. That is 3 beats, 6 with the first bar.
    EXPECT_DOUBLE_EQ(a.beats, 6.0);
    const Progression& c = s.progressions.at("c");
    ASSERT_EQ(c.bars.size(), 3u);
    // Roots count semitones from C, so 9 is A, the tonic; tones count from the root, and 0, 3, 7
    // is a minor triad.
    EXPECT_EQ(c.bars[0][0].root, 9);
    EXPECT_EQ(c.bars[0][0].tones, (std::vector<int>{0, 3, 7}));
    ASSERT_EQ(c.bars[1].size(), 2u);
    EXPECT_EQ(c.bars[1][1].root, 4);  // V7 in A minor is E7, held for two of the three beats
    EXPECT_EQ(c.bars[1][1].tones, (std::vector<int>{0, 4, 7, 10}));
    EXPECT_DOUBLE_EQ(c.bars[1][1].beats, 2.0);
    // VI in A minor is F, 5, and the "/C" puts C, 0, in the bass.
    EXPECT_EQ(c.bars[2][0].root, 5);
    EXPECT_EQ(c.bars[2][0].bass, 0);
    const Section& verse = s.sections[1];
    // The verse names no chords of its own and takes over those of the section before it.
    EXPECT_EQ(verse.chords, "c");
    EXPECT_DOUBLE_EQ(verse.uses[0].start, 6 + 3 + 1.5);  // intro, then bar 2 beat 2.5 of the verse
    // Phrase a starts at beat 10.5 and lasts 6, so it ends at 16.5; the next bar line in 3/4 is
    // beat 18.
    EXPECT_DOUBLE_EQ(verse.uses[1].start, 6 + 12);       // the first bar line after 'a' ends
    EXPECT_EQ(verse.uses[1].transpose, 12);
}

TEST(SonggenScore, PitchTakesOnlyWholeOctavesFromZeroToEight) {
    struct Case {
        const char* word;
        std::optional<int> key;
    };
    // The number is 12 * (octave + 1) plus the semitone: C4 is 60 and G8 is 12 * 9 + 7 = 115.
    // "C4.0" passes because its value is whole. The huge, infinite and nan octaves must be refused
    // before any conversion to int, which is undefined in C++ for values that do not fit.
    const Case cases[] = {
        {"C0", 12},          {"C4", 60},          {"C4.0", 60},        {"G8", 115},
        {"C9", std::nullopt}, {"C-1", std::nullopt}, {"C4.5", std::nullopt}, {"C1e300", std::nullopt},
        {"C-1e300", std::nullopt}, {"Cnan", std::nullopt}, {"Cinf", std::nullopt}, {"C-inf", std::nullopt},
    };
    for (const auto& [word, key] : cases) EXPECT_EQ(Words::Pitch(word), key) << word;
}

TEST(SonggenCatalogue, ListsSongsInListOrderWithTheirDelaysAndThinning) {
    TempFolder dir;
    // The comment and the blank line take no id, and zeta stays ahead of alpha, so the ids follow
    // the list and not the alphabet.
    std::ofstream(dir.path() / "songs.list") << "# catalogue order\nzeta\n\nalpha\n";
    SongMeta zeta;
    zeta.name = "zeta";
    zeta.bpm = 150;
    zeta.lengthSeconds = 121.5;
    // The three values are for Easy, Normal and Hard, in that order, as are horizonUnits and
    // cutNoteMs. The checks below look for 0.5 under the Easy delay and 1.5 under offsetNormal.
    zeta.delayNote = {0.5f, 0.25f, 0};
    zeta.horizon = true;
    zeta.horizonUnits = {2, 1.5f, 1};
    SongMeta alpha;
    alpha.name = "alpha";
    alpha.bpm = 90;
    alpha.cutNote = true;
    alpha.cutNoteMs = {120, 80, 40};
    // An ofstream does not create folders, so this has to come before the two files. The data
    // folder for the result is not made here; WriteCatalogue has to do that.
    std::filesystem::create_directories(dir.path() / "meta");
    std::ofstream(dir.path() / "meta" / "zeta.json") << MetaJson(zeta);
    std::ofstream(dir.path() / "meta" / "alpha.json") << MetaJson(alpha);
    // The base's song list is replaced, so "old" must be gone, while its other members, here
    // listRatingSong, are carried over.
    std::ofstream(dir.path() / "base.json")
        << R"({"listSongConfig": [{"nameSong": "old"}], "listRatingSong": ["s.svg"]})";
    std::vector<std::string> errors;
    const auto out = dir.path() / "data" / "songs.json";
    ASSERT_TRUE(WriteCatalogue((dir.path() / "songs.list").string(), (dir.path() / "meta").string(),
                               (dir.path() / "base.json").string(), out.string(), errors))
        << errors.front();
    const nlohmann::json j = nlohmann::json::parse(ReadFile(out));
    const auto& list = j["listSongConfig"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["nameSong"], "zeta");
    EXPECT_EQ(list[0]["idSong"], 0);
    // zeta, the horizon song, is listed as Mod, and alpha, which has cut notes instead, as Normal.
    EXPECT_EQ(list[0]["typeSong"], "Mod");
    EXPECT_EQ(list[0]["isCutNoteHorizon"], true);
    EXPECT_FLOAT_EQ(list[0]["offsetNormal"].get<float>(), 1.5f);
    EXPECT_FLOAT_EQ(list[0]["timeDelayNoteEazy"].get<float>(), 0.5f);
    EXPECT_EQ(list[0]["song"], "songs/zeta/zeta.ogg");
    // Paths are built from the song's name. Normal's chart has no suffix, while Easy's has
    // "-easy".
    EXPECT_EQ(list[0]["jsonNormal"], "songs/zeta/zeta.json");
    EXPECT_EQ(list[0]["bpm"], 150);
    EXPECT_DOUBLE_EQ(list[0]["length"].get<double>(), 121.5);
    EXPECT_EQ(list[1]["nameSong"], "alpha");
    EXPECT_EQ(list[1]["idSong"], 1);
    EXPECT_EQ(list[1]["typeSong"], "Normal");
    EXPECT_EQ(list[1]["offsetCutNoteEasy"], 120);
    EXPECT_EQ(list[1]["jsonEasy"], "songs/alpha/alpha-easy.json");
    EXPECT_EQ(j["listRatingSong"], nlohmann::json::array({"s.svg"}));
}

TEST(SonggenCatalogue, SongListRejectsBadAndRepeatedNames) {
    struct Case {
        std::string text;
        std::vector<std::string> names;
        std::string error;  // the first error, "" for none
    };
    // A refused name is left out and the names before it stay, so "one" survives both a bad and a
    // repeated second line. Spaces are trimmed before names are compared, which makes "  one  " a
    // repeat.
    const Case cases[] = {
        {"one\ntwo # the second\n", {"one", "two"}, ""},
        {"one\nOne\n", {"one"}, "list:2: song name 'One' must be lower-case"},
        {"one\n  one  \n", {"one"}, "list:2: song 'one' is listed twice"},
        {"a,b\n", {}, "list:1: song name 'a,b'"},
        {"# nothing\n", {}, "list:1: the song list names no song"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_EQ(ReadSongList(c.text, "list", errors), c.names) << c.text;
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty()) << c.text;
        } else {
            // Stops before errors[0] is read from an empty list. Just the start of the first error
            // is compared, so the expected text may leave off its end.
            ASSERT_FALSE(errors.empty()) << c.text;
            EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
        }
    }
}

}  // namespace
