/*
 * Tests how a chart's JSON text becomes notes, how edits to those notes reach the entries behind
 * them, and how the result is written back. A test loads chart text into a KubSong, then reads
 * Notes() for what is played and dataNote() or dataRoot() for what would be saved. The two can
 * differ in length, because an entry with an unplayable lane code stays in the data but gets no
 * note, so section edits must find the right place in both. Save tests write into a TempFolder and
 * read the file back; warnings are checked through the captured log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "content/KubSong.h"
#include "content/TextAsset.h"
#include "platform/engine/Log.h"
#include "tests/content/ChartText.h"
#include "tests/platform/store/TempFolder.h"

namespace {

using ChartText::With;
using Quavera::ChartError;
using Quavera::Decimal;
using Quavera::KubSong;
using Quavera::TextAsset;
using KubNote = KubSong::KubNote;
using KubSection = KubSong::KubSection;
using NoteType = KubSong::NoteType;

class KubSongTest : public ::testing::Test {
protected:
    // Log lines left from an earlier test are taken and dropped here, so a test that searches the
    // log, or expects it to be empty, sees only what it caused itself.
    void SetUp() override {
        Engine::Log::SetQuiet(true);
        Engine::Log::TakeCaptured();
    }
    void TearDown() override { Engine::Log::SetQuiet(false); }

    // Parses from memory under the fixed name test.json, which the lane code warning is expected
    // to start with.
    static KubSong Load(const std::string& text) { return KubSong(TextAsset{"test.json", text}); }

    // Binary mode keeps the bytes as they are on disk, so the result can be compared with
    // ToText(). A file that can't be opened gives an empty string and no error, so it shows up as
    // a failed search or comparison.
    static std::string ReadAll(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Takes text and not a double, so that digits a double can't hold reach Decimal unrounded.
Decimal D(const char* text) {
    return Decimal::Parse(text).value();
}

// The entries of a section as the file would hold them: "[100,1,0] [200,3,0]".
std::string Entries(const KubSection& section) {
    std::string out;
    // Walks the raw entries and not Notes(), so entries skipped for their lane code are listed
    // too.
    for (const std::vector<Decimal>& entry : section.dataNote().sectionNotes) {
        if (!out.empty()) out += ' ';
        out += '[';
        for (std::size_t i = 0; i < entry.size(); ++i) {
            if (i) out += ',';
            out += entry[i].ToString();
        }
        out += ']';
    }
    return out;
}

// Lists the notes made from the entries, so unlike Entries() it leaves out the skipped ones.
// Comparing both shows whether an edit hit the note and the entry that belong together.
std::string Times(const KubSection& section) {
    std::string out;
    for (const KubNote& note : section.Notes()) {
        if (!out.empty()) out += ' ';
        out += note.Time.ToString();
    }
    return out;
}

TEST_F(KubSongTest, LaneAndSideFollowTheSectionsFlag) {
    // bpm 150: a step is 100 ms, so a 300 ms sustain is 3 hold pieces.
    const KubSong song = Load(With(R"({"mustHitSection":false,"sectionNotes":[[1500,2,0],[1500,6,300]]},)"
                                   R"({"mustHitSection":true,"sectionNotes":[[900,5,0],[950,9,0]]})"));
    const float step = KubSong::StepCrochet(song.Bpm());
    // The piece counts below are worked out from this step, so a wrong one ends the test here.
    ASSERT_EQ(step, 100.0f);
    struct Case {
        std::size_t section, note;
        int lane;
        bool player;
        int pieces;
    };
    // The lane is the code modulo 4, and code 4 to 7 means the side the section's flag does not
    // name. With the flag false, code 6 gives lane 6 % 4 = 2 and the player; with it true, code 5
    // gives lane 1 and the opponent.
    const Case cases[] = {
        {0, 0, 2, false, 0},  // [1500, 2, 0]: the opponent's tap in lane 2
        {0, 1, 2, true, 3},   // [1500, 6, 300]: the player's 300 ms hold in lane 2
        {1, 0, 1, false, 0},  // code 5 in a player section: the opponent's, lane 1
        {1, 1, 1, false, 0},  // code 9 keeps the rule: lane 1, the other side
    };
    for (const Case& c : cases) {
        const KubSection& section = song.Sections[c.section];
        const KubNote& note = section.Notes()[c.note];
        EXPECT_EQ(note.Lane(), c.lane) << c.section << "/" << c.note;
        EXPECT_EQ(note.IsPlayerNote(section.MustHitSection()), c.player) << c.section << "/" << c.note;
        EXPECT_EQ(note.HoldPieces(step, 60000), c.pieces) << c.section << "/" << c.note;
    }
    EXPECT_EQ(song.Sections[0].Notes()[0].Time, Decimal(1500));
}

// The code is cut at the decimal point and not rounded, so 6.7 is code 6 and 0.5 is code 0.
TEST_F(KubSongTest, LaneCodeIsTheIntegerPartOfItsDigits) {
    const KubSong song = Load(With(R"({"sectionNotes":[[0,6.7,0],[0,3.99999999999999999,0],[0,0.5,0]]})"));
    const std::vector<KubNote>& notes = song.Sections[0].Notes();
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].Type, NoteType::RUp);
    EXPECT_EQ(notes[1].Type, NoteType::Right);  // 3 of its side, where a double would make it 4
    EXPECT_EQ(notes[2].Type, NoteType::Left);
    // A note holds only the cut code, so an entry made from it has 6 where the file had 6.7.
    // Entries that nobody edits keep the file's own digits.
    EXPECT_EQ(notes[0].ConvertToNote(), (std::vector<Decimal>{0, 6, 0}));
}

// Playable codes run from 0 to 2147483647, the largest 32-bit int; one more is already skipped. A
// negative code is refused even where its integer part is 0, so -0.5 does not slip through as lane
// 0.
TEST_F(KubSongTest, UnplayableLaneCodesAreSkippedWithAWarning) {
    const KubSong song = Load(With(R"({"sectionNotes":[[100,-1,0],[200,1,0],[300,-0.5,0],[400,1e20,0],)"
                                   R"([500,2147483648,0],[600,2147483647,0]]})"));
    const KubSection& section = song.Sections[0];
    EXPECT_EQ(Times(section), "200 600");
    // Index 1 is the note at 600 ms, since skipped entries take up no index here: 2147483647 % 4 =
    // 3.
    EXPECT_EQ(section.Notes()[1].Lane(), 3);
    EXPECT_EQ(section.dataNote().sectionNotes.size(), 6u) << "the file's entries stay as they are";
    // One line covers all four skipped entries, giving their count and the place and code of the
    // first.
    const std::string log = Engine::Log::TakeCaptured();
    EXPECT_NE(log.find("test.json: skipped 4 notes with a lane code"), std::string::npos) << log;
    EXPECT_NE(log.find("the first in section 0 at 100 ms: -1"), std::string::npos) << log;
}

TEST_F(KubSongTest, HoldPiecesInSinglePrecisionAndCapped) {
    const float step = KubSong::StepCrochet(150);
    struct Case {
        const char* length;
        float songLengthMs;
        int pieces;
    };
    // Only whole steps count: 99.99 / 100 gives 0 and 300 / 100 gives 3. The cap is the song's
    // length in steps, rounded up: 60000 / 100 = 600, and 65050 / 100 = 650.5 becomes 651. A song
    // length of 0 gives no usable cap, so kMaxHoldPieces applies instead. A negative sustain has
    // no pieces.
    const Case cases[] = {
        {"0", 60000, 0},
        {"99.99", 60000, 0},
        {"100", 60000, 1},
        {"300", 60000, 3},
        {"-300", 60000, 0},
        {"1e30", 60000, 600},
        {"1e30", 0, KubNote::kMaxHoldPieces},
        {"70000", 65050, 651},
    };
    for (const Case& c : cases) {
        const KubNote note(Decimal(1000), NoteType::Left, D(c.length));
        bool cut = false;
        EXPECT_EQ(note.HoldPieces(step, c.songLengthMs, &cut), c.pieces) << c.length;
        // The flag must be set just in the rows where the cap shortened the hold, and stay false
        // in the others.
        EXPECT_EQ(cut, std::string_view(c.length) == "1e30" || c.songLengthMs == 65050) << c.length;
    }
    EXPECT_EQ(Engine::Log::TakeCaptured(), "") << "the session warns once for the chart";
    // A bpm of 0 gives a step of 0, which the sustain can't be divided by, so the answer is no
    // pieces.
    EXPECT_EQ(KubNote(0, NoteType::Left, 300).HoldPieces(KubSong::StepCrochet(0), 60000), 0);
}

// A beat lasts 60000 / bpm ms and a step a quarter of that: 60000 / 120 / 4 = 125. Zero or
// negative bpm gives 0 and not an infinite or negative step.
TEST_F(KubSongTest, StepCrochetIsAQuarterBeatInMilliseconds) {
    EXPECT_EQ(KubSong::StepCrochet(150), 100.0f);
    EXPECT_EQ(KubSong::StepCrochet(120), 125.0f);
    EXPECT_EQ(KubSong::StepCrochet(100), 150.0f);
    EXPECT_EQ(KubSong::StepCrochet(0), 0.0f);
    EXPECT_EQ(KubSong::StepCrochet(-120), 0.0f);
}

// The first section leaves bpm and changeBPM out and the second writes them as null; both must
// load as having no value, which is not the same as 0 or false.
TEST_F(KubSongTest, OptionalMembersLoadAsAbsent) {
    const KubSong song = Load(With(R"({"sectionNotes":[]},{"bpm":null,"changeBPM":null,"sectionNotes":[]},)"
                                   R"({"bpm":140,"changeBPM":true,"sectionNotes":[]})",
                                   R"("bpm":150,"speed":1,"sectionLengths":[])"));
    ASSERT_EQ(song.Sections.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(song.Sections[i].dataNote().Bpm) << i;
        EXPECT_FALSE(song.Sections[i].dataNote().ChangeBpm) << i;
    }
    EXPECT_EQ(song.Sections[2].dataNote().Bpm, 140);
    EXPECT_EQ(song.Sections[2].dataNote().ChangeBpm, true);
    EXPECT_FALSE(song.NeedVoices());
}

TEST_F(KubSongTest, EmptyChartHasTheEditorsDefaults) {
    const KubSong song;
    EXPECT_EQ(song.Player1(), "bf");
    EXPECT_EQ(song.Player2(), "dad");
    EXPECT_EQ(song.Speed(), 1.0f);
    EXPECT_FALSE(song.NeedVoices());
    EXPECT_EQ(song.SongName(), "noAduio");
    EXPECT_EQ(song.Bpm(), 0);
    EXPECT_TRUE(song.Sections.empty());
    // The root object has a bpm and notes of its own beside those inside song, and these start out
    // empty as well.
    EXPECT_EQ(song.dataRoot().bpm, 0);
    EXPECT_TRUE(song.dataRoot().notes.empty());
}

// Gives each test one section with three notes from four entries. song must stay declared before
// section, which refers into it, and a test that adds to or removes from song.Sections can leave
// that reference dangling. Load runs while the fixture is being built, ahead of SetUp, so lines it
// logs are dropped before the test body starts.
class KubSectionEditTest : public KubSongTest {
protected:
    // The skipped entry at index 1 puts each note's entry one past its index from the second note on.
    KubSong song = Load(With(R"({"sectionNotes":[[100,1,0],[150,-1,0],[200,3,0],[300,1,0]]})"));
    KubSection& section = song.Sections[0];
};

TEST_F(KubSectionEditTest, RemoveNoteRemovesItsOwnEntry) {
    struct Case {
        std::size_t index;
        const char* times;
        const char* entries;
    };
    const Case cases[] = {
        // The old rule (last entry matching by time or lane) took [300,1,0] for the first note.
        {0, "200 300", "[150,-1,0] [200,3,0] [300,1,0]"},
        {1, "100 300", "[100,1,0] [150,-1,0] [300,1,0]"},
        {2, "100 200", "[100,1,0] [150,-1,0] [200,3,0]"},
    };
    for (const Case& c : cases) {
        // Each row edits its own copy, so the rows don't affect one another. The pointer has to
        // come from the copy's Notes(), because a note is found by its address and not by its
        // value.
        KubSong copy = song;
        KubSection& edited = copy.Sections[0];
        edited.RemoveNote(&edited.Notes()[c.index]);
        EXPECT_EQ(Times(edited), c.times) << c.index;
        EXPECT_EQ(Entries(edited), c.entries) << c.index;
    }
}

// Once the note at 200 is gone, the one at 300 moves down to index 1, so the second call removes
// that one. The -1 entry has no note, so it is still there after the last removal.
TEST_F(KubSectionEditTest, RemovingEveryNoteInTurnKeepsNotesAndEntriesInStep) {
    section.RemoveNote(&section.Notes()[1]);
    section.RemoveNote(&section.Notes()[1]);
    EXPECT_EQ(Entries(section), "[100,1,0] [150,-1,0]");
    section.RemoveNote(&section.Notes()[0]);
    EXPECT_EQ(Entries(section), "[150,-1,0]");
    EXPECT_TRUE(section.Notes().empty());
}

TEST_F(KubSectionEditTest, EditsOfNotesNotInTheSectionFailAndChangeNothing) {
    const KubNote copy = section.Notes()[0];  // equal in value, but not one of the section's notes
    const KubNote other(400, NoteType::Up, 0);
    const std::string before = Entries(section);
    // Gives the text of the ChartError that an edit throws, or "no error" if it returns normally,
    // which matches none of the texts expected below.
    const auto message = [](auto edit) {
        try {
            edit();
        } catch (const ChartError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { section.RemoveNote(&copy); }), "Note not found!");
    EXPECT_EQ(message([&] { section.RemoveNote(nullptr); }), "RemoveNote is null.");
    EXPECT_EQ(message([&] { section.ModifyNote(&copy, other); }), "Note not found!");
    EXPECT_EQ(message([&] { section.ModifyNote(nullptr, other); }), "ToModify is null.");
    EXPECT_EQ(message([&] { section.AddNote(nullptr); }), "NewNote is null.");
    EXPECT_EQ(message([] { KubSection none(nullptr); }), "Song Root is null.");
    // The checks must come before the first change, or a refused edit would leave notes and
    // entries out of step.
    EXPECT_EQ(Entries(section), before);
}

// Note 1 belongs to entry 2, so [200,3,0] is the entry replaced. The new one is written from the
// note: RLeft is code 4, followed by the sustain of 100.
TEST_F(KubSectionEditTest, ModifyNoteReplacesTheNoteAndItsOwnEntry) {
    const KubNote& changed =
        section.ModifyNote(&section.Notes()[1], KubNote(D("250.5"), NoteType::RLeft, 100));
    EXPECT_EQ(changed, KubNote(D("250.5"), NoteType::RLeft, 100));
    EXPECT_EQ(Entries(section), "[100,1,0] [150,-1,0] [250.5,4,100] [300,1,0]");
    // The replacement is a reference to the very note being replaced, so writing to the one must
    // not spoil the other.
    EXPECT_EQ(section.ModifyNote(&section.Notes()[0], section.Notes()[0]), section.Notes()[0]);
    EXPECT_EQ(Entries(section), "[100,1,0] [150,-1,0] [250.5,4,100] [300,1,0]");
}

TEST_F(KubSectionEditTest, AddNoteAppendsNoteAndEntry) {
    section.AddNote(&section.Notes()[0]);  // a note of the section itself, copied before the list grows
    const KubNote added(500, NoteType::RRight, D("62.5"));
    section.AddNote(&added);
    EXPECT_EQ(Times(section), "100 200 300 100 500");
    EXPECT_EQ(Entries(section), "[100,1,0] [150,-1,0] [200,3,0] [300,1,0] [100,1,0] [500,7,62.5]");
    // Index 4 is the note at 500 ms and its entry is at index 5: added notes keep the shift of one
    // that the -1 entry causes.
    section.RemoveNote(&section.Notes()[4]);
    EXPECT_EQ(Entries(section), "[100,1,0] [150,-1,0] [200,3,0] [300,1,0] [100,1,0]");
}

TEST_F(KubSongTest, AddSectionAppendsASectionObject) {
    KubSong song;
    // The source object below names no bpm, so the 128 expected in the appended object can only
    // come from the song.
    song.SetBpm(128);
    Quavera::Json::Note object;
    object.MustHitSection = true;
    object.sectionNotes = {{100, 2, 0}};
    const KubSection section(&object);
    song.AddSection(section);
    ASSERT_EQ(song.Sections.size(), 1u);
    const Quavera::Json::Note& added = song.dataRoot().song.Notes.at(0);
    EXPECT_EQ(added.Bpm, 128);
    EXPECT_EQ(added.ChangeBpm, false);
    EXPECT_EQ(added.LengthInSteps, 16);
    EXPECT_EQ(added.TypeOfSection, 0);
    EXPECT_TRUE(added.MustHitSection);
    EXPECT_EQ(added.sectionNotes, (std::vector<std::vector<Decimal>>{{100, 2, 0}}));
}

TEST_F(KubSongTest, SavedChartKeepsEveryNumbersText) {
    // 25 significant digits, a lane code a double would round up, trailing zeros and a fourth number.
    const std::string entry = "[1234.567890123456789012345,3.99999999999999999,0.000,7]";
    const std::string text = With(R"({"mustHitSection":true,"sectionNotes":[)" + entry + R"(,[200,1,0]]})",
                                  R"("bpm":150,"speed":2.7,"player1":"b\"f","sectionLengths":[16,"x",null])");
    KubSong song = Load(text);
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "saved.json";
    ASSERT_TRUE(song.SaveSong(file.string()));
    const std::string saved = ReadAll(file);
    // The entry is searched for as one string, so a changed digit, lost zeros in 0.000 or a
    // dropped fourth number fails here.
    EXPECT_NE(saved.find(entry), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("speed":2.7)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("sectionLengths":[16,"x",null])"), std::string::npos) << saved;

    // The name holds a quote, so the reload also shows that the writer escapes it; unescaped, the
    // saved text would not parse.
    const KubSong again(file.string());
    EXPECT_EQ(again.Player1(), "b\"f");
    EXPECT_EQ(again.Sections[0].Notes()[0].Time, D("1234.567890123456789012345"));
    EXPECT_EQ(again.Sections[0].Notes()[0].Type, NoteType::Right);
    EXPECT_EQ(again.dataRoot().ToText(), saved) << "a second save writes the same text";
}

TEST_F(KubSongTest, SaveWritesTheEditedSections) {
    KubSong song = Load(With(R"({"sectionNotes":[[100,1,0],[200,3,0]]},{"sectionNotes":[[300,2,0]]})"));
    KubSection& first = song.Sections[0];
    first.RemoveNote(&first.Notes()[0]);
    first.SetMustHitSection(true);
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "edited.json";
    ASSERT_TRUE(song.SaveSong(file.string()));
    // Checking a chart loaded from the file, and not song itself, shows that the edits reached the
    // disk.
    const KubSong again(file.string());
    EXPECT_EQ(Entries(again.Sections[0]), "[200,3,0]");
    EXPECT_TRUE(again.Sections[0].MustHitSection());
    EXPECT_EQ(Entries(again.Sections[1]), "[300,2,0]");
    const std::string log = Engine::Log::TakeCaptured();
    EXPECT_NE(log.find("Compiling song with 2 sections."), std::string::npos);
    EXPECT_NE(log.find("Compiled! Saving to " + file.string()), std::string::npos);
}

// Dropping the last KubSection leaves its object in the chart data, so one section faces two
// objects. The save logs the gap and still succeeds, and the object goes out with the entries it
// was loaded with, so its notes aren't lost.
TEST_F(KubSongTest, ASectionObjectWithoutASectionIsWrittenAsItWas) {
    KubSong song = Load(With(R"({"sectionNotes":[[100,1,0]]},{"sectionNotes":[[300,2,0]]})"));
    song.Sections.pop_back();
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "short.json";
    ASSERT_TRUE(song.SaveSong(file.string()));
    EXPECT_NE(Engine::Log::TakeCaptured().find("Failed on section 1"), std::string::npos);
    EXPECT_NE(ReadAll(file).find("[[300,2,0]]"), std::string::npos);
}

TEST_F(KubSongTest, SaveReplacesTheFileWholeOrNotAtAll) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "chart.json";
    KubSong song = Load(With(R"({"sectionNotes":[[100,1,0]]})"));
    {
        // The block closes the stream, so the old text is on disk and the file is no longer open
        // when SaveSong replaces it.
        std::ofstream out(file);
        out << "old chart";
    }
    ASSERT_TRUE(song.SaveSong(file.string()));
    EXPECT_EQ(ReadAll(file), song.dataRoot().ToText());
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".saving"));

    // A folder in the way of the rename, and a folder that does not exist: nothing written, nothing left.
    const std::filesystem::path blocked = folder.path() / "blocked";
    // With a folder inside, blocked is not empty, so a rename can't put a file in its place.
    std::filesystem::create_directories(blocked / "inside");
    EXPECT_FALSE(song.SaveSong(blocked.string()));
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
    EXPECT_FALSE(std::filesystem::exists(blocked.string() + ".saving"));
    // This save fails earlier, for want of a parent folder: SaveSong does not create missing
    // folders.
    EXPECT_FALSE(song.SaveSong((folder.path() / "no" / "such" / "chart.json").string()));
    EXPECT_NE(Engine::Log::TakeCaptured().find("not saved"), std::string::npos);
}

// Text that is not JSON gives a null pointer and a log line naming the chart, so a caller has to
// test the pointer before using it.
TEST_F(KubSongTest, TryLoadLogsInsteadOfThrowing) {
    EXPECT_EQ(KubSong::TryLoad(TextAsset{"broken.json", "{"}), nullptr);
    EXPECT_NE(Engine::Log::TakeCaptured().find("chart broken.json: not JSON"), std::string::npos);
    const std::unique_ptr<KubSong> song = KubSong::TryLoad(TextAsset{"good.json", With("")});
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->Bpm(), 150);
}

// A refused speed leaves the last accepted one in place, so after zero, a negative and an infinite
// value the speed is still 2.5.
TEST_F(KubSongTest, SetSpeedRefusesSpeedsPlayCannotUse) {
    KubSong song;
    song.SetSpeed(2.5f);
    song.SetSpeed(0);
    song.SetSpeed(-1);
    song.SetSpeed(std::numeric_limits<float>::infinity());
    EXPECT_EQ(song.Speed(), 2.5f);
    EXPECT_NE(Engine::Log::TakeCaptured().find("chart speed 0 refused"), std::string::npos);
}

}  // namespace
