#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/Judgement.h"
#include "gameplay/Replay.h"
#include "gameplay/SessionListener.h"

namespace Quavera::GamePlay {

// The player's timing over one song, kept by the session: every press as it was applied (for the replay)
// and every time-rated press with its error (for the hit-error bar, the timing graph and the offset
// suggestion). Hold pieces are taken as they pass, not at a press, so they carry no error.
class TimingLog {
public:
    struct TimedHit {
        double songMs = 0;  // when the press was made
        double errorMs =
            0;  // the press minus the note's due time (on the line, its beat heard); positive late
        Rating rating = Rating::Sick;
    };

    void Begin(Replay header);  // the song's options; clears what an earlier song left
    void Press(double songMs, int lane, bool down);
    void Judged(const NoteJudgement& judgement);
    // A head note hit; `msPerUnit` is the note's fall, ms per world unit, which scales the rating bands.
    // The error is against the beat, not the bands' centre: a player on the beat needs no offset.
    void Hit(double songMs, double errorMs, Rating rating, double msPerUnit);

    const std::vector<TimedHit>& hits() const { return hits_; }
    std::vector<double> errors() const;
    const Replay& replay() const { return replay_; }
    // Half widths of the Sick, Good and Bad bands in ms at the song's note speed (the last hit's);
    // 0 before the first hit.
    const std::array<double, 3>& bandsMs() const { return bandsMs_; }
    // Where the bands are centred, ms after the beat: notes are rated a quarter unit below the line
    // (Judgement::kCentreOffset), 22 ms at speed 2.3.
    double centreMs() const { return centreMs_; }

private:
    Replay replay_;
    std::vector<TimedHit> hits_;
    std::array<double, 3> bandsMs_{};
    double centreMs_ = 0;
};

}  // namespace Quavera::GamePlay
