/*
 * Holds the run's connection values and passes records on by two routes: the outbox for ordinary
 * telemetry, or the transport's direct POST for a given URL. It also keeps the subscribers told
 * about a new remote configuration. The transport supplies the values through Start and attaches
 * the outbox.
 */
#include "net/NetManager.h"

#include "net/NetMonobehavior.h"
#include "net/TelemetryOutbox.h"
#include "platform/engine/Log.h"

namespace Quavera::TavNetWork {

namespace {
std::unique_ptr<NetManager>& Slot() {
    static std::unique_ptr<NetManager> instance;
    return instance;
}
}  // namespace

NetManager& NetManager::Instance() {
    if (!Slot()) Slot() = std::make_unique<NetManager>();
    return *Slot();
}

void NetManager::Destroy() {
    // The next Instance call makes a fresh object with default values, no outbox and no
    // subscribers; references taken before this are dangling.
    Slot().reset();
}

void NetManager::Start(std::string url, std::string region) {
    uri = std::move(url);
    version = QUAVERA_VERSION;
    platform = "android";
    country = std::move(region);
}

void NetManager::SendNotifyUser() {
    if (NetMonobehavior* net = NetMonobehavior::instance()) net->SendNotifyUser();
}

void NetManager::LoadRemoteConfig(const std::string& keyValue) {
    if (NetMonobehavior* net = NetMonobehavior::instance()) net->LoadEvent(keyValue, {}, {});
}

void NetManager::Send(CSMessage& message) {
    if (!outbox_) return;
    const std::string json = message.ToJson();
    Engine::Log::Info("Send: ", LocalTimeMs(), " ", message.ClassName(), " ", json);
    outbox_->Push(TelemetryOutbox::Target::Telemetry, json);
}

void NetManager::Send(const std::string& url, bool isRequired, CSMessage& message,
                      std::function<void()> success) {
    NetMonobehavior* net = NetMonobehavior::instance();
    // Without a transport the record is dropped and success never runs.
    if (!net) return;
    const std::string json = message.ToJson();
    Engine::Log::Info("Send: ", LocalTimeMs(), " ", message.ClassName(), " ", json);
    net->Send(url, json, isRequired, std::move(success));
}

int NetManager::AddOnCallback(std::function<void()> callback) {
    // Ids count up from 1 and are not reused, so removing an old id twice cannot hit a later
    // subscriber.
    callbacks_.emplace_back(nextCallback_, std::move(callback));
    return nextCallback_++;
}

void NetManager::RemoveOnCallback(int id) {
    std::erase_if(callbacks_, [id](const auto& entry) { return entry.first == id; });
}

void NetManager::RaiseOnCallback() {
    const auto callbacks = callbacks_;  // a subscriber may unsubscribe while it runs
    // A subscriber removed by an earlier one in this round is still called, because the copy holds
    // it.
    for (const auto& [id, callback] : callbacks)
        if (callback) callback();
}

}  // namespace Quavera::TavNetWork
