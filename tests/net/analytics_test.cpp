/*
 * Drives the static tracking wrappers and reads back what they wrote, one JSON object per line,
 * from a file in the test's temporary folder. The fixture sets the backend that writes it, and
 * each line names the service it is meant for, events or revenue. The events service stays silent
 * until the start has been answered, so tests that expect its lines call StartEvents first;
 * revenue lines come without it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "net/Tracking.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/JsonLinesAnalytics.h"
#include "tests/net/NetWorld.h"

namespace {

using namespace Quavera::Tracking;

// The desktop's analytics file through the wrappers, in a world whose frames take the start's answer.
class AnalyticsTest : public ::testing::Test {
protected:
    // The file's path comes from `net`, so `net` must be declared before `analytics`.
    AnalyticsTest() : analytics(net.dir.str() + "/analytics.jsonl") {
        Firebase_Analytics::SetBackend(&analytics);
        net.world.Create("Firebase").AddComponent<Firebase_Analytics>();
    }
    // The backend is a static pointer to a member of this fixture, so it is cleared before that
    // member is destroyed.
    ~AnalyticsTest() override { Firebase_Analytics::SetBackend(nullptr); }

    // Frames until the dependency check's answer (from its own thread) has been taken on this one.
    void StartEvents() {
        // The answer arrives in real time, so each frame is followed by a short sleep. After 600
        // tries the loop gives up and the assertion fails.
        for (int i = 0; i < 600 && !Firebase_Analytics::ready(); ++i) {
            net.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(Firebase_Analytics::ready());
    }
    // Lists the names on the lines of one service and call, in file order. A line without a name
    // still adds an empty string, so the size counts calls. No file gives an empty list.
    std::vector<std::string> Lines(const char* service, const char* call = "event") {
        std::vector<std::string> out;
        std::ifstream in(net.dir.str() + "/analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line);
            if (j["service"] == service && j["call"] == call) out.push_back(j.value("name", ""));
        }
        return out;
    }

    NetTest::NetWorld net;
    Engine::JsonLinesAnalytics analytics;
};

TEST_F(AnalyticsTest, AdMilestonesSendTheirEventsToBothServices) {
    StartEvents();
    // The 51st call passes the last milestone expected here, 50: it sends nothing but is still
    // counted in the store.
    for (int i = 0; i < 51; ++i) CC_Tracking::LogInter();
    CC_Tracking::LogReward();
    const std::vector<std::string> events = {"inters_1",  "inters_3",  "inters_5",  "inters_10", "inters_15",
                                             "inters_20", "inters_30", "inters_40", "inters_50", "reward_1"};
    EXPECT_EQ(Lines("events"), events);
    std::vector<std::string> revenue;
    for (const auto& e : events) revenue.push_back("af_" + e);
    EXPECT_EQ(Lines("revenue"), revenue);
    EXPECT_EQ(net.store.GetInt("ShowInterCount", 0), 51);
    EXPECT_EQ(Lines("events", "enable").size(), 1u);
}

TEST_F(AnalyticsTest, BeforeTheStartOnlyTheRevenueServiceHears) {
    CC_Tracking::LogReward();
    FirebaseTracking::LogMediationImpression("Unity", "unit-1", "INTER", 0.25);
    FirebaseTracking::LogLevelStart(3);
    EXPECT_TRUE(Lines("events").empty());
    EXPECT_EQ(Lines("revenue"), (std::vector<std::string>{"af_reward_1"}));
    EXPECT_EQ(Lines("revenue", "ad_revenue").size(), 1u);
    StartEvents();
    FirebaseTracking::LogMediationImpression("Unity", "unit-1", "INTER", 0.25);
    // Only the second impression shows up, as its two events: the one logged before the start is
    // not sent later.
    EXPECT_EQ(Lines("events"), (std::vector<std::string>{"ad_impression", "ad_impression_mediation"}));
}

TEST_F(AnalyticsTest, RevenueKindsAndMicroUnits) {
    AppsflyerTracking::LogAdmobPaid(1'500'000, "EUR", "APPOPEN");
    AppsflyerTracking::LogAdRevenue("AppLovin", "MAX", 0.002, "USD", "BANNER");
    std::ifstream in(net.dir.str() + "/analytics.jsonl");
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    const auto a = nlohmann::json::parse(first), b = nlohmann::json::parse(second);
    // The paid value is in millionths: 1,500,000 becomes 1.5.
    EXPECT_EQ(a["revenue"], 1.5);
    EXPECT_EQ(a["mediation"], "google_admob");
    EXPECT_EQ(a["currency"], "EUR");
    EXPECT_EQ(a["extra"]["ad_type"], "APPOPEN");
    EXPECT_EQ(b["mediation"], "applovin_max");
}

TEST_F(AnalyticsTest, SessionAndLevelMilestones) {
    StartEvents();
    for (int i = 0; i < 11; ++i) AppsflyerTracking::LogSessionStart();
    // The services have different milestones: level 2 reaches events only, and 101 reaches
    // neither.
    for (int level : {1, 2, 3, 20, 101}) CC_Tracking::PassLevel(level);
    EXPECT_EQ(Lines("revenue"),
              (std::vector<std::string>{"af_session_start_1", "af_session_start_2", "af_session_start_3",
                                        "af_session_start_4", "af_session_start_5", "af_session_start_10",
                                        "af_pass_level_1", "af_pass_level_3", "af_pass_level_20"}));
    EXPECT_EQ(Lines("events"),
              (std::vector<std::string>{"PassLevel_1", "PassLevel_2", "PassLevel_3", "PassLevel_20"}));
}

}  // namespace
