#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Quavera::TavNetWork {

// Where the telemetry, the remote configuration and the cross-promotion feed live, and the keys they
// take. Read from a JSON file (members as below); the environment variables QUAVERA_API_KEY and
// QUAVERA_ACCESS_KEY override the two keys. Keys never appear in the source or the log.
//   {"telemetryHost": "telemetry.example:8443", "apiKey": "32 letters and digits",
//    "remoteHost": "api.example", "accessKey": "8-4-4-4-12 hex", "feedHost": "promo.example",
//    "environment": "RELEASED" | "DEV", "caFile": "extra trusted CA (a test server's), optional"}
struct ServiceSettings {
    std::string telemetryHost;  // host[:port] of the telemetry server
    std::string apiKey;
    std::string remoteHost;  // host[:port] of the remote-api server
    std::string accessKey;
    std::string feedHost;  // host[:port] of the cross-promotion feed
    std::string environment = "RELEASED";
    std::string caFile;

    bool configured() const { return !telemetryHost.empty() || !remoteHost.empty() || !feedHost.empty(); }
    std::vector<std::string> secrets() const { return {apiKey, accessKey}; }

    // The file's settings, the environment's keys over them; nullopt (with `error` set) when the file
    // cannot be read or is not such an object. A member of the wrong type is an error too.
    static std::optional<ServiceSettings> Load(const std::string& path, std::string& error);
    // Only the environment's keys (no hosts: offline unless a file names them).
    static ServiceSettings FromEnvironment();
};

}  // namespace Quavera::TavNetWork
