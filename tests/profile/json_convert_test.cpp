/*
 * Checks how JsonConvert turns records into JSON text and back, and what it refuses. The records
 * below list their fields in a macro, which tells the conversion what members to write and read.
 * DeserializeObject answers unusable input with an empty optional and a logged warning, whereas
 * Parse with a caller's limits reports the cause in a Refusal and logs nothing. The fixture
 * empties the captured log first, so tests can compare it exactly.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "profile/JsonConvert.h"
#include "profile/JsonFields.h"

namespace {

struct Offsets {
    float input = 0;
    float visual = 0;
};
QUAVERA_JSON_RECORD(Offsets, input, visual)

struct Options {
    // Several defaults are neither zero nor empty, so a missing or null member that cleared its
    // field would show.
    int speed = 3;
    bool downScroll = false;
    std::string skin = "classic";
    std::vector<int> lanes{0, 1, 2, 3};
    std::map<std::string, int> counts;
    Offsets offsets;
    std::optional<std::string> note;
    std::optional<Offsets> custom;
};
QUAVERA_JSON_RECORD(Options, speed, downScroll, skin, lanes, counts, offsets, note, custom)

class JsonConvertTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetQuiet(true);
        Engine::Log::TakeCaptured();
    }
    void TearDown() override { Engine::Log::SetQuiet(false); }
};

std::string Nested(int levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

std::string NestedObjects(int levels) {
    std::string text;
    // Starts at 1 because the innermost {} is itself a level: 3 levels give {"a":{"a":{}}}. levels
    // must be at least 1, or the count of closing braces would be negative.
    for (int i = 1; i < levels; ++i) text += R"({"a":)";
    text += "{}";
    text += std::string(levels - 1, '}');
    return text;
}

TEST_F(JsonConvertTest, RecordsWriteOneMemberPerFieldAndReadBack) {
    Options options;
    options.speed = 7;
    options.counts = {{"sick", 12}};
    options.offsets = {0.25f, -0.5f};
    options.custom = Offsets{1, 2};
    const std::string text = JsonConvert::SerializeObject(options);
    // Members are sorted by name, and whole floats keep a decimal point, 1.0, while ints such as
    // 12 have none.
    EXPECT_EQ(
        text,
        R"({"counts":{"sick":12},"custom":{"input":1.0,"visual":2.0},"downScroll":false,"lanes":[0,1,2,3],)"
        R"("offsets":{"input":0.25,"visual":-0.5},"skin":"classic","speed":7})")
        << "the empty optional `note` is left out";

    const std::optional<Options> back = JsonConvert::DeserializeObject<Options>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->speed, 7);
    EXPECT_EQ(back->counts, options.counts);
    EXPECT_EQ(back->offsets.visual, -0.5f);
    EXPECT_FALSE(back->note);
    ASSERT_TRUE(back->custom);
    EXPECT_EQ(back->custom->visual, 2.0f);
}

TEST_F(JsonConvertTest, AbsentNullAndUnknownMembersKeepTheDefaults) {
    // null is treated like an absent member, so speed stays 3, and the unknown member extra is
    // passed over without a warning.
    const auto options = JsonConvert::DeserializeObject<Options>(
        R"({"speed":null,"skin":"neon","extra":[1],"note":"hi","offsets":{}})");
    ASSERT_TRUE(options);
    EXPECT_EQ(options->speed, 3);
    EXPECT_EQ(options->skin, "neon");
    EXPECT_EQ(options->lanes, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(options->note, "hi");
    EXPECT_FALSE(options->custom);
    EXPECT_EQ(Engine::Log::TakeCaptured(), "");
}

TEST_F(JsonConvertTest, UnusableTextGivesNoneWithAWarning) {
    // Some rows are valid JSON of the wrong shape: not an object, or a member of the wrong type.
    // NestedObjects(100'000) is a proper object with just an unknown member, so only its depth can
    // refuse it. The last row is longer than kMaxTextBytes by the 11 characters around the x's.
    const std::string cases[] = {
        "",
        "{bad",
        "{} trailing",
        "[1]",
        "5",
        R"({"speed":"fast"})",
        R"({"lanes":{"a":1}})",
        R"({"offsets":[1,2]})",
        std::string(100'000, '['),
        Nested(100'000),
        NestedObjects(100'000),
        R"({"skin":")" + std::string(JsonConvert::kMaxTextBytes, 'x') + R"("})",
    };
    for (const std::string& text : cases) {
        EXPECT_FALSE(JsonConvert::DeserializeObject<Options>(text, "options")) << text.substr(0, 30);
        const std::string log = Engine::Log::TakeCaptured();
        EXPECT_NE(log.find("warning: options"), std::string::npos)
            << text.substr(0, 30) << ": " << log.substr(0, 200);
    }
}

// A number is refused unless its field holds it exactly: nlohmann alone would make 1e300 an undefined int,
// 2.5 a 2, true a 1 and 1e39 an infinite float.
TEST_F(JsonConvertTest, NumbersThatDoNotFitTheirFieldRefuseTheRecord) {
    struct Case {
        const char* text;
        const char* warning;  // part of the logged line
    };
    // 4294967298 is 2^32 + 2, which would wrap to 2 in a 32-bit int, and -2147483649 is one below
    // the smallest. The warning must locate a value inside a list or map, as in lanes[1] or
    // counts.sick.
    const Case cases[] = {
        {R"({"speed":1e300})", "speed 1e+300 is not a whole number from -2147483648 to 2147483647"},
        {R"({"speed":-1e10})", "speed -10000000000.0 is not a whole number"},
        {R"({"speed":2.5})", "speed 2.5 is not a whole number"},
        {R"({"speed":4294967298})", "speed 4294967298 is not a whole number"},
        {R"({"speed":true})", "speed is boolean, not a whole number"},
        {R"({"lanes":[0,1e300]})", "lanes[1] 1e+300 is not a whole number"},
        {R"({"counts":{"sick":-2147483649}})", "counts.sick -2147483649 is not a whole number"},
        {R"({"offsets":{"input":1e39}})", "input 1e+39 is not a number from -3.4028235e+38 to 3.4028235e+38"},
        {R"({"custom":{"visual":-1e300}})", "visual -1e+300 is not a number from"},
    };
    for (const auto& [text, warning] : cases) {
        EXPECT_FALSE(JsonConvert::DeserializeObject<Options>(text, "options")) << text;
        const std::string log = Engine::Log::TakeCaptured();
        EXPECT_NE(log.find("warning: options is not usable and was ignored: "), std::string::npos) << log;
        EXPECT_NE(log.find(warning), std::string::npos) << text << ": " << log;
    }

    // The value counts, not its spelling: 7.0 and 1e1 are whole and fill ints, and -2 fills a
    // float. 3.4e38 is just under the float limit.
    const auto whole = JsonConvert::DeserializeObject<Options>(
        R"({"speed":7.0,"lanes":[1e1],"offsets":{"input":3.4e38,"visual":-2}})");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->speed, 7);
    EXPECT_EQ(whole->lanes, std::vector<int>{10});
    EXPECT_EQ(whole->offsets.input, 3.4e38f);
    EXPECT_EQ(whole->offsets.visual, -2.0f);
}

TEST_F(JsonConvertTest, ParseStopsAtSixtyFourLevels) {
    struct Case {
        std::string text;
        bool parses;
    };
    // The fifth row is balanced and goes on after the part that is too deep, so a parser that
    // dropped that part and carried on would be caught.
    const Case cases[] = {
        {Nested(JsonConvert::kMaxDepth), true},
        {Nested(JsonConvert::kMaxDepth + 1), false},
        {NestedObjects(JsonConvert::kMaxDepth), true},
        {NestedObjects(JsonConvert::kMaxDepth + 1), false},
        {"[" + Nested(JsonConvert::kMaxDepth) + ",1]", false},
        {"7", true},
    };
    for (const Case& c : cases) {
        const std::optional<nlohmann::json> value = JsonConvert::Parse(c.text);
        EXPECT_EQ(value.has_value(), c.parses) << c.text.size() << " characters";
        if (value) {
            EXPECT_EQ(JsonConvert::Dump(*value), c.text) << "nothing is dropped from what is accepted";
        }
    }
}

TEST_F(JsonConvertTest, ParseWithinACallersLimitsSaysWhyAndLogsNothing) {
    using Fault = JsonConvert::Fault;
    struct Case {
        std::string text;
        JsonConvert::Limits limits;
        std::optional<Fault> fault;  // none: it parses
    };
    // Limits are characters, then levels. The first fault in reading order decides: [[[[[ is
    // TooDeep although it never closes, while [1 2 [[[[[ is NotJson because the missing comma
    // comes before the nesting. [1, 2] is exactly 6 characters and passes; one trailing blank
    // makes 7, which is TooLong.
    const Case cases[] = {
        {Nested(4), {64, 4}, std::nullopt},
        {Nested(5), {64, 4}, Fault::TooDeep},
        {R"([{"a": [{}]}])", {64, 4}, std::nullopt},
        {R"([{"a": [{"b": []}]}])", {64, 4}, Fault::TooDeep},
        {"[[[[[", {64, 4}, Fault::TooDeep},
        {"[1 2 [[[[[", {64, 4}, Fault::NotJson},
        {"{bad", {64, 4}, Fault::NotJson},
        {"[1, 2]", {6, 4}, std::nullopt},
        {"[1, 2] ", {6, 4}, Fault::TooLong},
    };
    for (const Case& c : cases) {
        JsonConvert::Refusal refusal;
        const std::optional<nlohmann::json> value = JsonConvert::Parse(c.text, c.limits, refusal);
        EXPECT_EQ(!value, c.fault.has_value()) << c.text;
        if (!value && c.fault) {
            EXPECT_EQ(refusal.fault, *c.fault) << c.text;
            EXPECT_FALSE(refusal.reason.empty()) << c.text;
        }
    }
    EXPECT_EQ(Engine::Log::TakeCaptured(), "");
}

TEST_F(JsonConvertTest, DumpReplacesInvalidUtf8) {
    Options options;
    // The byte 0xFF never occurs in UTF-8, and nlohmann's dump throws on such text by default.
    // Here it must be replaced, and the result must still load.
    options.skin = "bad\xff";
    EXPECT_EQ(JsonConvert::SerializeObject(options).find("bad\xff"), std::string::npos);
    EXPECT_TRUE(JsonConvert::DeserializeObject<Options>(JsonConvert::SerializeObject(options)));
}

}  // namespace
