#pragma once

namespace Quavera::GamePlay {

// The counters of one side of a song (the player's or the opponent's), fresh for every session. A head note
// is a tap note or the head of a hold; a hold piece is one step-long piece of a hold.
struct PlayerStat {
    int highestCombo = 0;   // largest currentCombo seen at a hit
    int currentCombo = 0;   // rated head hits in a row; a Shit, any miss and an empty tap reset it
    int hitNotes = 0;       // rated head hits
    int totalNoteHits = 0;  // rated head hits plus head-note misses (empty taps included)
    int currentScore = 0;   // never below 0 after a miss
    int missedHits = 0;     // misses of head notes, empty taps included
    int totalSicks = 0;     // ratings received, head notes and hold pieces
    int totalGoods = 0;
    int totalBads = 0;
    int totalShits = 0;
};

}  // namespace Quavera::GamePlay
