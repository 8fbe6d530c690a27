#pragma once
#include <optional>
#include <string>
#include <vector>

#include "gameplay/SessionListener.h"

namespace Quavera::GamePlay {

// A recorded play: the presses as the session applied them and the options that change how they are
// judged, with the judgements they gave, so `--replay FILE` can play it again headless and say where it
// differs. Kept as <data folder>/replays/replay-NNNNNN.json, the newest kKept of them. One JSON object:
//   "replay"        2, the layout's version (1 lacks "ghost_tapping")
//   "song"          the catalogue's name, or the chart file's stem for a --chart run
//   "difficulty"    "Easy" | "Normal" | "Hard"
//   "mode"          "FreeMode" | "StoryMode" | "DuetMode", as played (a replay plays it in free mode)
//   "chart", "music"  the files of a --chart run; "" for a catalogue song
//   "visual_offset", "audio_offset"  ms, the stored offsets the song was played with
//   "no_die", "autoplay"  the developer switches that change judging
//   "ghost_tapping" the option that makes a press with no note in reach cost nothing; false when absent
//   "presses"       [[ms, lane 0..3, "down" | "up"], ...] on the chart's clock, in the order applied
//   "judgements"    [[strum_ms, lane, "sick" | "good" | "bad" | "shit" | "miss", press_ms | null,
//                   hold_piece], ...] the player's, in the order judged
//   "check"         FNV-1a 64 of the object without it, as 16 hex digits: a changed or cut file is refused
struct Replay {
    static constexpr int kVersion = 2;
    static constexpr int kKept = 20;
    struct Press {
        double ms = 0;
        int lane = 0;
        bool down = true;
    };

    std::string song, difficulty = "Normal", mode = "FreeMode", chart, music;
    float visualOffset = 0, audioOffset = 0;
    bool noDie = false, autoplay = false, ghostTapping = false;
    std::vector<Press> presses;
    std::vector<NoteJudgement> judgements;

    std::string ToText() const;
    // nullopt with `error` (a line for the log) for a text that is not a whole, unchanged replay.
    static std::optional<Replay> FromText(const std::string& text, std::string& error);
    static std::optional<Replay> ReadFile(const std::string& path, std::string& error);
    // Writes the next file into `dataDir`/replays and removes all but the newest kKept; the path written,
    // or nullopt with `error`.
    std::optional<std::string> Store(const std::string& dataDir, std::string& error) const;
};

// The first judgement where two runs differ (the rating, the note, or the press time by more than a
// microsecond); a side is empty when its run judged fewer notes.
struct ReplayMismatch {
    size_t index = 0;
    std::optional<NoteJudgement> recorded, replayed;
};
std::optional<ReplayMismatch> FirstMismatch(const std::vector<NoteJudgement>& recorded,
                                            const std::vector<NoteJudgement>& replayed);

}  // namespace Quavera::GamePlay
