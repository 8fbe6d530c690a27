/*
 * Reads catalogue JSON and collects what is wrong with it in a CatalogueReport, so that a bad
 * entry or file is reported instead of ending the load with an exception. Parse lets through an
 * object root and nothing else; ReadRoot hands that root to a reader callback, and ReadRecord
 * guards a single entry in the same way. The Check functions test names, ids and value lists, and
 * say through their result whether the test passed; what follows from a failure is up to the
 * caller. ReadSongCatalogue puts these pieces together for the song list.
 */
#include "content/CatalogueLoader.h"

#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "content/DataSong.h"
#include "platform/engine/Resources.h"
#include "profile/JsonConvert.h"

namespace Quavera::Data {

// Ends each problem with a newline, the last one too, so a report without problems gives an empty
// string.
std::string CatalogueReport::Text() const {
    std::string text;
    for (const std::string& problem : problems_) {
        text += problem;
        text += '\n';
    }
    return text;
}

std::optional<nlohmann::json> CatalogueLoader::Parse(std::string_view text, CatalogueReport& report) {
    std::optional<nlohmann::json> root = JsonConvert::Parse(text, report.catalogue());
    if (!root) {
        report.Problem("refused: over ", JsonConvert::kMaxTextBytes,
                       " bytes, not JSON or nested deeper than ", JsonConvert::kMaxDepth,
                       " levels (the warning before this says which)");
        return std::nullopt;
    }
    // Valid JSON can still be a bare list, number or null; refusing it here means a root returned
    // by Parse is always an object.
    if (!root->is_object()) {
        report.Problem("is ", root->type_name(), ", not an object; read as empty");
        return std::nullopt;
    }
    return root;
}

// The reader can refuse the root by returning false or by throwing, and both end as one problem in
// the report. Whatever it stored before it threw is not undone.
void CatalogueLoader::ReadRoot(std::string_view text, CatalogueReport& report,
                               const std::function<bool(const nlohmann::json&)>& read) {
    const std::optional<nlohmann::json> root = Parse(text, report);
    if (!root) return;
    try {
        if (!read(*root)) report.Problem("unusable; read as empty");
    } catch (const std::exception& e) {
        report.Problem("unusable, read as empty: ", e.what());
    }
}

// The position in names is the result, so their order matters. The match is exact: with names
// {"easy", "hard"}, "hard" gives 1, while "Hard" and the number 1 are both reported and give
// nullopt.
std::optional<std::size_t> CatalogueLoader::MemberIndex(const nlohmann::json& value,
                                                        std::span<const std::string_view> names,
                                                        std::string_view what, std::string_view where,
                                                        CatalogueReport& report) {
    if (value.is_string()) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == value.get_ref<const std::string&>()) return i;
    }
    report.Problem(where, ": ", what, " ", value.dump(), " is not one of its names; skipped");
    return std::nullopt;
}

// Catching per entry lets a loop over a list go on to the next one after a failure. On false, read
// may have stopped halfway, so its output should not be used.
bool CatalogueLoader::ReadRecord(std::string_view where, CatalogueReport& report,
                                 const std::function<void()>& read) {
    try {
        read();
        return true;
    } catch (const std::exception& e) {
        report.Problem(where, ": not a usable entry (", e.what(), "); skipped");
        return false;
    }
}

std::optional<std::string> CatalogueLoader::ReadAsset(std::string_view path, CatalogueReport& report) {
    const std::optional<std::filesystem::path> file = Engine::Resources::Resolve(path);
    // A path that does not resolve and a file that cannot be read both leave text empty, so one
    // report covers them.
    std::optional<std::string> text = file ? Engine::Resources::ReadFile(*file) : std::nullopt;
    if (!text) report.Problem("missing, unreadable or too large; read as empty");
    return text;
}

// Stops at the first fault, so a name gets at most one problem. Only A-Z and the comma are refused
// among the characters, so UTF-8 letters pass.
bool CatalogueLoader::CheckName(std::string_view name, std::string_view where, CatalogueReport& report) {
    if (name.empty()) {
        report.Problem(where, ": name is empty; skipped");
        return false;
    }
    for (const char c : name) {
        // AsciiLower would change such a name, so a lookup by the lowered text could not find it.
        if (c >= 'A' && c <= 'Z') {
            report.Problem(where, " \"", name, "\": name has upper-case letters; skipped");
            return false;
        }
        if (c == ',') {
            report.Problem(where, " \"", name, "\": name holds a ','; skipped");
            return false;
        }
    }
    return true;
}

