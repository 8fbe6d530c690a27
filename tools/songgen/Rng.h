#pragma once
#include <cstdint>
#include <string_view>

namespace Songgen {

// The generator's only source of randomness. Written out (splitmix64) rather than taken from <random>,
// whose distributions differ between standard libraries, so a score renders to the same bytes anywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double Range(double low, double high) { return low + (high - low) * Unit(); }
    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

// FNV-1a, for seeds and stream serial numbers derived from names.
inline std::uint64_t Hash(std::string_view text, std::uint64_t basis = 0xCBF29CE484222325ull) {
    std::uint64_t h = basis;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return h;
}

}  // namespace Songgen
