// The result screen's offer, through the real binary: a song played 12 ms late on every note ends on the
// timing card's suggestion, and one tap saves the audio offset that centres the presses.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/BinaryRun.h"

namespace {

using OffsetSuggestionScript = ScriptedBinary;

TEST_F(OffsetSuggestionScript, LatePressesAreOfferedTheirOffsetAndOneTapSavesIt) {
    const std::string judged = (dir / "auto.json").string();
    ASSERT_EQ(RunBinary("--headless --song midnight-arcade --autoplay --judgements " + judged).status, 0);
    std::ifstream in(judged);
    const nlohmann::json all = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(all.is_array());
    nlohmann::json taps = nlohmann::json::array();
    for (const auto& j : all)
        if (!j[4].get<bool>()) {
            taps.push_back({j[0].get<double>() + 12, j[1], "down"});
            taps.push_back({j[0].get<double>() + 52, j[1], "up"});
        }
    ASSERT_GE(taps.size(), 100u);
    std::ofstream(dir / "taps.json") << taps.dump();

    const BinaryRun run = RunBinary("--headless --data-dir " + dir.string() + " --set \"Audio Offset=3\"" +
                                    " --song midnight-arcade --taps " + (dir / "taps.json").string() + " --script " +
                                    Script(R"([
        {"wait_for": {"panel": "PanelLuckyCoin"}, "timeout": 400}, {"wait": 1},
        {"tap": "btnApplyOffset"},
        {"expect": {"keys": {"Audio Offset": -9}}}])"));
    EXPECT_EQ(run.status, 0) << run.lastLine;
}

}  // namespace
