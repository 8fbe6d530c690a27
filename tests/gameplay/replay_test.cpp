// The replay file: what goes in comes out, a changed or cut file is refused with a line saying so, the
// data folder keeps the newest twenty, and two runs' judgements are compared note by note.
#include "gameplay/Replay.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

using namespace Quavera::GamePlay;

namespace {

// Holds a clean hit, a missed hold piece with neither rating nor press, and a badly rated hit, so
// that optional fields are tried both filled and empty.
Replay Sample() {
    Replay r;
    r.song = "tutorial";
    r.difficulty = "Hard";
    r.mode = "StoryMode";
    r.visualOffset = -12.5f;
    r.audioOffset = 30;
    r.noDie = true;
    r.ghostTapping = true;
    // 1061.0 / 3 has no short decimal form and 2000.000001 needs ten digits, so a writer that
    // rounds its numbers shows up in the round trip.
    r.presses = {{1000.25, 0, true}, {1061.0 / 3, 0, false}, {2000.000001, 3, true}};
    r.judgements = {{1000, 0, Rating::Sick, 1000.25, false},
                    {1200, 0, std::nullopt, std::nullopt, true},
                    {2000, 3, Rating::Shit, 2000.000001, false}};
    return r;
}

// The destructor also runs when an ASSERT returns early from the test, so a failed check still
// clears the folder.
struct Folder {
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() { std::filesystem::remove_all(path); }
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("quavera-replay-test-" + std::to_string(getpid()));
};

}  // namespace

TEST(Replay, RoundTripsEveryFieldExactly) {
    const Replay r = Sample();
    std::string error;
    const auto back = Replay::FromText(r.ToText(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->song, r.song);
    EXPECT_EQ(back->difficulty, r.difficulty);
    EXPECT_EQ(back->mode, r.mode);
    EXPECT_EQ(back->visualOffset, r.visualOffset);
    EXPECT_EQ(back->audioOffset, r.audioOffset);
    EXPECT_EQ(back->noDie, r.noDie);
    EXPECT_EQ(back->ghostTapping, r.ghostTapping);
    ASSERT_EQ(back->presses.size(), r.presses.size());
    for (size_t i = 0; i < r.presses.size(); ++i) {
        EXPECT_EQ(back->presses[i].ms, r.presses[i].ms) << i;  // to the last bit: replays compare press times
        EXPECT_EQ(back->presses[i].lane, r.presses[i].lane);
        EXPECT_EQ(back->presses[i].down, r.presses[i].down);
    }
    // FirstMismatch lets press times differ by less than a microsecond, so the comparison to the
    // last bit covers the presses alone.
    EXPECT_FALSE(FirstMismatch(r.judgements, back->judgements));
}

TEST(Replay, RefusesAChangedCutOrForeignFileWithALineSayingWhy) {
    const std::string text = Sample().ToText();
    std::string moved = text;
    // Just the first 1000.25 in the text changes, though a press and a judgement both carry that
    // time. The new number is as long as the old and still valid, so the stored check is what has
    // to give it away.
    moved.replace(moved.find("1000.25"), 7, "1030.25");  // one press 30 ms later, check left as it was
    struct Case {
        std::string text;
        std::string says;
    };
    // The last two cases are well-formed JSON, so they have to be refused for what they hold, not
    // because they fail to parse.
    const Case cases[] = {
        {moved, "changed after it was recorded"},       {text.substr(0, text.size() / 2), "cut short"},
        {text.substr(0, text.size() - 3), "cut short"}, {"", "cut short"},
        {"[1, 2, 3]", "cut short or is not a replay"},  {R"({"replay": 1, "song": "x"})", "no check"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Replay::FromText(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << "said: " << error;
    }
}

TEST(Replay, TheDataFolderKeepsTheNewestTwenty) {
    Folder folder;
    std::string error;
    std::string last;
    // With kKept at 20 this stores 25 plays in files numbered from 1, so 1 to 5 have to go and 6
    // to 25 stay. Songs count from 0, which puts song24 in file 25.
    for (int i = 0; i < Replay::kKept + 5; ++i) {
        Replay r = Sample();
        r.song = "song" + std::to_string(i);
        const auto file = r.Store(folder.path.string(), error);
        ASSERT_TRUE(file) << error;
        last = *file;
    }
    // A directory is listed in no fixed order. The set sorts the names, and their zero padding
    // makes that the order of the numbers.
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.path / "replays"))
        names.insert(e.path().filename().string());
    ASSERT_EQ(names.size(), static_cast<size_t>(Replay::kKept));
    EXPECT_EQ(*names.begin(), "replay-000006.json");
    EXPECT_EQ(*names.rbegin(), "replay-000025.json");
    const auto newest = Replay::ReadFile(last, error);
    ASSERT_TRUE(newest) << error;
    EXPECT_EQ(newest->song, "song24");
}

TEST(Replay, FirstMismatchNamesTheFirstJudgementThatDiffers) {
    const std::vector<NoteJudgement> recorded = Sample().judgements;
    struct Case {
        const char* what;
        std::vector<NoteJudgement> replayed;
        std::optional<size_t> index;
    };
    auto rated = recorded;
    rated[2].rating = Rating::Bad;
    auto pressed = recorded;
    // Judgement 0 has a press to move; judgement 1 is a miss, and its empty pressMs must not be
    // dereferenced.
    pressed[0].pressMs = *pressed[0].pressMs + 30;
    auto nudged = recorded;
    nudged[0].pressMs = *nudged[0].pressMs + 1e-7;  // below a microsecond: the same press
    // When one list is the start of the other, the index is the shorter one's length: two against
    // three gives 2, four against three gives 3.
    const Case cases[] = {
        {"the same", recorded, std::nullopt},
        {"a microsecond's rounding", nudged, std::nullopt},
        {"another rating", rated, 2},
        {"a press 30 ms later", pressed, 0},
        {"one judgement fewer", {recorded[0], recorded[1]}, 2},
        {"one more", {recorded[0], recorded[1], recorded[2], recorded[2]}, 3},
    };
    for (const Case& c : cases) {
        const auto m = FirstMismatch(recorded, c.replayed);
        ASSERT_EQ(m.has_value(), c.index.has_value()) << c.what;
        if (m) {
            EXPECT_EQ(m->index, *c.index) << c.what;
        }
    }
}
