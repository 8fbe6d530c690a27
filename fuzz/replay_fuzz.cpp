// A kept replay (gameplay/Replay.h): whatever the file holds, a replay read from it is on the four lanes
// and, written again, reads back the same; a refusal always says why.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "gameplay/Replay.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto replay = Quavera::GamePlay::Replay::FromText(text, error);
    FUZZ_REQUIRE(replay.has_value() == error.empty(), "a replay both read and refused, or neither");
    if (!replay) return 0;
    for (const auto& p : replay->presses) {
        FUZZ_REQUIRE(std::isfinite(p.ms), "a press at a time that is not finite");
        FUZZ_REQUIRE(p.lane >= 0 && p.lane <= 3, "a press off the four lanes");
    }
    std::string again;
    const auto back = Quavera::GamePlay::Replay::FromText(replay->ToText(), again);
    FUZZ_REQUIRE(back.has_value(), "a replay written again cannot be read");
    FUZZ_REQUIRE(back->presses.size() == replay->presses.size() &&
                     !Quavera::GamePlay::FirstMismatch(back->judgements, replay->judgements),
                 "a replay written again reads back otherwise");
    return 0;
}
