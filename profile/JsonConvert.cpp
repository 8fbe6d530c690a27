/*
 * Turns text into a JSON value or a refusal with its reason, and values back into text. The parse
 * with limits does all the checking and logs nothing; the shorter overload runs it with the
 * default limits and logs what was refused. ReadParsed builds on that overload and passes the
 * value to a callback, so the header's templates need only the forward-declared JSON type.
 */
#include "profile/JsonConvert.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "profile/JsonFields.h"

std::optional<nlohmann::json> JsonConvert::Parse(std::string_view text, std::string_view what) {
    Refusal refusal;
    std::optional<nlohmann::json> value = Parse(text, Limits{}, refusal);
    if (!value) WarnRejected(what, refusal.reason);
    return value;
}

std::optional<nlohmann::json> JsonConvert::Parse(std::string_view text, const Limits& limits,
                                                 Refusal& refusal) {
    if (text.size() > limits.maxBytes) {
        refusal = {Fault::TooLong, "longer than " + std::to_string(limits.maxBytes) + " bytes (" +
                                       std::to_string(text.size()) + ")"};
        return std::nullopt;
    }
    // The callback sees each container as it opens, with the number of containers around it. Containers past
    // the limit are dropped as they are read, so the tree that is built, and later destroyed, stays shallow.
    bool tooDeep = false;
    const int maxDepth = limits.maxDepth;
    const nlohmann::json::parser_callback_t limitDepth =
        [&tooDeep, maxDepth](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
            const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                               event == nlohmann::json::parse_event_t::array_start;
            // `depth` is 0 for the outermost container: with maxDepth 2, [[1]] passes (depths 0
            // and 1), while the innermost array of [[[1]]] arrives with depth 2 and is dropped.
            if (opens && depth >= maxDepth) {
                tooDeep = true;
                return false;
            }
            return true;
        };
    try {
        nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), limitDepth);
        // Dropping a container is no error to the parser, which reads on and returns a value
        // lacking that part; only the flag shows it is incomplete.
        if (tooDeep) {
            refusal = {Fault::TooDeep, "nested deeper than " + std::to_string(maxDepth) + " levels"};
            return std::nullopt;
        }
        return value;
    } catch (const nlohmann::json::exception& e) {
        // The parser stops at the first syntax error, so a container past the limit was met before it.
        if (tooDeep) {
            refusal = {Fault::TooDeep, "nested deeper than " + std::to_string(maxDepth) + " levels"};
        } else {
            refusal = {Fault::NotJson, e.what()};
        }
        return std::nullopt;
    }
}

std::string JsonConvert::Dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string JsonConvert::DumpBuilt(const std::function<void(nlohmann::json&)>& build) {
    nlohmann::json value;
    build(value);
    return Dump(value);
}

bool JsonConvert::ReadParsed(std::string_view text, std::string_view what,
                             const std::function<void(const nlohmann::json&)>& read) {
    const std::optional<nlohmann::json> value = Parse(text, what);
    if (!value) return false;
    // Catches std::exception because JsonFields::ReadValue throws std::invalid_argument besides
    // nlohmann's own types. Fields read before the throw stay set, so a caller must discard the
    // record on false, as DeserializeObject does.
    try {
        read(*value);
        return true;
    } catch (const std::exception& e) {
        WarnRejected(what, e.what());
        return false;
    }
}

void JsonConvert::WarnRejected(std::string_view what, std::string_view reason) {
    Engine::Log::Warn(what, " is not usable and was ignored: ", reason);
}

namespace JsonFields {

void RequireObject(const nlohmann::json& record) {
    // find() on a non-object returns end(), so without this check [] or 5 would read as a record
    // with every field at its default.
    if (!record.is_object()) {
        throw nlohmann::json::type_error::create(
            302, std::string("a record must be an object, not ") + record.type_name(), &record);
    }
}

}  // namespace JsonFields
