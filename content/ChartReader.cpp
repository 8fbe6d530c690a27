/*
 * Turns chart text into a Root in one pass, without building a JSON tree of the whole file, and
 * explains a refusal in words that name the place. The parser sends events to ChartSax, which
 * keeps a stack of open containers; the top frame tells what the next value is for, and the value
 * is stored straight into the record or refused. Returning false from an event stops the parse
 * with the message left in the error member. Read checks size and blankness first, then parses,
 * then checks the members that play needs. ReadFile only fetches the text, so a caller runs it
 * before Read.
 */
#include "content/ChartReader.h"

#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "content/LogText.h"
#include "platform/engine/FileText.h"
#include "platform/engine/Log.h"

namespace Quavera::Json {
namespace {

using json = nlohmann::json;

// What the next value is for. Object and array frames take the slot of the value that opened them.
enum class Slot {
    Skip,     // a member we do not read, and everything in it
    Capture,  // inside "sectionLengths": kept as it is
    Root,
    Song,
    RootNotes,
    SongNotes,
    Section,
    SectionNotes,
    Entry,
    EntryNumber,
    RootBpm,
    RootSections,
    Player1,
    Player2,
    Speed,
    NeedsVoices,
    SectionLengths,
    SongName,
    SongBpm,
    SongSections,
    MustHit,
    TypeOfSection,
    LengthInSteps,
    SectionBpm,
    ChangeBpm,
};

struct Member {
    std::string_view name;
    Slot slot;
};
// One table per kind of object, because the same key means different things by place: "song" is an
// object at the root but the song's name inside that object, and "bpm" has a slot of its own at
// each of the three levels.
constexpr Member kRootMembers[] = {{"song", Slot::Song},
                                   {"bpm", Slot::RootBpm},
                                   {"sections", Slot::RootSections},
                                   {"notes", Slot::RootNotes}};
constexpr Member kSongMembers[] = {{"player1", Slot::Player1},
                                   {"player2", Slot::Player2},
                                   {"speed", Slot::Speed},
                                   {"needsVoices", Slot::NeedsVoices},
                                   {"sectionLengths", Slot::SectionLengths},
                                   {"song", Slot::SongName},
                                   {"notes", Slot::SongNotes},
                                   {"bpm", Slot::SongBpm},
                                   {"sections", Slot::SongSections}};
constexpr Member kSectionMembers[] = {{"mustHitSection", Slot::MustHit},
                                      {"typeOfSection", Slot::TypeOfSection},
                                      {"lengthInSteps", Slot::LengthInSteps},
                                      {"sectionNotes", Slot::SectionNotes},
                                      {"bpm", Slot::SectionBpm},
                                      {"changeBPM", Slot::ChangeBpm}};

// The chart's own names differ in more than case, so matching without regard to case never has to choose.
bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded, whatever the locale, so "BPM" matches "bpm" while bytes outside
        // ASCII must be equal.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

template <std::size_t N>
Slot Find(const Member (&members)[N], std::string_view key) {
    for (const Member& m : members)
        if (SameKey(m.name, key)) return m.slot;
    // An unknown key is no error: its value is still parsed, then dropped along with everything
    // inside it.
    return Slot::Skip;
}

// Text from the file, safe and short enough for one log line.
std::string Printable(std::string_view text, std::size_t max = 40) { return LogText(text, max); }

// Completes the "is X, not Y" messages of Mismatch. The default covers the whole-number members,
// so a new slot of another type needs a case here or its message will be wrong.
const char* Expected(Slot slot) {
    switch (slot) {
        case Slot::Root:
            return "a JSON object";
        case Slot::Song:
            return "an object";
        case Slot::RootNotes:
        case Slot::SongNotes:
            return "an array of sections";
        case Slot::Section:
            return "a section object";
        case Slot::SectionNotes:
            return "an array of notes";
        case Slot::Entry:
            return "a note (an array of at least 3 numbers)";
        case Slot::EntryNumber:
        case Slot::Speed:
            return "a number";
        case Slot::Player1:
        case Slot::Player2:
        case Slot::SongName:
            return "a string";
        case Slot::NeedsVoices:
        case Slot::MustHit:
        case Slot::ChangeBpm:
            return "true or false";
        case Slot::SectionLengths:
            return "an array";
        default:
            return "a whole number";
    }
}

// One open object or array. An object uses key and member, an array uses count; together the
// frames give both the meaning of the next value and its path for messages.
struct Frame {
    Slot kind;
    bool object;
    std::string key;           // objects: the member being read
    Slot member = Slot::Skip;  // objects: what that member is for
    std::size_t count = 0;     // arrays: elements read so far, so also the index of the current one
};

// Each value event follows the same steps: ask Next what the value is for, store or refuse it,
// then call Done, or for a container push a frame and leave Done to Close.
class ChartSax : public json::json_sax_t {
public:
    Root root;
    std::string error;
    // True once the member has been read with a value. The defaults cannot show this: a Speed of 1
    // may be written or absent, and an empty Notes may be a real empty list.
    bool sawSong = false, sawNotes = false, sawBpm = false, sawSpeed = false;
    // The speed as the chart gives it, kept for the message because the float may have become
    // infinite or zero.
    std::string speedText;

