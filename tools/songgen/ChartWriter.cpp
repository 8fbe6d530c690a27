/*
 * Turns a chart into the JSON text the game reads. ChartJson sorts the notes into bars, gives each
 * bar to the side with more notes in it, then writes every note as time, lane code and hold. Times
 * move from the music's timeline to the note clock by the lead passed in, which ClockLeadMs works
 * out from the score's delays.
 */
#include "tools/songgen/ChartWriter.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace Songgen {
namespace {

// Hundredths of a millisecond: far below the 5 ms the checks allow, and short to write.
double Round2(double ms) {
    return std::round(ms * 100.0) / 100.0;
}

}  // namespace

// The delays are in seconds: 2.0 to the music and 0.5 to the notes give a lead of 1500 ms.
double ClockLeadMs(const Score& score, Difficulty difficulty) {
    const int d = static_cast<int>(difficulty);
    return (static_cast<double>(score.delayMusic[d]) - static_cast<double>(score.delayNote[d])) * 1000.0;
}

std::string ChartJson(const Chart& chart, const Score& score, int bars, double clockLeadMs) {
    using Json = nlohmann::ordered_json;
    const int bpb = score.beatsPerBar;
    std::vector<std::vector<const ChartNote*>> perBar(static_cast<std::size_t>(std::max(bars, 1)));
    for (const ChartNote& n : chart.notes) {
        // The small addition keeps a downbeat that rounding left just short in its own bar: beat
        // 7.9999999 in 4/4 gives 1.99999998, which would floor to bar 1 but must be bar 2.
        const int bar = std::clamp(static_cast<int>(std::floor(n.beat / bpb + 1e-6)), 0, bars - 1);
        perBar[bar].push_back(&n);
    }
    Json sections = Json::array();
    bool mustHit = false;
    for (const auto& notes : perBar) {
        int player = 0, boss = 0;
        for (const ChartNote* n : notes) (n->player ? player : boss)++;
        // On a tie the bar goes to whoever sings first in it; an empty bar keeps the side of the
        // bar before.
        if (player != boss)
            mustHit = player > boss;
        else if (!notes.empty())
            mustHit = notes.front()->player;
        Json list = Json::array();
        for (const ChartNote* n : notes) {
            // Codes are relative to the bar's side: an opponent note in lane 2 is 6 in a player's
            // bar and 2 in the opponent's own.
            const int code = n->lane + (n->player == mustHit ? 0 : 4);
            list.push_back(Json::array({Round2(n->timeMs + clockLeadMs), code, Round2(n->sustainMs)}));
        }
        Json section = Json::object();
        section["mustHitSection"] = mustHit;
        section["typeOfSection"] = 0;
        section["lengthInSteps"] = bpb * 4;
        section["sectionNotes"] = list;
        section["bpm"] = score.bpm;
        section["changeBPM"] = false;
        sections.push_back(section);
    }
    Json song = Json::object();
    song["player1"] = "boy";
    song["player2"] = score.opponent;
    song["speed"] = Round2(score.speed[static_cast<int>(chart.difficulty)]);
    song["needsVoices"] = false;
    song["sectionLengths"] = Json::array();
    song["song"] = score.name;
    song["notes"] = sections;
    song["bpm"] = score.bpm;
    song["sections"] = bars;
    Json root = Json::object();
    root["song"] = song;
    root["bpm"] = score.bpm;
    root["sections"] = bars;
    root["notes"] = Json::array();
    return root.dump() + "\n";
}

}  // namespace Songgen
