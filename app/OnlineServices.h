#pragma once
#include <memory>
#include <string>

#include "net/ServiceSettings.h"

namespace Engine {
class Analytics;
class HttpClient;
class World;
}  // namespace Engine

// The run's network side: the servers --services names, the HTTP client, the analytics file, and the
// telemetry's hooks into the game. Without servers the game is offline (one log line) and plays as ever.
//   --services local  DATA/services-local.json, as tools/testserver writes it for its own address
//   --services off    offline
//   --services FILE   that settings file (net/ServiceSettings.h)
//   none              DATA/services.json when present, else offline
class OnlineServices {
public:
    OnlineServices(const std::string& servicesOption, const std::string& dataDir);
    ~OnlineServices();  // the hooks back to their defaults
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

    Engine::HttpClient* http() const { return http_.get(); }  // null offline
    // The telemetry transport, the remote configuration, the feed and the analytics, for the whole run.
    void Start(Engine::World& world);

private:
    Quavera::TavNetWork::ServiceSettings settings_;
    std::string dataDir_;
    std::unique_ptr<Engine::HttpClient> http_;
    std::unique_ptr<Engine::Analytics> analytics_;
};