    bool null() override {
        switch (Next()) {
            case Slot::Capture:
                Put(nullptr);
                break;
            // Array elements have no absent state, so a null section, note or number is refused
            // instead of being dropped.
            case Slot::Section:
            case Slot::Entry:
            case Slot::EntryNumber:
                return Mismatch("null");
            // A null after an earlier value withdraws it, since the last of two equal keys wins: a
            // "song" object followed by "song": null ends as a chart with no song.
            case Slot::Song:
                sawSong = false;
                break;
            case Slot::SongNotes:
                sawNotes = false;
                break;
            case Slot::SongBpm:
                sawBpm = false;
                root.song.Bpm = 0;
                break;
            case Slot::Speed:
                sawSpeed = false;
                root.song.Speed = 1;
                break;
            case Slot::SectionBpm:
                section_->Bpm.reset();
                break;
            case Slot::ChangeBpm:
                section_->ChangeBpm.reset();
                break;
            default:
                break;  // null reads as absent: the member keeps its default
        }
        return Done();
    }

    bool boolean(bool value) override {
        switch (Next()) {
            case Slot::Skip:
                break;
            case Slot::Capture:
                Put(value);
                break;
            case Slot::NeedsVoices:
                root.song.NeedsVoices = value;
                break;
            case Slot::MustHit:
                section_->MustHitSection = value;
                break;
            case Slot::ChangeBpm:
                section_->ChangeBpm = value;
                break;
            default:
                return Mismatch(value ? "true" : "false");
        }
        return Done();
    }

    // The parser reports negative integers here, other integers as unsigned and the rest as
    // floats. All three meet in Number, with an exact Decimal for the record and a plain json
    // value for captured data.
    bool number_integer(number_integer_t value) override { return Number(Decimal(value), json(value)); }
    bool number_unsigned(number_unsigned_t value) override {
        return Number(Decimal::FromUnsigned(value), json(value));
    }
    bool number_float(number_float_t value, const string_t& text) override {
        // The decimal is built from the number's text, not from the double, so no digits are lost
        // to binary rounding.
        std::optional<Decimal> exact = Decimal::Parse(text);
        if (!exact) return Fail(Path() + " is " + Printable(text) + ", beyond the numbers a chart may hold");
        return Number(*exact, json(value));
    }

    bool string(string_t& value) override {
        switch (Next()) {
            case Slot::Skip:
                break;
            case Slot::Capture:
                Put(std::move(value));
                break;
            case Slot::Player1:
                root.song.Player1 = std::move(value);
                break;
            case Slot::Player2:
                root.song.Player2 = std::move(value);
                break;
            case Slot::SongName:
                root.song.SongSong = std::move(value);
                break;
            default:
                return Mismatch("a string");
        }
        return Done();
    }

    // JSON text has no binary values, but the interface requires the method.
    bool binary(binary_t&) override { return Fail(Path() + " is binary data"); }

    bool start_object(std::size_t) override {
        // Checked before anything is stored or pushed, and for skipped containers too, so the
        // stack stays within the limit whatever the chart holds.
        if (!Deeper()) return false;
        const Slot slot = Next();
        switch (slot) {
            case Slot::Root:
            case Slot::Skip:
                break;
            case Slot::Song:
                // A second "song" object starts from nothing: the record and its flags are reset
                // together, so no bpm or notes of the first one can stand in for members the
                // second lacks.
                root.song = Song{};
                sawSong = true;
                sawNotes = sawBpm = sawSpeed = false;
                break;
            case Slot::Section:
                // Growing the list may move the sections before it, so section_ is pointed at the
                // new one at once. Earlier sections are closed by now and are not written again.
                sections_->emplace_back();
                section_ = &sections_->back();
                break;
            case Slot::Capture:
                capture_.push_back(Put(json::object()));
                break;
            default:
                return Mismatch("an object");
        }
        // Pushed only after the switch, so a mismatch above still names the place of the object
        // itself and not something inside it.
        stack_.push_back({slot, true, {}});
        return true;
    }

