#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/Decimal.h"

// The chart file, one per song and difficulty: JSON text, UTF-8. These records are its format, member by
// member in the order they are written. Keys are matched without regard to case, the last of two equal keys
// wins, and keys not listed here are read past and not written back. A member that is null reads as absent.
// ChartReader says which values make a chart that cannot be played.
namespace Quavera::Json {

// A section object: a stretch of the song, usually 16 steps, sung by one side.
struct Note {
    bool MustHitSection = false;     // "mustHitSection": true, lane codes 0-3 are the player's, 4-7 the
                                     // opponent's; false, the reverse
    std::int64_t TypeOfSection = 0;  // "typeOfSection": not used by play
    std::int64_t LengthInSteps = 0;  // "lengthInSteps": not used by play
    // "sectionNotes": one entry per note, [strum time in ms from the start of the song clock, lane code,
    // sustain in ms (0: a tap)], at least three numbers; numbers past the third are kept as they are.
    std::vector<std::vector<Decimal>> sectionNotes;
    std::optional<std::int64_t> Bpm;  // "bpm": not used by play
    std::optional<bool> ChangeBpm;    // "changeBPM": not used by play
};

struct Root;

// The "song" object: the header and the sections.
struct Song {
    Song() = default;
    Song(std::string player2, std::string player1, float speed, bool voices, std::string songName,
         std::int64_t bpm);

    std::string Player1;       // "player1": the player's character; not used by play
    std::string Player2;       // "player2": the opponent; not used by play
    float Speed = 1;           // "speed": scroll speed, finite and above 0; absent reads as 1
    bool NeedsVoices = false;  // "needsVoices": not used by play
    // "sectionLengths": any values, kept as their compact JSON text; not used by play
    std::string SectionLengths = "[]";
    std::string SongSong;       // "song": the song's name as the chart writes it; not used by play
    std::vector<Note> Notes;    // "notes": the sections in play order; required
    std::int64_t Bpm = 0;       // "bpm": beats per minute, a whole number from 1 to 1000; required
    std::int64_t Sections = 0;  // "sections": not used by play

    // The chart file at filePath; nullopt with a warning naming the file and the fault.
    static std::optional<Root> LoadSong(const std::string& filePath);
};

// The file's root object.
struct Root {
    Song song;                // "song": required
    int bpm = 0;              // "bpm": not used by play
    int sections = 0;         // "sections": not used by play
    std::vector<Note> notes;  // "notes": not used by play

    // Compact JSON text in the member order above; decimals as they were read.
    std::string ToText() const;
};

}  // namespace Quavera::Json
