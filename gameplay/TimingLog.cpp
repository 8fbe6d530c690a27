/*
 * Collects one song's presses, judgements and timed hits in the order they arrive; Begin has to
 * run before each song, since the appending calls never reset anything.
 */
#include "gameplay/TimingLog.h"

#include <cmath>

namespace Quavera::GamePlay {

void TimingLog::Begin(Replay header) {
    replay_ = std::move(header);
    replay_.presses.clear();
    replay_.judgements.clear();
    hits_.clear();
    bandsMs_ = {};
    centreMs_ = 0;
}

void TimingLog::Press(double songMs, int lane, bool down) {
    replay_.presses.push_back({songMs, lane, down});
}

void TimingLog::Judged(const NoteJudgement& judgement) {
    replay_.judgements.push_back(judgement);
}

void TimingLog::Hit(double songMs, double errorMs, Rating rating, double msPerUnit) {
    // A NaN or infinite error drops the whole hit. An unusable msPerUnit only skips the bands,
    // which then keep the widths of the previous hit.
    if (!std::isfinite(errorMs)) return;
    hits_.push_back({songMs, errorMs, rating});
    if (std::isfinite(msPerUnit) && msPerUnit > 0) {
        bandsMs_ = {Judgement::kSickBand * msPerUnit, Judgement::kGoodBand * msPerUnit,
                    Judgement::kBadBand * msPerUnit};
        centreMs_ = Judgement::kCentreOffset * msPerUnit;
    }
}

std::vector<double> TimingLog::errors() const {
    std::vector<double> out;
    out.reserve(hits_.size());
    for (const TimedHit& h : hits_) out.push_back(h.errorMs);
    return out;
}

}  // namespace Quavera::GamePlay
