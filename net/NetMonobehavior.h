#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "net/LogManager.h"
#include "net/ServiceSettings.h"
#include "platform/engine/Component.h"
#include "platform/web/HttpClient.h"

namespace Engine {
class World;
}

namespace Quavera::TavNetWork {

class TelemetryOutbox;

// The transport for the whole run: sends the records waiting in the outbox, the user notice and the
// remote-configuration request through the world's HttpClient. Without configured hosts the game is
// offline: one log line says so and nothing is sent.
class NetMonobehavior : public Engine::Component {
public:
    static constexpr const char* kPackageId = "com.quavera.game";
    static NetMonobehavior* instance() { return instance_; }

    using WebCallback = std::function<void(const Engine::HttpResponse&)>;

    std::string accessKey;                         // the "access-key" header (remote-api server only)
    Evironment eviroment = Evironment::RELEASED;   // the "environment" query value
    std::map<std::string, std::string> _gameUris;  // package id -> telemetry URL (with its apikey)

    // Before the component starts: the hosts and keys, and the data folder the outbox lives in.
    void Configure(ServiceSettings settings, std::string dataDir);

    // One POST of `data` (not queued); the callback runs on a 2xx.
    void Send(const std::string& uri, const std::string& data, bool isRequireKey,
              std::function<void()> callbackSuccess);
    // One GET with the access key, never following a redirect; success on a 2xx, else fail.
    void Get(const std::string& url, WebCallback callbackSuccess, WebCallback callbackFail);
    // The remote-configuration request; an accepted reply is stored and NetManager's OnCallback raised.
    void LoadEvent(const std::string& keyValue, WebCallback callbackSuccess, WebCallback callbackError);
    void SendNotifyUser();  // queued, so a notice made offline goes out when the server is back

    std::string RemoteConfigUrl(const std::string& keyValue);
    std::string Mask(std::string text) const;  // the keys replaced, for the log
    bool online() const { return settings_.configured(); }
    const ServiceSettings& settings() const { return settings_; }
    TelemetryOutbox* outbox() const { return outbox_.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;  // the outbox's next delivery when due
    void OnDestroy() override;
    ~NetMonobehavior() override;

private:
    Engine::HttpClient* Http();
    static inline NetMonobehavior* instance_ = nullptr;
    ServiceSettings settings_;
    std::string dataDir_;
    std::unique_ptr<TelemetryOutbox> outbox_;
};

// Makes, on one persistent object, the run's transport, the scene copy of the remote configuration, the
// more-games feed and the analytics start.
NetMonobehavior& CreateNetMonobehavior(Engine::World& world, ServiceSettings settings, std::string dataDir);

}  // namespace Quavera::TavNetWork
