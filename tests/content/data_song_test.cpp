/*
 * Checks the song catalogue from its JSON file up to the listing a user reads: look-ups by id and
 * name, values per difficulty, which charts and music exist on disk, and the scores and difficulty
 * stored for each song. The fixture writes a small catalogue with real chart files, then points
 * the shared resource root at it and resets `DataSong::asset`, in that order. Songs are found by
 * their index, so damaged entries keep their place and ids outside the list get an empty or
 * default answer plus a log line. The last test runs on the shipped catalogue instead.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/DataSong.h"
#include "content/KubSong.h"
#include "content/SongListing.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/store/MemoryStore.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"
#include "testing/SoundFiles.h"
#include "tests/content/ChartText.h"
#include "tests/platform/store/TempFolder.h"

namespace {

using Quavera::Data::DataSong;
using Quavera::Data::SongListing;

// Makes missing parent folders first, as opening a stream does not create them. An existing file
// is replaced, and the temporary stream closes it by the end of the statement.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// An asset folder of our own with a three-song catalogue: "alpha" has every chart on disk, "Beta" lacks
// its Hard chart file, and "gamma" names no charts at all.
class DataSongTest : public ::testing::Test {
protected:
    // The files are written before UseAssets is called, so the first look-up of a test finds the
    // catalogue and its charts in place.
    void SetUp() override {
        Engine::Log::SetQuiet(true);
        Engine::Log::TakeCaptured();
        CustomPlayerPrefs::SetStore(&store_);
        // Alpha's settings differ for each difficulty (cut offsets 10, 20 and 30, for example), so
        // a value read from the wrong field is noticed. The other songs leave these members out
        // and show the defaults.
        Write(folder_.path() / "data/songs.json", R"({
            "listSongConfig": [
              {"nameSong": "alpha", "idSong": 0, "typeSong": "Mod",
               "isCutNote": true, "isCutNoteHorizon": true,
               "offsetCutNoteEasy": 10, "offsetCutNoteNormal": 20, "offsetCutNoteHard": 30,
               "offsetEasy": 1.5, "offsetNormal": 2.5, "offsetHard": 3.5,
               "timeDelayNoteEazy": 0.1, "timeDelayNoteNormal": 0.2, "timeDelayNoteHard": 0.3,
               "timeDelayMusicEazy": 1.1, "timeDelayMusicNormal": 1.2, "timeDelayMusicHard": 1.3,
               "jsonEasy": "songs/alpha/alpha-easy.json", "jsonNormal": "songs/alpha/alpha.json",
               "jsonHard": "songs/alpha/alpha-hard.json", "song": "songs/alpha/alpha.ogg"},
              {"nameSong": "Beta", "idSong": 1, "jsonEasy": "songs/Beta/Beta-easy.json",
               "jsonNormal": "songs/Beta/Beta.json", "jsonHard": "songs/Beta/Beta-hard.json",
               "song": "songs/Beta/Beta.ogg"},
              {"nameSong": "gamma", "idSong": 2}
            ],
            "listRatingSong": ["s.svg", "a.svg", "b.svg", "c.svg", "d.svg", "f.svg"]
        })");
        // Beta-hard.json is left out on purpose: the catalogue names it, which makes a chart that
        // is listed but not on disk.
        for (const char* chart : {"alpha/alpha-easy.json", "alpha/alpha.json", "alpha/alpha-hard.json",
                                  "Beta/Beta-easy.json", "Beta/Beta.json"}) {
            // The same valid chart for each file, at 150 bpm, with a single note at 100.
            Write(folder_.path() / "songs" / chart, ChartText::With(R"({"sectionNotes":[[100,1,0]]})"));
        }
        UseAssets(folder_.path());
    }
    // The preferences hold a plain pointer to `store_`, so it is cleared before the fixture and
    // its store are destroyed.
    void TearDown() override {
        UseAssets({});
        CustomPlayerPrefs::SetStore(nullptr);
        Engine::Log::SetQuiet(false);
    }

    // Setting the root does not by itself drop a catalogue that is already loaded, hence the reset
    // after it.
    static void UseAssets(const std::filesystem::path& root) {
        Engine::Resources::SetRoot(root);
        DataSong::asset.Reset();
    }

    TempFolder folder_;
    Engine::MemoryStore store_;
};

TEST_F(DataSongTest, LooksSongsUpByIdAndName) {
    EXPECT_EQ(DataSong::Count(), 3);
    EXPECT_EQ(DataSong::GetNameSongByID(1), "Beta");
    EXPECT_EQ(DataSong::GetSongByID(0), "songs/alpha/alpha.ogg");
    // A song without music is told apart from one with an empty path: the result has no value.
    EXPECT_EQ(DataSong::GetSongByID(2), std::nullopt) << "no music named";
    EXPECT_EQ(DataSong::GetSongByName("Beta"), "songs/Beta/Beta.ogg");
    EXPECT_EQ(DataSong::GetSongByName("beta"), std::nullopt) << "names match case-sensitively";
    EXPECT_EQ(DataSong::GetIdByNameSong("gamma"), 2);
    // An unknown name gives 0, which is alpha's id as well, so a caller cannot tell from the
    // number whether the song exists.
    EXPECT_EQ(DataSong::GetIdByNameSong("delta"), 0);
    EXPECT_EQ(DataSong::GetTypeSong(0), TypeSong::Mod);
    // Beta names no typeSong, and a song without one counts as Normal.
    EXPECT_EQ(DataSong::GetTypeSong(1), TypeSong::Normal);
    EXPECT_TRUE(DataSong::GetIsCutNote(0));
    EXPECT_TRUE(DataSong::GetIsCutNoteHorizon(0));
    EXPECT_FALSE(DataSong::GetIsCutNote(1));
}

TEST_F(DataSongTest, PerDifficultyValuesFallBackToEasy) {
    struct Case {
        TypePlay typePlay;
        float delayMusic, delayNote, horizon;
        int cut;
    };
    // The last row casts a number that names no difficulty; it must give the same four values as
    // Easy.
    const Case cases[] = {
        {TypePlay::Easy, 1.1f, 0.1f, 1.5f, 10},
        {TypePlay::Normal, 1.2f, 0.2f, 2.5f, 20},
        {TypePlay::Hard, 1.3f, 0.3f, 3.5f, 30},
        {static_cast<TypePlay>(7), 1.1f, 0.1f, 1.5f, 10},
    };
    for (const Case& c : cases) {
        const int d = static_cast<int>(c.typePlay);
        // Compared exactly and not within a tolerance: the number in the file must end up as the
        // same float as the literal.
        EXPECT_EQ(DataSong::GetTimeDelayMusic(0, c.typePlay), c.delayMusic) << d;
        EXPECT_EQ(DataSong::GetTimeDelayNote(0, c.typePlay), c.delayNote) << d;
        EXPECT_EQ(DataSong::GetOffsetCutNotHorizon(0, c.typePlay), c.horizon) << d;
        EXPECT_EQ(DataSong::GetOffsetCutNot(0, c.typePlay), c.cut) << d;
    }
}

TEST_F(DataSongTest, ChartsComeOnlyForDifficultiesOnDisk) {
    // The third chart is asked for through its enum value, and the asset's name must be the path
    // from the catalogue, relative to the asset root.
    const std::shared_ptr<const Quavera::TextAsset> chart = DataSong::GetJsonFile(0, TypePlay::Hard);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->name, "songs/alpha/alpha-hard.json");
    // Goes one step further than finding the file: its text must also load as a chart.
    EXPECT_NE(Quavera::KubSong::TryLoad(*chart), nullptr);
    // Unlike the timing values, a chart has no fallback to Easy: an unknown difficulty yields
    // none.
    EXPECT_EQ(DataSong::GetJsonFile(0, static_cast<TypePlay>(7)), nullptr);
    // Two different reasons for the same null: Beta names a Hard chart whose file is absent, while
    // gamma names no chart.
    EXPECT_EQ(DataSong::GetJsonFile(1, TypePlay::Hard), nullptr);
    EXPECT_EQ(DataSong::GetJsonFile(2, TypePlay::Easy), nullptr);
    // The flags stand in the order Easy, Normal, Hard, with 1 for a chart that is on disk.
    EXPECT_EQ(DataSong::GetArrayExistJsonFile(0), (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(DataSong::GetArrayExistJsonFile(1), (std::array<int, 3>{1, 1, 0}));
    EXPECT_EQ(DataSong::GetArrayExistJsonFile(2), (std::array<int, 3>{0, 0, 0}));
}

// A stale or edited profile can hold any id: each look-up is a clean "song not found", never a read
// outside the list.
TEST_F(DataSongTest, IdsOutsideTheCatalogueAreNotFound) {
    // A config as constructed, so the expected numbers follow the struct's defaults if those are
    // changed.
    const SongConfig fresh;
    // 3 is the first id past the three songs. The two extremes would expose arithmetic on the id
    // that overflows, or a cast that turns a negative id into a valid index.
    for (int id : {-1, 3, 1000, INT_MAX, INT_MIN}) {
        EXPECT_EQ(DataSong::GetSongConfig(id), nullptr) << id;
        EXPECT_EQ(DataSong::GetNameSongByID(id), std::nullopt) << id;
        EXPECT_EQ(DataSong::GetSongByID(id), std::nullopt) << id;
        EXPECT_EQ(DataSong::GetJsonFile(id, TypePlay::Normal), nullptr) << id;
        EXPECT_EQ(DataSong::GetArrayExistJsonFile(id), (std::array<int, 3>{0, 0, 0})) << id;
        EXPECT_EQ(DataSong::GetTimeDelayMusic(id, TypePlay::Hard), fresh.timeDelayMusicHard) << id;
        EXPECT_EQ(DataSong::GetTimeDelayNote(id, TypePlay::Hard), fresh.timeDelayNoteHard) << id;
        EXPECT_EQ(DataSong::GetOffsetCutNotHorizon(id, TypePlay::Hard), fresh.offsetHard) << id;
        EXPECT_EQ(DataSong::GetOffsetCutNot(id, TypePlay::Hard), fresh.offsetCutNoteHard) << id;
        EXPECT_FALSE(DataSong::GetIsCutNote(id)) << id;
        EXPECT_FALSE(DataSong::GetIsCutNoteHorizon(id)) << id;
        EXPECT_EQ(DataSong::GetTypeSong(id), TypeSong::Normal) << id;
        // The log is emptied on each turn, so the message found must carry the id of this turn.
        EXPECT_NE(Engine::Log::TakeCaptured().find("song id " + std::to_string(id) +
                                                   " is not in the song catalogue"),
                  std::string::npos)
            << id;
    }
}

TEST_F(DataSongTest, GradeBadgesInOrder) {
    // The badges are stored by position, from S to F. A grade that is not one of the six letters
    // gets the last badge, and a lower-case "s" is such a grade.
    const std::pair<const char*, const char*> cases[] = {{"S", "s.svg"}, {"A", "a.svg"}, {"B", "b.svg"},
                                                         {"C", "c.svg"}, {"D", "d.svg"}, {"F", "f.svg"},
                                                         {"", "f.svg"},  {"s", "f.svg"}};
    for (auto [grade, badge] : cases) EXPECT_EQ(DataSong::GetSprRating(grade), badge) << grade;
}

TEST_F(DataSongTest, DamagedEntriesKeepTheOtherIds) {
    // One fault per entry after the first: a name that is a number, an id that is not the entry's
    // index, and a string in place of an object.
    Write(folder_.path() / "data/songs.json", R"({"listSongConfig": [
        {"nameSong": "one", "idSong": 0},
        {"nameSong": 5, "idSong": 1},
        {"nameSong": "three", "idSong": 7},
        "four"]})");
    UseAssets(folder_.path());
    // The damaged entries are still counted. Dropping them would move "three" to index 1, and
    // scores or charts asked for by id would then belong to another song.
    ASSERT_EQ(DataSong::Count(), 4);
    // The placeholder name of an entry that could not be read.
    EXPECT_EQ(DataSong::GetNameSongByID(1), ".");
    EXPECT_EQ(DataSong::GetNameSongByID(2), "three");
    // The position wins over the written id: 7 becomes 2, and the log says so.
    EXPECT_EQ(DataSong::GetListSongConfig()[2].idSong, 2);
    EXPECT_EQ(DataSong::GetIdByNameSong("three"), 2);
    const std::string log = Engine::Log::TakeCaptured();
    EXPECT_NE(log.find("song catalogue entry 1 is not a song"), std::string::npos) << log;
    EXPECT_NE(log.find("song catalogue entry 2 (three) says idSong 7"), std::string::npos) << log;
    EXPECT_NE(log.find("song catalogue entry 3 is not a song"), std::string::npos) << log;
}

TEST_F(DataSongTest, AMissingCatalogueReadsAsNoSongs) {
    std::filesystem::remove(folder_.path() / "data/songs.json");
    UseAssets(folder_.path());
    EXPECT_EQ(DataSong::Count(), 0);
    EXPECT_EQ(DataSong::GetNameSongByID(0), std::nullopt);
    // The badges come from the same file as the songs, so without it even a valid grade has none.
    EXPECT_EQ(DataSong::GetSprRating("S"), "");
    EXPECT_NE(Engine::Log::TakeCaptured().find("data asset data/songs could not be loaded"),
              std::string::npos);
}

TEST_F(DataSongTest, ListsSongsWithWhatIsOnDisk) {
    // The length is 66150 frames / 44100 per second = 1.5 s. Frames are counted once for both
    // channels; counted per sample, the result would be off by a factor of two.
    ASSERT_TRUE(SoundFiles::WriteOgg(folder_.path() / "songs/alpha/alpha.ogg", 66150, 44100, 2,
                                     SoundFiles::Sine(44100)));
    const std::vector<SongListing> songs = SongListing::Collect();
    ASSERT_EQ(songs.size(), 3u);
    EXPECT_EQ(songs[0].name, "alpha");
    // The catalogue has no tempo of its own, so the 150 comes from reading a chart.
    EXPECT_EQ(songs[0].bpm, 150);
    // ASSERT before the dereference below, as reading an empty optional is undefined.
    ASSERT_TRUE(songs[0].lengthSeconds);
    EXPECT_DOUBLE_EQ(*songs[0].lengthSeconds, 1.5);
    EXPECT_EQ(songs[1].difficulties, (std::array<bool, 3>{true, true, false}));
    // Beta names an .ogg that was never written, so its length stays unknown and the song is
    // listed all the same.
    EXPECT_FALSE(songs[1].lengthSeconds);
    // With no chart to read there is no tempo either.
    EXPECT_FALSE(songs[2].bpm);
    const std::string table = SongListing::Table(songs);
    // The spaces are part of the check, since they keep the columns aligned. A dash stands for an
    // unknown value, and a missing difficulty leaves its place blank, as Hard does for Beta.
    EXPECT_NE(table.find("alpha   150        1.5  Easy Normal Hard  cut,horizon\n"), std::string::npos)
        << table;
    EXPECT_NE(table.find("Beta    150          -  Easy Normal       -\n"), std::string::npos) << table;
    EXPECT_NE(table.find("gamma     -          -  -                 -\n"), std::string::npos) << table;
}

TEST_F(DataSongTest, SongInforStoresPerSongAndMode) {
    SongInfor song;
    song.nameSong = "MySong";
    // Nothing is stored yet, and that reads as Normal. Stored text that names no difficulty reads
    // as Easy instead, as checked below.
    EXPECT_EQ(song.typePlay(), TypePlay::Normal);
    // The key is the song's name in lower case, then the mode, then a fixed ending. Changing its
    // spelling would cut players off from what they have stored.
    EXPECT_EQ(song.TypePlayKey(), "mysong_FreeMode_Difficul");
    CustomPlayerPrefs::SetString("mysong_FreeMode_Difficul", "Hard");
    EXPECT_EQ(song.typePlay(), TypePlay::Hard);
    CustomPlayerPrefs::SetString("mysong_FreeMode_Difficul", "hard");
    EXPECT_EQ(song.typePlay(), TypePlay::Easy) << "text that names no difficulty";

    song.SetScore(TypePlay::Normal, 4200);
    // Read from the store itself and not through SongInfor, so that the key is checked and not
    // just that writing and reading agree.
    EXPECT_EQ(store_.GetInt("mysong_Normal_FreeMode_Score"), 4200);
    EXPECT_EQ(song.ScoreNormal(), 4200);
    EXPECT_EQ(song.ScoreEasy(), 0);

    // The mode is not a member of the song but comes from the profile, so the same object now
    // reads other keys and finds no score there.
    VariableSystem::SetTypeMode(NameMode::StoryMode);
    EXPECT_EQ(song.ScoreNormal(), 0) << "each mode keeps its own";
    song.SetTypePlay(TypePlay::Easy);
    EXPECT_EQ(store_.GetString("mysong_StoryMode_Difficul"), "Easy");
    // A song with no name uses the tutorial's keys, so a key never begins with an empty name.
    song.nameSong.clear();
    EXPECT_EQ(song.TypePlayKey(), "tutorial_StoryMode_Difficul");
}

// Uses no fixture because it must not see the temporary catalogue; it therefore sets the log, the
// root and the asset itself.
TEST(DataSongShippedTest, CatalogueStartsWithTheTutorial) {
    Engine::Log::SetQuiet(true);
    Engine::Resources::SetRoot({});
    // Without the reset, a catalogue loaded by an earlier test could be checked in place of the
    // shipped one.
    DataSong::asset.Reset();
    // Element 0 is read next, so an empty catalogue has to end the test here.
    ASSERT_GE(DataSong::Count(), 1);
    const SongConfig& tutorial = DataSong::GetListSongConfig()[0];
    EXPECT_EQ(tutorial.nameSong, "tutorial");
    EXPECT_EQ(tutorial.song, "songs/tutorial/tutorial.ogg");
    EXPECT_EQ(tutorial.jsonEasy, "songs/tutorial/tutorial-easy.json");
    EXPECT_EQ(tutorial.jsonNormal, "songs/tutorial/tutorial.json");
    EXPECT_EQ(tutorial.jsonHard, "songs/tutorial/tutorial-hard.json");
    for (std::size_t i = 0; i < DataSong::GetListSongConfig().size(); ++i) {
        // Look-ups go by index, so an entry added in the middle without renumbering those after it
        // fails here.
        EXPECT_EQ(DataSong::GetListSongConfig()[i].idSong, static_cast<int>(i));
    }
    EXPECT_EQ(Engine::Log::TakeCaptured().find("song catalogue"), std::string::npos)
        << "the catalogue reads clean";
    Engine::Log::SetQuiet(false);
}

}  // namespace
