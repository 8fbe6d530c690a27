// The --taps file: a JSON array of [time_ms, lane, "down" | "up"]. Whatever it holds, the presses it gives
// are on a lane, at a finite time, in time order.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/SongRun.h"
#include "fuzz/FuzzCheck.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<std::vector<SongRun::Tap>> taps = SongRun::ParseTaps(text, error);
    FUZZ_REQUIRE(taps.has_value() == error.empty(), "presses both read and refused, or neither");
    if (!taps) return 0;
    for (std::size_t i = 0; i < taps->size(); ++i) {
        const SongRun::Tap& tap = (*taps)[i];
        FUZZ_REQUIRE(std::isfinite(tap.ms), "a press at a time that is not finite");
        FUZZ_REQUIRE(tap.lane >= 0 && tap.lane <= 3, "a press off the four lanes");
        FUZZ_REQUIRE(i == 0 || (*taps)[i - 1].ms <= tap.ms, "presses out of time order");
    }
    return 0;
}
