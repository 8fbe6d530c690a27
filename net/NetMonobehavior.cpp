/*
 * Connects the game to its servers as a single component that outlives scene changes. Configure
 * stores hosts and keys, Awake settles which instance is the live one, and Start fills NetManager,
 * opens the outbox and queues the user notice before asking for the remote configuration. From
 * then on Update pumps the outbox, while Send and Get go straight to the HttpClient. Replies
 * arrive in callbacks that may outlive the component, so they look up the shared instance_ instead
 * of holding a pointer to it.
 */
#include "net/NetMonobehavior.h"

#include "net/CC_PushMoreGames.h"
#include "net/NetManager.h"
#include "net/RemoteConfigData.h"
#include "net/TelemetryOutbox.h"
#include "net/Tracking.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/web/Url.h"

namespace Quavera::TavNetWork {

namespace {
constexpr size_t kMaxLoggedBody = 300;  // characters of a reply in the log

std::string Clip(std::string text) {
    // A 450-byte reply becomes its first 300 bytes and three dots. The callbacks still get the
    // whole reply.
    if (text.size() > kMaxLoggedBody) text = text.substr(0, kMaxLoggedBody) + "...";
    return text;
}
}  // namespace

NetMonobehavior::~NetMonobehavior() {
    // The comparison keeps a rejected duplicate from clearing the pointer to the live instance.
    if (instance_ == this) instance_ = nullptr;
}

void NetMonobehavior::Configure(ServiceSettings settings, std::string dataDir) {
    settings_ = std::move(settings);
    dataDir_ = std::move(dataDir);
    accessKey = settings_.accessKey;
    // Only the exact text "DEV" selects DEV; an empty or differently cased value means RELEASED.
    eviroment = settings_.environment == "DEV" ? Evironment::DEV : Evironment::RELEASED;
    // Emptied first, so configuring again without a telemetry host leaves no old URL behind. Start
    // then finds no entry and uses an empty URL.
    _gameUris.clear();
    if (!settings_.telemetryHost.empty())
        _gameUris[kPackageId] =
            "https://" + settings_.telemetryHost + "/?apikey=" + Engine::Url::Encode(settings_.apiKey);
}

void NetMonobehavior::Awake() {
    // A second copy removes its whole object, sibling components included, and leaves instance_
    // alone. Start and OnDestroy test instance_ again, so such a copy neither opens an outbox nor
    // detaches the live one.
    if (instance_ && instance_ != this) {
        world().Destroy(gameObject());
        return;
    }
    instance_ = this;
    world().DontDestroyOnLoad(gameObject());
}

Engine::HttpClient* NetMonobehavior::Http() {
    return world().service<Engine::HttpClient>();
}

void NetMonobehavior::Start() {
    if (instance_ != this) return;
    Engine::Device* device = world().service<Engine::Device>();
    if (!online()) {
        Engine::Log::Info(
            "no services configured: telemetry, remote configuration and the more-games feed are "
            "off for this run");
        // Version, platform and region are set even offline. No outbox is attached, so NetManager
        // drops the records given to it.
        NetManager::Instance().Start("", device ? device->Region() : "EN");
        return;
    }
    const auto it = _gameUris.find(kPackageId);
    const std::string url = it == _gameUris.end() ? "" : it->second;
    Engine::Log::Info("Start Connect With: ", Mask(url));
    NetManager::Instance().Start(url, device ? device->Region() : "EN");

    TelemetryOutbox::Endpoints endpoints;
    endpoints.telemetryUrl = url;
    // The remote host is optional here: without it SendNotifyUser and LoadEvent return before
    // doing anything, while telemetry still has its outbox.
    if (!settings_.remoteHost.empty())
        endpoints.noticeUrl = "https://" + settings_.remoteHost + "/api/user.jsp";
    endpoints.accessKey = accessKey;
    endpoints.secrets = settings_.secrets();
    outbox_ =
        std::make_unique<TelemetryOutbox>(dataDir_ + "/telemetry-queue.jsonl", Http(), std::move(endpoints));
    NetManager::Instance().SetOutbox(outbox_.get());
    // Must come after NetManager's Start and the making of outbox_: the notice copies version,
    // platform and country from the one and is queued in the other.
    SendNotifyUser();
    // An empty key leaves the key parameter out of the request.
    NetManager::Instance().LoadRemoteConfig("");
}

void NetMonobehavior::Update() {
    if (outbox_) outbox_->Pump();
}

void NetMonobehavior::OnDestroy() {
    if (instance_ != this) return;
    // NetManager holds a bare pointer, so it is detached before the outbox is freed; otherwise its
    // next Send would use freed memory. An outbox attached by someone else is left in place.
    if (NetManager::Instance().outbox() == outbox_.get()) NetManager::Instance().SetOutbox(nullptr);
    outbox_.reset();
    instance_ = nullptr;
}

std::string NetMonobehavior::Mask(std::string text) const {
    return Engine::Url::Mask(std::move(text), settings_.secrets());
}

void NetMonobehavior::SendNotifyUser() {
    if (!outbox_ || settings_.remoteHost.empty()) return;
    Engine::Device* device = world().service<Engine::Device>();
    const std::string id = device ? device->DeviceId() : "";
    const NetManager& m = NetManager::Instance();
    CSNotifyUser notice;
    // Built from the record's own clientTime, so the two agree: time 1700000000000 and id abc give
    // 1700000000000abc.
    notice.request_id = std::to_string(notice.clientTime) + id;
    notice.player_id = id;
    notice.player_name = id;
    notice.version = m.version;
    notice.platform = m.platform;
    notice.country = m.country;
    notice.timezone = device ? device->TimeZoneId() : "UTC";
    const std::string json = notice.ToJson();
    Engine::Log::Info("Send: ", notice.clientTime, " CSNotifyUser ", json);
    outbox_->Push(TelemetryOutbox::Target::Notice, json);
}

void NetMonobehavior::Send(const std::string& uri, const std::string& data, bool isRequireKey,
                           std::function<void()> callbackSuccess) {
    Engine::HttpClient* http = Http();
    // Returns without a word to the caller; callbackSuccess is not run, and there is no failure
    // callback on this route.
    if (!http || !online()) return;
    Engine::HttpRequest r;
    r.method = Engine::HttpRequest::Method::Post;
    r.url = uri;
    r.headers = {{"Accept", "text/json"}, {"Content-Type", "application/json"}};
    if (isRequireKey) {
        r.headers.emplace_back("access-key", accessKey);
        // With redirects off, the key header is not carried on to whatever address a reply might
        // name.
        r.followRedirects = false;
    }
    r.body = data;
    r.chunked = true;
    // Masked now and captured as text, because the settings that hold the keys may be gone when
    // the answer comes.
    const std::string where = Mask(uri);
    http->Start(std::move(r), [where, callbackSuccess](const Engine::HttpResponse& answer) {
        NetMonobehavior* self = instance_;
        auto mask = [self](std::string t) {
            // Without an instance the keys to replace are unknown, so the whole text is withheld
            // from the log.
            return self ? self->Mask(std::move(t)) : std::string("<hidden>");
        };
        if (!answer.Success()) {
            Engine::Log::Warn(where, ": ",
                              answer.outcome == Engine::HttpResponse::Outcome::Completed
                                  ? "HTTP " + std::to_string(answer.status)
                                  : mask(answer.error));
            return;
        }
        Engine::Log::Info("Response-Send: ", mask(Clip(answer.body)), " ");
        if (callbackSuccess) callbackSuccess();
    });
}

void NetMonobehavior::Get(const std::string& url, WebCallback callbackSuccess, WebCallback callbackFail) {
    Engine::HttpClient* http = Http();
    // Neither callback runs in this case, so a caller must not wait for one of them.
    if (!http || !online()) return;
    Engine::HttpRequest r;
    r.url = url;
    r.headers = {{"access-key", accessKey}};
    r.followRedirects = false;
    const std::string where = Mask(url);
    // The answer may come after this component is gone: it reaches the instance only through instance_.
    http->Start(std::move(r), [where, callbackSuccess, callbackFail](const Engine::HttpResponse& answer) {
        NetMonobehavior* self = instance_;
        auto mask = [self](std::string t) {
            return self ? self->Mask(std::move(t)) : std::string("<hidden>");
        };
        if (!answer.Success()) {
            Engine::Log::Warn(where, ": ",
                              answer.outcome == Engine::HttpResponse::Outcome::Completed
                                  ? "HTTP " + std::to_string(answer.status)
                                  : mask(answer.error));
            if (callbackFail) callbackFail(answer);
            return;
        }
        Engine::Log::Info("Response-Get: ", mask(Clip(answer.body)), " ");
        // Captured by value, so it runs even if the component has been destroyed since the
        // request.
        if (callbackSuccess) callbackSuccess(answer);
    });
}

std::string NetMonobehavior::RemoteConfigUrl(const std::string& keyValue) {
    Engine::Device* device = world().service<Engine::Device>();
    std::string url = "https://" + settings_.remoteHost + "/api/remote_config.jsp?player_id=" +
                      Engine::Url::Encode(device ? device->DeviceId() : "");
    if (!keyValue.empty()) url += "&key=" + Engine::Url::Encode(keyValue);
    // For id abc and key ads the query reads player_id=abc&key=ads&environment=RELEASED; the
    // environment name keeps its capitals.
    url += "&environment=" + Name(eviroment);
    return url;
}

void NetMonobehavior::LoadEvent(const std::string& keyValue, WebCallback callbackSuccess,
                                WebCallback callbackError) {
    if (!online() || settings_.remoteHost.empty()) return;
    const std::string url = RemoteConfigUrl(keyValue);
    Engine::Log::Info("_url: ", Mask(url));
    Get(
        url,
        [callbackSuccess](const Engine::HttpResponse& answer) {
            if (CSRemoteConfig::OnData(answer.status, answer.body)) {
                Engine::Log::Info("---------------callback true");
                // Raised only once OnData has accepted the reply, so subscribers do not run for a
                // rejected one.
                NetManager::Instance().RaiseOnCallback();
            } else {
                Engine::Log::Warn("remote configuration rejected (", answer.body.size(),
                                  " bytes, not a JSON object with a data object); the stored copy stays");
            }
            // Runs on any 2xx reply, even one just rejected, so it does not prove that a
            // configuration was stored. After an accepted reply it follows the OnCallback
            // subscribers.
            if (callbackSuccess) callbackSuccess(answer);
        },
        [callbackError](const Engine::HttpResponse& answer) {
            NetMonobehavior* self = instance_;
            // Get has already logged the status or error; this adds the start of the body, or
            // nothing when no instance is left to mask it.
            Engine::Log::Warn("failed remote callback: ", self ? self->Mask(Clip(answer.body)) : "");
            if (callbackError) callbackError(answer);
        });
}

NetMonobehavior& CreateNetMonobehavior(Engine::World& world, ServiceSettings settings, std::string dataDir) {
    Engine::GameObject& object = world.Create("NetMonobehavior");
    NetMonobehavior& net = object.AddComponent<NetMonobehavior>();
    // Copied before settings is moved away on the next line. dataDir is needed twice, so it is
    // copied there and moved only at its last use.
    const std::string feedHost = settings.feedHost;
    net.Configure(std::move(settings), dataDir);
    object.AddComponent<RemoteConfig>();
    object.AddComponent<CC_PushMoreGames>().Configure(feedHost, std::move(dataDir));
    object.AddComponent<Tracking::Firebase_Analytics>();
    return net;
}

}  // namespace Quavera::TavNetWork
