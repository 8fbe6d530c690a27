#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

// The two outside analytics services as the game calls them: one for events and user properties, one for
// events and ad revenue. A phone build puts their SDKs behind this; the desktop writes JSON lines.
class Analytics {
public:
    using Param = std::pair<std::string, std::variant<std::string, double>>;
    enum class Mediation { AppLovinMax, GoogleAdMob };
    virtual ~Analytics() = default;

    // Asks whether the events service can start; `done` gets "available" or another status, possibly on
    // another thread.
    virtual void CheckDependencies(std::function<void(std::string status)> done) = 0;
    virtual void EnableCollection() = 0;
    virtual void LogEvent(const std::string& name, const std::vector<Param>& params) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    // The revenue service.
    virtual void SendEvent(const std::string& name) = 0;
    virtual void LogAdRevenue(const std::string& network, Mediation mediation, double revenue,
                              const std::string& currency,
                              const std::map<std::string, std::string>& extra) = 0;
};

}  // namespace Engine