// The caller keeps one seen set for the whole list. A name enters it only after passing CheckName,
// so a refused name does not make a later one count as a repeat.
bool CatalogueLoader::CheckNewName(std::string_view name, std::set<std::string, std::less<>>& seen,
                                   std::string_view where, CatalogueReport& report) {
    if (!CheckName(name, where, report)) return false;
    if (seen.contains(name)) {
        report.Problem(where, " \"", name, "\": name used before; skipped");
        return false;
    }
    seen.emplace(name);
    return true;
}

bool CatalogueLoader::CheckId(int id, std::size_t index, std::string_view where, CatalogueReport& report) {
    if (id == static_cast<int>(index)) return true;
    report.Problem(where, ": id ", id, " is not its index ", index);
    return false;
}

// Wants each of 0..count-1 exactly once, in any order, and reports every departure instead of
// stopping at the first. With count 4, the values {0, 2, 2, 5} give four problems: 2 is repeated,
// 5 is outside 0..3, and 1 and 3 have no entry.
bool CatalogueLoader::CheckValuesOnce(const std::vector<int>& values, int count, std::string_view what,
                                      CatalogueReport& report) {
    // A negative count would turn into a huge size, so it becomes an empty table; every value is
    // then out of range and the table is never indexed.
    std::vector<int> seen(count > 0 ? static_cast<std::size_t>(count) : 0, 0);
    bool ok = true;
    for (const int value : values) {
        if (value < 0 || value >= count) {
            report.Problem(what, " value ", value, " is outside 0..", count - 1);
            // The range test comes first because value is the index here. Comparing with exactly 2
            // reports a value once, however often it is repeated.
            ok = false;
        } else if (++seen[static_cast<std::size_t>(value)] == 2) {
            report.Problem(what, " value ", value, " appears more than once");
            ok = false;
        }
    }
    for (int value = 0; value < count; ++value) {
        if (seen[static_cast<std::size_t>(value)] == 0) {
            report.Problem(what, " value ", value, " has no entry");
            ok = false;
        }
    }
    return ok;
}

// The pointer refers into object, so it holds only while object lives unchanged. The optional flag
// silences a missing list, but not a member of the wrong type.
const nlohmann::json* CatalogueLoader::Array(const nlohmann::json& object, std::string_view name,
                                             bool optional, CatalogueReport& report) {
    const auto member = object.find(name);
    if (member == object.end()) {
        if (!optional) report.Problem("has no ", name, " list");
        return nullptr;
    }
    if (!member->is_array()) {
        report.Problem(name, " is ", member->type_name(), ", not a list; ignored");
        return nullptr;
    }
    return &*member;
}

// Maps a name to its position in the list, not to its idSong.
SongNames CatalogueLoader::SongCatalogueNames() {
    SongNames names;
    const std::vector<SongConfig>& songs = DataSong::GetListSongConfig();
    for (std::size_t i = 0; i < songs.size(); ++i) names.emplace(songs[i].nameSong, static_cast<int>(i));
    return names;
}

// The loop only fills the report; the result comes from DataSong::Parse, which gets the whole root
// and not the configs read here.
std::shared_ptr<const DataSong> CatalogueLoader::ReadSongCatalogue(const nlohmann::json& root,
                                                                   CatalogueReport& report) {
    std::set<std::string, std::less<>> seen;
    if (const nlohmann::json* songs = Array(root, "listSongConfig", false, report)) {
        for (std::size_t i = 0; i < songs->size(); ++i) {
            const std::string where = "listSongConfig[" + std::to_string(i) + "]";
            const std::optional<SongConfig> config = Record<SongConfig>((*songs)[i], where, report);
            if (!config) continue;
            // The id is compared with the position in the raw list, unreadable entries included:
            // if entry 1 fails, entry 2 is still expected to have id 2.
            if (CheckNewName(config->nameSong, seen, where, report))
                CheckId(config->idSong, i, where, report);
        }
    }
    // The checks above bound the value, so writing it out again is safe.
    return DataSong::Parse(JsonConvert::Dump(root));
}

}  // namespace Quavera::Data
