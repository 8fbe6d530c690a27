/*
 * Turns a play into JSON text with a checksum and back, keeps a numbered set of such files, and
 * compares the judgements of two runs. ToText adds the checksum last, and FromText takes it out
 * again before it recomputes it, so both hash the same fields. Store writes what ToText gives, and
 * ReadFile passes a file's text to FromText. Failures come back as an empty optional with a
 * message in error.
 */
#include "gameplay/Replay.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/engine/FileText.h"
#include "profile/JsonConvert.h"

namespace Quavera::GamePlay {

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMaxReplayBytes = 16u
                                           << 20;  // a play of our longest song with every judgement ~300 KiB
constexpr int kMaxReplayDepth = 4;                 // {"presses": [[ms, lane, "down"], ...]}
constexpr std::string_view kPrefix = "replay-";

// The hash runs over the dumped text, so a loaded object must dump to the same text as the one
// saved. The order of the assignments in ToText does not matter, because nlohmann's default object
// keeps its keys sorted.
std::string Check(const nlohmann::json& body) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : JsonConvert::Dump(body)) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen hex digits and the terminating zero; the zero padding keeps the length fixed.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, h);
    return hex;
}

// An empty result has two meanings, which known tells apart: "miss" gives nullopt with known true,
// any other unlisted name gives nullopt with known false.
std::optional<Rating> RatingOf(const std::string& name, bool& known) {
    known = true;
    for (Rating r : {Rating::Sick, Rating::Good, Rating::Bad, Rating::Shit})
        if (RatingName(r) == name) return r;
    known = name == "miss";
    return std::nullopt;
}

// The number of a replay file's name, or -1 for another file.
long NumberOf(const fs::path& file) {
    const std::string name = file.filename().string();
    if (!name.starts_with(kPrefix) || !name.ends_with(".json")) return -1;
    // The 5 is the length of ".json": "replay-000012.json" has 18 characters, and 18 - 7 - 5
    // leaves the 6 digits "000012", read as 12.
    const std::string digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - 5);
    // At most nine digits keeps the value below 2147483647, so stol cannot overflow even where
    // long has 32 bits.
    if (digits.empty() || digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
        return -1;
    return std::stol(digits);
}

}  // namespace

std::string Replay::ToText() const {
    nlohmann::json body;
    body["replay"] = kVersion;
    body["song"] = song;
    body["difficulty"] = difficulty;
    body["mode"] = mode;
    body["chart"] = chart;
    body["music"] = music;
    body["visual_offset"] = visualOffset;
    body["audio_offset"] = audioOffset;
    body["no_die"] = noDie;
    body["autoplay"] = autoplay;
    body["ghost_tapping"] = ghostTapping;
    nlohmann::json list = nlohmann::json::array();
    for (const Press& p : presses) list.push_back({p.ms, p.lane, p.down ? "down" : "up"});
    body["presses"] = std::move(list);
    nlohmann::json judged = nlohmann::json::array();
    for (const NoteJudgement& j : judgements)
        judged.push_back({j.strumMs, j.lane,
                          j.rating ? std::string(RatingName(*j.rating)) : std::string("miss"),
                          j.pressMs ? nlohmann::json(*j.pressMs) : nlohmann::json(nullptr), j.holdPiece});
    body["judgements"] = std::move(judged);
    // The right side is evaluated first, so the hash is taken before the "check" key exists in the
    // object. This must stay the last field set: one added after it would not be covered, and
    // FromText would refuse the file.
    body["check"] = Check(body);
    return JsonConvert::Dump(body) + "\n";
}

