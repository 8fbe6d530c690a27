#include "gameplay/ChartThinning.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "content/DataSong.h"
#include "gameplay/NoteObject.h"
#include "gameplay/Song.h"
#include "platform/engine/Log.h"

namespace Quavera::GamePlay {
namespace {

bool Live(const NoteObject* n) {
    return n && !n->isReleased;
}

// Entries a rule removed stay in their list, released, until the frame's end; the lane's last entry is its
// last live one, as if they had left at once.
std::size_t LiveSize(const std::vector<NoteObject*>& lane) {
    std::size_t size = lane.size();
    while (size > 0 && !Live(lane[size - 1])) --size;
    return size;
}

// The live entries of every lane but each lane's last, and never `self`: what a new note is compared with.
// A lane is in strum-time order, so its last entry is its latest note; the new note is left out by
// itself, for when an earlier hold's pieces run past it and it is not last.
template <typename Visit>
bool AnyEarlier(const ChartThinning::Lanes& lanes, const NoteObject& self, Visit&& visit) {
    for (const std::vector<NoteObject*>& lane : lanes) {
        const std::size_t size = LiveSize(lane);
        for (std::size_t i = 0; i + 1 < size; ++i) {
            const NoteObject* n = lane[i];
            if (n == &self || !Live(n)) continue;
            if (visit(*n)) return true;
        }
    }
    return false;
}

std::int64_t WholeMs(float ms) {
    return static_cast<std::int64_t>(std::trunc(ms));
}

}  // namespace

ThinningRules ThinningRules::ForSong(int idSong, TypePlay typePlay) {
    ThinningRules r;
    r.cutNote = Data::DataSong::GetIsCutNote(idSong);
    r.cutNoteMs = Data::DataSong::GetOffsetCutNot(idSong, typePlay);
    r.horizon =
        Data::DataSong::GetIsCutNoteHorizon(idSong) && Data::DataSong::GetTypeSong(idSong) == TypeSong::Mod;
    r.horizonUnits = Data::DataSong::GetOffsetCutNotHorizon(idSong, typePlay);
    return r;
}

ChartThinning::ChartThinning(const ThinningRules& rules, ScrollDirection direction)
    : rules_(rules), direction_(direction) {}

float ChartThinning::AheadOfLine(float height, float line, ScrollDirection direction) {
    return direction == ScrollDirection::Up ? height - line : line - height;
}

void ChartThinning::Sweep(Lanes& lanes) {
    for (std::vector<NoteObject*>& lane : lanes)
        std::erase_if(lane, [](const NoteObject* n) { return !Live(n); });
}

bool ChartThinning::IsDuplicate(const Lanes& player, const NoteObject& tap) {
    return AnyEarlier(player, tap, [&tap](const NoteObject& n) {
        return n.type == tap.type && WholeMs(n.strumTime) == WholeMs(tap.strumTime);
    });
}

bool ChartThinning::CutNote(const Lanes& player, const Lanes& opponent, NoteObject& tap, int distanceMs,
                            const Remove& remove) {
    // Signed: a note due after the tap is always "within" the distance.
    const auto near = [&tap, distanceMs](const NoteObject& n) {
        return tap.strumTime - n.strumTime <= static_cast<float>(distanceMs);
    };
    if (!AnyEarlier(player, tap, near) && !AnyEarlier(opponent, tap, near)) return false;
    remove(tap);
    return true;
}

int ChartThinning::RemoveHold(const std::vector<NoteObject*>& lane, const NoteObject& head, float stepMs,
                              const Remove& remove) {
    const auto at = std::find(lane.begin(), lane.end(), &head);
    if (at == lane.end()) return 0;
    // The lane is in strum-time order, so a hold that overlaps this one lays its pieces among this one's;
    // at equal times the piece made first, this hold's, comes first.
    int removed = 0;
    int step = 1;
    float due = head.strumTime + stepMs * static_cast<float>(step);
    remove(*lane[static_cast<std::size_t>(at - lane.begin())]);
    ++removed;
    for (auto it = at + 1; it != lane.end(); ++it) {
        NoteObject* n = *it;
        if (!Live(n) || !n->susNote || n->isBeginNote) continue;
        if (n->strumTime > due + 0.5f) break;  // this hold's next piece is not there: it ends here
        if (std::fabs(n->strumTime - due) > 0.5f) continue;
        const bool tail = n->lastSusNote;
        remove(*n);
        ++removed;
        if (tail) break;
        due = head.strumTime + stepMs * static_cast<float>(++step);
    }
    return removed;
}

bool ChartThinning::CutHold(const Lanes& player, const NoteObject& head, float stepMs, const Remove& remove) {
    const std::vector<NoteObject*>& lane = player[static_cast<std::size_t>(head.type) % 4];
    const std::size_t size = LiveSize(lane);
    for (std::size_t i = 0; i + 1 < size; ++i) {
        const NoteObject* n = lane[i];
        if (n == &head || !Live(n) || !n->isBeginNote || !n->mustHit) continue;
        const float gap = head.strumTime - n->strumTime;
        if (gap > 0 && gap <= ThinningRules::kHoldHeadsMs) return RemoveHold(lane, *n, stepMs, remove) > 0;
    }
    return false;
}

int ChartThinning::Horizon(const Lanes& player, float offsetUnits, float stepMs, const Ahead& ahead,
                           const Remove& remove, float* strumTimeDestroyed) {
    // Sorted by strum time, then lane: the same order whatever order the notes were made in.
    std::vector<NoteObject*> all;
    for (const std::vector<NoteObject*>& lane : player)
        for (NoteObject* n : lane)
            if (Live(n)) all.push_back(n);
    std::sort(all.begin(), all.end(), [](const NoteObject* a, const NoteObject* b) {
        return a->strumTime != b->strumTime ? a->strumTime < b->strumTime : a->type < b->type;
    });
    const auto far = [&ahead](const NoteObject& n, float& at) {
        at = ahead(n);
        return at >= ThinningRules::kFarUnits;
    };
    int removed = 0;
    // Holds that start together: the earlier goes. The last entry is never the later one.
    const int size = static_cast<int>(all.size());
    for (int i = 0; i < size; ++i) {
        for (int j = i + 1; j < size - 1; ++j) {
            NoteObject& a = *all[static_cast<std::size_t>(i)];
            const NoteObject& b = *all[static_cast<std::size_t>(j)];
            float ha = 0, hb = 0;
            if (!Live(&a) || !Live(&b) || !a.isBeginNote || !b.isBeginNote) continue;
            if (!far(a, ha) || !far(b, hb) || hb - ha > ThinningRules::kHoldsTogetherUnits) continue;
            const int gone =
                RemoveHold(player[static_cast<std::size_t>(a.type) % 4], a, stepMs, [&](NoteObject& n) {
                    Engine::Log::Info(n.lastSusNote ? "Destroy lasSusNote" : "Destroy Note");
                    remove(n);
                });
            removed += gone;
            if (gone > 0) break;
        }
    }
    // Crowded taps: a tap within the offset of one of the three before it goes, unless it is a chord with
    // the one just before and the two farther ones are not within the offset.
    std::erase_if(all, [](const NoteObject* n) { return !Live(n); });
    const int left = static_cast<int>(all.size());
    for (int i = left - 2; i >= 0; --i) {
        NoteObject& a = *all[static_cast<std::size_t>(i)];
        if (!Live(&a) || a.isBeginNote || a.susNote) continue;
        float ha = 0;
        if (!far(a, ha)) continue;
        for (int j = std::max(0, i - 3); j < i; ++j) {
            const NoteObject& b = *all[static_cast<std::size_t>(j)];
            float hb = 0;
            if (!Live(&b) || b.isBeginNote || b.susNote || !far(b, hb) || ha - hb > offsetUnits) continue;
            if (i - j == 1 && ha - hb <= ThinningRules::kChordUnits) break;
            remove(a);
            ++removed;
            if (strumTimeDestroyed) *strumTimeDestroyed = a.strumTime;
            break;
        }
    }
    return removed;
}

void ChartThinning::BeforeNote(Song& song) {
    if (!rules_.cutNote) return;
    Sweep(song.player1NotesObjects);
    Sweep(song.player2NotesObjects);
}

void ChartThinning::AfterHold(Song& song, NoteObject& head) {
    if (!rules_.cutNote) return;
    CutHold(song.player1NotesObjects, head, song.stepCrochet,
            [&song](NoteObject& n) { song.DestroyNote(n); });
}

void ChartThinning::AfterTap(Song& song, NoteObject& tap) {
    if (IsDuplicate(song.player1NotesObjects, tap)) {
        Engine::Log::Info("TRUNG NOT = ", tap.strumTime, " || Index = ", tap.type);
        return;
    }
    if (!rules_.cutNote) return;
    CutNote(song.player1NotesObjects, song.player2NotesObjects, tap, rules_.cutNoteMs,
            [&song](NoteObject& n) { song.DestroyNote(n); });
}

void ChartThinning::AfterNote(Song& song) {
    if (!rules_.horizon) return;
    const double at = song.stopwatchMillisec() + ThinningRules::kHorizonDelayMs;
    const float line = song.LineY();
    const ScrollDirection direction = direction_;
    Horizon(
        song.player1NotesObjects, rules_.horizonUnits, song.stepCrochet,
        [at, line, direction](const NoteObject& n) { return AheadOfLine(n.HeightAt(at), line, direction); },
        [&song](NoteObject& n) { song.DestroyNote(n); }, &strumTimeDestroyNote_);
}

}  // namespace Quavera::GamePlay
