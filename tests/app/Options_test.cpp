// The command line's --set, --script and --ads options.
#include "app/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/MemoryStore.h"

namespace {

// Covers the command line in-process at three stages: ParseSetting turns one KEY=VALUE text into a
// typed StoredSetting, ParseOptions gathers a whole argument list into an Options, and
// ApplySettings writes the gathered settings to a store. The tests that check many inputs are
// tables, with a fresh result object and error string for each row so that nothing carries over
// from the row before. The helper here puts a program name first, as main would receive it, and
// takes the arguments by value because argv needs writable text. Its pointers die with the call,
// so the values the tests read from Options afterwards must be copies.
ParseResult Parse(std::vector<std::string> args, Options& options, std::string& error) {
    args.insert(args.begin(), "quavera");
    std::vector<char*> argv;
    // The pointers are taken only after the insert above, which can move the strings. No closing
    // null pointer is added, so the count is what bounds the list.
    for (std::string& a : args) argv.push_back(a.data());
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

// The spelling picks the type: 500 is an int, 0.25 and 1e3 are floats, and what doesn't read as a
// number stays text, such as +5, 1.10.2 and nan. The key ends at the first equals sign, so
// Formula=a=b stores a=b.
TEST(SetOption, ValuesAreWholeNumbersDecimalsOrText) {
    using Value = std::variant<int, float, std::string>;
    struct Case {
        const char* text;
        const char* key;
        Value value;
    };
    const Case cases[] = {
        {"StoreCoin_Kub=500", "StoreCoin_Kub", 500},
        {"StoreHeart_Kub=0", "StoreHeart_Kub", 0},
        {"Offset=-3", "Offset", -3},
        {"Max=2147483647", "Max", 2147483647},
        {"Gain=0.25", "Gain", 0.25f},
        {"Big=1e3", "Big", 1000.0f},
        {"Name=Kai Lee", "Name", std::string("Kai Lee")},
        {"Plus=+5", "Plus", std::string("+5")},
        {"Version=1.10.2", "Version", std::string("1.10.2")},
        {"NotANumber=nan", "NotANumber", std::string("nan")},
        {"Empty=", "Empty", std::string()},
        {"Formula=a=b", "Formula", std::string("a=b")},
        {"Tab Key=\t", "Tab Key", std::string("\t")},
    };
    for (const Case& c : cases) {
        StoredSetting s;
        std::string error;
        // Stops the test on a failure, since the setting would then hold nothing worth comparing.
        ASSERT_TRUE(ParseSetting(c.text, s, error)) << c.text << ": " << error;
        EXPECT_EQ(s.key, c.key) << c.text;
        // Variants are equal only when they hold the same type, so an int 500 would not match an
        // expected 500.0f.
        EXPECT_EQ(s.value, c.value) << c.text;
    }
}

TEST(SetOption, BadSettingsAreRejectedWithAReason) {
    struct Case {
        const char* text;
        // Only a part of the message, looked up with find, so the wording around it can change
        // freely.
        const char* error;
    };
    // Whole numbers that don't fit 32 bits are refused, not turned into floats: -2147483649 is one
    // below the lowest int. For a count key the key's own range gives the reason, so
    // StoreCoin_Kub=2147483648 names the count's limits. The equals sign right after \x07 and \x7f
    // also ends those escapes, which would swallow any hex digit that followed.
    const Case cases[] = {
        {"NoEquals", "wants KEY=VALUE"},
        {"=5", "wants a key"},
        {"Ke\ty=1", "control character"},
        {"Bell\x07=1", "control character"},
        {"Del\x7f=1", "control character"},
        {"Coins=3000000000", "outside the 32-bit whole numbers"},
        {"Coins=-2147483649", "outside the 32-bit whole numbers"},
        {"StoreHeart_Kub=-100", "StoreHeart_Kub is a count from 0 to 2147483647, not -100"},
        {"StoreCoin_Kub=-1", "StoreCoin_Kub is a count from 0 to 2147483647, not -1"},
        {"StoreCoin_Kub=2147483648", "a count from 0 to 2147483647, not 2147483648"},
        {"TotalCoinEarn_Kub=-5", "a count from 0"},
        {"TotalCoinSpent_Kub=-5", "a count from 0"},
        {"AmountFreeSpinLuckyWheel_Kub=-1", "a count from 0"},
        {"StoreCoin_Kub=12.5", "StoreCoin_Kub is a count from 0 to 2147483647, not 12.5"},
        {"StoreCoin_Kub=lots", "a count from 0"},
    };
    for (const Case& c : cases) {
        StoredSetting s;
        std::string error;
        EXPECT_FALSE(ParseSetting(c.text, s, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
    }
}

// A key the game reads takes the type its getter reads, whatever the value's spelling, and only a value
// the game takes from it.
TEST(SetOption, KnownKeysTakeTheirOwnTypeAndRange) {
    using Value = std::variant<int, float, std::string>;
    struct Case {
        const char* text;
        Value value;
    };
    // The key decides here, not the spelling: Audio Offset=30 becomes the float 30,
    // NameSong_Kub=12 stays text and AutoPlay_Kub=true becomes the int 1. Two of the keys have a
    // song's name built in and must still be recognised.
    const Case cases[] = {
        {"Audio Offset=30", 30.0f},
        {"Audio Offset=-12.5", -12.5f},
        {"Visual Offset=500", 500.0f},
        {"TimerDuet=1", 1.0f},
        {"RatioRatingSongtutorialFreeModeEasy=99.5", 99.5f},
        {"StoreCoin_Kub=500", 500},
        {"IDSong_StoryMode=2", 2},
        {"AutoPlay_Kub=true", 1},
        {"AutoPlay_Kub=0", 0},
        {"thunder-run_FreeMode_IsUnLock=1", 1},
        {"TypePlay_Kub=Hard", std::string("Hard")},
        {"NameSong_Kub=12", std::string("12")},
    };
    for (const Case& c : cases) {
        StoredSetting s;
        std::string error;
        ASSERT_TRUE(ParseSetting(c.text, s, error)) << c.text << ": " << error;
        EXPECT_TRUE(s.known) << c.text;
        EXPECT_EQ(s.value, c.value) << c.text;
    }
    // An unknown key is still accepted and only marked as not known; the test of repeated settings
    // below shows the warning that follows from it.
    StoredSetting unknown;
    std::string error;
    ASSERT_TRUE(ParseSetting("Mystery=5", unknown, error));
    EXPECT_FALSE(unknown.known);
}

TEST(SetOption, ValuesOutsideAKnownKeysTypeOrRangeAreRefused) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Being a valid number is not enough. 1e3 equals 1000 but is not a count's spelling, and nan,
    // which an unknown key would store as text, is refused for a number key. Names are matched by
    // case, so freemode is not FreeMode.
    const Case cases[] = {
        {"StoreCoin_Kub=1e3", "StoreCoin_Kub is a count from 0 to 2147483647, not 1e3"},
        {"Audio Offset=900", "Audio Offset is a number from -500 to 500, not 900"},
        {"Audio Offset=soon", "Audio Offset is a number from -500 to 500"},
        {"Audio Offset=nan", "Audio Offset is a number"},
        {"TimerDuet=inf", "TimerDuet is a finite number"},
        {"TimeGetFreeSpin_Kub=0", "TimeGetFreeSpin_Kub is a number from 0.0166667 to any"},
        {"AutoPlay_Kub=2", "AutoPlay_Kub is a switch, 1 or 0 (true or false), not 2"},
        {"TypePlay_Kub=Insane", "TypePlay_Kub is one of Easy, Normal or Hard, not Insane"},
        {"TypeMode_Kub=freemode", "one of FreeMode, StoryMode or DuetMode"},
        {"DayOfYear_Kub=400", "DayOfYear_Kub is a whole number from 0 to 366, not 400"},
        {"IDSong_FreeMode=-1", "a count from 0"},
    };
    for (const Case& c : cases) {
        StoredSetting s;
        std::string error;
        EXPECT_FALSE(ParseSetting(c.text, s, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
    }
}

TEST(SetOption, RepeatedSettingsAreWrittenInOrderWithTheirTypes) {
    Options options;
    std::string error;
    ASSERT_EQ(Parse({"--set", "StoreCoin_Kub=10", "--set", "Gain=0.5", "--set", "StoreCoin_Kub=250",
                     "--set", "Name=Ana"},
                    options, error),
              ParseResult::Run)
        << error;
    // Both StoreCoin_Kub settings are kept. The list isn't merged by key; the later one wins
    // because it is written later.
    ASSERT_EQ(options.settings.size(), 4u);
    // Gain and Name are keys the game never reads: stored all the same, with a warning each.
    EXPECT_EQ(options.warnings.size(), 2u);
    Engine::MemoryStore store;
    // Gain starts out as text, so the type check below proves that applying a setting replaces the
    // stored type as well as the value.
    store.SetString("Gain", "loud");
    ApplySettings(options.settings, store);
    EXPECT_EQ(store.GetInt("StoreCoin_Kub"), 250);
    EXPECT_EQ(store.TypeOf("Gain"), Engine::KeyValueStore::Type::Float);
    EXPECT_FLOAT_EQ(store.GetFloat("Gain"), 0.5f);
    EXPECT_EQ(store.GetString("Name"), "Ana");
}

TEST(ScriptOptions, ParseAndCombineAsTheUsageSays) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // nullptr: accepted
    };
    // Covers each option alone, with its value missing or wrong, and in pairs: --screenshot is
    // refused beside --script, and --at is refused without --screenshot.
    const Case cases[] = {
        {{"--headless", "--script", "run.json", "--ads", "refuse"}, nullptr},
        {{"--script", "run.json", "--song", "tutorial", "--difficulty", "Easy"}, nullptr},
        {{"--ads", "unavailable"}, nullptr},
        {{"--script"}, "--script needs a value"},
        {{"--script", ""}, "--script wants a file name"},
        {{"--ads", "sometimes"}, "--ads wants complete, refuse or unavailable"},
        {{"--set"}, "--set needs a value"},
        {{"--set", "=1"}, "--set wants a key"},
        {{"--script", "run.json", "--screenshot", "a.png"}, "--screenshot goes without --script"},
        {{"--headless", "--at", "5"}, "--at goes with --screenshot"},
        {{"--headless", "--screenshot", "a.png", "--at", "5"}, nullptr},
    };
    for (const Case& c : cases) {
        Options options;
        std::string error;
        const ParseResult result = Parse(c.args, options, error);
        if (!c.error) {
            EXPECT_EQ(result, ParseResult::Run) << c.args[0] << ": " << error;
            continue;
        }
        EXPECT_EQ(result, ParseResult::Error) << c.args[0];
        EXPECT_NE(error.find(c.error), std::string::npos) << c.args[0] << ": " << error;
    }
    Options options;
    std::string error;
    // The table checks only the verdict and the message; this run checks that the values reach
    // their fields.
    ASSERT_EQ(Parse({"--script", "run.json", "--ads", "refuse"}, options, error), ParseResult::Run);
    EXPECT_EQ(options.script, "run.json");
    EXPECT_EQ(options.ads, "refuse");
}

TEST(ClockOption, StartsAtAUtcMomentOrALocalOneWithItsOffset) {
    using Engine::FixedClock;
    struct Case {
        const char* text;
        Engine::Clock::TimePoint utc;
        int offset;
    };
    // The UTC moment is the local time minus the offset. 01:30 on 1 January at +02:00 is 23:30 on
    // 31 December, so day and year change too, and 12:00 at -05:30 is 17:30 with an offset of -(5
    // * 3600 + 30 * 60) = -19800 seconds.
    const Case cases[] = {
        {"2026-12-31T23:59:00Z", FixedClock::Utc(2026, 12, 31, 23, 59), 0},
        {"2027-01-01T01:30:00+02:00", FixedClock::Utc(2026, 12, 31, 23, 30), 7200},
        {"2028-02-29T12:00:00-05:30", FixedClock::Utc(2028, 2, 29, 17, 30), -19800},
    };
    for (const Case& c : cases) {
        Options options;
        std::string error;
        ASSERT_EQ(Parse({"--clock", c.text}, options, error), ParseResult::Run) << c.text << ": " << error;
        // The clock is unset unless the option was given, so this must hold before the lines below
        // look inside it.
        ASSERT_TRUE(options.clock) << c.text;
        EXPECT_EQ(options.clock->utc, c.utc) << c.text;
        EXPECT_EQ(options.clock->utcOffsetSeconds, c.offset) << c.text;
    }
    // In order: no time, 29 February in a common year, hour 24, an offset too large, no offset at
    // all, a moment before 1970, and a word.
    for (const char* bad : {"2026-12-31", "2026-02-29T00:00:00Z", "2026-12-31T24:00:00Z", "2026-12-31T23:59:00+15:00",
                            "2026-12-31T23:59:00", "1969-12-31T23:59:00Z", "tomorrow"}) {
        Options options;
        std::string error;
        EXPECT_EQ(Parse({"--clock", bad}, options, error), ParseResult::Error) << bad;
        EXPECT_NE(error.find("--clock wants"), std::string::npos) << bad << ": " << error;
    }
}

// --mode duet plays a catalogue song in duet mode: with --song only, and on its Easy chart.
TEST(ModeOption, DuetGoesWithASongAndNoDifficulty) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // nullptr: accepted
    };
    // The second row gives --mode before --song, so the check that they go together can't be made
    // until all the arguments are read.
    const Case cases[] = {
        {{"--song", "thunder-run", "--mode", "duet"}, nullptr},
        {{"--mode", "duet", "--song", "thunder-run", "--autoplay", "--headless"}, nullptr},
        {{"--mode", "duet"}, "--mode duet goes with --song"},
        {{"--mode", "duet", "--chart", "x.json"}, "--mode duet goes with --song"},
        {{"--song", "thunder-run", "--mode", "duet", "--difficulty", "Hard"}, "Easy chart"},
        {{"--song", "thunder-run", "--mode", "solo"}, "--mode wants duet"},
        {{"--song", "thunder-run", "--mode"}, "--mode needs a value"},
    };
    for (const Case& c : cases) {
        Options options;
        std::string error;
        const ParseResult result = Parse(c.args, options, error);
        if (!c.error) {
            EXPECT_EQ(result, ParseResult::Run) << error;
            EXPECT_TRUE(options.duet);
            continue;
        }
        EXPECT_EQ(result, ParseResult::Error) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
