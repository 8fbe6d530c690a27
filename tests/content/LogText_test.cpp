/*
 * Checks how text and numbers are made fit for a log line. Readable UTF-8 passes unchanged, other
 * bytes become hex escapes and long text is cut, while long numbers are shortened without losing
 * their size.
 */
#include "content/LogText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Quavera::Decimal;

TEST(LogText, EscapesWhatIsNotPrintableUtf8AndCutsLongText) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string shown;
    };
    // The literal with \xFF is split because the b after it would otherwise be read as another hex
    // digit.
    const Case cases[] = {
        {"song.json", 40, "song.json"},
        {"caf\xC3\xA9 \xE2\x99\xAA", 40, "caf\xC3\xA9 \xE2\x99\xAA"},
        {"a\xFF"
         "b",
         40, "a\\xFFb"},
        {"\xC3", 40, "\\xC3"},                    // a sequence cut short
        {"\xC0\xAF", 40, "\\xC0\\xAF"},           // an overlong '/'
        {"\xED\xA0\x80", 40, "\\xED\\xA0\\x80"},  // a surrogate
        {"line\nbreak\x7F", 40, "line\\x0Abreak\\x7F"},
        {"abcdef", 3, "abc..."},
    };
    for (const Case& c : cases) EXPECT_EQ(Quavera::LogText(c.text, c.max), c.shown) << c.text;
}

TEST(LogText, LongNumbersInSixDigitsAndAPowerOfTen) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // Extra digits are cut, not rounded: 1.234567891 becomes 1.23456, not 1.23457. 1e8000 is far
    // past a double and must survive.
    const Case cases[] = {
        {"1500.000", "1500.000"},           {"-12.5", "-12.5"},     {"1e300", "1e300"},
        {"-1.234567891e40", "-1.23456e40"}, {"1.5e-30", "1.5e-30"}, {"1e8000", "1e8000"},
    };
    for (const Case& c : cases) {
        const auto value = Decimal::Parse(c.text);
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(Quavera::LogNumber(*value), c.shown) << c.text;
    }
}

}  // namespace
