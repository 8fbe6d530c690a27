#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "gameplay/Judgement.h"
#include "gameplay/PlayerStat.h"

namespace Quavera::GamePlay {

// One judged note of the player's side (a head note or a hold piece).
struct NoteJudgement {
    float strumMs = 0;
    int lane = 0;
    std::optional<Rating> rating;   // empty: missed
    std::optional<double> pressMs;  // song ms it was judged at; empty for a miss
    bool holdPiece = false;
};

// How a session ended.
struct SessionResult {
    enum class Kind { Win, Lose, Error };
    Kind kind = Kind::Error;
    std::string error;       // for an error: what could not be played
    PlayerStat stats;        // the player's side
    int maxCombo = 0;
    float accuracy = 0;      // percent of the attainable score
    std::string grade;       // letter of the accuracy
    // The player's judgeable objects of the chart: head notes and hold pieces (a chart of 40,000 long holds
    // makes 2.6 x 10^9, past an int).
    std::int64_t notesPlayer = 0;
    std::int64_t notesOpponent = 0;  // the same for the opponent
    double songSeconds = 0;  // the song clock when it ended
    // A duet play: stars reached (0..3), player notes caught (head notes and hold pieces), shower coins
    // caught (of 40).
    struct Duet {
        int stars = 0, catches = 0, coinsCaught = 0;
    };
    std::optional<Duet> duet;
};

// Watches a session: the command line's runs register one as the world's SessionListener service to
// print the result and record the judgements. Calls come from the frame loop.
class SessionListener {
public:
    virtual ~SessionListener() = default;
    virtual void OnJudgement(const NoteJudgement&) {}
    virtual void OnSessionEnd(const SessionResult& result) = 0;  // once per session
};

}  // namespace Quavera::GamePlay
