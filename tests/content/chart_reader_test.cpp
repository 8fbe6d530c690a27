/*
 * Feeds chart texts and files, broken and sound, to the chart reader and checks the exact
 * complaint or the values that come out. Most texts are built by `With`, which takes the sections
 * and, if given, the song's other members, and are judged by `LoadError`, whose empty result means
 * the chart loaded. The other tests go through `KubSong`, `LoadSong`, `ReadFile` or `Read`
 * directly, since each reports failure its own way: by exception, log, error text or empty result.
 * Warnings are read back from the captured log, which the fixture empties before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/ChartReader.h"
#include "content/KubSong.h"
#include "content/TextAsset.h"
#include "platform/engine/Log.h"
#include "tests/content/ChartText.h"
#include "tests/platform/store/TempFolder.h"

namespace {

using ChartText::LoadError;
using ChartText::With;
using Quavera::KubSong;
using Quavera::Json::ChartReader;

// The log's quiet flag and its captured text belong to the whole process, so the fixture sets them
// up before each test and puts the flag back after it.
class ChartReaderTest : public ::testing::Test {
protected:
    // Taking the captured text also clears it, so a later check can match only what this test
    // logged.
    void SetUp() override {
        Engine::Log::SetQuiet(true);
        Engine::Log::TakeCaptured();
    }
    void TearDown() override { Engine::Log::SetQuiet(false); }
};

// Balanced brackets with nothing between them: Nested(3) is "[[[]]]", so the innermost array is
// empty and the depth equals the argument.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Each chart here is refused with a message that names the value and what is wrong with it. None of
// them may crash or hang: every check runs while the text is read, before anything is built from it.
TEST_F(ChartReaderTest, RefusesChartsPlayCannotUse) {
    // A section with one well-formed note. Cases that test a bad song member use it so that the
    // member is the only thing wrong.
    const std::string tap = R"({"mustHitSection":true,"sectionNotes":[[100,1,0]]})";
    // `message` is looked for as a part of the error, so a case may give just the beginning where
    // the rest is parser wording or a long row of digits.
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // The big numbers each pass one type's limit. 1e400 is beyond a double (about 1.8e308); 1e39
    // fits a double but not a float (about 3.4e38); 18446744073709551615 is 2^64 - 1, above
    // int64's 2^63 - 1; 3000000000 is above a 32-bit int's 2147483647. Paths in the messages count
    // from 0, so the second note of the first section is song.notes[0].sectionNotes[1].
    const Case cases[] = {
        {"empty file", "", "the chart is empty"},
        {"blank file", " \n\t ", "the chart is empty"},
        {"not JSON", "this is no chart", "not JSON: "},
        {"cut short", R"({"song":{"bpm":150,"notes":[)", "not JSON: "},
        {"text after the chart", With(tap) + " {}", "not JSON: "},
        {"NaN", With(tap, R"("bpm":150,"speed":NaN)"), "not JSON: "},
        {"note time past a double", With(R"({"sectionNotes":[[1e400,1,0]]})"),
         "song.notes[0].sectionNotes[0][0] is 1e400, beyond the numbers a chart may hold"},
        {"speed past a double", With(tap, R"("bpm":150,"speed":-1e400)"),
         "song.speed is -1e400, beyond the numbers a chart may hold"},
        {"invalid UTF-8", With(tap, "\"bpm\":150,\"player1\":\"b\xff\""), "not JSON: "},
        {"root array", "[1,2,3]", "the chart is an array, not a JSON object"},
        {"root number", "42", "the chart is a number, not a JSON object"},
        {"no song", R"({"bpm":150,"notes":[]})", "no \"song\" object"},
        {"song null", R"({"song":null})", "no \"song\" object"},
        {"song a string", R"({"song":"tutorial"})", "song is a string, not an object"},
        {"no notes", R"({"song":{"bpm":150,"speed":1}})", "\"song\" has no \"notes\" array"},
        {"notes an object", R"({"song":{"bpm":150,"notes":{}}})",
         "song.notes is an object, not an array of sections"},
        {"section null", With("null"), "song.notes[0] is null, not a section object"},
        {"section a number", With(tap + ",5"), "song.notes[1] is a number, not a section object"},
        {"short entry", With(R"({"sectionNotes":[[100,1,0],[200,1]]})"),
         "song.notes[0].sectionNotes[1] has 2 numbers; a note needs at least 3"},
        {"empty entry", With(R"({"sectionNotes":[[]]})"), "song.notes[0].sectionNotes[0] has 0 numbers"},
        {"string entry", With(R"({"sectionNotes":["100,1,0"]})"),
         "song.notes[0].sectionNotes[0] is a string, not a note (an array of at least 3 numbers)"},
        {"string in an entry", With(R"({"sectionNotes":[[100,"1",0]]})"),
         "song.notes[0].sectionNotes[0][1] is a string, not a number"},
        {"null in an entry", With(R"({"sectionNotes":[[100,1,null]]})"),
         "song.notes[0].sectionNotes[0][2] is null, not a number"},
        {"sectionNotes a number", With(R"({"sectionNotes":3})"),
         "song.notes[0].sectionNotes is a number, not an array of notes"},
        {"mustHitSection a string", With(R"({"mustHitSection":"yes","sectionNotes":[]})"),
         "song.notes[0].mustHitSection is a string, not true or false"},
        {"bpm 0", With(tap, R"("bpm":0,"speed":1)"), "song.bpm is 0; play needs a whole number"},
        {"bpm -120", With(tap, R"("bpm":-120,"speed":1)"), "song.bpm is -120; play needs a whole number"},
        {"bpm 1001", With(tap, R"("bpm":1001,"speed":1)"), "song.bpm is 1001; play needs"},
        {"bpm missing", With(tap, R"("speed":1)"), "song.bpm is missing"},
        {"bpm fast", With(tap, R"("bpm":"fast","speed":1)"), "song.bpm is a string, not a whole number"},
        {"bpm 120.5", With(tap, R"("bpm":120.5,"speed":1)"), "song.bpm is 120.5, not a whole number"},
        {"bpm past int64", With(tap, R"("bpm":18446744073709551615,"speed":1)"),
         "song.bpm is 18446744073709551615, too large"},
        {"speed 0", With(tap, R"("bpm":150,"speed":0)"),
         "song.speed is 0; play needs a finite scroll speed above 0"},
        {"speed -2", With(tap, R"("bpm":150,"speed":-2)"), "song.speed is -2; play needs"},
        {"speed past a float", With(tap, R"("bpm":150,"speed":1e39)"), "song.speed is 1000000000"},
        {"speed a string", With(tap, R"("bpm":150,"speed":"2")"), "song.speed is a string, not a number"},
        {"player1 a number", With(tap, R"("bpm":150,"player1":7)"), "song.player1 is a number, not a string"},
        {"root bpm past int", R"({"bpm":3000000000,"song":{"bpm":150,"notes":[]}})",
         "bpm is 3000000000, too large"},
        {"200,000-deep root", Nested(200000), "the chart is an array, not a JSON object"},
        {"200,000-deep in a member", R"({"song":{"extra":)" + Nested(200000) + "}}",
         "nested deeper than 64 levels"},
        {"200,000-deep objects",
         R"({"x":)" +
             [] {
                 // Built in a loop because each level needs a key: 200,000 openings, the value 1,
                 // then as many closing braces. The object around it adds one level more. A reader
                 // that recursed without a limit could run out of stack here.
                 std::string s;
                 for (int i = 0; i < 200000; ++i) s += R"({"a":)";
                 return s + "1" + std::string(200000, '}');
             }() +
             "}",
         "nested deeper than 64 levels"},
    };
    for (const Case& c : cases) {
        const std::string error = LoadError(c.text);
        // EXPECT rather than ASSERT, so one wrong message does not hide the cases after it; the
        // case's name is printed to tell them apart.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // "starts with" check.
        EXPECT_EQ(error.rfind("test.json: ", 0), 0u) << c.name << ": the message names the file: " << error;
    }
}

TEST_F(ChartReaderTest, NestingUpToTheLimitIsRead) {
    // Root and song are 2 levels; 62 nested arrays in sectionLengths reach the limit of 64.
    const std::string deep = With("", R"("bpm":150,"sectionLengths":)" + Nested(62));
    // 2 + 62 = 64 levels is still accepted. It also shows that an empty "notes" array is a valid
    // chart, and that nested arrays inside sectionLengths are no error in themselves.
    EXPECT_EQ(LoadError(deep), "");
    // One array more makes 65 levels, the first depth that is refused.
    const std::string tooDeep = With("", R"("bpm":150,"sectionLengths":)" + Nested(63));
    EXPECT_NE(LoadError(tooDeep).find("nested deeper than 64 levels"), std::string::npos);
}

TEST_F(ChartReaderTest, RefusesOversizedTextBeforeReadingIt) {
    std::string huge = With(R"({"sectionNotes":[]})");
    // Trailing spaces are legal after a JSON value, so the padded text is still a well-formed
    // chart and its size is the only ground for refusal. The limit is 16 * 1024 * 1024 = 16777216
    // bytes, and this text is one byte over it.
    huge.resize(ChartReader::kMaxBytes + 1, ' ');
    EXPECT_NE(LoadError(huge).find("16777217 bytes; a chart may be at most 16777216"), std::string::npos);
}

TEST_F(ChartReaderTest, RefusesAHundredMegabyteFileByItsSize) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "huge.json";
    {
        // The inner block closes the stream before the file is resized; otherwise buffered text
        // could be written after the size was set.
        std::ofstream out(file);
        out << R"({"song":{"bpm":150,"notes":[)";
    }
    // A sparse file: made at once, and refused before a byte of it is read.
    std::filesystem::resize_file(file, 100u << 20);
    // Caught by hand instead of with EXPECT_THROW because the message matters too: 100u << 20 is
    // 104857600, the size it must name.
    try {
        KubSong song(file.string());
        FAIL() << "a 100 MB chart was read";
    } catch (const Quavera::ChartError& e) {
        EXPECT_NE(std::string(e.what()).find("is 104857600 bytes; a chart may be at most 16777216"),
                  std::string::npos)
            << e.what();
    }
    // The same file through `LoadSong` must not throw: it returns an empty result and leaves the
    // reason in the log.
    EXPECT_FALSE(Quavera::Json::Song::LoadSong(file.string()));
    EXPECT_NE(Engine::Log::TakeCaptured().find("104857600 bytes"), std::string::npos);
}

TEST_F(ChartReaderTest, ReadFileSaysWhyAFileIsMissing) {
    TempFolder folder;
    std::string error;
    // `error` is shared by both calls, so the second check also shows that a new failure replaces
    // the older text.
    EXPECT_FALSE(ChartReader::ReadFile((folder.path() / "none.json").string(), error));
    EXPECT_EQ(error, "no such file");
    // The folder itself exists, so this path gets past the "no such file" answer and fails for not
    // being a regular file.
    EXPECT_FALSE(ChartReader::ReadFile(folder.path().string(), error));
    EXPECT_EQ(error, "not a file");
}

TEST_F(ChartReaderTest, MissingSpeedReadsAsOneWithAWarning) {
    // The asset's name is what the warning starts with, so a player's log tells which chart lacks
    // the speed. A missing bpm, by contrast, is refused outright.
    const KubSong song(Quavera::TextAsset{"slow.json", With("", R"("bpm":150)")});
    EXPECT_EQ(song.Speed(), 1.0f);
    EXPECT_NE(Engine::Log::TakeCaptured().find("slow.json: song.speed is missing"), std::string::npos);
}

TEST_F(ChartReaderTest, KeysMatchWithoutRegardToCaseAndTheLastOfTwoWins) {
    // Each pair of equal keys carries different values, so the result shows which one won: 120
    // then 150 for the bpm, a note at 100 then one at 200 for the section.
    const std::string text = R"({"SONG":{"Bpm":120,"BPM":150,"Speed":2.5,"NOTES":[{"MustHitSection":true,)"
                             R"("SectionNotes":[[100,1,0]],"sectionnotes":[[200,2,0]]}]}})";
    const KubSong song(Quavera::TextAsset{"case.json", text});
    EXPECT_EQ(song.Bpm(), 150);
    EXPECT_EQ(song.Speed(), 2.5f);
    // The size checks are ASSERTs because the lines after them index element 0, which would be out
    // of bounds in an empty list.
    ASSERT_EQ(song.Sections.size(), 1u);
    EXPECT_TRUE(song.Sections[0].MustHitSection());
    // A single note, at 200, means the second list replaced the first; had the two been joined
    // there would be two notes.
    ASSERT_EQ(song.Sections[0].Notes().size(), 1u);
    EXPECT_EQ(song.Sections[0].Notes()[0].Time, Quavera::Decimal(200));
}

TEST_F(ChartReaderTest, UnknownMembersAreReadPastAndNotWrittenBack) {
    const std::string text =
        With(R"({"mustHitSection":true,"sectionNotes":[[100,1,0]],"altAnim":{"x":[1,2]}})",
             R"("bpm":150,"speed":1,"stage":"night","events":[[1,[2,{"a":null}]]])");
    // Run inside a lambda so that `error`, needed only as an out parameter, does not outlive the
    // call.
    const std::optional<Quavera::Json::Root> root = [&] {
        std::string error;
        return ChartReader::Read(text, "unknown.json", error);
    }();
    ASSERT_TRUE(root);
    const std::string written = root->ToText();
    EXPECT_EQ(written.find("altAnim"), std::string::npos);
    EXPECT_EQ(written.find("stage"), std::string::npos);
    // The known member must survive the round trip in compact form, with whole numbers still
    // written without a decimal point. Without this check, an empty output would pass the two
    // above.
    EXPECT_NE(written.find(R"("sectionNotes":[[100,1,0]])"), std::string::npos) << written;
}

}  // namespace