// The tests go from the whole to the parts: JSON object, checksum, layout version, single fields,
// then list entries. Each error is the end of a sentence, because ReadFile puts the file's name in
// front of it.
std::optional<Replay> Replay::FromText(const std::string& text, std::string& error) {
    JsonConvert::Refusal refusal;
    std::optional<nlohmann::json> parsed =
        JsonConvert::Parse(text, {kMaxReplayBytes, kMaxReplayDepth}, refusal);
    if (!parsed || !parsed->is_object()) {
        error = refusal.fault == JsonConvert::Fault::TooLong ? "is longer than a replay may be"
                                                             : "is cut short or is not a replay";
        return std::nullopt;
    }
    nlohmann::json& body = *parsed;
    const auto check = body.find("check");
    if (check == body.end() || !check->is_string()) {
        error = "has no check: it is not one of our replays";
        return std::nullopt;
    }
    // Copied out before the erase, which destroys the string that check points to.
    const std::string stored = check->get<std::string>();
    body.erase("check");
    if (Check(body) != stored) {
        error = "was changed after it was recorded (its check does not match)";
        return std::nullopt;
    }
    // Layout 1 differs only in lacking "ghost_tapping", which then reads as off.
    if (!body.contains("replay") || !body["replay"].is_number_integer() || body["replay"].get<int>() < 1 ||
        body["replay"].get<int>() > kVersion) {
        error = "is of a replay layout this game does not read (version " +
                (body.contains("replay") ? body["replay"].dump() : std::string("none")) + ")";
        return std::nullopt;
    }
    Replay r;
    const auto str = [&](const char* key, std::string& out) {
        const auto it = body.find(key);
        if (it == body.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    // The finite test turns away a number that is valid JSON but too large for a float, such as
    // 1e39.
    const auto num = [&](const char* key, float& out) {
        const auto it = body.find(key);
        if (it == body.end() || !it->is_number()) return false;
        out = it->get<float>();
        return std::isfinite(out);
    };
    const auto flag = [&](const char* key, bool& out) {
        const auto it = body.find(key);
        if (it == body.end() || !it->is_boolean()) return false;
        out = it->get<bool>();
        return true;
    };
    // A missing "presses" or "judgements" is refused too: operator[] then inserts a null, which is
    // not an array.
    if (!str("song", r.song) || !str("difficulty", r.difficulty) || !str("mode", r.mode) ||
        !str("chart", r.chart) || !str("music", r.music) || !num("visual_offset", r.visualOffset) ||
        !num("audio_offset", r.audioOffset) || !flag("no_die", r.noDie) || !flag("autoplay", r.autoplay) ||
        !body["presses"].is_array() || !body["judgements"].is_array()) {
        error = "lacks a field of a replay";
        return std::nullopt;
    }
    // Only a wrong type is an error here; an absent key leaves the default false, as layout 1
    // needs.
    if (body.contains("ghost_tapping") && !flag("ghost_tapping", r.ghostTapping)) {
        error = "has a ghost_tapping that is not true or false";
        return std::nullopt;
    }
    for (const nlohmann::json& e : body["presses"]) {
        // The size is tested before any element is read, since indexing past the end of a const
        // array is undefined. An entry such as [1500.5, 2, "down"] passes; lane 4 does not.
        if (!e.is_array() || e.size() != 3 || !e[0].is_number() || !e[1].is_number_integer() ||
            !e[2].is_string() || e[1].get<int>() < 0 || e[1].get<int>() > 3 ||
            (e[2] != "down" && e[2] != "up")) {
            error = "has a press that is not [ms, lane, \"down\" | \"up\"]";
            return std::nullopt;
        }
        r.presses.push_back({e[0].get<double>(), e[1].get<int>(), e[2] == "down"});
    }
    for (const nlohmann::json& e : body["judgements"]) {
        bool known = false;
        if (!e.is_array() || e.size() != 5 || !e[0].is_number() || !e[1].is_number_integer() ||
            !e[2].is_string() || !(e[3].is_number() || e[3].is_null()) || !e[4].is_boolean()) {
            error = "has a judgement that is not [strum_ms, lane, rating, press_ms, hold_piece]";
            return std::nullopt;
        }
        NoteJudgement j;
        j.strumMs = e[0].get<float>();
        j.lane = e[1].get<int>();
        j.rating = RatingOf(e[2].get<std::string>(), known);
        if (!known) {
            error = "has a judgement rated " + e[2].dump();
            return std::nullopt;
        }
        // A null press time leaves pressMs empty, which FirstMismatch treats as different from any
        // time.
        if (e[3].is_number()) j.pressMs = e[3].get<double>();
        j.holdPiece = e[4].get<bool>();
        r.judgements.push_back(j);
    }
    return r;
}

std::optional<Replay> Replay::ReadFile(const std::string& path, std::string& error) {
    const auto text =
        Engine::FileText::ReadNamed(path, kMaxReplayBytes, "is longer than a replay may be", error);
    if (!text) return std::nullopt;
    auto replay = FromText(*text, error);
    // Only FromText's message needs the path in front, giving for example "replay a.json lacks a
    // field of a replay"; a failed read returns earlier with the message of ReadNamed.
    if (!replay) error = "replay " + path + " " + error;
    return replay;
}

std::optional<std::string> Replay::Store(const std::string& dataDir, std::string& error) const {
    std::error_code ec;
    const fs::path dir = fs::path(dataDir) / "replays";
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot make " + dir.string() + ": " + ec.message();
        return std::nullopt;
    }
    std::vector<std::pair<long, fs::path>> kept;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (const long n = NumberOf(entry.path()); n >= 0) kept.emplace_back(n, entry.path());
    // Pairs compare by number first, so the front is the oldest replay and the back the newest.
    std::sort(kept.begin(), kept.end());
    // Counting on from the highest number, not from the count of files, keeps the order of age
    // after old files are removed: with 5 to 24 kept, the next is 25.
    const long next = kept.empty() ? 1 : kept.back().first + 1;
    char name[48];
    std::snprintf(name, sizeof name, "replay-%06ld.json", next);
    const fs::path file = dir / name;
    // The text goes to a side file first, so a write that breaks off leaves no partial file under
    // a replay's name. NumberOf gives -1 for the ".part" ending, so a leftover is never counted as
    // a replay.
    const fs::path part = dir / (std::string(name) + ".part");
    {
        std::ofstream out(part, std::ios::binary);
        out << ToText();
        // Closing flushes the buffer, so the test below also sees an error that shows only when
        // the last bytes are written.
        out.close();
        if (!out.good()) {
            error = "cannot write " + part.string();
            fs::remove(part, ec);
            return std::nullopt;
        }
    }
    fs::rename(part, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        return std::nullopt;
    }
    kept.emplace_back(next, file);
    // Twenty kept files plus the new one make 21, so the oldest goes. An entry leaves the list
    // even when its file cannot be removed, so the loop ends, and the next Store finds that file
    // again.
    while (kept.size() > static_cast<size_t>(kKept)) {
        fs::remove(kept.front().second, ec);
        kept.erase(kept.begin());
    }
    return file.string();
}

std::optional<ReplayMismatch> FirstMismatch(const std::vector<NoteJudgement>& recorded,
                                            const std::vector<NoteJudgement>& replayed) {
    const auto same = [](const NoteJudgement& a, const NoteJudgement& b) {
        if (a.strumMs != b.strumMs || a.lane != b.lane || a.rating != b.rating ||
            a.holdPiece != b.holdPiece || a.pressMs.has_value() != b.pressMs.has_value())
            return false;
        // The has_value test above leaves both times set or both empty, so testing a alone is
        // enough. Times of 1500.0 and 1500.0004 ms count as equal, 1500.0 and 1500.002 do not.
        return !a.pressMs || std::fabs(*a.pressMs - *b.pressMs) <= 1e-3;
    };
    // Going to the longer length makes a surplus judgement a mismatch: 10 against 12 with the
    // first 10 equal gives index 10, with recorded left empty.
    const size_t n = std::max(recorded.size(), replayed.size());
    for (size_t i = 0; i < n; ++i) {
        const bool haveA = i < recorded.size(), haveB = i < replayed.size();
        if (haveA && haveB && same(recorded[i], replayed[i])) continue;
        ReplayMismatch m;
        m.index = i;
        if (haveA) m.recorded = recorded[i];
        if (haveB) m.replayed = replayed[i];
        return m;
    }
    return std::nullopt;
}

}  // namespace Quavera::GamePlay
