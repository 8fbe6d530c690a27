/*
 * Carries song facts from the per-song step to the finished catalogue. MetaOf and MetaJson turn a
 * score into the text of a meta file, and ReadMeta checks and loads such a file again.
 * WriteCatalogue ties the rest together: ReadSongList gives the names in order, each name leads to
 * one meta file, and each meta file becomes one entry. Faults are gathered in a shared error list,
 * so one run can report several songs, and nothing is written while that list holds an entry.
 */
#include "tools/songgen/Catalogue.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace Songgen {
namespace {

using Json = nlohmann::ordered_json;

// Binary mode keeps the bytes as they are, including carriage returns, which ReadSongList trims
// itself.
bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

template <typename T>
Json Three(const std::array<T, 3>& v) {
    return Json::array({v[0], v[1], v[2]});
}

// Elements are stored as they are checked, so a failure on a later one leaves the earlier ones
// changed: [1, "x", 3] sets out[0] and then returns false.
template <typename T>
bool ReadThree(const Json& j, const char* key, std::array<T, 3>& out) {
    // The contains test has to come first, because operator[] on a const JSON object is undefined
    // for an absent key.
    if (!j.contains(key) || !j[key].is_array() || j[key].size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!j[key][i].is_number()) return false;
        out[i] = j[key][i].get<T>();
    }
    return true;
}

// The badge list as the game's own catalogue names it, used when no base catalogue is at hand. An F (no
// play) shows the D badge: there is no F art.
Json DefaultBadges() {
    Json badges = Json::array();
    for (const char* grade : {"s", "a", "b", "c", "d", "d"})
        badges.push_back(std::string("art/ui/grade_") + grade + ".svg");
    return badges;
}

}  // namespace

std::string MusicPath(const std::string& name) {
    return "songs/" + name + "/" + name + ".ogg";
}

// `difficulty` indexes the suffix table directly and must be 0 to 2. For a song "abc", 2 gives
// songs/abc/abc-hard.json, while 1 has no suffix and gives songs/abc/abc.json.
std::string ChartPath(const std::string& name, int difficulty) {
    static const char* kSuffix[] = {"-easy", "", "-hard"};
    return "songs/" + name + "/" + name + kSuffix[difficulty] + ".json";
}

// The note and hold counts are not part of the score and stay at zero here.
SongMeta MetaOf(const Score& score, double lengthSeconds) {
    SongMeta m;
    m.name = score.name;
    m.bpm = score.bpm;
    m.lengthSeconds = lengthSeconds;
    m.delayNote = score.delayNote;
    m.delayMusic = score.delayMusic;
    m.cutNote = score.cutNote;
    m.cutNoteMs = score.cutNoteMs;
    m.horizon = score.horizon;
    m.horizonUnits = score.horizonUnits;
    return m;
}

std::string MetaJson(const SongMeta& m) {
    Json j = Json::object();
    j["name"] = m.name;
    j["bpm"] = m.bpm;
    // Kept to whole milliseconds: 93.12345 is written as 93.123.
    j["length"] = std::round(m.lengthSeconds * 1000) / 1000;
    j["delayNote"] = Three(m.delayNote);
    j["delayMusic"] = Three(m.delayMusic);
    j["cutNote"] = m.cutNote;
    j["cutNoteMs"] = Three(m.cutNoteMs);
    j["horizon"] = m.horizon;
    j["horizonUnits"] = Three(m.horizonUnits);
    j["playerNotes"] = Three(m.playerNotes);
    j["bossNotes"] = Three(m.bossNotes);
    j["playerHolds"] = Three(m.playerHolds);
    return j.dump(2) + "\n";
}

// On failure `m` may be partly filled, since the arrays are read during the checks; use it only
// after a true result.
bool ReadMeta(const std::string& path, SongMeta& m, std::string& error) {
    std::string text;
    if (!ReadText(path, text)) {
        error = "cannot read " + path + " (was the song rendered?)";
        return false;
    }
    // With exceptions turned off, bad JSON yields a discarded value, which the first test below
    // catches. The bpm must be written as an integer: 120 passes, 120.0 does not.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("name") || !j["name"].is_string() ||
        !j.contains("bpm") || !j["bpm"].is_number_integer() || !j.contains("length") ||
        !j["length"].is_number() || !ReadThree(j, "delayNote", m.delayNote) ||
        !ReadThree(j, "delayMusic", m.delayMusic) || !ReadThree(j, "cutNoteMs", m.cutNoteMs) ||
        !ReadThree(j, "horizonUnits", m.horizonUnits) || !ReadThree(j, "playerNotes", m.playerNotes) ||
        !ReadThree(j, "bossNotes", m.bossNotes)) {
        error = path + " is not a song meta file";
        return false;
    }
    m.name = j["name"].get<std::string>();
    m.bpm = j["bpm"].get<int>();
    m.lengthSeconds = j["length"].get<double>();
    // These two flags and playerHolds are optional: an absent flag reads as false, and absent
    // holds leave the values already in `m`.
    m.cutNote = j.value("cutNote", false);
    m.horizon = j.value("horizon", false);
    ReadThree(j, "playerHolds", m.playerHolds);
    return true;
}