    bool key(string_t& name) override {
        Frame& top = stack_.back();
        switch (top.kind) {
            case Slot::Root:
                top.member = Find(kRootMembers, name);
                break;
            case Slot::Song:
                top.member = Find(kSongMembers, name);
                break;
            case Slot::Section:
                top.member = Find(kSectionMembers, name);
                break;
            case Slot::Capture:
                top.member = Slot::Capture;
                break;
            // Only objects within skipped data get here, so their members are skipped as well,
            // even one called "notes".
            default:
                top.member = Slot::Skip;
                break;
        }
        // Moved last, because the lookups above still read the name. Path and Put use the stored
        // key later.
        top.key = std::move(name);
        return true;
    }

    bool end_object() override { return Close(); }

    bool start_array(std::size_t) override {
        if (!Deeper()) return false;
        Slot slot = Next();
        switch (slot) {
            case Slot::Skip:
                break;
            case Slot::RootNotes:
                // Clearing makes a repeated "notes" replace the earlier list instead of adding to
                // it. sections_ then tells start_object which of the two lists receives the
                // sections.
                root.notes.clear();
                sections_ = &root.notes;
                break;
            case Slot::SongNotes:
                root.song.Notes.clear();
                sections_ = &root.song.Notes;
                // An empty array counts as present, so a song with no sections passes this check.
                sawNotes = true;
                break;
            case Slot::SectionNotes:
                section_->sectionNotes.clear();
                break;
            case Slot::Entry:
                section_->sectionNotes.emplace_back();
                entry_ = &section_->sectionNotes.back();
                break;
            case Slot::SectionLengths:
                // The array is rebuilt in sectionLengths_, and its frame becomes Capture so that
                // everything inside is kept. Close knows captured containers by that same kind.
                sectionLengths_ = json::array();
                capture_.assign(1, &sectionLengths_);
                slot = Slot::Capture;
                break;
            case Slot::Capture:
                capture_.push_back(Put(json::array()));
                break;
            default:
                return Mismatch("an array");
        }
        stack_.push_back({slot, false, {}});
        return true;
    }

    bool end_array() override {
        // entry_ still points at the note being closed. Its frame is popped before the message is
        // made, so the path ends at the note: [500, 2] as the fourth note of the first section
        // gives "song.notes[0].sectionNotes[3] has 2 numbers".
        if (stack_.back().kind == Slot::Entry && entry_->size() < 3) {
            const std::size_t numbers = entry_->size();
            stack_.pop_back();
            return Fail(Path() + " has " + std::to_string(numbers) + " number" + (numbers == 1 ? "" : "s") +
                        "; a note needs at least 3 (time, lane code, sustain)");
        }
        return Close();
    }

    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& e) override {
        // nlohmann stops at a number past a double's range (out_of_range 406) before number_float sees its
        // text, so 1e400 never reaches a Decimal; name it where it stands, as a number past kMaxExponent is.
        if (e.id == 406)
            return Fail(Path() + " is " + Printable(token) +
                        ", beyond the numbers a chart may hold (a double's range, about 1.8e308)");
        // nlohmann's text starts with "[json.exception.parse_error.101] "; the rest says where and what.
        std::string_view what = e.what();
        if (const std::size_t cut = what.find("] "); cut != std::string_view::npos)
            what.remove_prefix(cut + 2);
        return Fail("not JSON: " + Printable(what, 200));
    }

private:
    // Gives the purpose of the next value without changing any state, so Mismatch can ask again
    // and get the same answer. With no frame open the value is the root; in an object the last key
    // decides, in an array the kind of array does.
    Slot Next() const {
        if (stack_.empty()) return Slot::Root;
        const Frame& top = stack_.back();
        if (top.object) return top.member;
        switch (top.kind) {
            case Slot::RootNotes:
            case Slot::SongNotes:
                return Slot::Section;
            case Slot::SectionNotes:
                return Slot::Entry;
            case Slot::Entry:
                return Slot::EntryNumber;
            case Slot::Capture:
                return Slot::Capture;
            default:
                return Slot::Skip;
        }
    }

