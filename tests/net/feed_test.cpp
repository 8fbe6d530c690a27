/*
 * Follows the list of promoted games from XML text to an icon on the home screen. The parser is
 * first tried alone on good, broken and hostile feeds. Then the component runs in a simulated
 * world against the test server, where it fetches the feed, keeps icons as files and rotates them
 * on an image. Simulated time moves by frames, so a test must run enough of them for replies and
 * rotations to happen. The last test loads the home scene and looks at the icon a player would
 * see.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "net/CC_PushMoreGames.h"
#include "net/MoreGamesFeed.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "profile/CustomPlayerPrefs.h"
#include "state/SceneIndex.h"
#include "tests/net/NetWorld.h"
#include "ui/home/PanelHomeUI.h"
#include "ui/home/SceneHome.h"

namespace {

using namespace Quavera::TavNetWork;
using Quavera::TestServer::Reply;
using Result = MoreGamesFeed::Result;

// The values are pasted in unescaped, so an `&` in one of them would be read as the start of an
// entity.
std::string App(const std::string& link, const std::string& icon, const std::string& name) {
    return "<app><link>" + link + "</link><icon>" + icon + "</icon><name>" + name + "</name></app>";
}
std::string Feed(const std::string& apps) {
    return "<moregames>" + apps + "</moregames>";
}
const std::string kA = App("https://s.invalid/d?id=a", "https://i.invalid/a.png", "A");
const std::string kB = App("https://s.invalid/d?id=b", "https://i.invalid/b.png", "B");

TEST(MoreGamesFeedTest, TheFeedTable) {
    // Unclosed tags nested 100,000 deep: a parser that recursed without a limit could run out of
    // stack here.
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<x>";
    std::string many;
    for (int i = 0; i < 10000; ++i)
        many += App("https://s.invalid/d?id=" + std::to_string(i), "https://i.invalid/i.png", "n");
    // Each `&lol2;` stands for six `&lol;`, the seed of an expansion that can grow without bound.
    // The document is refused, not expanded.
    const std::string laughs =
        R"(<?xml version="1.0"?><!DOCTYPE lolz [<!ENTITY lol "lol"><!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;">]>)"
        "<moregames><app><link>https://s.invalid/&lol2;</link><icon>https://i.invalid/a.png</"
        "icon><name>&lol2;</name></app></moregames>";
    // Expanding `&x;` would copy a local file into a game's name, so this document is refused as
    // well.
    const std::string external =
        R"(<?xml version="1.0"?><!DOCTYPE m [<!ENTITY x SYSTEM "file:///etc/passwd">]>)"
        "<moregames><app><link>https://s.invalid/d</link><icon>https://i.invalid/a.png</icon><name>&x;</"
        "name></app></moregames>";
    struct Case {
        const char* what;
        std::string text;
        Result result;
        std::vector<std::string> names;
    };
    // Text that is not XML at all is Empty, well-formed XML without a usable app is NoApps, and
    // broken, too deep or entity-declaring XML is Refused. Inside a good feed a bad app is skipped
    // alone: a missing icon, an overlong text, a space in the link or a scheme other than https
    // costs that entry and not its neighbours.
    const Case cases[] = {
        {"good, this game left out",
         Feed(kA + App("https://s.invalid/d?id=com.quavera.game", "https://i.invalid/q.png", "Q") + kB),
         Result::Loaded,
         {"A", "B"}},
        {"Page not found", "Page not found", Result::Empty, {}},
        {"empty", "", Result::Empty, {}},
        {"no apps", Feed(""), Result::NoApps, {}},
        {"another root", "<games>" + kA + "</games>", Result::NoApps, {}},
        {"a missing icon skips only that app",
         Feed(kA + "<app><link>https://s.invalid/c</link><name>C</name></app>" + kB),
         Result::Loaded,
         {"A", "B"}},
        {"malformed", "<moregames><app><link>", Result::Refused, {}},
        {"100,000 deep", deep, Result::Refused, {}},
        {"nine deep", "<a><b><c><d><e><f><g><h><i/></h></g></f></e></d></c></b></a>", Result::Refused, {}},
        {"billion laughs", laughs, Result::Refused, {}},
        {"an external entity", external, Result::Refused, {}},
        {"a text over 2 KiB",
         Feed(kA + App("https://s.invalid/x", "https://i.invalid/x.png", std::string(3000, 'n'))),
         Result::Loaded,
         {"A"}},
        {"hostile links",
         Feed(App("javascript:alert(1)", "https://i.invalid/a.png", "J") +
              App("https://s.invalid/d", "file:///etc/passwd", "F") +
              App("http://s.invalid/d", "https://i.invalid/a.png", "H") +
              App("https://s.invalid/ d", "https://i.invalid/a.png", "S") + kB),
         Result::Loaded,
         {"B"}},
    };
    for (const Case& c : cases) {
        MoreGamesFeed feed;
        // The second argument is the game's own package; an app whose link carries it as id is
        // left out, so the game does not advertise itself.
        EXPECT_EQ(feed.Parse(c.text, "com.quavera.game"), c.result) << c.what;
        EXPECT_EQ(feed.names, c.names) << c.what;
        // Links and icons are read by the same index, so a skipped app must be missing from both.
        EXPECT_EQ(feed.links.size(), feed.icons.size()) << c.what;
    }
    MoreGamesFeed feed;
    // Ten thousand valid apps still count as Loaded; the list is cut at the limit instead of being
    // refused.
    EXPECT_EQ(feed.Parse(Feed(many), ""), Result::Loaded);
    EXPECT_EQ(feed.links.size(), MoreGamesFeed::kMaxApps);
}

// The feed and icons through the component, with the server: rotation, the icon cache and its caps.
class PushMoreGamesTest : public ::testing::Test {
protected:
    // The network has to start and run before `current()` is asked for the component. The image
    // begins inactive, so a test that finds it active knows the component showed it.
    PushMoreGamesTest() : net("server", true) {
        net.StartNet(net.local.Settings());
        net.Frames(2);
        push = CC_PushMoreGames::current();
        canvas = &Engine::UiFactory::CreateCanvas(net.world, "Canvas");
        image =
            &Engine::UiFactory::CreateImage(canvas->rectTransform(), "imgIconGame", Engine::Color::White());
        image->gameObject().SetActive(false);
    }
    // Sixty frames make one simulated second, and a part of a frame is cut off: 1.5 gives 90.
    void Seconds(double s) { net.Frames(static_cast<int>(s * 60)); }

    // Declared first and so destroyed last; the canvas and image pointers below refer to objects
    // in its world and own nothing.
    NetTest::NetWorld net;
    CC_PushMoreGames* push = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::Image* image = nullptr;
};

TEST_F(PushMoreGamesTest, TheFeedRotatesItsIconsFromTheCacheAndAReloadReplacesTheList) {
    ASSERT_NE(push, nullptr);
    Seconds(1.5);
    ASSERT_EQ(push->lstNamegames, (std::vector<std::string>{"Tap Star", "Drum Dash"}));
    push->RandomIconMoregame(image);
    std::set<std::string> shown;
    // Eight periods give a list of two games ample turns, while the set keeps each sprite once.
    for (int i = 0; i < 8; ++i) {
        Seconds(CC_PushMoreGames::kRotateSeconds);
        ASSERT_TRUE(image->gameObject().activeSelf()) << i;
        shown.insert(image->sprite);
        // The link must change together with the icon, or a tap would open a different game from
        // the one shown.
        EXPECT_EQ(push->urlMoregames, push->linkApp[push->_numb]);
    }
    EXPECT_EQ(shown.size(), 2u) << "both games' icons came round";
    EXPECT_GE(push->count, 8);
    EXPECT_EQ(net.local.server.Requests("/icons/1.png").size(), 1u)
        << "a cached icon is not downloaded again";
    EXPECT_EQ(net.local.server.Requests("/icons/3.png").size(), 1u);

    // The new feed has one game where the old one had two, so a reload that appended instead of
    // replacing would leave three names.
    net.local.server.Push("/more_game/files/android.xml", Reply::With(200, Feed(kB), "application/xml"));
    push->LoadDataMoreGames();
    net.Frames(2);
    EXPECT_EQ(push->lstNamegames, (std::vector<std::string>{"B"}));
    EXPECT_EQ(push->iconList.size(), 1u);
}

TEST_F(PushMoreGamesTest, OnlySmallPngsOverHttpsBecomeIcons) {
    Seconds(1.5);
    // A small download that would unpack to 400 million pixels, about 1.6 GB at four bytes each.
    // It has to be turned down before decoding.
    Reply bomb = Reply::With(200, Quavera::TestServer::Server::Png(20000, 20000, 0, false), "image/png");
    // The header claims a PNG and the body is HTML, so the content must decide and not the
    // declared type.
    Reply notImage = Reply::With(200, "<html>hello</html>", "image/png");
    Reply slow = Reply::With(200, Quavera::TestServer::Server::Png(64, 64, 0xff0000), "image/png");
    slow.delayMs = 6000;
    Reply huge = Reply::With(200, "", "image/png");
    // 2 MiB of filler, twice the size an icon may have.
    huge.garbage = 2u << 20;
    struct Case {
        const char* what;
        std::string url;
        // Left empty for the two addresses whose scheme alone must rule them out, so no reply is
        // prepared.
        std::optional<Reply> reply;
        bool shown;
    };
    const std::string base = net.local.Url("/promo/");
    const Case cases[] = {
        {"valid", base + "ok.png",
         Reply::With(200, Quavera::TestServer::Server::Png(64, 64, 0xff0000), "image/png"), true},
        {"a 20000 x 20000 bomb", base + "bomb.png", bomb, false},
        {"not an image", base + "text.png", notImage, false},
        {"slow", base + "slow.png", slow, false},
        {"over 1 MiB", base + "huge.png", huge, false},
        {"a 404", base + "missing.png", Reply::With(404, "Page not found", "text/plain"), false},
        {"file://", "file:///etc/hostname", std::nullopt, false},
        {"http", "http://" + net.local.server.host() + "/icons/1.png", std::nullopt, false},
    };
    for (const Case& c : cases) {
        // Cuts the URL down to the server path, such as /promo/ok.png. A URL without /promo/ stays
        // whole, which does no harm as it has no reply to register.
        const std::string path =
            c.url.substr(c.url.find("/promo/") == std::string::npos ? 0 : c.url.find("/promo/"));
        if (c.reply) net.local.server.Push(path, *c.reply);
        // Without this reset the icon from the valid first case would still be showing in the
        // cases after it.
        image->sprite.clear();
        image->gameObject().SetActive(false);
        push->linkIconPush = c.url;
        push->CreateIconPush(image);
        net.Frames(2);
        EXPECT_EQ(image->gameObject().activeSelf(), c.shown) << c.what;
        // A refused download must leave no file behind, or the next call would take it from the
        // cache as good.
        EXPECT_EQ(std::filesystem::exists(push->IconFile(c.url)), c.shown) << c.what;
    }
    // `linkIconPush` still holds the plain http address of the last case. That address points at
    // the test server, so an attempt to fetch it would raise the count.
    const size_t before = net.local.server.Requests().size();
    push->CreateIconPush(image);
    net.Frames(2);
    EXPECT_EQ(net.local.server.Requests().size(), before)
        << "the last (refused) one is not cached, nor fetched";
}

TEST_F(PushMoreGamesTest, ThePromotedGameIsOfferedUntilFollowed) {
    RemoteConfigData config;
    // The package to look for is taken from the `id` parameter of this link.
    config.data.Push_Adr_linkGame = "https://play.invalid/store/apps/details?id=com.example.tapstar";
    RemoteConfigManager::SetConfig(config);
    // Setting the configuration does not by itself reach the component here; the callback tells it
    // to read the promoted game again.
    NetManager::Instance().RaiseOnCallback();
    EXPECT_EQ(push->packagePush, "com.example.tapstar");
    EXPECT_FALSE(push->CheckDownloadedGame());
    // Following the offer marks this package as done, which turns the check from false to true.
    push->OnDownloadedGame();
    EXPECT_TRUE(push->CheckDownloadedGame());
    // Default values carry no link, so the package must become empty and not keep the previous
    // game.
    RemoteConfigManager::SetConfig({});
    NetManager::Instance().RaiseOnCallback();
    EXPECT_EQ(push->packagePush, "");
    EXPECT_TRUE(push->CheckDownloadedGame()) << "nothing promoted: no prompt";
}

TEST(HomeMoreGamesTest, TheHomeIconAppearsWhenTheFeedHasAGame) {
    struct Case {
        const char* what;
        std::optional<Reply> feed;
        bool shown;
    };
    const Case cases[] = {
        {"the server's feed", std::nullopt, true},
        {"Page not found", Reply::With(404, "Page not found", "text/plain"), false},
        {"no apps", Reply::With(200, "<moregames/>", "application/xml"), false},
    };
    for (const Case& c : cases) {
        NetTest::NetWorld net("server", true);
        // Set before the network starts, because the feed is requested during start-up. Without a
        // reply of its own, a case gets the server's built-in feed.
        if (c.feed) net.local.server.SetDefault("/more_game/files/android.xml", *c.feed);
        net.world.RegisterScene("SceneHome", Quavera::SceneIndex::kHome,
                                [](Engine::World& w) { Quavera::UI::BuildSceneHome(w); });
        net.StartNet(net.local.Settings());
        net.world.LoadScene("SceneHome");
        // 150 frames are 2.5 simulated seconds, time for the feed, the icon download and the first
        // showing.
        net.Frames(150);
        auto* panel = net.world.FindObjectOfType<Quavera::UI::PanelHomeUI>();
        ASSERT_NE(panel, nullptr) << c.what;
        ASSERT_TRUE(panel->imgIconGame) << c.what;
        // Looks at the whole parent chain, since an active icon under a hidden parent would not be
        // visible.
        EXPECT_EQ(panel->imgIconGame->gameObject().activeInHierarchy(), c.shown) << c.what;
        if (c.shown) {
            // `rfind` with position 0 tests for a prefix: the sprite must be a file from this
            // world's icon cache, not a picture built into the scene.
            EXPECT_EQ(panel->imgIconGame->sprite.rfind(net.dir.str() + "/icons/", 0), 0u) << c.what;
        }
    }
}

}  // namespace
