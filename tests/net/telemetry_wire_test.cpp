/*
 * Pins down what the game sends, byte for byte where the order matters. Records are first turned
 * into JSON and back without a server, then produced by real game actions and read from what the
 * test server received, with headers and query. Further tests check that keys stay out of the log
 * and that a game without servers sends nothing. A fixed local clock makes each time stamp 1000,
 * so expected texts can be written out in full.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "net/CSMessage.h"
#include "net/DeviceInfo.h"
#include "net/DictionaryUtils.h"
#include "platform/engine/Log.h"
#include "state/ActionHelper.h"
#include "tests/net/NetWorld.h"

namespace {

using namespace Quavera::TavNetWork;
using Quavera::TestServer::Recorded;

class WireTest : public ::testing::Test {
protected:
    WireTest() {
        SetLocalClock([] { return int64_t{1000}; });
    }
    // The clock override is shared by the process; an empty function removes it for later tests.
    ~WireTest() override { SetLocalClock({}); }
    NetTest::NetWorld net;
};

// Each kind's members in the wire order, clientTime first, values as the server reads them.
TEST_F(WireTest, EachRecordKindKeepsItsFieldOrder) {
    NetManager& m = NetManager::Instance();
    // Supplies the country that the level, resource and ad records carry, seen as VN in the tail
    // below.
    m.Start("", "VN");
    CSLevelLog level;
    level.level = 3, level.difficulty = "normal", level.duration = 95, level.status = "pass",
    level.where = "Neon";
    CSResourceLog resource;
    resource.flowType = "source", resource.itemType = "ANYWHERE", resource.currency = "Coin",
    resource.amount = 1250;
    CSAdLog ad;
    ad.type = "Interstitial", ad.adWhere = "win", ad.level = 2;
    CSNotifyUser notice;
    notice.request_id = "1000abc", notice.player_id = notice.player_name = "abc",
    notice.timezone = "Asia/Hanoi";
    CSUpdateAdLog update;
    update.sessionId = "s", update.status = "Open";
    CSLoadGameLog load;
    // Too large for 32 bits, so a narrower type anywhere on the way would change the number in the
    // JSON.
    load.timeLoadGame = 4'000'000'000'000LL, load.level = 1;
    // Shared ending of the level, resource and ad records. The notice has its own fields for
    // these, left empty here, and the last two kinds have none.
    const std::string tail = R"(,"country":"VN","version":")" QUAVERA_VERSION R"(","platform":"android"})";
    struct Case {
        CSMessage* record;
        std::string json;
        std::string event;
    };
    // Comparing text and not parsed values catches a changed order or a dropped member. Fields
    // that were not set must still appear, as "" or 0. The notice has no event name.
    const Case cases[] = {
        {&level,
         R"({"clientTime":1000,"level":3,"difficulty":"normal","duration":95,"status":"pass","where":"Neon")" +
             tail,
         "cs_level_log"},
        {&resource,
         R"({"clientTime":1000,"flowType":"source","itemType":"ANYWHERE","itemId":"","currency":"Coin","amount":1250,"level":0)" +
             tail,
         "cs_resource_log"},
        {&ad,
         R"({"clientTime":1000,"sessionId":"","type":"Interstitial","adId":"","adSource":"","adName":"","adWhere":"win","level":2)" +
             tail,
         "cs_ad_log"},
        {&notice,
         R"({"clientTime":1000,"request_id":"1000abc","player_id":"abc","player_name":"abc","version":"","platform":"","country":"","timezone":"Asia/Hanoi"})",
         ""},
        {&update, R"({"clientTime":1000,"sessionId":"s","status":"Open"})", "cs_update_ad_log"},
        {&load, R"({"clientTime":1000,"timeLoadGame":4000000000000,"level":1})", "cs_load_game_log"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.record->ToJson(), c.json) << c.record->ClassName();
        EXPECT_EQ(c.record->GetEvent(), c.event) << c.record->ClassName();
    }
}

TEST_F(WireTest, DecodeSetsOnlyFieldsOfTheRightType) {
    CSLevelLog log;
    // Given a value beforehand, to show that a number arriving for a text field leaves the old
    // text alone and does not clear it.
    log.where = "kept";
    // `duration` is a string and `where` a number, so both are skipped. `clientTime` is a number,
    // but 5e20 is far beyond the 64-bit range of about 9.2e18, so the stamp of 1000 remains.
    const auto dict = nlohmann::ordered_json::parse(
        R"({"level": 7, "duration": "95", "status": "fail", "where": 3, "clientTime": 5e20, "unknown": 1})");
    DictionaryUtils::Decode(log, dict);
    EXPECT_EQ(log.level, 7);
    EXPECT_EQ(log.duration, 0);
    EXPECT_EQ(log.status, "fail");
    EXPECT_EQ(log.where, "kept");
    EXPECT_EQ(log.clientTime, 1000);
    EXPECT_EQ(DictionaryUtils::encode(log)["level"], 7);
    // The well-known MD5 test value for "abc", in lower-case hex.
    EXPECT_EQ(DictionaryUtils::MD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

// What the game itself sends: a win of 95.7 s, 50 coins on top of 1200, a rewarded video; then on the
// wire with the headers and the key in the query.
TEST_F(WireTest, TheGamesRecordsReachTheServerWithTheirHeaders) {
    net.StartNet(net.local.Settings());
    net.Frames(3);
    VariableSystem::SetLevelCurrent(4);
    // The duration is cut and not rounded: 95.7 goes out as 95.
    ActionHelper::LogStatusWinLose(LevelPassStatus::Pass, 95.7f, "Neon Whiskers");
    // A repeated pass is not reported, which is why three requests are expected below and not
    // four.
    ActionHelper::LogStatusWinLose(LevelPassStatus::Repass, 12.f, "not sent");
    // The amount sent is the new total, 1250, and not the 50 coins gained.
    VariableSystem::SetTotalCoinEarn(1250);
    ActionHelper::LogRewardShow("win_x3", "Neon Whiskers");
    net.Frames(10);
    const std::vector<Recorded> sent = net.local.server.Requests("/");
    // Must stop the test on a mismatch, as the loop below uses the same index for the requests and
    // for the wanted values.
    ASSERT_EQ(sent.size(), 3u);
    struct Want {
        const char* key;
        nlohmann::json value;
    };
    // Listed in the order of the calls above, so the queue's sending order is checked as well.
    // Only the named keys are compared.
    const std::vector<std::vector<Want>> wants = {
        {{"level", 4},
         {"difficulty", "normal"},
         {"duration", 95},
         {"status", "pass"},
         {"where", "Neon Whiskers"}},
        {{"flowType", "source"},
         {"itemType", "ANYWHERE"},
         {"currency", "Coin"},
         {"amount", 1250},
         {"level", 4}},
        {{"type", "RewardedVideo"}, {"adWhere", "win_x3"}, {"level", 4}, {"platform", "android"}},
    };
    for (size_t i = 0; i < sent.size(); ++i) {
        const Recorded& r = sent[i];
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.query, std::string("apikey=") + Quavera::TestServer::Server::kApiKey);
        EXPECT_EQ(r.header("Accept"), "text/json");
        EXPECT_EQ(r.header("Content-Type"), "application/json");
        EXPECT_EQ(r.header("Transfer-Encoding"), "chunked");
        EXPECT_FALSE(r.has("access-key")) << "the telemetry server never gets the access key";
        // The ordered type keeps members as they arrived; the plain one sorts its keys, and the
        // check on the first key would mean nothing.
        const auto body = nlohmann::ordered_json::parse(r.body);
        EXPECT_EQ(body.begin().key(), "clientTime");
        EXPECT_EQ(body["clientTime"], 1000);
        for (const Want& w : wants[i]) EXPECT_EQ(body[w.key], w.value) << i << " " << w.key;
    }
    const std::vector<Recorded> notices = net.local.server.Requests("/api/user.jsp");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].header("access-key"), Quavera::TestServer::Server::kAccessKey);
    const auto notice = nlohmann::ordered_json::parse(notices[0].body);
    const std::string id = notice["player_id"];
    // The request id is the clock followed by the player id, so with the fixed clock it starts
    // with 1000.
    EXPECT_EQ(notice["request_id"], "1000" + id);
    EXPECT_EQ(notice["player_name"], id);
    const std::vector<Recorded> config = net.local.server.Requests("/api/remote_config.jsp");
    ASSERT_EQ(config.size(), 1u);
    // The configuration request names the same player as the notice, which ties the two together
    // on the server.
    EXPECT_EQ(config[0].query, "player_id=" + id + "&environment=RELEASED");
}

TEST_F(WireTest, KeysNeverReachTheLogAndKeyValuesAreEncoded) {
    NetMonobehavior& transport = net.StartNet(net.local.Settings());
    net.Frames(3);
    // The key holds characters that have a meaning in a query. Left as it is, its `&` would end
    // the value and begin another parameter; é becomes its two UTF-8 bytes, %C3%A9.
    transport.LoadEvent("a b&c=d/é", {}, {});
    net.Frames(3);
    const auto config = net.local.server.Requests("/api/remote_config.jsp");
    // The first request comes from the start, the second from the event; only the second carries
    // the key.
    ASSERT_EQ(config.size(), 2u);
    EXPECT_NE(config[1].query.find("&key=a%20b%26c%3Dd%2F%C3%A9&environment=RELEASED"), std::string::npos)
        << config[1].query;
    const std::string log = Engine::Log::TakeCaptured();
    // Proves that the log was captured at all, since the two searches after it would also succeed
    // on an empty text.
    EXPECT_NE(log.find("Start Connect With: "), std::string::npos);
    EXPECT_EQ(log.find(Quavera::TestServer::Server::kApiKey), std::string::npos);
    EXPECT_EQ(log.find(Quavera::TestServer::Server::kAccessKey), std::string::npos);
}

TEST_F(WireTest, WithoutServersTheGameIsOfflineWithOneLine) {
    net.StartNet({});
    net.Frames(3);
    // Even a real game event must cause neither a request nor a "Send:" line when no server is
    // set.
    ActionHelper::LogStatusWinLose(LevelPassStatus::Fail, 3, "x");
    net.Frames(3);
    EXPECT_TRUE(net.local.server.Requests().empty());
    const std::string log = Engine::Log::TakeCaptured();
    EXPECT_NE(log.find("no services configured"), std::string::npos);
    EXPECT_EQ(log.find("Send:"), std::string::npos);
}

TEST(DeviceInfoTest, WeakDevicesByModelAndMemory) {
    struct Case {
        const char* model;
        int ram;
        bool weak;
    };
    // The limit depends on the model. With 2500 the Redmi Note 9 Pro is weak while the Pixel 7 is
    // not; 3072 is enough for the former, and 2047 is too little for the Galaxy A11.
    const Case cases[] = {
        {"Redmi Note 9 Pro", 2500, true}, {"Redmi Note 9 Pro", 3072, false}, {"Pixel 7", 1900, true},
        {"Pixel 7", 2500, false},         {"redmi note 9", 2500, false},     {"Galaxy A11", 2047, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceInfo::IsWeak(c.model, c.ram), c.weak) << c.model << " " << c.ram;
}

}  // namespace
