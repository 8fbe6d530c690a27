/*
 * Builds sections of notes from a chart's records, lets them be edited and writes the chart back.
 * The loading constructors hand what ChartReader returns to Adopt, which keeps the records in
 * dataRoot_ and makes one KubSection from each. A section owns a copy of its record, so edits to
 * it reach dataRoot_ only when SaveSong copies them back by index. Inside a section, notes_ and
 * entries_ run in parallel and must change together with the record's raw entries. Failed loads
 * and edits throw ChartError, which TryLoad turns into a warning and nullptr.
 */
#include "content/KubSong.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>

#include "content/ChartReader.h"
#include "content/LogText.h"
#include "content/TextAsset.h"
#include "platform/engine/Log.h"

namespace Quavera {

using KubNote = KubSong::KubNote;
using KubSection = KubSong::KubSection;

namespace {

// A template because Skipped is private to KubSection: a free function cannot name the type but
// can deduce it.
template <typename Skipped>
void WarnSkipped(std::string_view where, const Skipped& skipped) {
    Engine::Log::Warn(where, ": skipped ", skipped.count, " note", skipped.count == 1 ? "" : "s",
                      " with a lane code that is negative or too large, the first in section ", skipped.section,
                      " at ", LogNumber(skipped.time), " ms: ", LogNumber(skipped.code));
}

}  // namespace

std::optional<KubNote> KubNote::FromCode(const Decimal& time, const Decimal& noteType,
                                         const Decimal& length) {
    // Tested before truncation, which would turn -0.5 into the valid code 0.
    if (noteType.IsNegative()) return std::nullopt;
    const std::optional<std::int64_t> code = noteType.IntegerPart();
    if (!code || *code > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return KubNote(time, static_cast<NoteType>(*code), length);
}

std::vector<Decimal> KubNote::ConvertToNote() const {
    return {Time, Decimal(static_cast<std::int64_t>(Type)), Length};
}

int KubNote::HoldPieces(float stepCrochet, float songLengthMs, bool* cut) const {
    if (cut) *cut = false;
    if (!std::isfinite(stepCrochet) || !(stepCrochet > 0)) return 0;
    // With a step of 125 ms, a Length of 450 gives 3.6 and so 3 pieces.
    const float pieces = std::floor(Length.ToFloat() / stepCrochet);
    if (!(pieces >= 1)) return 0;
    float cap = static_cast<float>(kMaxHoldPieces);
    if (std::isfinite(songLengthMs) && songLengthMs > 0)
        cap = std::min(cap, std::ceil(songLengthMs / stepCrochet));
    // Compared while still a float: a huge Length can convert to infinity, and casting a float
    // beyond int's range is undefined. The cap itself is at most kMaxHoldPieces, so it fits.
    if (pieces > cap) {
        if (cut) *cut = true;
        return static_cast<int>(cap);
    }
    return static_cast<int>(pieces);
}

KubSection::KubSection(const Json::Note* section)
    : KubSection(section ? *section : throw ChartError("Song Root is null."), "section", nullptr, 0) {}

KubSection::KubSection(Json::Note section, std::string_view where, Skipped* skipped, std::size_t index)
    : dataNote_(std::move(section)) {
    // Read from dataNote_, since the parameter has been moved from.
    const std::vector<std::vector<Decimal>>& entries = dataNote_.sectionNotes;
    notes_.reserve(entries.size());
    entries_.reserve(entries.size());
    Skipped own;
    Skipped& tally = skipped ? *skipped : own;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::vector<Decimal>& entry = entries[i];
        if (entry.size() < 3) {
            throw ChartError(std::string(where) + ", note " + std::to_string(i) + ": " +
                             std::to_string(entry.size()) + " numbers; a note needs 3");
        }
        std::optional<KubNote> note = KubNote::FromCode(entry[0], entry[1], entry[2]);
        if (!note) {
            // The first skip replaces the whole tally, count included, with its own place and
            // values; later ones only raise the count.
            if (tally.count++ == 0) tally = {1, index, entry[0], entry[1]};
            continue;
        }
        notes_.push_back(*note);
        // Skipped entries stay in the record and are saved again, so note and entry indexes can
        // differ: with entry 1 of three skipped, entries_ is {0, 2}.
        entries_.push_back(i);
    }
    if (!skipped && own.count > 0) WarnSkipped(where, own);
}

// Matches by address, not by value, so equal notes stay distinct and a copy of a note is not
// found. A pointer taken before an add or remove may no longer be valid.
std::size_t KubSection::IndexOf(const KubNote* note) const {
    for (std::size_t i = 0; i < notes_.size(); ++i)
        if (&notes_[i] == note) return i;
    throw ChartError("Note not found!");
}

void KubSection::AddNote(const KubNote* newNote) {
    if (!newNote) throw ChartError("NewNote is null.");
    const KubNote note = *newNote;  // newNote may be one of ours, which push_back could move
    dataNote_.sectionNotes.push_back(note.ConvertToNote());
    notes_.push_back(note);
    entries_.push_back(dataNote_.sectionNotes.size() - 1);
}

const KubNote& KubSection::ModifyNote(const KubNote* toModify, const KubNote& newProperties) {
    if (!toModify) throw ChartError("ToModify is null.");
    const std::size_t index = IndexOf(toModify);
    notes_[index] = newProperties;
    // The entry is rebuilt from the note as three numbers, so the fraction of a lane code and any
    // further numbers it had are gone.
    dataNote_.sectionNotes[entries_[index]] = notes_[index].ConvertToNote();
    return notes_[index];
}

void KubSection::RemoveNote(const KubNote* note) {
    if (!note) throw ChartError("RemoveNote is null.");
    const std::size_t index = IndexOf(note);
    const std::size_t entry = entries_[index];
    dataNote_.sectionNotes.erase(dataNote_.sectionNotes.begin() + static_cast<std::ptrdiff_t>(entry));
    notes_.erase(notes_.begin() + static_cast<std::ptrdiff_t>(index));
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    // Entries behind the erased one have moved down by one. Removing the second note from {0, 2,
    // 3} leaves {0, 3}, which becomes {0, 2}.
    for (std::size_t& later : entries_)
        if (later > entry) --later;
}

KubSong::KubSong() {
    dataRoot_.song = Json::Song("dad", "bf", 1, false, "noAduio", 0);
}

KubSong::KubSong(const TextAsset& file) {
    std::string error;
    // Adopt takes error by reference, so it sees what Read wrote whatever order the arguments are
    // evaluated in.
    Adopt(Json::ChartReader::Read(file.text, file.name, error), file.name, error);
}

KubSong::KubSong(const std::string& songPath) {
    std::string error;
    std::optional<Json::Root> root;
    // A failed ReadFile leaves root empty, so both kinds of failure reach the one throw in Adopt.
    if (const std::optional<std::string> text = Json::ChartReader::ReadFile(songPath, error)) {
        root = Json::ChartReader::Read(*text, songPath, error);
    }
    Adopt(std::move(root), songPath, error);
}

void KubSong::Adopt(std::optional<Json::Root> root, std::string_view what, const std::string& error) {
    if (!root) throw ChartError(std::string(what) + ": " + error);
    dataRoot_ = std::move(*root);
    const std::vector<Json::Note>& notes = dataRoot_.song.Notes;
    Sections.reserve(notes.size());
    const std::string where = LogText(what, 200);
    KubSection::Skipped skipped;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // Every section counts into the same tally, which is what keeps the warning to one per
        // chart.
        Sections.push_back(KubSection(notes[i], where + " section " + std::to_string(i), &skipped, i));
    }
    if (skipped.count > 0) WarnSkipped(where, skipped);
}

