#pragma once
#include <mutex>
#include <string>

#include "platform/sdk/Analytics.h"

namespace Engine {

// The desktop's analytics: every call appended as one JSON object a line to a file in the data folder,
//   {"service": "events" | "revenue", "call": "event" | "user_property" | "enable" | "ad_revenue",
//    "name": ..., "params": {...} (in call order), "value": ..., "network", "mediation", "revenue",
//    "currency", "extra"}
// The dependency check answers "available" from a thread of its own, as the phone's SDK does.
class JsonLinesAnalytics : public Analytics {
public:
    explicit JsonLinesAnalytics(std::string path) : path_(std::move(path)) {}

    void CheckDependencies(std::function<void(std::string status)> done) override;
    void EnableCollection() override;
    void LogEvent(const std::string& name, const std::vector<Param>& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SendEvent(const std::string& name) override;
    void LogAdRevenue(const std::string& network, Mediation mediation, double revenue,
                      const std::string& currency, const std::map<std::string, std::string>& extra) override;

private:
    void Append(const std::string& line);
    std::string path_;
    std::mutex mutex_;
};

}  // namespace Engine
