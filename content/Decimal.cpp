/*
 * Holds a decimal number as sign, coefficient and biased exponent packed into two 64-bit words,
 * and does the parsing, rounding, division, comparison and printing on them. Text and quotients
 * are built as a wide coefficient with an exponent, and Round brings them within the digit and
 * exponent limits before Pack writes the words; a float takes the text route through Parse.
 * Readers unpack with Coefficient and Exponent. One value can have several encodings (1.0 and 1),
 * so comparison must go through Compare and not through the stored words.
 */
#include "content/Decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <system_error>

namespace Quavera {
namespace {

using U128 = unsigned __int128;

// 10^0 .. 10^38, the largest power of ten below 2^128.
constexpr std::array<U128, 39> MakePowers() {
    std::array<U128, 39> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}
constexpr std::array<U128, 39> kPow10 = MakePowers();
constexpr U128 kLimit = kPow10[Decimal::kDigits];  // coefficients stay below this

// Stops at 39 because the table ends at 10^38; a U128 has no more digits than that.
int DigitCount(U128 value) {
    int digits = 0;
    while (digits < 39 && value >= kPow10[digits]) ++digits;
    return digits;  // 0 for 0
}

}  // namespace

Decimal::Decimal(std::int64_t value) {
    const bool negative = value < 0;
    const std::uint64_t bits = static_cast<std::uint64_t>(value);
    // Negating the unsigned bits is defined even for the smallest int64, whose magnitude 2^63 no
    // int64 can hold.
    const std::uint64_t magnitude = negative ? 0 - bits : bits;
    *this = Pack(negative, magnitude, 0);
}

Decimal Decimal::FromUnsigned(std::uint64_t value) {
    // A 64-bit value has at most 20 digits, under kDigits, so it needs no Round.
    return Pack(false, value, 0);
}

U128 Decimal::Coefficient() const {
    const U128 top = high_ & ((std::uint64_t{1} << kHighBits) - 1);
    return (top << 64) | low_;
}

int Decimal::Exponent() const {
    // The field holds exponent + 8191, so -8000..8000 is stored as 191..16191, which fits 14 bits.
    const std::uint64_t biased = (high_ >> kHighBits) & ((std::uint64_t{1} << kExponentBits) - 1);
    return static_cast<int>(static_cast<std::int64_t>(biased) - static_cast<std::int64_t>(kBias));
}

// Checks nothing: the coefficient must be below kLimit and the exponent within kMaxExponent either
// way, or the fields would run into each other.
Decimal Decimal::Pack(bool negative, U128 coefficient, int exponent) {
    Decimal d;
    d.low_ = static_cast<std::uint64_t>(coefficient);
    d.high_ = static_cast<std::uint64_t>(coefficient >> 64) |
              (static_cast<std::uint64_t>(exponent + static_cast<std::int64_t>(kBias)) << kHighBits) |
              (std::uint64_t{negative} << 63);
    return d;
}

std::optional<Decimal> Decimal::Round(bool negative, U128 coefficient, std::int64_t exponent, bool sticky) {
    // Drop digits past kDigits, then enough more to lift a tiny exponent into range.
    int drop = std::max(0, DigitCount(coefficient) - kDigits);
    // Both reasons to drop digits are added up first, so the value is rounded once. 12345e-8002
    // has drop 0 and more 2, and becomes 123e-8000 with 45 as the rest.
    if (exponent + drop < -kMaxExponent) {
        const std::int64_t more = -kMaxExponent - (exponent + drop);
        // kPow10 ends at 10^38. Dropping 39 digits or more from a number below 2^128, about
        // 3.4e38, leaves less than half a unit, so 0 is also the rounded result.
        if (drop + more > 38) return Decimal(0);  // far below the smallest step: 0
        drop += static_cast<int>(more);
    }
    if (drop > 0) {
        const U128 step = kPow10[drop];
        const U128 rest = coefficient % step;
        // step is at least 10 and so even, which makes half exact.
        const U128 half = step / 2;
        coefficient /= step;
        exponent += drop;
        // A rest equal to half is a true tie only when nothing non-zero was dropped earlier;
        // sticky pushes it above half. True ties go to the even neighbour: 12.5 gives 12, 13.5
        // gives 14.
        const bool up = rest > half || (rest == half && (sticky || (coefficient & 1) != 0));
        // Rounding up 34 nines gives 10^34, one digit too many; dividing by 10 is exact there.
        if (up && ++coefficient == kLimit) {
            coefficient /= 10;
            ++exponent;
        }
    }
    // Zero exists at any scale, so its exponent is clamped instead of refused: 0e9000 becomes
    // 0e8000, while 0.000 keeps its exponent of -3.
    if (coefficient == 0) {
        return Pack(negative, 0,
                    static_cast<int>(std::clamp<std::int64_t>(exponent, -kMaxExponent, kMaxExponent)));
    }
    // A large exponent may still fit once the coefficient takes trailing zeros (5e8001 is 50e8000).
    while (exponent > kMaxExponent && coefficient * 10 < kLimit) {
        coefficient *= 10;
        --exponent;
    }
    if (exponent > kMaxExponent) return std::nullopt;
    return Pack(negative, coefficient, static_cast<int>(exponent));
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    std::size_t at = 0;
    const auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    bool negative = false;
    if (at < text.size() && text[at] == '-') {
        negative = true;
        ++at;
    }
    U128 coefficient = 0;
    int kept = 0;  // significant digits in coefficient
    std::int64_t exponent = 0;
    int roundDigit = -1;  // the first digit that did not fit
    bool sticky = false;  // any later digit that did not fit was not 0
    const auto take = [&](int d, bool fraction) {
        // Leading zeros use up none of the kDigits, but those after the point still lower the
        // exponent: 0.05 becomes 5e-2.
        if (coefficient == 0 && d == 0) {
            if (fraction) --exponent;
            return;
        }
        if (kept < kDigits) {
            coefficient = coefficient * 10 + static_cast<unsigned>(d);
            ++kept;
            if (fraction) --exponent;
        } else {
            if (roundDigit < 0)
                roundDigit = d;
            else
                sticky = sticky || d != 0;
            // A dropped digit before the point still stands for a decimal place, so the exponent
            // grows; one dropped after the point changes neither number.
            if (!fraction) ++exponent;
        }
    };
    if (!digit(at)) return std::nullopt;
    while (digit(at)) take(text[at++] - '0', false);
    if (at < text.size() && text[at] == '.') {
        if (!digit(++at)) return std::nullopt;
        while (digit(at)) take(text[at++] - '0', true);
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool minus = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) minus = text[at++] == '-';
        if (!digit(at)) return std::nullopt;
        std::int64_t power = 0;
        // Saturate: an exponent of a million is already far past the range either way.
        while (digit(at)) power = std::min<std::int64_t>(power * 10 + (text[at++] - '0'), 1'000'000);
        exponent += minus ? -power : power;
    }
    // Anything left over, even a space, refuses the whole text.
    if (at != text.size()) return std::nullopt;
    // Fold the first dropped digit back in as the last digit of a one-digit-wider coefficient, so Round
    // applies the one rounding rule.
    if (roundDigit >= 0) {
        // 34 kept digits plus this one stay below 10^35, well inside 128 bits.
        coefficient = coefficient * 10 + static_cast<unsigned>(roundDigit);
        --exponent;
    }
    return Round(negative, coefficient, exponent, sticky);
}

