#pragma once
#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

// The game's JSON text facade: records to text and back, and the one checked parse that every untrusted text
// (stored records, charts, remote replies, scripts, recorded presses) goes through.
//
// A record is a plain struct whose to_json and from_json are declared beside it and written in a .cpp with
// QUAVERA_JSON_RECORD (profile/JsonFields.h), so no header needs the full JSON type.
class JsonConvert {
public:
    // Records and remote replies are a few KiB; the cap bounds what a damaged or hostile text can cost.
    static constexpr std::size_t kMaxTextBytes = std::size_t{1} << 20;
    // Our own formats nest a few levels. Copying or dumping a value recurses once per level (a 100,000-deep
    // value overflows an 8 MiB stack), so a deep text is stopped while it is parsed.
    static constexpr int kMaxDepth = 64;

    // What a text may cost: its length, and its nesting counting every object and array, the outermost as 1.
    struct Limits {
        std::size_t maxBytes = kMaxTextBytes;
        int maxDepth = kMaxDepth;
    };
    // Why Parse refused a text; of a text both too deep and not JSON, whichever comes first in it.
    enum class Fault { TooLong, NotJson, TooDeep };
    struct Refusal {
        Fault fault = Fault::NotJson;
        std::string reason;  // a line that says it, nlohmann's own for NotJson
    };

    // Parses untrusted text. Longer than kMaxTextBytes, invalid JSON, or nested deeper than kMaxDepth:
    // nullopt and a warning naming `what`. Never throws.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string_view what = "JSON text");
    // The same parse within the caller's own limits, for callers that word their own errors: a refused text
    // gives nullopt and its refusal, and nothing is logged. Never throws.
    static std::optional<nlohmann::json> Parse(std::string_view text, const Limits& limits, Refusal& refusal);

    // Compact JSON text; invalid UTF-8 in strings is replaced rather than thrown. Only for values the game
    // built itself or that went through Parse.
    static std::string Dump(const nlohmann::json& value);

    // The record as a JSON object.
    template <typename T>
    static std::string SerializeObject(const T& record) {
        return DumpBuilt([&record](nlohmann::json& value) { to_json(value, record); });
    }

    // A new T read from the text; nullopt and a warning when the text does not parse or a member has the
    // wrong type. Never throws.
    template <typename T>
    static std::optional<T> DeserializeObject(std::string_view text, std::string_view what = "record") {
        T record{};
        if (!ReadParsed(text, what, [&record](const nlohmann::json& value) { from_json(value, record); })) {
            return std::nullopt;
        }
        return record;
    }

private:
    // Dump of the value that `build` fills in, starting from null.
    static std::string DumpBuilt(const std::function<void(nlohmann::json&)>& build);
    // Parses the text and hands the value to `read`; false, with a warning naming `what`, when the text is
    // refused or `read` throws.
    static bool ReadParsed(std::string_view text, std::string_view what,
                           const std::function<void(const nlohmann::json&)>& read);
    static void WarnRejected(std::string_view what, std::string_view reason);
};
