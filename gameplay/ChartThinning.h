#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "gameplay/NoteThinning.h"
#include "profile/GameEnums.h"

namespace Quavera::GamePlay {

class NoteObject;

// Which way notes travel to the receptors. Up is the game's own: the receptor row sits below the notes,
// which fall to it, so a later note is higher. Down mirrors it.
enum class ScrollDirection { Up, Down };

// The catalogue's thinning switches for one song and difficulty.
struct ThinningRules {
    bool cutNote = false;    // the sweep, the cut-note rule and the hold rule
    int cutNoteMs = 0;       // cut-note distance, ms
    bool horizon = false;    // the horizon rule (Mod songs only)
    float horizonUnits = 1;  // horizon distance, world units ahead of the receptor line

    // Two player holds whose heads are at most this far apart in one lane: the first goes.
    static constexpr float kHoldHeadsMs = 300;
    // The horizon rule sees notes at least this far ahead of the receptor line; nearer ones are being
    // read and played and are never thinned.
    static constexpr float kFarUnits = 8;
    static constexpr float kHoldsTogetherUnits = 0.25f;  // two hold heads this close start together
    static constexpr float kChordUnits = 0.1f;           // a tap this close to the one before is a chord
    // The horizon rule judges the notes where they will be this long after a note is made.
    static constexpr double kHorizonDelayMs = 250;

    // What the catalogue asks of song `idSong` on `typePlay`; nothing on when it asks for no thinning.
    static ThinningRules ForSong(int idSong, TypePlay typePlay);
    bool any() const { return cutNote || horizon; }
};

// The catalogue's thinning rules, run by Song::GenNote on the session's live lane lists (never on the
// chart). The rules themselves are static and take the lane lists, so they can be run on small charts.
class ChartThinning : public NoteThinning {
public:
    using Lanes = std::array<std::vector<NoteObject*>, 4>;
    using Remove = std::function<void(NoteObject&)>;
    // How far ahead of the receptor line a note is when the rule looks, world units (negative once past).
    using Ahead = std::function<float(const NoteObject&)>;

    explicit ChartThinning(const ThinningRules& rules, ScrollDirection direction = ScrollDirection::Up);

    void BeforeNote(Song& song) override;
    void AfterHold(Song& song, NoteObject& head) override;
    void AfterTap(Song& song, NoteObject& tap) override;
    void AfterNote(Song& song) override;

    const ThinningRules& rules() const { return rules_; }
    float strumTimeDestroyNote() const { return strumTimeDestroyNote_; }  // the last the horizon rule removed

    // A note at `height` whose receptor line is at `line`: how far it has still to travel to it.
    static float AheadOfLine(float height, float line, ScrollDirection direction);

    // Every released entry leaves its list.
    static void Sweep(Lanes& lanes);
    // A live player note other than `tap`, not the last of its lane, in tap's lane at the same whole ms.
    static bool IsDuplicate(const Lanes& player, const NoteObject& tap);
    // Removes `tap` when a live note (player's first, then opponent's; `tap` itself and the last of each
    // lane excluded) is due no more than `distanceMs` before it, or later. True when it was removed.
    static bool CutNote(const Lanes& player, const Lanes& opponent, NoteObject& tap, int distanceMs,
                        const Remove& remove);
    // `head` heads a player's hold just made: an earlier player hold in its lane whose head is 0 to
    // kHoldHeadsMs before it goes, head and pieces. True when one went.
    static bool CutHold(const Lanes& player, const NoteObject& head, float stepMs, const Remove& remove);
    // The horizon rule on the player's lanes; returns the notes it removed.
    static int Horizon(const Lanes& player, float offsetUnits, float stepMs, const Ahead& ahead,
                       const Remove& remove, float* strumTimeDestroyed = nullptr);
    // Removes the hold headed by `head` from `lane`: the head and its own pieces, one each stepMs after it up
    // to the tail, skipping another hold's pieces laid between them. A head not in the lane removes nothing.
    // Returns the entries removed.
    static int RemoveHold(const std::vector<NoteObject*>& lane, const NoteObject& head, float stepMs,
                          const Remove& remove);

private:
    ThinningRules rules_;
    ScrollDirection direction_;
    float strumTimeDestroyNote_ = 0;
};

}  // namespace Quavera::GamePlay
