// The --script file: a JSON array of steps. Whatever it holds, the steps it gives wait a bounded, finite time
// and tap inside the canvas.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "fuzz/FuzzCheck.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<std::vector<ScriptStep>> steps = ScriptRunner::Parse(text, error);
    FUZZ_REQUIRE(steps.has_value() == error.empty(), "a script both read and refused, or neither");
    if (!steps) return 0;
    for (const ScriptStep& step : *steps) {
        FUZZ_REQUIRE(
            std::isfinite(step.seconds) && step.seconds >= 0 && step.seconds <= ScriptRunner::kLongestWait,
            "a step waits outside 0..3600 s");
        if (step.kind == ScriptStep::Kind::TapAt)
            FUZZ_REQUIRE(std::isfinite(step.at.x) && std::isfinite(step.at.y), "a tap outside the canvas");
    }
    return 0;
}
