/*
 * Pins down how decimal numbers are read, printed, compared, converted and divided, with literals
 * whose digits a double could not hold. Text goes through the D helper into a Decimal, and the
 * tests then check its printed form or a converted value against a table. Printed text is compared
 * where trailing zeros or the sign of zero matter, because equality goes by value and would hide
 * both. Results that cannot be represented come back as an empty optional, or as infinity or zero
 * in the float conversions.
 */
#include "content/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

using Quavera::Decimal;

// A literal that fails to parse is recorded as a failure and replaced by a default Decimal, so the
// remaining rows of a table still run instead of reading an empty optional.
Decimal D(const char* text) {
    const std::optional<Decimal> d = Decimal::Parse(text);
    EXPECT_TRUE(d) << text;
    return d.value_or(Decimal());
}

TEST(DecimalTest, PrintsBackTheTextItWasParsedFrom) {
    const char* texts[] = {
        "0",
        "-0",
        "0.000",
        "7",
        "-42",
        "1500",
        "1500.000",
        "0.5",
        "-0.25",
        "0.000123",
        "100.10",
        "1234.567890123456789012345",  // 25 significant digits: a double keeps 17
        "0.1000000000000000000000001",
        "9999999999999999999999999999999999",  // 34 nines, the widest coefficient
        "-12345678901234567890.12345678901234",
        "18446744073709551616",  // 2^64, past every integer type
    };
    // Strings are compared, not values: "0.000" and "0" are equal as Decimals, so a value
    // comparison would miss lost trailing zeros.
    for (const char* text : texts) EXPECT_EQ(D(text).ToString(), text);
}

TEST(DecimalTest, ExponentsAndLongTextsReadExactly) {
    struct Case {
        const char* text;
        const char* printed;
    };
    const Case cases[] = {
        {"1.5e3", "1500"},
        {"1.5E+3", "1500"},
        {"25e-4", "0.0025"},
        {"-1E-2", "-0.01"},
        // Past 34 significant digits the text is rounded half to even.
        {"1.00000000000000000000000000000000049", "1.000000000000000000000000000000000"},
        {"1.00000000000000000000000000000000051", "1.000000000000000000000000000000001"},
        {"1.00000000000000000000000000000000050", "1.000000000000000000000000000000000"},
        {"1.00000000000000000000000000000000150", "1.000000000000000000000000000000002"},
        {"99999999999999999999999999999999999", "100000000000000000000000000000000000"},
        {"1e-9000", "0"},
    };
    // In the two tie rows the digits after the 34th are exactly 50: a kept last digit of 0 is even
    // and stays, while a kept 1 is odd and becomes 2. A tiny exponent such as 1e-9000 reads as
    // zero.
    for (const Case& c : cases) EXPECT_EQ(D(c.text).ToString(), c.printed) << c.text;
    EXPECT_EQ(D("1e300").ToString(), "1" + std::string(300, '0'));
}

TEST(DecimalTest, RefusesWhatIsNotANumber) {
    const char* texts[] = {"",     "-",   "+1",  ".5",  "1.", "1e", "1e+",
                           "0x10", "1,5", "NaN", "inf", "1 ", " 1", "1e9000"};
    // "1e9000" is well formed but too large, and is refused, unlike 1e-9000, which reads as zero.
    // The whole text must match, so a single space at either end is enough to refuse it.
    for (const char* text : texts) EXPECT_FALSE(Decimal::Parse(text)) << '"' << text << '"';
}

TEST(DecimalTest, ComparesByValue) {
    EXPECT_EQ(D("1.0"), D("1"));
    EXPECT_EQ(D("-0"), D("0.000"));
    EXPECT_EQ(D("1500"), D("1.5e3"));
    // The operands differ by 1e-25, far below the spacing of doubles near 0.1, so comparing
    // through double would call them equal.
    EXPECT_LT(D("0.1"), D("0.1000000000000000000000001"));
    EXPECT_LT(D("-2"), D("-1.5"));
    EXPECT_LT(D("-0.001"), D("0"));
    EXPECT_LT(D("99.99"), D("100"));
    EXPECT_GT(D("1e20"), D("99999999999999999999"));
    EXPECT_NE(D("3.99999999999999999"), D("4"));
}

TEST(DecimalTest, IntegerPartComesFromTheDigitsNotADouble) {
    struct Case {
        const char* text;
        // Empty when the integer part does not fit 64 signed bits. The fraction is cut toward
        // zero, so -6.7 gives -6 and -0.5 gives 0.
        std::optional<std::int64_t> whole;
    };
    const Case cases[] = {
        {"3.99999999999999999", 3},  // as a double this is 4.0
        {"6.7", 6},
        {"-6.7", -6},
        {"-0.5", 0},
        {"7", 7},
        {"1.5e3", 1500},
        {"0.0000001", 0},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"1e19", std::nullopt},
        {"1e-100", 0},
    };
    // Confirms that the first row is a real trap: its double is 4.0, so a result of 3 can only
    // come from the digits.
    ASSERT_EQ(D("3.99999999999999999").ToDouble(), 4.0);
    for (const Case& c : cases) EXPECT_EQ(D(c.text).IntegerPart(), c.whole) << c.text;
}

