#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/CSMessage.h"

namespace Quavera::TavNetWork {

class TelemetryOutbox;

// The connection's state for the run: the telemetry URL and the values every record carries. Records go
// through the outbox the transport (NetMonobehavior) attaches; without one the game is offline and a
// record is dropped.
class NetManager {
public:
    static NetManager& Instance();  // made on first use
    static void Destroy();          // forgets the instance (tests)

    std::string uri;              // this game's telemetry URL
    std::string platform = "PC";  // "android" once started
    std::string version = "1.0";  // the application's version once started
    std::string country = "EN";   // the device's region once started

    // uri = url; version, platform and country from the application and the device.
    void Start(std::string url, std::string region);
    void SendNotifyUser();                               // the user notice (NetMonobehavior builds it)
    void LoadRemoteConfig(const std::string& keyValue);  // asks the remote-api server for the configuration

    void Send(CSMessage& message);  // to the telemetry URL, without the access key, through the outbox
    // Straight to `url` (not queued), with the access key when isRequired; the callback runs on a 2xx.
    void Send(const std::string& url, bool isRequired, CSMessage& message,
              std::function<void()> success = {});

    // Raised after a remote configuration has been received and stored. Subscribers run in the order
    // they subscribed, on the main thread; one may unsubscribe itself while it runs.
    int AddOnCallback(std::function<void()> callback);
    void RemoveOnCallback(int id);
    void RaiseOnCallback();

    void SetOutbox(TelemetryOutbox* outbox) { outbox_ = outbox; }  // null: offline
    TelemetryOutbox* outbox() const { return outbox_; }

private:
    TelemetryOutbox* outbox_ = nullptr;
    std::vector<std::pair<int, std::function<void()>>> callbacks_;
    int nextCallback_ = 1;
};

}  // namespace Quavera::TavNetWork
