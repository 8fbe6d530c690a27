#include "tools/songgen/ChartBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Songgen {
namespace {

constexpr double kWindowMs = 4000;
constexpr double kEps = 1e-6;

// Easy at most 2 notes a second, never closer than a beat or 450 ms, only on eighths or stronger, and
// two thirds of Normal's notes; Normal 4 a second, half a beat or 220 ms apart, three quarters of Hard's;
// Hard 8 a second and 100 ms apart. The shares keep the three charts apart even where a melody is slow
// enough for every rate: a tutorial of quarter notes still gets a lighter Easy.
const DifficultyRules kRules[] = {
    {2, 1.0, 450, 2, 2.0 / 3},
    {4, 0.5, 220, 1, 0.75},
    {8, 0.0, 100, 0, 1.0},
};

// A note long enough to hold: a dotted quarter or more, and at least 450 ms.
constexpr double kHoldMinBeats = 1.5;
constexpr double kHoldMinSeconds = 0.45;
// The hold ends half a beat before the note does, so the hand is free before the next note.
constexpr double kHoldShortenBeats = 0.5;

struct Candidate {
    ChartNote note;
    int pitch;
    int priority;
    int grid;
    int phrase;  // which sung phrase of its side, counted from 0
};

// Can a note at `t` join `kept` (sorted times) without any 4 s window holding more than `cap`?
bool FitsWindow(const std::vector<double>& kept, double t, int cap) {
    std::vector<double> times = kept;
    times.insert(std::upper_bound(times.begin(), times.end(), t), t);
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (times[i] <= t - kWindowMs || times[i] > t) continue;
        const auto end = std::lower_bound(times.begin() + i, times.end(), times[i] + kWindowMs);
        if (end - (times.begin() + i) > cap) return false;
    }
    return true;
}

// Keeps the strongest candidates that the rules allow, strongest first.
std::vector<Candidate> Select(const std::vector<Candidate>& from, const DifficultyRules& rules,
                              double msPerBeat) {
    std::vector<const Candidate*> order;
    for (const Candidate& c : from)
        if (c.grid >= rules.minGrid) order.push_back(&c);
    std::stable_sort(order.begin(), order.end(), [](const Candidate* a, const Candidate* b) {
        return a->priority != b->priority ? a->priority > b->priority : a->note.timeMs < b->note.timeMs;
    });
    const double gap = std::max(rules.minGapMs, rules.minGapBeats * msPerBeat) - kEps;
    const int cap = static_cast<int>(std::floor(rules.maxPerSecond * kWindowMs / 1000 + kEps));
    std::map<int, int> quota, taken;
    for (const Candidate& c : from) quota[c.phrase]++;
    for (auto& [phrase, count] : quota)
        count = std::max(1, static_cast<int>(std::ceil(count * rules.keepShare - kEps)));
    std::vector<double> kept;
    std::vector<Candidate> out;
    for (const Candidate* c : order) {
        if (taken[c->phrase] >= quota[c->phrase]) continue;
        const double t = c->note.timeMs;
        const auto it = std::lower_bound(kept.begin(), kept.end(), t);
        if (it != kept.end() && *it - t < gap) continue;
        if (it != kept.begin() && t - *(it - 1) < gap) continue;
        if (!FitsWindow(kept, t, cap)) continue;
        kept.insert(it, t);
        taken[c->phrase]++;
        out.push_back(*c);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Candidate& a, const Candidate& b) { return a.note.timeMs < b.note.timeMs; });
    return out;
}

// Lanes follow the melody: a rise goes to up or right, a fall to down or left (the farther lane for a
// leap of a fourth or more), and a repeated note moves to the partner lane (left-down, up-right) so
// repeats alternate. A lane still held is never given a new note.
void AssignLanes(std::vector<Candidate>& notes) {
    if (notes.empty()) return;
    std::vector<int> pitches;
    for (const Candidate& c : notes) pitches.push_back(c.pitch);
    std::nth_element(pitches.begin(), pitches.begin() + pitches.size() / 2, pitches.end());
    const int median = pitches[pitches.size() / 2];
    double heldUntil[4] = {-1e18, -1e18, -1e18, -1e18};
    int prevLane = -1, prevPitch = 0;
    for (Candidate& c : notes) {
        const double t = c.note.timeMs;
        int lane;
        if (prevLane < 0) {
            lane = c.pitch >= median ? 2 : 1;
        } else {
            const int d = c.pitch - prevPitch;
            if (d > 0)
                lane = (prevLane == 2 || prevLane == 3) ? 5 - prevLane : (d >= 5 ? 3 : 2);
            else if (d < 0)
                lane = (prevLane == 0 || prevLane == 1) ? 1 - prevLane : (d <= -5 ? 0 : 1);
            else
                lane = prevLane ^ 1;
        }
        if (heldUntil[lane] >= t) {
            const int partner = lane ^ 1;
            if (heldUntil[partner] < t) {
                lane = partner;
            } else {
                for (int l = 0; l < 4; ++l)
                    if (heldUntil[l] < t) {
                        lane = l;
                        break;
                    }
            }
        }
        c.note.lane = lane;
        heldUntil[lane] = t + c.note.sustainMs;
        prevLane = lane;
        prevPitch = c.pitch;
    }
}

