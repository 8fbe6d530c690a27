/*
 * Builds the service settings from a size-limited JSON file, from environment variables, or from
 * both. Load reads the file, checks the members it knows and then lets the environment's keys
 * replace the file's; a failure sets the error text and returns no partly filled settings.
 */
#include "net/ServiceSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Quavera::TavNetWork {

namespace {

constexpr size_t kMaxFile = 64 * 1024;

void ApplyEnvironment(ServiceSettings& s) {
    // An unset or empty variable leaves the key as it was.
    if (const char* key = std::getenv("QUAVERA_API_KEY"); key && *key) s.apiKey = key;
    if (const char* key = std::getenv("QUAVERA_ACCESS_KEY"); key && *key) s.accessKey = key;
}

}  // namespace

ServiceSettings ServiceSettings::FromEnvironment() {
    ServiceSettings s;
    ApplyEnvironment(s);
    return s;
}

std::optional<ServiceSettings> ServiceSettings::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    // The extra byte reveals an oversized file without reading all of it: 65,536 bytes pass, while
    // a longer file fills all 65,537 and is refused.
    std::string text(kMaxFile + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxFile) {
        error = path + " is over 64 KiB";
        return std::nullopt;
    }
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        error = path + " is not a JSON object";
        return std::nullopt;
    }
    ServiceSettings s;
    const std::pair<const char*, std::string*> members[] = {
        {"telemetryHost", &s.telemetryHost},
        {"apiKey", &s.apiKey},
        {"remoteHost", &s.remoteHost},
        {"accessKey", &s.accessKey},
        {"feedHost", &s.feedHost},
        {"environment", &s.environment},
        {"caFile", &s.caFile},
    };
    // An absent member keeps its default, and members not listed above are ignored.
    for (const auto& [name, field] : members) {
        const auto it = json.find(name);
        if (it == json.end()) continue;
        if (!it->is_string()) {
            error = path + ": " + name + " is not a string";
            return std::nullopt;
        }
        *field = it->get<std::string>();
    }
    if (s.environment != "RELEASED" && s.environment != "DEV") {
        error = path + ": environment is neither RELEASED nor DEV";
        return std::nullopt;
    }
    // Applied last, so that the environment wins over the file.
    ApplyEnvironment(s);
    return s;
}

}  // namespace Quavera::TavNetWork
