#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

// The arithmetic of every count the player owns: coins, hearts, free spins and the coin totals earned and
// spent. A count is a whole number from 0 to kMax (the store's 32-bit int): a change that would pass either
// end stops there, where plain int arithmetic would wrap (2147483647 coins and a win of 300 make
// -2147483349).
struct Balance {
    static constexpr int kMax = std::numeric_limits<int>::max();

    // The nearest count to value.
    static constexpr int Clamp(std::int64_t value) {
        return static_cast<int>(std::clamp<std::int64_t>(value, 0, kMax));
    }
    // balance + change, stopping at 0 and kMax; a balance below 0 counts as 0.
    static constexpr int Add(int balance, std::int64_t change) {
        return Clamp(std::max(0, balance) + std::clamp<std::int64_t>(change, -std::int64_t{kMax}, kMax));
    }
};