std::optional<Decimal> Decimal::FromFloat(float value) {
    if (!std::isfinite(value)) return std::nullopt;
    char text[32];
    // Precision 6 means one digit before the point and six after it, seven in all. 0.1f is written
    // 1.000000e-01, parsed as 1000000e-7 and stripped below to 1e-1.
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 6);
    std::optional<Decimal> d = Parse(std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
    if (!d) return std::nullopt;
    // Trailing zeros of the fraction say nothing here: 100.0f is 100, not 100.0000.
    U128 coefficient = d->Coefficient();
    int exponent = d->Exponent();
    while (exponent < 0 && coefficient != 0 && coefficient % 10 == 0) {
        coefficient /= 10;
        ++exponent;
    }
    if (coefficient == 0) exponent = 0;
    return Pack(d->Negative(), coefficient, exponent);
}

std::optional<Decimal> Decimal::Divide(const Decimal& a, const Decimal& b) {
    const U128 divisor = b.Coefficient();
    // Tests the coefficient, so 0.00 and -0 count as zero too.
    if (divisor == 0) return std::nullopt;
    const bool negative = a.Negative() != b.Negative();
    std::int64_t exponent = std::int64_t{a.Exponent()} - b.Exponent();
    U128 quotient = a.Coefficient() / divisor;
    U128 rest = a.Coefficient() % divisor;
    // Long division, one digit at a time; rest < divisor < 10^34 keeps rest * 10 inside 128 bits.
    while (rest != 0 && DigitCount(quotient) < kDigits) {
        rest *= 10;
        quotient = quotient * 10 + rest / divisor;
        rest %= divisor;
        --exponent;
    }
    if (rest != 0) {
        // One more digit decides the rounding; a non-zero remainder after it is the sticky part.
        rest *= 10;
        quotient = quotient * 10 + rest / divisor;
        rest %= divisor;
        --exponent;
    }
    return Round(negative, quotient, exponent, rest != 0);
}

