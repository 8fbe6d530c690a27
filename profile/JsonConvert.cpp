#include "profile/JsonConvert.h"

#include "platform/engine/Log.h"

std::optional<nlohmann::json> JsonConvert::Parse(std::string_view text, std::string_view what) {
    if (text.size() > kMaxTextBytes) {
        WarnRejected(what, "longer than " + std::to_string(kMaxTextBytes) + " bytes (" +
                               std::to_string(text.size()) + ")");
        return std::nullopt;
    }
    // The callback sees each container as it opens, with the number of containers around it. Containers past
    // the limit are dropped as they are read, so the tree that is built, and later destroyed, stays shallow.
    bool tooDeep = false;
    const nlohmann::json::parser_callback_t limitDepth =
        [&tooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
            const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                               event == nlohmann::json::parse_event_t::array_start;
            if (opens && depth >= kMaxDepth) {
                tooDeep = true;
                return false;
            }
            return true;
        };
    try {
        nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), limitDepth);
        if (tooDeep) {
            WarnRejected(what, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
            return std::nullopt;
        }
        return value;
    } catch (const nlohmann::json::exception& e) {
        WarnRejected(what, e.what());
        return std::nullopt;
    }
}

std::string JsonConvert::Dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonConvert::WarnRejected(std::string_view what, std::string_view reason) {
    Engine::Log::Warn(what, " is not usable and was ignored: ", reason);
}

namespace JsonFields {

void RequireObject(const nlohmann::json& record) {
    if (!record.is_object()) {
        throw nlohmann::json::type_error::create(
            302, std::string("a record must be an object, not ") + record.type_name(), &record);
    }
}

}  // namespace JsonFields
