/*
 * Checks how settings sent by the server reach the game. A reply is first judged as a whole by
 * status and shape, then field by field, where a bad value falls back to its default. The later
 * tests run the complete path: a request at start-up, the live configuration, the copy in the
 * player's preferences and the game variables derived from it. The configuration and those
 * variables are shared by the whole process, so tests reset or unhook them to keep runs apart.
 */
#include <gtest/gtest.h>

#include "net/RemoteConfigData.h"
#include "profile/CustomPlayerPrefs.h"
#include "tests/net/NetWorld.h"

namespace {

using namespace Quavera::TavNetWork;
using Quavera::TestServer::Reply;

// Pastes the data in as raw JSON, so a case can supply null, an array or broken text as easily as
// an object.
std::string Wrap(const std::string& data) {
    return R"({"code":"0","msg":"ok","data":)" + data + "}";
}

// Which replies are taken, and what each field becomes; a rejected reply is nullopt.
TEST(RemoteReplyTest, OnlyA2xxObjectWithADataObjectIsTakenAndEachFieldIsChecked) {
    // Whole structures are compared, so a field that changes without being named in the reply
    // fails the case too.
    const DataRemote defaults;
    DataRemote full = defaults;
    full.Ads_IndexShowAds = 4, full.Ads_TimeAutoShow = 90, full.TimeGetHeart = 2.5f, full.Rate_indexShow = 5;
    full.Push_Adr_linkGame = "https://play.invalid/d?id=com.x.y", full.showAfterWin = false;
    DataRemote timeOnly = defaults;
    timeOnly.Ads_TimeAutoShow = 90;
    struct Case {
        const char* what;
        long status;
        std::string body;
        std::optional<DataRemote> data;
    };
    // Two outcomes must stay distinct. Without a `data` object, as in `{}`, the reply is rejected
    // and nothing may change; with an empty one it is accepted and gives the defaults. Wrong types
    // and values out of range reject only their field, so those cases also expect the defaults and
    // not nullopt.
    const Case cases[] = {
        {"full", 200,
         Wrap(R"({"Ads_IndexShowAds":4,"Ads_TimeAutoShow":90,"TimeGetHeart":2.5,"Rate_indexShow":5,
                  "Push_Adr_linkGame":"https://play.invalid/d?id=com.x.y","showAfterWin":false})"),
         full},
        {"partial", 200, Wrap(R"({"Ads_TimeAutoShow":90})"), timeOnly},
        {"empty data", 200, Wrap("{}"), defaults},
        {"{}", 200, "{}", std::nullopt},
        {"empty body", 200, "", std::nullopt},
        {"an HTML page with data", 200, "<html><body>data</body></html>", std::nullopt},
        {"a string holding data", 200, R"("data")", std::nullopt},
        {"data null", 200, R"({"data": null})", std::nullopt},
        {"data an array", 200, R"({"data": []})", std::nullopt},
        {"a 500 with valid JSON", 500, Wrap(R"({"Ads_TimeAutoShow":90})"), std::nullopt},
        {"a 302", 302, Wrap("{}"), std::nullopt},
        {"wrong types", 200,
         Wrap(R"({"Ads_IndexShowAds":"4","showAfterWin":1,"TimeGetHeart":"2","Push_Adr_nameGame":7})"),
         defaults},
        {"TimeGetHeart 0", 200, Wrap(R"({"TimeGetHeart":0})"), defaults},
        {"TimeGetHeart -5", 200, Wrap(R"({"TimeGetHeart":-5})"), defaults},
        {"TimeGetHeart 1e308", 200, Wrap(R"({"TimeGetHeart":1e308})"), defaults},
        {"TimeGetHeart 1441", 200, Wrap(R"({"TimeGetHeart":1441})"), defaults},
        {"counts below 1", 200, Wrap(R"({"Ads_IndexShowAds":0,"Rate_indexShow":-3,"Push_indexShow":2.5})"),
         defaults},
        {"Ads_TimeAutoShow -1", 200, Wrap(R"({"Ads_TimeAutoShow":-1})"), defaults},
        {"hostile links", 200,
         Wrap(R"j({"Push_Adr_linkGame":"javascript:alert(1)","Push_Adr_linkIcon":"file:///etc/passwd",
                   "Push_Ios_linkGame":"http://a.invalid/"})j"),
         defaults},
        {"a name over 2 KiB", 200, Wrap(R"({"Push_Adr_nameGame":")" + std::string(3000, 'n') + "\"}"),
         defaults},
        {"not JSON", 200, "data{{{", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = RemoteConfigData::FromReply(c.status, c.body);
        // Stops here on a mismatch, because the comparison below reads `*c.data` whenever the
        // parser returned something.
        ASSERT_EQ(got.has_value(), c.data.has_value()) << c.what;
        if (got) {
            EXPECT_TRUE(got->data == *c.data) << c.what;
        }
    }
    // 1440 is the largest period accepted; the table shows 1441 falling back to the default.
    DataRemote at1440 = defaults;
    at1440.TimeGetHeart = 1440;
    EXPECT_TRUE(RemoteConfigData::FromReply(200, Wrap(R"({"TimeGetHeart":1440})"))->data == at1440);
}

class RemoteConfigTest : public ::testing::Test {
protected:
    NetTest::NetWorld net;
};