std::unique_ptr<KubSong> KubSong::TryLoad(const TextAsset& file) {
    try {
        return std::make_unique<KubSong>(file);
    } catch (const ChartError& e) {
        Engine::Log::Warn("chart ", e.what());
        return nullptr;
    }
}

void KubSong::SetSpeed(float value) {
    if (!std::isfinite(value) || !(value > 0)) {
        // A refused value leaves the old speed in place.
        Engine::Log::Warn("chart speed ", value, " refused; a speed is finite and above 0");
        return;
    }
    dataRoot_.song.Speed = value;
}

void KubSong::AddSection(const KubSection& section) {
    Sections.push_back(section);
    Json::Note note;
    note.Bpm = Bpm();
    note.ChangeBpm = false;
    note.LengthInSteps = 16;
    note.TypeOfSection = 0;
    note.MustHitSection = section.MustHitSection();
    for (const KubNote& kubNote : section.Notes()) note.sectionNotes.push_back(kubNote.ConvertToNote());
    // Sections and the records each grow by one at the back, because SaveSong pairs them by index.
    dataRoot_.song.Notes.push_back(std::move(note));
}

bool KubSong::SaveSong(const std::string& savePath) {
    namespace fs = std::filesystem;
    Engine::Log::Info("Compiling song with ", Sections.size(), " sections.");
    std::vector<Json::Note>& notes = dataRoot_.song.Notes;
    // A record without a section at its index keeps what it held and is only logged.
    for (std::size_t i = 0; i < notes.size(); ++i) {
        Engine::Log::Info("Section ", i);
        if (i < Sections.size()) {
            notes[i] = Sections[i].dataNote();
        } else {
            Engine::Log::Info("Failed on section ", i, "\n", "there are only ", Sections.size(), " sections");
        }
    }
    Engine::Log::Info("Compiled! Saving to ", savePath);
    const std::string text = dataRoot_.ToText();

    const std::string temporary = savePath + ".saving";
    std::error_code ec;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closed before the test because buffered data may fail only when flushed. A failed open
        // or write also leaves the stream in a failed state, so one test covers them all.
        out.close();
        if (!out) {
            Engine::Log::Warn("chart ", savePath, " not saved: cannot write ", temporary);
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, savePath, ec);
    if (ec) {
        // The message is read first, since the remove below overwrites ec.
        Engine::Log::Warn("chart ", savePath, " not saved: ", ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

float KubSong::StepCrochet(std::int64_t bpm) {
    // Avoids dividing by zero; HoldPieces answers a step of 0 with no pieces.
    if (bpm < 1) return 0;
    // 120 bpm gives 0.5 s a beat, 500 ms, and so 125 ms a step.
    return 60.0f / static_cast<float>(bpm) * 1000.0f * 0.25f;
}

}  // namespace Quavera