Decimal Decimal::operator-() const {
    Decimal d = *this;
    // Negating 0 gives a -0 that still compares equal to 0 and for which IsNegative is false.
    d.high_ ^= std::uint64_t{1} << 63;
    return d;
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
    // Zero gets a sign of its own, so 0, -0 and 0.00 are equal whatever their exponents.
    const int signA = a.IsZero() ? 0 : (a.Negative() ? -1 : 1);
    const int signB = b.IsZero() ? 0 : (b.Negative() ? -1 : 1);
    if (signA != signB || signA == 0) return signA < signB ? -1 : (signA > signB ? 1 : 0);
    U128 ca = a.Coefficient(), cb = b.Coefficient();
    const int da = DigitCount(ca), db = DigitCount(cb);
    // The power of ten of the leading digit decides, unless it is the same for both.
    const int leadA = a.Exponent() + da, leadB = b.Exponent() + db;
    int magnitude = 0;
    if (leadA != leadB) {
        magnitude = leadA < leadB ? -1 : 1;
    } else {
        // With equal leading places, padding the shorter coefficient to the longer one's digit
        // count lines up the digits and stays below kLimit. 1.5 against 1.50 is 15 against 150,
        // and 15 becomes 150.
        if (da < db) ca *= kPow10[db - da];
        if (db < da) cb *= kPow10[da - db];
        magnitude = ca < cb ? -1 : (ca > cb ? 1 : 0);
    }
    // Between two negatives the larger magnitude is the smaller value.
    return signA * magnitude;
}

std::optional<std::int64_t> Decimal::IntegerPart() const {
    const U128 coefficient = Coefficient();
    const int exponent = Exponent();
    U128 whole = 0;
    if (exponent >= 0) {
        // The largest int64 has 19 digits. Refusing longer values here also keeps the
        // multiplication below from overflowing.
        if (coefficient != 0 && DigitCount(coefficient) + exponent > 19) return std::nullopt;
        // Only a zero coefficient can come here with an exponent above 19; the min keeps the table
        // index in range for it.
        whole = coefficient * kPow10[std::min(exponent, 19)];
    } else {
        whole = -exponent > 38 ? 0 : coefficient / kPow10[-exponent];
    }
    // The negative side reaches one further, to -2^63.
    const U128 limit = U128(std::numeric_limits<std::int64_t>::max()) + (IsNegative() ? 1 : 0);
    if (whole > limit) return std::nullopt;
    // Negated in unsigned arithmetic and then narrowed, so -2^63 comes out right without a signed
    // overflow.
    if (IsNegative()) return static_cast<std::int64_t>(U128(0) - whole);
    return static_cast<std::int64_t>(whole);
}

std::optional<std::int64_t> Decimal::ToInt64() const {
    const int exponent = Exponent();
    if (exponent < 0 && -exponent <= 38 && Coefficient() % kPow10[-exponent] != 0) return std::nullopt;
    // Past the table's reach a non-zero coefficient, below 10^34, is all fraction, so the value
    // cannot be whole.
    if (exponent < -38 && !IsZero()) return std::nullopt;
    return IntegerPart();
}

std::string Decimal::CoefficientDigits() const {
    U128 coefficient = Coefficient();
    if (coefficient == 0) return "0";
    std::string digits;
    while (coefficient != 0) {
        digits.push_back(static_cast<char>('0' + static_cast<int>(coefficient % 10)));
        coefficient /= 10;
    }
    std::reverse(digits.begin(), digits.end());
    return digits;
}

std::string Decimal::ToString() const {
    std::string digits = CoefficientDigits();
    const int exponent = Exponent();
    if (exponent >= 0) {
        // A zero with a positive exponent prints as a single 0.
        if (!IsZero()) digits.append(static_cast<std::size_t>(exponent), '0');
    } else {
        // How many digits stand before the point: 1250e-2 has 4 - 2 = 2 and prints 12.50.
        const int point = static_cast<int>(digits.size()) + exponent;
        if (point > 0) {
            digits.insert(static_cast<std::size_t>(point), 1, '.');
        } else {
            // Pads so that one zero stands before the point, then overwrites the second zero with
            // it: 5e-3 has point -2, becomes 00005 and then 0.005.
            digits.insert(0, static_cast<std::size_t>(2 - point), '0');
            digits[1] = '.';
        }
    }
    if (Negative()) digits.insert(digits.begin(), '-');
    return digits;
}

std::string Decimal::ScientificText() const {
    std::string text = Negative() ? "-" : "";
    text += CoefficientDigits();
    text += 'e';
    text += std::to_string(Exponent());
    return text;
}

// Goes through text so that from_chars does the one rounding; multiplying by a power of ten in T
// could round more than once.
template <typename T>
T Decimal::Nearest() const {
    const std::string text = ScientificText();
    T value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // from_chars reports overflow and underflow with the same error and leaves value
        // untouched. The place of the leading digit tells them apart: 401 for 1e400, -399 for
        // 1e-400.
        const bool huge = Exponent() + DigitCount(Coefficient()) > 0;
        value = huge ? std::numeric_limits<T>::infinity() : T{0};
        if (Negative()) value = -value;
    }
    return value;
}

double Decimal::ToDouble() const {
    return Nearest<double>();
}

float Decimal::ToFloat() const {
    return Nearest<float>();
}

std::ostream& operator<<(std::ostream& out, const Decimal& value) {
    return out << value.ToString();
}

static_assert(sizeof(Decimal) == 16);

}  // namespace Quavera