// An accepted reply is stored and followed by the heart refill period; a rejected one changes neither
// copy; the next run starts from the stored copy, also offline.
TEST_F(RemoteConfigTest, TheStoredCopyFollowsAcceptedRepliesOnlyAndOutlivesTheRun) {
    // Registered before the start, since starting the network already asks for the configuration.
    // It stays in place for later requests.
    net.local.server.SetDefault("/api/remote_config.jsp",
                                Reply::With(200, Wrap(R"({"TimeGetHeart":3,"Rate_indexShow":5})")));
    net.StartNet(net.local.Settings());
    net.Frames(4);
    ASSERT_NE(RemoteConfig::instance(), nullptr);
    EXPECT_EQ(RemoteConfig::instance()->data.Rate_indexShow, 5);
    EXPECT_EQ(RemoteConfigManager::Config().data.TimeGetHeart, 3);
    // The reply gives 3 and the game reads 180, sixty times as much: minutes turned into seconds.
    EXPECT_EQ(VariableSystem::TimeGetHeart(), 180);
    // Kept as text, so that the checks below notice a rewritten copy even where its values would
    // read the same.
    const std::string stored = CustomPlayerPrefs::GetString(RemoteConfigManager::REMOTE_CONFIG_KEY);

    struct Rejected {
        const char* what;
        Reply reply;
    };
    Reply huge = Reply::With(200, "");
    // 50 MiB of filler, which the client must give up on and not store.
    huge.garbage = 50u << 20;
    const Rejected rejected[] = {
        {"a 500", Reply::With(500, Wrap(R"({"TimeGetHeart":9})"))},
        {"an HTML page", Reply::With(200, "<p>data</p>", "text/html")},
        {"a 50 MB body", huge},
        {"data null", Reply::With(200, R"({"data":null})")},
    };
    for (const Rejected& r : rejected) {
        // Queued for the next request, which the following line sends. The values in these replies
        // differ from the good ones or are missing, so taking one would show in the checks.
        net.local.server.Push("/api/remote_config.jsp", r.reply);
        NetManager::Instance().LoadRemoteConfig("");
        net.Frames(3);
        EXPECT_EQ(CustomPlayerPrefs::GetString(RemoteConfigManager::REMOTE_CONFIG_KEY), stored) << r.what;
        EXPECT_EQ(RemoteConfig::instance()->data.Rate_indexShow, 5) << r.what;
        EXPECT_EQ(VariableSystem::TimeGetHeart(), 180) << r.what;
    }

    // Preferences and game variables are reached through static calls, so the first world lets go
    // of them before a second one is built beside it.
    net.Unwire();
    NetTest::NetWorld next;
    // The saved text is the only thing carried over. It has to be in the store before the start,
    // which has no server to ask and reads this copy.
    next.store.SetString(RemoteConfigManager::REMOTE_CONFIG_KEY, stored);
    next.StartNet({});
    next.Frames(2);
    ASSERT_NE(RemoteConfig::instance(), nullptr);
    EXPECT_EQ(RemoteConfig::instance()->data.Rate_indexShow, 5) << "offline, the last good values";
    EXPECT_EQ(VariableSystem::TimeGetHeart(), 180);
}

TEST_F(RemoteConfigTest, AStoredTextThatDoesNotReadIsReplacedByTheDefaults) {
    // This test never starts the network, so it connects the preferences to the world's store by
    // hand.
    CustomPlayerPrefs::SetStore(&net.store);
    CustomPlayerPrefs::SetString(RemoteConfigManager::REMOTE_CONFIG_KEY, "{broken");
    // Drops the copy in memory; otherwise `Config()` could answer from it and never meet the
    // broken text.
    RemoteConfigManager::Forget();
    EXPECT_TRUE(RemoteConfigManager::Config().data == DataRemote{});
    // Reading also repairs: the broken text is overwritten with the defaults, so the next run
    // finds valid JSON.
    EXPECT_EQ(CustomPlayerPrefs::GetString(RemoteConfigManager::REMOTE_CONFIG_KEY),
              RemoteConfigData{}.ToJson());
}

}  // namespace

namespace {

// The offers' pacing and margin come from the reply; a value out of range keeps the built-in one.
TEST_F(RemoteConfigTest, TheOffersPacingFollowsTheReplyWithItsDefaultsForBadValues) {
    // These variables are static and keep their values between tests. The reset here gives known
    // defaults to start from, and the one at the end keeps 5 and 150 out of other tests.
    VariableSystem::ResetRunCounters();
    net.local.server.SetDefault(
        "/api/remote_config.jsp",
        Reply::With(200, Wrap(R"({"Offer_IndexShowSong":5,"Offer_IndexShowSkin":0,"Offer_CoinNotEnough":150})")));
    net.StartNet(net.local.Settings());
    net.Frames(4);
    ASSERT_NE(RemoteConfig::instance(), nullptr);
    EXPECT_EQ(VariableSystem::IndexShowOfferSong, 5);
    EXPECT_EQ(VariableSystem::IndexShowOfferSkin, 3) << "0 is below the least, 1: the default stays";
    EXPECT_EQ(VariableSystem::CoinOfferNotEnough, 150);
    VariableSystem::ResetRunCounters();
}

}  // namespace
