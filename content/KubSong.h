#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "content/ChartJson.h"
#include "content/Decimal.h"

namespace Quavera {

struct TextAsset;

// A chart edit that cannot be done, or a chart that cannot be read; what() says why. Only the editing
// operations and the throwing constructors raise it; play loads through KubSong::TryLoad, which does not.
class ChartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The chart of one song and difficulty, as play and the chart editor see it: sections of notes over the
// records of the file (ChartJson.h). Reading checks what play needs (ChartReader.h); building the sections
// skips notes whose lane code is negative or does not fit an int, with one warning for the whole chart (a
// chart of 40,000 one-note sections once wrote 40,000).
class KubSong {
public:
    // Lane codes: lane = code % 4; 0-3 belong to the side the section's MustHitSection names, 4 and above to
    // the other side. Codes of 8 and above are kept and follow the same rule.
    enum class NoteType : std::int32_t {
        Left = 0,
        Down = 1,
        Up = 2,
        Right = 3,
        RLeft = 4,
        RDown = 5,
        RUp = 6,
        RRight = 7
    };

    class KubNote {
    public:
        // Play makes at most this many hold pieces for one note when the song's length is not known.
        static constexpr int kMaxHoldPieces = 1 << 16;

        KubNote(const Decimal& time, NoteType type, const Decimal& length)
            : Time(time), Type(type), Length(length) {}
        // Type is the integer part of noteType, towards zero, taken from its digits (6.7 gives RUp); nullopt
        // when noteType is negative or its integer part does not fit an int.
        static std::optional<KubNote> FromCode(const Decimal& time, const Decimal& noteType,
                                               const Decimal& length);

        Decimal Time;  // strum time, ms from the start of the song clock
        NoteType Type;
        Decimal Length;  // sustain, ms; 0 or less is a tap

        std::vector<Decimal> ConvertToNote() const;  // [Time, Type as a number, Length], as the file holds it
        int Lane() const { return static_cast<int>(Type) % 4; }  // 0 left, 1 down, 2 up, 3 right
        bool IsPlayerNote(bool mustHitSection) const {
            return static_cast<int>(Type) > 3 ? !mustHitSection : mustHitSection;
        }
        // Hold pieces play makes: floor(Length / stepCrochet) in single precision, as the session computes
        // it; 0 for a tap, a negative sustain or one shorter than a step. At most the song's length in steps
        // (ceil(songLengthMs / stepCrochet), or kMaxHoldPieces when songLengthMs is not a length); `cut`,
        // when given, tells whether the hold was longer. The caller warns, once per chart.
        int HoldPieces(float stepCrochet, float songLengthMs, bool* cut = nullptr) const;

        friend bool operator==(const KubNote&, const KubNote&) = default;
    };

    class KubSection {
    public:
        // The section object's notes, one per entry in file order. Throws ChartError "Song Root is null." for
        // no section, and for an entry of fewer than 3 numbers.
        explicit KubSection(const Json::Note* section);

        const Json::Note& dataNote() const { return dataNote_; }  // the section object, with edits applied
        const std::vector<KubNote>& Notes() const { return notes_; }
        bool MustHitSection() const { return dataNote_.MustHitSection; }
        void SetMustHitSection(bool value) { dataNote_.MustHitSection = value; }

        // Appends the note and its entry. ChartError "NewNote is null." for none.
        void AddNote(const KubNote* newNote);
        // Replaces the note, an element of Notes(), and the entry it was read from; returns the stored note.
        // ChartError "ToModify is null." for none, "Note not found!" for a note not in this section.
        const KubNote& ModifyNote(const KubNote* toModify, const KubNote& newProperties);
        // Removes the note, an element of Notes(), and the entry it was read from. ChartError
        // "RemoveNote is null." for none, "Note not found!" for a note not in this section.
        void RemoveNote(const KubNote* note);

    private:
        friend class KubSong;
        // Notes skipped for their lane code: how many, and where the first was.
        struct Skipped {
            std::size_t count = 0;
            std::size_t section = 0;
            Decimal time, code;
        };
        // Counts the skipped notes into `skipped`, or warns of them itself when it is null.
        KubSection(Json::Note section, std::string_view where, Skipped* skipped, std::size_t index);
        std::size_t IndexOf(const KubNote* note) const;

        Json::Note dataNote_;
        std::vector<KubNote> notes_;
        // Per note, the index of its entry in dataNote_.sectionNotes; skipped entries have no note.
        std::vector<std::size_t> entries_;
    };

    // An empty chart: players "bf" and "dad", speed 1, no voices, name "noAduio", bpm 0, no sections.
    KubSong();
    // The chart in the asset's text; ChartError with the asset's name and the fault when it cannot be played.
    explicit KubSong(const TextAsset& file);
    // The same, from the file at songPath.
    explicit KubSong(const std::string& songPath);
    // For play: the chart, or nullptr with the fault logged as a warning. Never throws.
    static std::unique_ptr<KubSong> TryLoad(const TextAsset& file);

    // The file as read; SaveSong puts each section's object back into it.
    const Json::Root& dataRoot() const { return dataRoot_; }
    std::vector<KubSection> Sections;  // one per section of "song" → "notes", in order

    const std::string& SongName() const { return dataRoot_.song.SongSong; }
    void SetSongName(std::string value) { dataRoot_.song.SongSong = std::move(value); }
    std::int64_t Bpm() const { return dataRoot_.song.Bpm; }
    void SetBpm(std::int64_t value) { dataRoot_.song.Bpm = value; }
    float Speed() const { return dataRoot_.song.Speed; }
    void SetSpeed(float value);  // a speed that is not finite and above 0 is refused with a warning
    bool NeedVoices() const { return dataRoot_.song.NeedsVoices; }
    void SetNeedVoices(bool value) { dataRoot_.song.NeedsVoices = value; }
    const std::string& Player1() const { return dataRoot_.song.Player1; }
    void SetPlayer1(std::string value) { dataRoot_.song.Player1 = std::move(value); }
    const std::string& Player2() const { return dataRoot_.song.Player2; }
    void SetPlayer2(std::string value) { dataRoot_.song.Player2 = std::move(value); }

    // Appends the section, and to "song" → "notes" a new section object with the song's bpm, changeBPM
    // false, 16 steps, type 0, the section's MustHitSection and the entries of its notes.
    void AddSection(const KubSection& section);
    // Puts each section's object back into the file's records and writes them to savePath through a
    // temporary file in the same folder, renamed over savePath, so an interrupted save leaves the old chart
    // whole. False, with a warning, when the file cannot be written.
    bool SaveSong(const std::string& savePath);

    // The length of one step, a quarter beat, in ms: 60 / bpm x 1000 x 0.25 in single precision, as play
    // times holds with it. 0 for a bpm below 1.
    static float StepCrochet(std::int64_t bpm);

private:
    // Takes the records read from `what`, or throws ChartError with `error`.
    void Adopt(std::optional<Json::Root> root, std::string_view what, const std::string& error);

    Json::Root dataRoot_;
};

}  // namespace Quavera
