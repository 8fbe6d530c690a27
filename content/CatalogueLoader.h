#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/ResourceAsset.h"
#include "platform/engine/Log.h"
#include "profile/GameEnums.h"

namespace Quavera::Data {

class DataSong;

// Song names a catalogue may refer to, each with its id in the song catalogue.
using SongNames = std::map<std::string, int, std::less<>>;

// What reading one catalogue found wrong, a line per problem, each naming the catalogue and the entry
// ("data/freemode.json: listSongConfig[3] \"Rock\": name has upper-case letters; skipped"). Every problem is
// logged as a warning the moment it is recorded, so a run that skips an entry says why; a test asserts that a
// shipped catalogue records none.
class CatalogueReport {
public:
    explicit CatalogueReport(std::string catalogue) : catalogue_(std::move(catalogue)) {}

    template <typename... Parts>
    void Problem(const Parts&... parts) {
        std::ostringstream line;
        line << catalogue_ << ": ";
        (line << ... << parts);
        problems_.push_back(line.str());
        Engine::Log::Warn(problems_.back());
    }

    const std::string& catalogue() const { return catalogue_; }
    const std::vector<std::string>& problems() const { return problems_; }
    bool ok() const { return problems_.empty(); }
    std::string Text() const;  // every problem, one per line

private:
    std::string catalogue_;
    std::vector<std::string> problems_;
};

// The one way a JSON catalogue asset (free mode, story mode, bosses, quests, skins) is read. A catalogue
// ships with the game, but its file sits in a folder a player can edit, so it is read as untrusted text:
// through JsonConvert::Parse, which refuses text over JsonConvert::kMaxTextBytes (1 MiB; ours are a few KiB)
// and stops any container deeper than JsonConvert::kMaxDepth while parsing, so no deep value exists to be
// copied or dumped afterwards. The root must be an object.
//
// Each catalogue supplies a Reader that builds it from the checked root, skipping every bad entry with a
// problem in the report and keeping the good ones; a reader that throws (a member of the wrong type it did
// not expect) loses the whole catalogue, with a problem, and the game sees an empty one.
//
// A catalogue of its own plugs in with three pieces: a Reader (using the checks below), an Asset on its
// path, and a line in the shipped-catalogue test that calls FromFile and expects no problems.
class CatalogueLoader {
public:
    template <typename T>
    using Reader =
        std::function<std::shared_ptr<const T>(const nlohmann::json& root, CatalogueReport& report)>;

    // The root object of a catalogue's text; nullopt with a problem when it is refused (see above).
    static std::optional<nlohmann::json> Parse(std::string_view text, CatalogueReport& report);

    // The catalogue read from its text; nullptr with a problem when the text or the reader fails.
    template <typename T>
    static std::shared_ptr<const T> FromText(std::string_view text, const Reader<T>& read,
                                             CatalogueReport& report) {
        std::shared_ptr<const T> catalogue;
        ReadRoot(text, report, [&read, &report, &catalogue](const nlohmann::json& root) {
            catalogue = read(root, report);
            return catalogue != nullptr;
        });
        return catalogue;
    }

    // The catalogue file at `path` (".json" included) inside the asset folder, read afresh through
    // Engine::Resources; nullptr with a problem when the path is refused or the file missing or over
    // Engine::Resources::kMaxFileBytes.
    template <typename T>
    static std::shared_ptr<const T> FromFile(std::string_view path, const Reader<T>& read,
                                             CatalogueReport& report) {
        const std::optional<std::string> text = ReadAsset(path, report);
        return text ? FromText<T>(*text, read, report) : nullptr;
    }

    // The lazily loaded catalogue at `path` (without ".json"); problems are logged on the first use.
    template <typename T>
    static ResourceAsset<T> Asset(std::string path, Reader<T> read) {
        const std::string file = path + ".json";
        return ResourceAsset<T>(std::move(path), [file, read](const std::string& text) {
            CatalogueReport report(file);
            return FromText<T>(text, read, report);
        });
    }

    // Checks shared by the readers. Each records a problem naming `where` and returns false when it fails.
    // A number is read through Engine::JsonNumber, or JsonFields::Read for a record's fields, never with
    // nlohmann's get<int>() or get<float>(), which take 1e300 and 1e39 without a word.
    // A name goes into stored keys and ","-joined stored lists: not empty, no upper-case letter, no ",".
    static bool CheckName(std::string_view name, std::string_view where, CatalogueReport& report);
    // CheckName, and not already in `seen`; a name that passes is added to it.
    static bool CheckNewName(std::string_view name, std::set<std::string, std::less<>>& seen,
                             std::string_view where, CatalogueReport& report);
    // An entry's id must equal its index in its list.
    static bool CheckId(int id, std::size_t index, std::string_view where, CatalogueReport& report);
    // The number of NameBoss values (content/DataBoss.h checks its enumeration against it).
    static constexpr int kNameBossCount = 40;
    // Every value 0..count-1 exactly once among `values` (the boss catalogue: one entry per NameBoss value).
    static bool CheckValuesOnce(const std::vector<int>& values, int count, std::string_view what,
                                CatalogueReport& report);

    // The member `name` of `object` when it is an array; nullptr, with a problem unless it is absent and
    // `optional`, otherwise.
    static const nlohmann::json* Array(const nlohmann::json& object, std::string_view name, bool optional,
                                       CatalogueReport& report);
    // `value` as the member of E whose name (EnumNames<E>) it is exactly; nullopt, with a problem naming
    // `where` and `what`, for anything else.
    template <typename E>
    static std::optional<E> Member(const nlohmann::json& value, std::string_view what, std::string_view where,
                                   CatalogueReport& report) {
        const std::optional<std::size_t> index = MemberIndex(value, EnumNames<E>::names, what, where, report);
        if (!index) return std::nullopt;
        return static_cast<E>(*index);
    }
    // `element` as a record T (members named as its fields); nullopt with a problem naming `where`.
    template <typename T>
    static std::optional<T> Record(const nlohmann::json& element, std::string_view where,
                                   CatalogueReport& report) {
        T record{};
        if (!ReadRecord(where, report, [&element, &record] { from_json(element, record); }))
            return std::nullopt;
        return record;
    }

    // The songs of the song catalogue (DataSong), the names every mode's catalogue may use.
    static SongNames SongCatalogueNames();
    // The song catalogue (data/songs.json) checked by the same rules: every entry a song record whose idSong
    // is its index, named by the name rules, each name once; then read as DataSong::Parse reads it.
    static std::shared_ptr<const DataSong> ReadSongCatalogue(const nlohmann::json& root,
                                                             CatalogueReport& report);

private:
    static std::optional<std::string> ReadAsset(std::string_view path, CatalogueReport& report);
    // Parses the text and hands its root to `read`, which says whether it made a catalogue; a problem when
    // the text is refused, `read` throws or makes none.
    static void ReadRoot(std::string_view text, CatalogueReport& report,
                         const std::function<bool(const nlohmann::json&)>& read);
    // The position of `value` in `names`, as Member reads it.
    static std::optional<std::size_t> MemberIndex(const nlohmann::json& value,
                                                  std::span<const std::string_view> names,
                                                  std::string_view what, std::string_view where,
                                                  CatalogueReport& report);
    // Runs `read`, which fills a record from an entry; false with a problem naming `where` when it throws.
    static bool ReadRecord(std::string_view where, CatalogueReport& report,
                           const std::function<void()>& read);
};

}  // namespace Quavera::Data