// Where IntegerPart cuts a fraction off, ToInt64 gives nothing for 120.5. Wholeness is judged by
// value, so 120.000 and 1.2e2 both pass.
TEST(DecimalTest, ToInt64OnlyForWholeNumbers) {
    EXPECT_EQ(D("120").ToInt64(), 120);
    EXPECT_EQ(D("120.000").ToInt64(), 120);
    EXPECT_EQ(D("1.2e2").ToInt64(), 120);
    EXPECT_EQ(D("120.5").ToInt64(), std::nullopt);
    EXPECT_EQ(D("1e-50").ToInt64(), std::nullopt);
    EXPECT_EQ(D("1e30").ToInt64(), std::nullopt);
}

TEST(DecimalTest, ConvertsToTheNearestFloatAndDouble) {
    EXPECT_EQ(D("0.1").ToFloat(), 0.1f);
    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_EQ(D("-1500.25").ToFloat(), -1500.25f);
    // Rounded once from the exact value: half way between two floats above 1 goes to the even one.
    EXPECT_EQ(D("1.000000059604644775390625").ToFloat(), 1.0f);
    // The excess over the half-way point is 1e-24, which a double near 1 cannot hold. Going
    // through double would land on the tie and round down to 1.0f.
    EXPECT_EQ(D("1.000000059604644775390626").ToFloat(), std::nextafter(1.0f, 2.0f));
    EXPECT_EQ(D("1e300").ToFloat(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(D("-1e300").ToFloat(), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(D("1e-300").ToFloat(), 0.0f);
    EXPECT_EQ(D("1e-8000").ToDouble(), 0.0);
    EXPECT_EQ(D("1e8000").ToDouble(), std::numeric_limits<double>::infinity());
}

TEST(DecimalTest, DividesToThirtyFourDigits) {
    struct Case {
        const char* a;
        const char* b;
        const char* quotient;
    };
    const Case cases[] = {
        {"1", "4", "0.25"},
        {"10", "4", "2.5"},
        {"100", "4", "25"},
        {"1", "3", "0.3333333333333333333333333333333333"},
        {"2", "3", "0.6666666666666666666666666666666667"},
        {"-1500", "0.45", "-3333.333333333333333333333333333333"},
        {"1500.000", "2", "750.000"},
        {"0", "7", "0"},
    };
    // Exact quotients stay short, and 1500.000 / 2 keeps the dividend's three decimals. 2 / 3 does
    // not end, so its last digit is rounded up to 7.
    for (const Case& c : cases) {
        const std::optional<Decimal> q = Decimal::Divide(D(c.a), D(c.b));
        ASSERT_TRUE(q) << c.a << " / " << c.b;
        EXPECT_EQ(q->ToString(), c.quotient) << c.a << " / " << c.b;
    }
    EXPECT_FALSE(Decimal::Divide(D("1"), D("0")));
    // The quotient would be 1e16000, beyond the exponent range, and is reported in the same way as
    // a zero divisor.
    EXPECT_FALSE(Decimal::Divide(D("1e8000"), D("1e-8000")));
}

TEST(DecimalTest, FromFloatKeepsSevenDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // 0.1f is really about 0.10000000149, so seven digits give back the short "0.1", and 1.0f /
    // 3.0f stops after seven threes.
    const Case cases[] = {
        {0.1f, "0.1"},          {100.0f, "100"}, {0.45f, "0.45"}, {-2.5f, "-2.5"}, {1.0f / 3.0f, "0.3333333"},
        {1e10f, "10000000000"}, {0.0f, "0"}};
    for (const Case& c : cases) {
        const std::optional<Decimal> d = Decimal::FromFloat(c.value);
        ASSERT_TRUE(d) << c.value;
        EXPECT_EQ(d->ToString(), c.text);
    }
    EXPECT_FALSE(Decimal::FromFloat(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(Decimal::FromFloat(std::numeric_limits<float>::infinity()));
}

TEST(DecimalTest, IntegersFromTheJsonReaderAreExact) {
    // The lowest value has no positive counterpart in 64 bits, so printing it by negating the
    // integer first would overflow.
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(Decimal::FromUnsigned(std::numeric_limits<std::uint64_t>::max()).ToString(),
              "18446744073709551615");
    EXPECT_EQ((-Decimal(5)).ToString(), "-5");
    EXPECT_TRUE(D("-0").IsZero());
    // Zero is never negative here, although "-0" keeps its sign when printed.
    EXPECT_FALSE(D("-0").IsNegative());
    EXPECT_TRUE(D("-0.001").IsNegative());
}

}  // namespace