    // Where the next value sits, as a path from the root: song.notes[2].sectionNotes[0][1].
    std::string Path() const {
        // Each object frame adds its current key and each array frame its current index. It must
        // run before Done or a push, which would move the path on to another place.
        std::string path;
        for (const Frame& frame : stack_) {
            if (frame.object) {
                if (!path.empty()) path += '.';
                path += Printable(frame.key);
            } else {
                path += '[' + std::to_string(frame.count) + ']';
            }
        }
        return path.empty() ? "the chart" : path;
    }

    // The false it returns travels back through the event to the parser and ends the parse, so
    // callers return its result directly.
    bool Fail(std::string message) {
        error = std::move(message);
        return false;
    }

    bool Mismatch(const char* found) { return Fail(Path() + " is " + found + ", not " + Expected(Next())); }

    bool Deeper() {
        // The stack holds the containers already open, so exactly kMaxDepth may be open at once
        // and the next one is refused.
        if (stack_.size() < static_cast<std::size_t>(ChartReader::kMaxDepth)) return true;
        return Fail("nested deeper than " + std::to_string(ChartReader::kMaxDepth) + " levels");
    }

    // A value has been read: the enclosing array moves on to its next element.
    bool Done() {
        // Only arrays count. In an object the next key event replaces the member instead.
        if (!stack_.empty() && !stack_.back().object) ++stack_.back().count;
        return true;
    }

    bool Close() {
        if (stack_.back().kind == Slot::Capture) {
            capture_.pop_back();
            // The text is made only when the outermost captured array closes. For [1,[2]] the
            // inner close leaves one pointer, the outer close leaves none, and "[1,[2]]" is
            // stored.
            if (capture_.empty())
                root.song.SectionLengths =
                    sectionLengths_.dump(-1, ' ', false, json::error_handler_t::replace);
        }
        // Popped before Done, so that the count goes up in the array that holds this container and
        // not in the container itself.
        stack_.pop_back();
        return Done();
    }

    // The first switch deals with slots that take any number and refuses those that take none. The
    // slots left all need a whole number, so the conversion and its message are written once for
    // them.
    bool Number(const Decimal& value, json plain) {
        const Slot slot = Next();
        switch (slot) {
            case Slot::Skip:
                return Done();
            case Slot::Capture:
                Put(std::move(plain));
                return Done();
            case Slot::EntryNumber:
                entry_->push_back(value);
                return Done();
            case Slot::Speed:
                // The conversion is not judged here; Read tests the result after the parse, when
                // it is known which "speed" was the last.
                root.song.Speed = value.ToFloat();
                speedText = Printable(value.ToString());
                sawSpeed = true;
                return Done();
            case Slot::RootBpm:
            case Slot::RootSections:
            case Slot::SongBpm:
            case Slot::SongSections:
            case Slot::TypeOfSection:
            case Slot::LengthInSteps:
            case Slot::SectionBpm:
                break;
            default:
                return Mismatch("a number");
        }
        const std::optional<std::int64_t> whole = value.ToInt64();
        if (!whole) {
            const char* fault = value.IntegerPart() ? ", not a whole number" : ", too large for this member";
            return Fail(Path() + " is " + Printable(value.ToString()) + fault);
        }
        switch (slot) {
            case Slot::RootBpm:
            case Slot::RootSections: {
                // The root's two members are int while the others are 64-bit, so 2147483648 is
                // refused here but fits a song's member.
                if (*whole < INT32_MIN || *whole > INT32_MAX) {
                    return Fail(Path() + " is " + std::to_string(*whole) + ", too large for this member");
                }
                (slot == Slot::RootBpm ? root.bpm : root.sections) = static_cast<int>(*whole);
                break;
            }
            case Slot::SongBpm:
                root.song.Bpm = *whole;
                sawBpm = true;
                break;
            case Slot::SongSections:
                root.song.Sections = *whole;
                break;
            case Slot::TypeOfSection:
                section_->TypeOfSection = *whole;
                break;
            case Slot::LengthInSteps:
                section_->LengthInSteps = *whole;
                break;
            // Only SectionBpm is left for the default. A new whole-number slot let through above
            // needs its own case, or its value would land in the section's bpm.
            default:
                section_->Bpm = *whole;
                break;
        }
        return Done();
    }

    // Puts a value into the innermost captured container and returns where it now lives.
    json* Put(json value) {
        // capture_ and the Capture frames grow and shrink together, so its last pointer and the
        // top of the stack describe the same container.
        json& into = *capture_.back();
        if (into.is_array()) {
            into.push_back(std::move(value));
            return &into.back();
        }
        // An equal key finds the existing member and overwrites it, so the last one wins. Keys
        // here are compared exactly, unlike the chart's own.
        json& member = into[stack_.back().key];
        member = std::move(value);
        return &member;
    }

