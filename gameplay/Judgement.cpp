/*
 * Turns a note's height into a rating, and ratings into health, points and accuracy. It keeps no
 * state: the counts come in through PlayerStat and the difficulty bonus from ActionHelper.
 */
#include "gameplay/Judgement.h"

#include <cmath>

#include "state/ActionHelper.h"

namespace Quavera::GamePlay {

std::string_view RatingName(Rating rating) {
    switch (rating) {
        case Rating::Sick: return "sick";
        case Rating::Good: return "good";
        case Rating::Bad: return "bad";
        case Rating::Shit: return "shit";
    }
    return "shit";
}

Rating Judgement::RateAt(float noteY, float lineY) {
    // With the line at 0, a note at -0.25 is dead on; one at 0.3 is 0.55 off and rates Good.
    const float d = std::fabs(noteY + kCentreOffset - lineY);
    if (d <= kSickBand) return Rating::Sick;
    if (d <= kGoodBand) return Rating::Good;
    if (d <= kBadBand) return Rating::Bad;
    return Rating::Shit;
}

bool Judgement::InReach(float noteY, float lineY) {
    // With the line at 0 this spans -1 to 1.25, both included; the lower end rates Good (0.75
    // off), the upper one Shit (1.5 off).
    return noteY >= lineY - kMissDepth && noteY <= lineY + kReachAbove;
}

float Judgement::HealthOf(Rating rating, bool playerNote) {
    switch (rating) {
        case Rating::Sick: return playerNote ? 10.0f : -2.0f;
        case Rating::Good: return playerNote ? 7.0f : -1.0f;
        case Rating::Bad: return playerNote ? 2.0f : -1.0f;
        case Rating::Shit: return 0.0f;
    }
    return 0.0f;
}

int Judgement::Points(Rating rating, bool playerNote, ::TypePlay typePlay) {
    return ActionHelper::GetScorePlus(static_cast<int>(rating), playerNote ? 1 : 2, typePlay);
}

int Judgement::MissPoints(::TypePlay typePlay) { return 10 + ActionHelper::GetScorePlus(typePlay); }

int Judgement::CompletionScore(const PlayerStat& s, ::TypePlay typePlay) {
    const int b = ActionHelper::GetScorePlus(typePlay);
    // With b = 2, 10 Sicks, 2 Goods, 1 Bad and 1 miss give 3 + 14 + 108 = 125.
    return s.totalBads * (b + 1) + s.totalGoods * (b + 5) + (s.totalSicks - s.missedHits) * (b + 10);
}

int Judgement::LoseCompletionScore(const PlayerStat& s) {
    return (s.totalSicks - s.missedHits) * 10 + s.totalBads + s.totalGoods * 5;
}

float Judgement::Accuracy(int completionScore, int judgedNotes, ::TypePlay typePlay) {
    if (judgedNotes <= 0) return 0.0f;
    const int attainable = judgedNotes * (10 + ActionHelper::GetScorePlus(typePlay));
    return static_cast<float>(completionScore) / static_cast<float>(attainable) * 100.0f;
}

}  // namespace Quavera::GamePlay