std::vector<std::string> ReadSongList(const std::string& text, const std::string& file,
                                      std::vector<std::string>& errors) {
    std::vector<std::string> names;
    std::set<std::string> folded;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before any line is skipped, so error positions match the file even after blank
        // lines and comments.
        ++number;
        // Cutting at '#' before trimming lets a comment follow a name: "  tune  # slow" gives
        // "tune".
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        const auto last = line.find_last_not_of(" \t\r");
        const std::string name = line.substr(first, last - first + 1);
        std::ostringstream where;
        where << file << ":" << number << ": ";
        bool ok = !name.empty();
        for (char c : name)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) ok = false;
        if (!ok) {
            errors.push_back(where.str() + "song name '" + name +
                             "' must be lower-case letters, digits, '-' or '_'");
            continue;
        }
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The first listing of a name stays in the result and each repeat is reported with its own
        // line number.
        if (!folded.insert(lower).second) {
            errors.push_back(where.str() + "song '" + name + "' is listed twice");
            continue;
        }
        names.push_back(name);
    }
    // Reported only when no other error is present, so a list of nothing but faulty names does not
    // get a second message.
    if (names.empty() && errors.empty()) errors.push_back(file + ":1: the song list names no song");
    return names;
}

bool WriteCatalogue(const std::string& listPath, const std::string& metaDir, const std::string& basePath,
                    const std::string& outPath, std::vector<std::string>& errors) {
    std::string listText;
    if (!ReadText(listPath, listText)) {
        errors.push_back("cannot read the song list " + listPath);
        return false;
    }
    // Errors do not stop the work yet; the metas of the names that passed are still read, so their
    // faults show in the same run.
    const std::vector<std::string> names = ReadSongList(listText, listPath, errors);
    Json songs = Json::array();
    for (std::size_t id = 0; id < names.size(); ++id) {
        // A fresh object for each song, so optional fields missing from one meta file cannot take
        // over the values of the song before.
        SongMeta m;
        std::string error;
        if (!ReadMeta(metaDir + "/" + names[id] + ".json", m, error)) {
            errors.push_back(error);
            continue;
        }
        Json e = Json::object();
        e["nameSong"] = m.name;
        // The id is the position in the list, so reordering the list or inserting a song changes
        // the ids of those after it.
        e["idSong"] = static_cast<int>(id);
        e["isShow"] = false;
        e["typeSong"] = m.horizon ? "Mod" : "Normal";
        e["typeOpen"] = "Open";
        e["isCutNote"] = m.cutNote;
        e["offsetCutNoteEasy"] = m.cutNoteMs[0];
        e["offsetCutNoteNormal"] = m.cutNoteMs[1];
        e["offsetCutNoteHard"] = m.cutNoteMs[2];
        e["isCutNoteHorizon"] = m.horizon;
        e["offsetEasy"] = m.horizonUnits[0];
        e["offsetNormal"] = m.horizonUnits[1];
        e["offsetHard"] = m.horizonUnits[2];
        e["timeDelayNoteEazy"] = m.delayNote[0];
        e["timeDelayNoteNormal"] = m.delayNote[1];
        e["timeDelayNoteHard"] = m.delayNote[2];
        e["timeDelayMusicEazy"] = m.delayMusic[0];
        e["timeDelayMusicNormal"] = m.delayMusic[1];
        e["timeDelayMusicHard"] = m.delayMusic[2];
        e["jsonEasy"] = ChartPath(m.name, 0);
        e["jsonNormal"] = ChartPath(m.name, 1);
        e["jsonHard"] = ChartPath(m.name, 2);
        e["song"] = MusicPath(m.name);
        e["demoTimeStart"] = 0;
        e["demoTimeEnd"] = 0;
        e["bpm"] = m.bpm;
        e["length"] = m.lengthSeconds;
        songs.push_back(e);
    }
    // Skipped songs would leave gaps in the ids, so any fault ends here, before the output is
    // touched. Errors already in the list when the call began count too.
    if (!errors.empty()) return false;

    Json root = Json::object();
    root["listSongConfig"] = songs;
    std::string baseText;
    bool haveBadges = false;
    // A base that cannot be read is treated like none and leads to the default badges; one that is
    // read but is not a JSON object is an error.
    if (!basePath.empty() && ReadText(basePath, baseText)) {
        const Json base = Json::parse(baseText, nullptr, false);
        if (base.is_object()) {
            for (const auto& [key, value] : base.items()) {
                // The base's own song list is passed over, otherwise it would replace the one just
                // built.
                if (key == "listSongConfig") continue;
                root[key] = value;
                haveBadges = haveBadges || key == "listRatingSong";
            }
        } else {
            errors.push_back(basePath + " is not a JSON object; its badges are not kept");
            return false;
        }
    }
    if (!haveBadges) root["listRatingSong"] = DefaultBadges();
    // Added only when the base did not bring its own value.
    if (!root.contains("ischange")) root["ischange"] = false;

    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(outPath).parent_path(), ec);
    // The text goes to a file beside the target and takes its place by rename, so a reported write
    // failure leaves the earlier catalogue as it was.
    const std::string temp = outPath + ".tmp";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << root.dump(2) << "\n";
        if (!out) {
            errors.push_back("cannot write " + outPath);
            return false;
        }
    }
    std::filesystem::rename(temp, outPath, ec);
    if (ec) {
        errors.push_back("cannot write " + outPath + ": " + ec.message());
        return false;
    }
    return true;
}

}  // namespace Songgen