std::vector<Candidate> Candidates(const std::vector<SungNote>& sung, bool player, const Score& score,
                                  double secondsPerBeat) {
    std::vector<Candidate> out;
    int phrase = -1;
    for (const SungNote& n : sung) {
        if (n.phraseStart) ++phrase;
        Candidate c;
        c.phrase = std::max(phrase, 0);
        c.note.timeMs = n.start * 1000.0;
        c.note.player = player;
        c.note.beat = n.beat;
        if (n.beats >= kHoldMinBeats - kEps && n.end - n.start >= kHoldMinSeconds)
            c.note.sustainMs = (n.beats - kHoldShortenBeats) * secondsPerBeat * 1000.0;
        c.pitch = n.pitch;
        c.grid = GridStrength(n.beat, score.beatsPerBar);
        // The grid counts most; a phrase's first note, a long note and a phrase's last note break ties.
        c.priority = c.grid * 4 + (n.phraseStart ? 3 : 0) + (n.beats >= 1 ? 2 : 0) + (n.phraseEnd ? 1 : 0);
        out.push_back(c);
    }
    return out;
}

// A dense Hard chart: every tap gets a partner in the mirrored lane (left-right, down-up) at the same time,
// unless a hold covers that lane then.
void AddChords(std::vector<ChartNote>& notes) {
    const std::vector<ChartNote> sung = notes;
    for (const ChartNote& n : sung) {
        if (n.sustainMs > 0) continue;
        const int lane = 3 - n.lane;
        const bool taken = std::any_of(sung.begin(), sung.end(), [&](const ChartNote& o) {
            return o.player == n.player && o.lane == lane && o.timeMs <= n.timeMs + kEps &&
                   n.timeMs <= o.timeMs + o.sustainMs + kEps;
        });
        if (taken) continue;
        ChartNote chord = n;
        chord.lane = lane;
        notes.push_back(chord);
    }
}

}  // namespace

const DifficultyRules& RulesFor(Difficulty d) {
    return kRules[static_cast<int>(d)];
}

const char* DifficultyName(Difficulty d) {
    static const char* kNames[] = {"Easy", "Normal", "Hard"};
    return kNames[static_cast<int>(d)];
}

int GridStrength(double beat, int beatsPerBar) {
    const double pos = std::fmod(beat, beatsPerBar);
    const double whole = std::floor(pos + kEps);
    const double frac = pos - whole;
    if (std::fabs(frac) < 1e-4 || std::fabs(frac - 1) < 1e-4) {
        const int b = static_cast<int>(whole) % beatsPerBar;
        if (b == 0) return 5;
        if (beatsPerBar % 2 == 0 && b == beatsPerBar / 2) return 4;
        return 3;
    }
    if (std::fabs(frac - 0.5) < 1e-4) return 2;
    if (std::fabs(frac - 0.25) < 1e-4 || std::fabs(frac - 0.75) < 1e-4) return 1;
    return 0;
}

std::array<Chart, 3> BuildCharts(const Arrangement& arrangement, const Score& score) {
    std::array<Chart, 3> charts;
    const double msPerBeat = arrangement.secondsPerBeat * 1000.0;
    const std::vector<SungNote>* sides[2] = {&arrangement.boss, &arrangement.player};
    for (int side = 0; side < 2; ++side) {
        std::vector<Candidate> level = Candidates(*sides[side], side == 1, score, arrangement.secondsPerBeat);
        for (int d = 2; d >= 0; --d) {
            level = Select(level, kRules[d], msPerBeat);
            std::vector<Candidate> laned = level;
            AssignLanes(laned);
            for (const Candidate& c : laned) charts[d].notes.push_back(c.note);
        }
    }
    if (score.dense) AddChords(charts[static_cast<int>(Difficulty::Hard)].notes);
    for (int d = 0; d < 3; ++d) {
        charts[d].difficulty = static_cast<Difficulty>(d);
        std::stable_sort(charts[d].notes.begin(), charts[d].notes.end(),
                         [](const ChartNote& a, const ChartNote& b) { return a.timeMs < b.timeMs; });
    }
    return charts;
}

}  // namespace Songgen
