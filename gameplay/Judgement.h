#pragma once
#include <string_view>

#include "gameplay/PlayerStat.h"
#include "profile/GameEnums.h"

namespace Quavera::GamePlay {

// How a hit is rated; the numbers are the ones the score and health tables are indexed by.
enum class Rating { Sick = 1, Good = 2, Bad = 3, Shit = 4 };

std::string_view RatingName(Rating rating);  // "sick", "good", "bad", "shit"

// The rules that turn a note's height into a rating, score and health. Heights are world units of the
// gameplay camera; the judgement line is the height of the receptor row.
struct Judgement {
    // A note is rated by its centre plus this, so the sweet spot is a quarter unit below the line.
    static constexpr float kCentreOffset = 0.25f;
    static constexpr float kSickBand = 0.4f;  // half widths of the bands around the line
    static constexpr float kGoodBand = 0.75f;
    static constexpr float kBadBand = 1.0f;
    // A player's note whose centre is more than this below the line is missed.
    static constexpr float kMissDepth = 1.0f;
    // A press reaches notes whose centre lies from the miss line up to this far above the line: every band
    // (Bad ends 1.25 above the centre), so a late Good is never an empty tap and an early press in reach is
    // a Shit, not a miss.
    static constexpr float kReachAbove = 1.25f;
    // A hold piece of a held lane is taken once its centre is this far below the line.
    static constexpr float kHoldHitDepth = 0.25f;

    static constexpr float kMaxHealth = 200;
    static constexpr float kStartHealth = 100;
    static constexpr float kMissHealth = 8;  // a player's head note let pass, or an empty tap

    static Rating RateAt(float noteY, float lineY);
    static bool InReach(float noteY, float lineY);
    static bool PastMissLine(float noteY, float lineY) { return noteY < lineY - kMissDepth; }

    // Health a rated head note gives the player: +10, +7, +2, 0 for the player's notes; -2, -1, -1, 0 for the
    // opponent's.
    static float HealthOf(Rating rating, bool playerNote);
    // Points of a hit: Sick 10, Good 7 (5 for the opponent), Bad 1, Shit 0, each plus the difficulty bonus.
    static int Points(Rating rating, bool playerNote, ::TypePlay typePlay);
    static int MissPoints(::TypePlay typePlay);  // 10 plus the difficulty bonus

    // The completion score of a won song (the result screens' accuracy is made from it):
    // Bads x (b + 1) + Goods x (b + 5) + (Sicks - misses) x (b + 10), b the difficulty bonus.
    static int CompletionScore(const PlayerStat& stats, ::TypePlay typePlay);
    // The completion score of a lost song: (Sicks - misses) x 10 + Bads + Goods x 5.
    static int LoseCompletionScore(const PlayerStat& stats);
    // Percent of the attainable score: completion / (judged notes x (10 + b)) x 100; 0 when no note was
    // judged.
    static float Accuracy(int completionScore, int judgedNotes, ::TypePlay typePlay);
};

}  // namespace Quavera::GamePlay