    std::vector<Frame> stack_;
    // Only the innermost open list, section and entry are ever appended to, so these stay valid.
    std::vector<Note>* sections_ = nullptr;
    Note* section_ = nullptr;
    std::vector<Decimal>* entry_ = nullptr;
    // The open captured containers, outermost first. While a child is open nothing is added to its
    // parent, so the parent's storage does not move and the pointers hold.
    std::vector<json*> capture_;
    json sectionLengths_;  // the one being read, written into the song as text once it closes
};

// True for empty text and for text made only of the four characters JSON treats as white space,
// which then gets a plainer message than a parse error.
bool Blank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

// The checks run from cheap to specific and the first failure sets the error. That message leaves
// out the chart's name, which the caller adds; `what` is used only for the warning about a missing
// speed.
std::optional<Root> ChartReader::Read(std::string_view text, std::string_view what, std::string& error) {
    if (text.size() > kMaxBytes) {
        error = "is " + std::to_string(text.size()) + " bytes; a chart may be at most " +
                std::to_string(kMaxBytes);
        return std::nullopt;
    }
    if (Blank(text)) {
        error = "the chart is empty";
        return std::nullopt;
    }
    ChartSax sax;
    // Anything thrown while the events build the record, such as a failed allocation, becomes a
    // refusal, and the half-filled Root is dropped with the handler.
    try {
        if (!json::sax_parse(text.begin(), text.end(), &sax)) {
            // The handler's own message says more, so the general one is used only when it left
            // none.
            error = sax.error.empty() ? "not JSON" : sax.error;
            return std::nullopt;
        }
    } catch (const std::exception& e) {
        error = std::string("could not be read: ") + e.what();
        return std::nullopt;
    }
    Song& song = sax.root.song;
    if (!sax.sawSong) {
        error = "no \"song\" object";
        return std::nullopt;
    }
    if (!sax.sawNotes) {
        error = "\"song\" has no \"notes\" array";
        return std::nullopt;
    }
    // The flag is tested as well as the range so that the message can tell "song.bpm is missing"
    // from "song.bpm is 0".
    if (!sax.sawBpm || song.Bpm < kMinBpm || song.Bpm > kMaxBpm) {
        error = std::string("song.bpm is ") + (sax.sawBpm ? std::to_string(song.Bpm) : "missing") +
                "; play needs a whole number of beats per minute from " + std::to_string(kMinBpm) + " to " +
                std::to_string(kMaxBpm);
        return std::nullopt;
    }
    // Unlike bpm, a missing or null speed does not stop the chart: it is played at 1 with a
    // warning.
    if (!sax.sawSpeed) {
        Engine::Log::Warn(what, ": song.speed is missing; the notes scroll at speed 1");
        song.Speed = 1;
    } else if (!std::isfinite(song.Speed) || !(song.Speed > 0)) {
        error = "song.speed is " + sax.speedText + "; play needs a finite scroll speed above 0";
        return std::nullopt;
    }
    return std::move(sax.root);
}

std::optional<std::string> ChartReader::ReadFile(const std::string& path, std::string& error) {
    using Fault = Engine::FileText::Fault;
    // The size limit goes along with the read, so an oversized file is reported as a fault here,
    // before Read applies the same limit to the text.
    Engine::FileText file = Engine::FileText::Read(path, kMaxBytes);
    switch (file.fault) {
        case Fault::None:
            return std::move(file.text);
        case Fault::Missing:
            error = "no such file";
            break;
        case Fault::NotAFile:
            error = "not a file";
            break;
        case Fault::SizeUnknown:
            error = "its size cannot be read";
            break;
        case Fault::TooLarge:
            error = "is " + std::to_string(file.size) + " bytes; a chart may be at most " +
                    std::to_string(kMaxBytes);
            break;
        case Fault::CannotOpen:
            error = "cannot be opened";
            break;
        case Fault::GrewTooLarge:
            error = "grew past " + std::to_string(kMaxBytes) + " bytes while it was read";
            break;
        case Fault::CannotRead:
            error = "cannot be read";
            break;
    }
    // Reached by the faults above with the error set; success has already returned the text and
    // leaves the error untouched.
    return std::nullopt;
}

}  // namespace Quavera::Json
