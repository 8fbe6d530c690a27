#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/JsonNumber.h"

// Records for JsonConvert. A record is a plain struct that lists its fields once, in a .cpp, in the
// struct's own namespace:
//     struct Volume { float music = 1; float sound = 1; std::optional<std::string> preset; };
//     QUAVERA_JSON_RECORD(Volume, music, sound, preset)
// A record used by other files declares the two functions in its header:
//     void to_json(nlohmann::json& json, const Volume& volume);
//     void from_json(const nlohmann::json& json, Volume& volume);
// Each field is a JSON member named exactly as the field. An empty std::optional is left out when writing;
// when reading, a member that is absent or null leaves the field at its default, and any other member is
// ignored. Fields may be numbers, bools, strings, std::vector/std::map of those, other records and
// std::optional of any of these. A number is read through Engine::JsonNumber, so a member that does not fit
// its field (1e300 or 2.5 for an int, 1e39 for a float) is refused with its name, as a string would be.
namespace JsonFields {

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};
template <typename T>
struct IsStringMap : std::false_type {};
template <typename T, typename Less>
struct IsStringMap<std::map<std::string, T, Less>> : std::true_type {};

// `value` into `field`; `name` says which member in what it throws.
template <typename T>
void ReadValue(const nlohmann::json& value, const std::string& name, T& field) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        const std::optional<T> number = Engine::JsonNumber::Get<T>(value);
        if (!number) {
            std::string message = name;
            if (value.is_number())
                message.append(" ").append(value.dump()).append(" is not ");
            else
                message.append(" is ").append(value.type_name()).append(", not ");
            throw std::invalid_argument(message.append(Engine::JsonNumber::Expected<T>()));
        }
        field = *number;
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array())
            throw std::invalid_argument(name + " is " + value.type_name() + ", not a list");
        T read;
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename T::value_type element{};
            ReadValue(value[i], name + "[" + std::to_string(i) + "]", element);
            read.push_back(std::move(element));
        }
        field = std::move(read);
    } else if constexpr (IsStringMap<T>::value) {
        if (!value.is_object())
            throw std::invalid_argument(name + " is " + value.type_name() + ", not an object");
        T read;
        for (const auto& [key, element] : value.items()) ReadValue(element, name + "." + key, read[key]);
        field = std::move(read);
    } else {
        value.get_to(field);
    }
}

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
        typename T::value_type value{};
        ReadValue(*member, name, value);
        field = std::move(value);
    } else {
        ReadValue(*member, name, field);
    }
}

// Throws nlohmann's type_error when a record is read from anything but an object.
void RequireObject(const nlohmann::json& record);

}  // namespace JsonFields

#define QUAVERA_JSON_WRITE_FIELD(field) ::JsonFields::Write(nlohmann_json_j, #field, nlohmann_json_t.field);
#define QUAVERA_JSON_READ_FIELD(field) ::JsonFields::Read(nlohmann_json_j, #field, nlohmann_json_t.field);

// Defines to_json/from_json for a record type; use it in a .cpp, in the namespace of the type.
#define QUAVERA_JSON_RECORD(Type, ...)                                                   \
    void to_json(nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) {         \
        nlohmann_json_j = nlohmann::json::object();                                      \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QUAVERA_JSON_WRITE_FIELD, __VA_ARGS__)) \
    }                                                                                    \
    void from_json(const nlohmann::json& nlohmann_json_j, Type& nlohmann_json_t) {       \
        ::JsonFields::RequireObject(nlohmann_json_j);                                    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QUAVERA_JSON_READ_FIELD, __VA_ARGS__))  \
    }
