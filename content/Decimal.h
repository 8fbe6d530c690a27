#pragma once
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace Quavera {

// An exact base-10 number, as a chart holds its numbers: a coefficient of up to kDigits digits times a power
// of ten. Parsing keeps every digit and the scale, so "1500.000" prints back as "1500.000" and
// "0.1000000000000000000000001" stays itself, where a double would make them 1500 and 0.1; a text with more
// than kDigits significant digits is rounded half to even. Values compare by value (1.0 == 1).
// Sixteen bytes, so a chart's notes cost no more than a pair of doubles each.
class Decimal {
public:
    static constexpr int kDigits = 34;
    // |power of ten|; wider than a double's 308, so every number the chart reader hands over fits (its JSON
    // parser refuses the ones past a double's range).
    static constexpr int kMaxExponent = 8000;

    Decimal() = default;          // 0
    Decimal(std::int64_t value);  // NOLINT: implicit, so chart code and tests can write Decimal d = 1500
    static Decimal FromUnsigned(std::uint64_t value);

    // The JSON number grammar ("-12.50", "1.5E+3"); nullopt for anything else, and for magnitudes past
    // 10^kMaxExponent. Magnitudes below 10^-kMaxExponent read as 0.
    static std::optional<Decimal> Parse(std::string_view text);
    // The float to 7 significant digits, all a float is good for (0.1f gives 0.1); nullopt for NaN and inf.
    static std::optional<Decimal> FromFloat(float value);
    // a / b to kDigits significant digits, half to even; exact quotients keep their short form (1 / 4 =
    // 0.25). nullopt when b is 0 or the quotient leaves the range.
    static std::optional<Decimal> Divide(const Decimal& a, const Decimal& b);

    // Plain notation, never an exponent: the source text when the number was written that way.
    std::string ToString() const;
    double ToDouble() const;  // the nearest double, +-inf or 0 past its range
    float ToFloat() const;    // the nearest float, rounded once from the exact value

    // Digits before the point, truncated towards zero and read straight from the coefficient
    // (3.99999999999999999 gives 3, which a double would make 4); nullopt when it does not fit.
    std::optional<std::int64_t> IntegerPart() const;
    // The value when it is a whole number that fits; nullopt otherwise (120.0 gives 120, 120.5 nothing).
    std::optional<std::int64_t> ToInt64() const;

    bool IsZero() const { return Coefficient() == 0; }
    bool IsNegative() const { return Negative() && !IsZero(); }  // below zero; -0 is not
    Decimal operator-() const;

    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::weak_ordering operator<=>(const Decimal& a, const Decimal& b) { return Compare(a, b) <=> 0; }
    friend std::ostream& operator<<(std::ostream& out, const Decimal& value);

private:
    using U128 = unsigned __int128;

    // The coefficient needs 113 bits; the rest of high_ holds the biased exponent and the sign.
    static constexpr int kHighBits = 49;
    static constexpr int kExponentBits = 14;
    static constexpr std::uint64_t kBias = 8191;

    U128 Coefficient() const;
    int Exponent() const;
    bool Negative() const { return (high_ >> 63) != 0; }

    // Any coefficient and exponent, rounded half to even (sticky: digits already dropped were not all zero)
    // to kDigits digits; nullopt past the range.
    static std::optional<Decimal> Round(bool negative, U128 coefficient, std::int64_t exponent, bool sticky);
    static Decimal Pack(bool negative, U128 coefficient, int exponent);
    static int Compare(const Decimal& a, const Decimal& b);
    std::string CoefficientDigits() const;
    std::string ScientificText() const;  // "-123e-2": the exact value for from_chars
    // ToDouble and ToFloat: the nearest T, read once from the exact text, +-inf or 0 past T's range.
    template <typename T>
    T Nearest() const;

    std::uint64_t low_ = 0;
    std::uint64_t high_ = kBias << kHighBits;
};

}  // namespace Quavera
