#pragma once
#include <cstddef>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// The game's JSON text facade: records to text and back, and the one checked parse that every untrusted text
// (stored records, charts, remote replies) goes through.
//
// A record is a plain struct that lists its fields once, in the struct's own namespace:
//     struct Volume { float music = 1; float sound = 1; std::optional<std::string> preset; };
//     QUAVERA_JSON_RECORD(Volume, music, sound, preset)
// Each field is a JSON member named exactly as the field. An empty std::optional is left out when writing;
// when reading, a member that is absent or null leaves the field at its default, and any other member is
// ignored. Fields may be numbers, bools, strings, std::vector/std::map of those, other records and
// std::optional of any of these.
class JsonConvert {
public:
    // Records and remote replies are a few KiB; the cap bounds what a damaged or hostile text can cost.
    static constexpr std::size_t kMaxTextBytes = std::size_t{1} << 20;
    // Our own formats nest a few levels. Copying or dumping a value recurses once per level (a 100,000-deep
    // value overflows an 8 MiB stack), so a deep text is stopped while it is parsed.
    static constexpr int kMaxDepth = 64;

    // Parses untrusted text. Longer than kMaxTextBytes, invalid JSON, or nested deeper than kMaxDepth
    // (counting every object and array, the outermost as 1): nullopt and a warning naming `what`. Never
    // throws.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string_view what = "JSON text");

    // Compact JSON text; invalid UTF-8 in strings is replaced rather than thrown. Only for values the game
    // built itself or that went through Parse.
    static std::string Dump(const nlohmann::json& value);

    // The record as a JSON object (see above).
    template <typename T>
    static std::string SerializeObject(const T& record) {
        return Dump(nlohmann::json(record));
    }

    // A new T read from the text; nullopt and a warning when the text does not parse or a member has the
    // wrong type. Never throws.
    template <typename T>
    static std::optional<T> DeserializeObject(std::string_view text, std::string_view what = "record") {
        std::optional<nlohmann::json> value = Parse(text, what);
        if (!value) return std::nullopt;
        try {
            return value->template get<T>();
        } catch (const std::exception& e) {
            WarnRejected(what, e.what());
            return std::nullopt;
        }
    }

private:
    static void WarnRejected(std::string_view what, std::string_view reason);
};

// The field readers and writers behind QUAVERA_JSON_RECORD.
namespace JsonFields {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename T>
void Write(nlohmann::json& record, const char* name, const T& field) {
    if constexpr (IsOptional<T>::value) {
        if (field) record[name] = *field;
    } else {
        record[name] = field;
    }
}

template <typename T>
void Read(const nlohmann::json& record, const char* name, T& field) {
    const auto member = record.find(name);
    if (member == record.end() || member->is_null()) return;
    if constexpr (IsOptional<T>::value) {
        field = member->template get<typename T::value_type>();
    } else {
        member->get_to(field);
    }
}

// Throws nlohmann's type_error when a record is read from anything but an object.
void RequireObject(const nlohmann::json& record);

}  // namespace JsonFields

#define QUAVERA_JSON_WRITE_FIELD(field) ::JsonFields::Write(nlohmann_json_j, #field, nlohmann_json_t.field);
#define QUAVERA_JSON_READ_FIELD(field) ::JsonFields::Read(nlohmann_json_j, #field, nlohmann_json_t.field);

// Declares to_json/from_json for a record type; use it in the namespace of the type, after its definition.
#define QUAVERA_JSON_RECORD(Type, ...)                                                    \
    inline void to_json(nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) {   \
        nlohmann_json_j = nlohmann::json::object();                                       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QUAVERA_JSON_WRITE_FIELD, __VA_ARGS__))  \
    }                                                                                     \
    inline void from_json(const nlohmann::json& nlohmann_json_j, Type& nlohmann_json_t) { \
        ::JsonFields::RequireObject(nlohmann_json_j);                                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QUAVERA_JSON_READ_FIELD, __VA_ARGS__))   \
    }
