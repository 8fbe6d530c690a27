#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace Engine {

// A number of untrusted JSON (catalogues, stored records, rigs), checked to fit the type it is narrowed to.
// nlohmann's own get<int>() of 1e300 is undefined behaviour, and its get<float>() of 1e39 is infinite, so
// every reader of a number field goes through Get.
//
// An integer type takes a whole number in its range, written as an integer or as a decimal with no fraction
// (3, 3.0 and 3e0 alike: JSON has one kind of number, and an editor or a script may well write 3.0); 2.5,
// 1e300 and -1e10 are refused for an int, not cut to 2 or to some other int. float takes any number within
// +-FLT_MAX (about 3.4e38), double any number nlohmann parsed (it refuses the ones past a double's range).
// A bool, a string, null or a container is refused for every type.
//
// T is int, unsigned, long, unsigned long, long long, unsigned long long, float or double.
struct JsonNumber {
    // The value as a T; nullopt when it is not a number that T holds.
    template <typename T>
    static std::optional<T> Get(const nlohmann::json& value);
    // What Get<T> accepts, for a problem line: "a whole number from -2147483648 to 2147483647".
    template <typename T>
    static std::string Expected();
};

}  // namespace Engine
