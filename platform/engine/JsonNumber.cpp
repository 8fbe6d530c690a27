/*
 * Narrows a JSON number to a C++ type only when the value fits, and words the accepted range for
 * messages. Get branches at compile time: integer targets are checked according to how the parser
 * stored the number, floating targets through a double.
 */
#include "platform/engine/JsonNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>

namespace Engine {

template <typename T>
std::optional<T> JsonNumber::Get(const nlohmann::json& value) {
    if constexpr (std::is_integral_v<T>) {
        // Must come before is_number_integer, which is also true for unsigned values; reading
        // those as signed would spoil the ones above the signed 64-bit maximum.
        if (value.is_number_unsigned()) {
            const auto whole = value.get<nlohmann::json::number_unsigned_t>();
            if (std::in_range<T>(whole)) return static_cast<T>(whole);
        } else if (value.is_number_integer()) {
            const auto whole = value.get<nlohmann::json::number_integer_t>();
            if (std::in_range<T>(whole)) return static_cast<T>(whole);
        } else if (value.is_number_float()) {
            // T's range as doubles: [-2^digits, 2^digits) signed, [0, 2^digits) unsigned, both exact.
            const double number = value.get<double>();
            // For int, digits is 31, so above is 2147483648: 2147483647.0 passes and 2147483648.0
            // does not. NaN fails the comparisons below.
            const double above = std::ldexp(1.0, std::numeric_limits<T>::digits);
            const double lowest = std::is_signed_v<T> ? -above : 0.0;
            if (number >= lowest && number < above && std::trunc(number) == number)
                return static_cast<T>(number);
        }
        return std::nullopt;
    } else {
        if (!value.is_number()) return std::nullopt;
        const double number = value.get<double>();
        // Checked while still a double, since 1e39 is finite here but too large for a float.
        if (!std::isfinite(number) || std::fabs(number) > static_cast<double>(std::numeric_limits<T>::max()))
            return std::nullopt;
        return static_cast<T>(number);
    }
}

template <typename T>
std::string JsonNumber::Expected() {
    if constexpr (std::is_integral_v<T>) {
        return "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
               std::to_string(std::numeric_limits<T>::max());
    } else {
        char max[32];
        // to_chars writes no terminating NUL, so the string is built from the end pointer it
        // returns.
        const auto written = std::to_chars(max, max + sizeof max, std::numeric_limits<T>::max());
        const std::string text(max, written.ptr);
        return "a number from -" + text + " to " + text;
    }
}

// The template bodies are in a .cpp, so each supported type needs an instantiation here; another
// type would fail to link.
#define QUAVERA_JSON_NUMBER(T)                                                 \
    template std::optional<T> JsonNumber::Get<T>(const nlohmann::json& value); \
    template std::string JsonNumber::Expected<T>();
QUAVERA_JSON_NUMBER(int)
QUAVERA_JSON_NUMBER(unsigned)
QUAVERA_JSON_NUMBER(long)
QUAVERA_JSON_NUMBER(unsigned long)
QUAVERA_JSON_NUMBER(long long)
QUAVERA_JSON_NUMBER(unsigned long long)
QUAVERA_JSON_NUMBER(float)
QUAVERA_JSON_NUMBER(double)
#undef QUAVERA_JSON_NUMBER

}  // namespace Engine
