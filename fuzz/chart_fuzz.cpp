// Chart text as a player's folder may hold it: read, saved and read back, and turned into the note
// schedule a session builds from it (head notes and hold pieces), without a world.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/ChartReader.h"
#include "content/KubSong.h"
#include "content/TextAsset.h"
#include "fuzz/FuzzCheck.h"
#include "platform/engine/Log.h"

namespace {

using Quavera::KubSong;

// What a session counts for one side: one per head note and one per hold piece, as Song::GenerateSong does.
std::int64_t ScheduledNotes(const KubSong& song, float songLengthMs) {
    const float stepCrochet = KubSong::StepCrochet(song.Bpm());
    std::int64_t count = 0;
    for (const KubSong::KubSection& section : song.Sections) {
        for (const KubSong::KubNote& note : section.Notes()) {
            const int pieces = note.HoldPieces(stepCrochet, songLengthMs);
            FUZZ_REQUIRE(pieces >= 0 && pieces <= KubSong::KubNote::kMaxHoldPieces,
                         "hold pieces out of bounds");
            FUZZ_REQUIRE(note.Lane() >= 0 && note.Lane() < 4, "lane outside 0..3");
            count += 1 + pieces;
        }
    }
    return count;
}

// The end of the chart as SongRun times a silent track for it: the last note's end, in ms.
double LastNoteEndMs(const KubSong& song) {
    double last = 0;
    for (const KubSong::KubSection& section : song.Sections)
        for (const KubSong::KubNote& note : section.Notes())
            last = std::max(last, note.Time.ToDouble() + std::max(0.0, note.Length.ToDouble()));
    return last;
}

void SameSong(const KubSong& a, const KubSong& b) {
    FUZZ_REQUIRE(a.Bpm() == b.Bpm(), "bpm changed by a save");
    FUZZ_REQUIRE(a.Speed() == b.Speed(), "speed changed by a save");
    FUZZ_REQUIRE(a.SongName() == b.SongName(), "song name changed by a save");
    FUZZ_REQUIRE(a.Player1() == b.Player1() && a.Player2() == b.Player2(), "players changed by a save");
    FUZZ_REQUIRE(a.NeedVoices() == b.NeedVoices(), "needsVoices changed by a save");
    FUZZ_REQUIRE(a.Sections.size() == b.Sections.size(), "sections lost or added by a save");
    for (std::size_t i = 0; i < a.Sections.size(); ++i) {
        FUZZ_REQUIRE(a.Sections[i].MustHitSection() == b.Sections[i].MustHitSection(),
                     "side changed by a save");
        FUZZ_REQUIRE(a.Sections[i].Notes() == b.Sections[i].Notes(), "notes changed by a save");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<Quavera::Json::Root> root =
        Quavera::Json::ChartReader::Read(text, "fuzz.json", error);
    if (root) {
        const std::string saved = root->ToText();
        const auto again = Quavera::Json::ChartReader::Read(saved, "saved.json", error);
        FUZZ_REQUIRE(again, "a saved chart does not read back");
        FUZZ_REQUIRE(again->ToText() == saved, "a saved chart reads back different");
    }

    Quavera::TextAsset asset{"fuzz.json", std::string(text)};
    const std::unique_ptr<KubSong> song = KubSong::TryLoad(asset);
    FUZZ_REQUIRE(static_cast<bool>(song) == root.has_value(),
                 "the session and the reader disagree on a chart");
    if (!song) return 0;

    // Saving writes the records back as ToText gives them; the saved text must give the same song.
    Quavera::TextAsset saved{"saved.json", song->dataRoot().ToText()};
    const std::unique_ptr<KubSong> reread = KubSong::TryLoad(saved);
    FUZZ_REQUIRE(reread, "a saved song does not load");
    SameSong(*song, *reread);

    // A session without music counts its notes against no length, then plays a silent track to the last
    // note's end; a session with music against the music's length.
    const double lastMs = LastNoteEndMs(*song);
    const float trackMs = std::isfinite(lastMs) ? static_cast<float>(lastMs + 2000) : 2000.0f;
    for (const float lengthMs : {std::numeric_limits<float>::quiet_NaN(), trackMs}) {
        FUZZ_REQUIRE(ScheduledNotes(*song, lengthMs) <= std::numeric_limits<int>::max(),
                     "more notes and hold pieces than the session's count holds");
    }
    return 0;
}
