/*
 * Writes a chart record back out as compact JSON and loads one from disk. Loading goes through
 * ChartReader in two steps, file to text and text to Root, which share one error string. Writing
 * appends to a single string piece by piece, so the order of the appends is the order of the
 * members in the file.
 */
#include "content/ChartJson.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "content/ChartReader.h"
#include "platform/engine/Log.h"

namespace Quavera::Json {
namespace {

using json = nlohmann::json;

void PutString(std::string& out, const std::string& text) {
    // Invalid UTF-8 can only come from code that built the record itself; it is replaced, not thrown.
    out += json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

// JSON has no spelling for infinity or NaN, so such a speed becomes 1 with a warning. The text is
// the shortest that gives the same float: 0.1f is written as 0.1, not 0.10000000149.
void PutFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        Engine::Log::Warn("chart speed ", value, " cannot be written; writing 1");
        value = 1;
    }
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);  // shortest text that reads back
    out.append(text, written.ptr);
}

void PutSections(std::string& out, const std::vector<Note>& sections) {
    out += '[';
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const Note& section = sections[i];
        if (i) out += ',';
        out += "{\"mustHitSection\":";
        out += section.MustHitSection ? "true" : "false";
        out += ",\"typeOfSection\":" + std::to_string(section.TypeOfSection);
        out += ",\"lengthInSteps\":" + std::to_string(section.LengthInSteps);
        out += ",\"sectionNotes\":[";
        for (std::size_t n = 0; n < section.sectionNotes.size(); ++n) {
            if (n) out += ',';
            out += '[';
            const std::vector<Decimal>& entry = section.sectionNotes[n];
            for (std::size_t k = 0; k < entry.size(); ++k) {
                if (k) out += ',';
                out += entry[k].ToString();
            }
            out += ']';
        }
        out += ']';
        // The two optional members are written only when they hold a value, so a section read
        // without them is written without them.
        if (section.Bpm) out += ",\"bpm\":" + std::to_string(*section.Bpm);
        if (section.ChangeBpm)
            out += std::string(",\"changeBPM\":") + (*section.ChangeBpm ? "true" : "false");
        out += '}';
    }
    out += ']';
}

}  // namespace

// The opponent comes first in the parameters although Player1 is declared first. Both are strings,
// so swapped arguments still compile.
Song::Song(std::string player2, std::string player1, float speed, bool voices, std::string songName,
           std::int64_t bpm)
    : Player1(std::move(player1)),
      Player2(std::move(player2)),
      Speed(speed),
      NeedsVoices(voices),
      SongSong(std::move(songName)),
      Bpm(bpm) {}

std::optional<Root> Song::LoadSong(const std::string& filePath) {
    std::string error;
    std::optional<Root> root;
    if (std::optional<std::string> text = ChartReader::ReadFile(filePath, error)) {
        root = ChartReader::Read(*text, filePath, error);
    }
    if (!root) Engine::Log::Warn("chart ", filePath, ": ", error);
    return root;
}

std::string Root::ToText() const {
    std::string out = "{\"song\":{\"player1\":";
    PutString(out, song.Player1);
    out += ",\"player2\":";
    PutString(out, song.Player2);
    out += ",\"speed\":";
    PutFloat(out, song.Speed);
    out += ",\"needsVoices\":";
    out += song.NeedsVoices ? "true" : "false";
    out += ",\"sectionLengths\":";
    // This is already JSON text and goes in raw; PutString would turn the array into a quoted
    // string.
    out += song.SectionLengths;
    out += ",\"song\":";
    PutString(out, song.SongSong);
    out += ",\"notes\":";
    PutSections(out, song.Notes);
    out += ",\"bpm\":" + std::to_string(song.Bpm);
    out += ",\"sections\":" + std::to_string(song.Sections);
    // The brace closes the song object, so this bpm and what follows belong to the root.
    out += "},\"bpm\":" + std::to_string(bpm);
    out += ",\"sections\":" + std::to_string(sections);
    out += ",\"notes\":";
    PutSections(out, notes);
    out += '}';
    return out;
}

}  // namespace Quavera::Json
