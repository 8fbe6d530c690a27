/*
 * Parses small JSON texts and checks which ones JsonNumber::Get turns into a number of the
 * requested type. A value that does not fit, or is not a number, must come back as an empty
 * optional rather than wrapped, rounded to a whole number or clamped. The edges of each type are
 * tried from both sides, in integer and in floating-point spelling, since the parser stores the
 * two differently.
 */
#include "platform/engine/JsonNumber.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

using Engine::JsonNumber;

// Each text is one JSON value, parsed as a catalogue or a stored record is.
TEST(JsonNumber, IntTakesWholeNumbersInItsRangeOnly) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit in
    // an int. Spelling alone does not decide: 3.0 and 1e3 are whole and pass, 2.5 does not.
    const Case cases[] = {
        {"0", 0},
        {"-7", -7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"3.0", 3},
        {"1e3", 1000},
        {"-0.0", 0},
        {"2147483648", std::nullopt},
        {"4294967298", std::nullopt},  // nlohmann's get<int> wraps it to 2
        {"18446744073709551615", std::nullopt},
        {"-2147483649", std::nullopt},
        {"2.5", std::nullopt},
        {"1e300", std::nullopt},
        {"-1e10", std::nullopt},
        {"2147483648.0", std::nullopt},
        {"true", std::nullopt},
        {"\"3\"", std::nullopt},
        {"null", std::nullopt},
        {"[3]", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(JsonNumber::Get<int>(nlohmann::json::parse(text)), value) << text;
}

TEST(JsonNumber, WideAndUnsignedIntegersKeepTheirOwnRange) {
    const auto get64 = [](const char* text) {
        return JsonNumber::Get<std::int64_t>(nlohmann::json::parse(text));
    };
    const auto getU = [](const char* text) { return JsonNumber::Get<unsigned>(nlohmann::json::parse(text)); };
    EXPECT_EQ(get64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(get64("-9223372036854775808"), INT64_MIN);
    // -2^63 is exact as a double, so this spelling passes. INT64_MAX is not: converted to double
    // it becomes 2^63, so a plain "not above the maximum" comparison in doubles would let the next
    // line's value through.
    EXPECT_EQ(get64("-9.223372036854775808e18"), INT64_MIN);
    EXPECT_EQ(get64("9.223372036854775808e18"), std::nullopt);  // 2^63, one past the top
    EXPECT_EQ(get64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(getU("4294967295"), 4294967295u);
    EXPECT_EQ(getU("-1"), std::nullopt);
    // A bare cast would truncate this to 0, which is in range, so the fraction has to be refused
    // in its own right.
    EXPECT_EQ(getU("-0.5"), std::nullopt);
}

TEST(JsonNumber, FloatTakesNumbersWithinItsRangeOnly) {
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    // Lost precision is accepted and overflow is not: 1e-50 is too small for a float and becomes
    // 0, while 1e39 is past the largest float and gives nothing.
    const Case cases[] = {
        {"0.5", 0.5f},
        {"-2", -2.0f},
        {"3.4028234663852886e38", 3.4028234663852886e38f},
        {"18446744073709551615", 18446744073709551615.0f},
        {"1e-50", 0.0f},
        {"1e39", std::nullopt},
        {"-1e39", std::nullopt},
        {"1e300", std::nullopt},
        {"false", std::nullopt},
        {"\"0.5\"", std::nullopt},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(JsonNumber::Get<float>(nlohmann::json::parse(text)), value) << text;
    // The text refused as a float above fits a double, so the range follows the requested type.
    EXPECT_EQ(JsonNumber::Get<double>(nlohmann::json::parse("1e300")), 1e300);
}

TEST(JsonNumber, SaysWhatItTakes) {
    EXPECT_EQ(JsonNumber::Expected<int>(), "a whole number from -2147483648 to 2147483647");
    EXPECT_EQ(JsonNumber::Expected<float>(), "a number from -3.4028235e+38 to 3.4028235e+38");
}

}  // namespace
