/*
 * Turns the --services choice into server settings, builds the HTTP client and the analytics file,
 * and ties the analytics into global hooks. The constructor picks settings and makes objects but
 * leaves the hooks alone until Start. The destructor undoes Start while the objects the hooks
 * point at still exist.
 */
#include "app/OnlineServices.h"

#include <filesystem>

#include "net/LogManager.h"
#include "net/NetManager.h"
#include "net/NetMonobehavior.h"
#include "net/RemoteConfigData.h"
#include "net/Tracking.h"
#include "platform/engine/Log.h"
#include "platform/sdk/JsonLinesAnalytics.h"
#include "platform/web/CurlHttpClient.h"

using Quavera::TavNetWork::ServiceSettings;

OnlineServices::OnlineServices(const std::string& servicesOption, const std::string& dataDir)
    : dataDir_(dataDir) {
    std::string file;
    // "local" and a named file go on to Load whether or not they exist, while services.json is
    // taken only when it is there.
    if (servicesOption == "local")
        file = dataDir + "/services-local.json";
    else if (servicesOption.empty() && std::filesystem::exists(dataDir + "/services.json"))
        file = dataDir + "/services.json";
    else if (!servicesOption.empty() && servicesOption != "off")
        file = servicesOption;
    settings_ = ServiceSettings::FromEnvironment();
    if (!file.empty()) {
        std::string error;
        if (auto loaded = ServiceSettings::Load(file, error))
            settings_ = std::move(*loaded);
        else
            Engine::Log::Error("services: ", error, "; offline");
    }
    if (settings_.configured())
        http_ = std::make_unique<Engine::CurlHttpClient>(Engine::CurlHttpClient::Settings{settings_.caFile});
    analytics_ = std::make_unique<Engine::JsonLinesAnalytics>(dataDir + "/analytics.jsonl");
}

OnlineServices::~OnlineServices() {
    Quavera::TavNetWork::LogManager::Disconnect();
    // The backend is a raw pointer into analytics_, so it is cleared here, before the members are
    // destroyed.
    Quavera::Tracking::Firebase_Analytics::SetBackend(nullptr);
    Quavera::TavNetWork::NetManager::Destroy();
    Quavera::TavNetWork::RemoteConfigManager::Forget();
}

void OnlineServices::Start(Engine::World& world) {
    Quavera::Tracking::Firebase_Analytics::SetBackend(analytics_.get());
    Quavera::TavNetWork::LogManager::Connect();
    Quavera::TavNetWork::CreateNetMonobehavior(world, settings_, dataDir_);
}
