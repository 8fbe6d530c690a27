/*
 * Checks both uses of practice selection: finding where a song was last missed, and handing a
 * chosen stretch to the next session. For the first, made-up plays are stored in a temporary
 * folder and LastMiss is asked about several pairs of song and difficulty. For the second, Set
 * puts a selection into shared state and Take hands it out, leaving that state empty.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "gameplay/PracticeSelection.h"
#include "gameplay/Replay.h"

using Quavera::GamePlay::NoteJudgement;
using Quavera::GamePlay::PracticeSelection;
using Quavera::GamePlay::Rating;
using Quavera::GamePlay::Replay;

namespace {

// Members are initialised before the constructor body runs, so path is ready when the directory is
// made. The process id keeps two runs at once out of each other's folder.
struct Folder {
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() { std::filesystem::remove_all(path); }
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("quavera-practice-test-" + std::to_string(getpid()));
};

// A judgement without a rating is a miss. With no missAt, the miss at 9000 becomes the first one.
Replay Played(const std::string& song, const std::string& difficulty, std::optional<float> missAt) {
    Replay r;
    r.song = song;
    r.difficulty = difficulty;
    r.judgements.push_back({1000, 0, Rating::Sick, 1000.0, false});
    if (missAt) r.judgements.push_back({*missAt, 1, std::nullopt, std::nullopt, false});
    r.judgements.push_back({9000, 2, std::nullopt, std::nullopt, false});  // a later miss is not the first
    return r;
}

// "Where I last missed" reads the newest kept play of that song at that difficulty only.
TEST(PracticeSelection, LastMissIsTheFirstMissOfTheNewestPlayOfThatSong) {
    Folder folder;
    const std::string dir = folder.path.string();
    EXPECT_FALSE(PracticeSelection::LastMiss(dir, "tutorial", "Easy")) << "no replays yet";
    std::string error;
    ASSERT_TRUE(Played("tutorial", "Easy", 4000.0f).Store(dir, error)) << error;
    ASSERT_TRUE(Played("tutorial", "Easy", 6500.0f).Store(dir, error)) << error;
    ASSERT_TRUE(Played("tutorial", "Hard", 2000.0f).Store(dir, error)) << error;
    ASSERT_TRUE(Played("velvet-lagoon", "Easy", 3000.0f).Store(dir, error)) << error;
    // Its number is above those of the four stored plays, so the search has to get past it. The
    // stream makes no directory, so a Store must come first.
    std::ofstream(folder.path / "replays" / "replay-999999.json") << "{ cut short";  // refused, skipped
    struct Case {
        const char* song;
        const char* difficulty;
        std::optional<double> want;
    };
    const Case cases[] = {{"tutorial", "Easy", 6500.0},
                          {"tutorial", "Hard", 2000.0},
                          {"velvet-lagoon", "Easy", 3000.0},
                          {"tutorial", "Normal", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(PracticeSelection::LastMiss(dir, c.song, c.difficulty), c.want) << c.song;
    EXPECT_FALSE(PracticeSelection::LastMiss("", "tutorial", "Easy"));
}

TEST(PracticeSelection, TheNextSessionTakesItOnce) {
    PracticeSelection::Set({5000, 9000, 0.5, 0});
    const auto taken = PracticeSelection::Take();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->fromMs, 5000);
    EXPECT_EQ(taken->speed, 0.5);
    EXPECT_FALSE(PracticeSelection::Take());
}

}  // namespace
