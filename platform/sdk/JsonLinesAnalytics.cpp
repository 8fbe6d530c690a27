/*
 * Turns analytics calls into JSON objects and appends them line by line to the file at path_; the
 * dependency check writes nothing and answers from a thread of its own.
 */
#include "platform/sdk/JsonLinesAnalytics.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/engine/Log.h"

namespace Engine {

void JsonLinesAnalytics::Append(const std::string& line) {
    // The file is opened and closed again for each record, so the lock keeps records from
    // different threads whole and in turn.
    std::lock_guard lock(mutex_);
    std::ofstream out(path_, std::ios::binary | std::ios::app);
    out << line << '\n';
    if (!out) Log::Warn("analytics: cannot append to ", path_);
}

void JsonLinesAnalytics::CheckDependencies(std::function<void(std::string status)> done) {
    // The thread captures done alone, not this, so it may outlive the object.
    std::thread([done = std::move(done)] { done("available"); }).detach();
}

void JsonLinesAnalytics::EnableCollection() {
    Append(nlohmann::ordered_json{{"service", "events"}, {"call", "enable"}}.dump());
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const std::vector<Param>& params) {
    // Starts as an object because a default JSON value is null; without params the record then
    // holds {}. A repeated key overwrites the earlier value, and a double 3 is written as 3.0.
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) std::visit([&, &key = key](const auto& v) { p[key] = v; }, value);
    Append(nlohmann::ordered_json{{"service", "events"}, {"call", "event"}, {"name", name}, {"params", p}}
               .dump());
}

void JsonLinesAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Append(nlohmann::ordered_json{
        {"service", "events"}, {"call", "user_property"}, {"name", name}, {"value", value}}
               .dump());
}

void JsonLinesAnalytics::SendEvent(const std::string& name) {
    Append(nlohmann::ordered_json{{"service", "revenue"}, {"call", "event"}, {"name", name}}.dump());
}

void JsonLinesAnalytics::LogAdRevenue(const std::string& network, Mediation mediation, double revenue,
                                      const std::string& currency,
                                      const std::map<std::string, std::string>& extra) {
    Append(nlohmann::ordered_json{
        {"service", "revenue"},
        {"call", "ad_revenue"},
        {"network", network},
        {"mediation", mediation == Mediation::AppLovinMax ? "applovin_max" : "google_admob"},
        {"revenue", revenue},
        {"currency", currency},
        {"extra", extra}}
               .dump());
}

}  // namespace Engine
