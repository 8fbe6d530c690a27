/*
 * Drives the HTTP client against a local test server, and checks the URL, MD5 and PNG helpers on
 * plain strings. The client tests queue a reply on the server under a path, then mostly go through
 * Fetch, which starts a request and polls the client until the callback has stored the response.
 * The server's list of received requests shows afterwards what really went out. The client needs
 * the test CA to accept the local server, so the certificate test varies that CA and the server's
 * certificate.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/web/CurlHttpClient.h"
#include "platform/web/ImageProbe.h"
#include "platform/web/Md5.h"
#include "platform/web/Url.h"
#include "tests/net/NetFixture.h"

namespace {

using Engine::CurlHttpClient;
using Engine::HttpRequest;
using Engine::HttpResponse;
using Outcome = Engine::HttpResponse::Outcome;
using Quavera::TestServer::Reply;

// Turns the callback interface into a plain call: the callback runs from polling, copies the
// response into the local, and that ends the wait. The result is empty if the poll limit runs out
// first, so callers assert it before they read it.
std::optional<HttpResponse> Fetch(CurlHttpClient& client, HttpRequest request) {
    std::optional<HttpResponse> answer;
    client.Start(std::move(request), [&](const HttpResponse& r) { answer = r; });
    NetTest::PollUntil(
        client, [&] { return answer.has_value(); }, 20);
    return answer;
}

// The default cap of 64 KiB is the same figure the outcome test checks every body against, so the
// two must change together.
HttpRequest Get(const std::string& url, size_t maxBody = 64 * 1024) {
    HttpRequest r;
    r.url = url;
    r.maxBody = maxBody;
    return r;
}

TEST(UrlTest, OnlyHttpsWithAHostAndNoControlCharactersIsSafe) {
    struct Case {
        std::string url;
        bool safe;
    };
    const Case cases[] = {
        {"https://play.invalid/store?id=a.b", true},
        {"https://127.0.0.1:8443/", true},
        {"http://play.invalid/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a.invalid/x y", false},
        {"https://a.invalid/\n", false},
        {"HTTPS://a.invalid/", false},
        {"https://a.invalid/" + std::string(2048, 'x'), false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Engine::Url::IsSafeHttps(c.url), c.safe) << c.url;
}

TEST(UrlTest, QueryValuesArePercentEncodedAndSecretsMasked) {
    // Encoding works on bytes, not characters: é is two bytes in UTF-8 and becomes %C3%A9. A space
    // becomes %20 rather than a plus, and ~ . _ - pass unchanged.
    EXPECT_EQ(Engine::Url::Encode("a b&c=d/é~._-"), "a%20b%26c%3Dd%2F%C3%A9~._-");
    EXPECT_EQ(Engine::Url::Mask("key=K1 and K2, K1", {"K1", "K2", ""}),
              "key=<hidden> and <hidden>, <hidden>");
}

TEST(UrlTest, Md5IsTheStandardDigestInLowerCaseHex) {
    EXPECT_EQ(Engine::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Engine::Md5Hex("The quick brown fox jumps over the lazy dog"),
              "9e107d9d372bb6826bd81d3542a419d6");
}

TEST(UrlTest, PngSizeIsReadFromTheHeaderOnly) {
    int w = 0, h = 0;
    // At 20000 by 20000 the image would be 400 million pixels, so its size has to be known before
    // anything tries to decode it.
    EXPECT_TRUE(Engine::PngSize(Quavera::TestServer::Server::Png(20000, 20000, 0, false), w, h));
    EXPECT_EQ(w, 20000);
    EXPECT_EQ(h, 20000);
    EXPECT_FALSE(Engine::PngSize("GIF89a....................", w, h));
    EXPECT_FALSE(Engine::PngSize("", w, h));
}

// Each failure of a server shows as its own outcome; only a 2xx is a success, and only no answer,
// a time-out, 408, 429 and 5xx are worth another try.
TEST(CurlHttpClientTest, EachServerBehaviourGivesItsOutcome) {
    NetTest::Local local;
    CurlHttpClient client({NetTest::TestCa()});
    Reply slow = Reply::With(200, "late");
    // Longer than the client's own time-out but well inside the limit in Fetch, so it is the
    // client that ends the request and reports Timeout.
    slow.delayMs = 6000;
    Reply reset = Reply::With(200, "");
    reset.reset = true;
    Reply huge = Reply::With(200, "");
    // 50 << 20 is 52,428,800 bytes, 800 times the 64 KiB cap that Get sets.
    huge.garbage = 50u << 20;
    Reply toHttp;
    toHttp.redirect = "http://" + local.server.host() + "/plain";
    struct Case {
        const char* what;
        Reply reply;
        Outcome outcome;
        long status;
        bool success, retry;
    };
    // The status stays 0 unless the outcome is Completed, even for the redirect, whose 302 is not
    // passed on. The 500 carries a JSON body to show that success is judged by status and not by
    // content. An oversized body and a refused redirect are not retried, since the same request
    // would meet the same limit again.
    const Case cases[] = {
        {"200", Reply::With(200, "{}"), Outcome::Completed, 200, true, false},
        {"204", Reply::With(204, ""), Outcome::Completed, 204, true, false},
        {"400", Reply::With(400, "no"), Outcome::Completed, 400, false, false},
        {"404", Reply::With(404, "no"), Outcome::Completed, 404, false, false},
        {"408", Reply::With(408, ""), Outcome::Completed, 408, false, true},
        {"429", Reply::With(429, ""), Outcome::Completed, 429, false, true},
        {"500", Reply::With(500, R"({"data":{}})"), Outcome::Completed, 500, false, true},
        {"a 6 s stall", slow, Outcome::Timeout, 0, false, true},
        {"a reset", reset, Outcome::NetworkError, 0, false, true},
        {"a 50 MB body", huge, Outcome::TooLarge, 0, false, false},
        {"a redirect to http", toHttp, Outcome::Refused, 0, false, false},
    };
    for (const Case& c : cases) {
        // One client serves all cases in turn, so a reset or a time-out must also leave it fit for
        // the next request.
        local.server.Push("/case", c.reply);
        const auto answer = Fetch(client, Get(local.Url("/case")));
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->outcome, c.outcome) << c.what << ": " << answer->error;
        EXPECT_EQ(answer->status, c.status) << c.what;
        EXPECT_EQ(answer->Success(), c.success) << c.what;
        EXPECT_EQ(answer->Retryable(), c.retry) << c.what;
        // The cap holds in every case, so a body that is too large must not be handed over whole.
        EXPECT_LE(answer->body.size(), 64u * 1024) << c.what;
    }
}

TEST(CurlHttpClientTest, AWrongCertificateOrHostNameFailsWithNoFallback) {
    struct Case {
        const char* cert;
        std::string ca;
    };
    const Case cases[] = {
        {"other-server", NetTest::TestCa()},               // signed by a CA we do not trust
        {"wrong-host", NetTest::TestCa()},                 // trusted CA, another host's name
        {"server", NetTest::CertDir() + "/other-ca.pem"},  // the right server, the wrong CA trusted
        {"server", ""},                                    // the system's CAs only
    };
    for (const Case& c : cases) {
        // The certificate is chosen when the server is built, so each case needs a server and a
        // client of its own.
        NetTest::Local local(c.cert);
        CurlHttpClient client({c.ca});
        const auto answer = Fetch(client, Get(local.Url("/api/user.jsp")));
        ASSERT_TRUE(answer) << c.cert;
        EXPECT_EQ(answer->outcome, Outcome::NetworkError) << c.cert << " / " << c.ca;
        EXPECT_TRUE(answer->body.empty());
    }
}

TEST(CurlHttpClientTest, UnsafeUrlsNeverReachTheNetwork) {
    NetTest::Local local;
    CurlHttpClient client({NetTest::TestCa()});
    // The first URL points at the running server and would show up in its list if the scheme were
    // not checked. The literals are wrapped in std::string because a braced list needs one element
    // type.
    for (const std::string& url : {"http://" + local.server.host() + "/", std::string("file:///etc/passwd"),
                                   std::string("javascript:alert(1)"), std::string("ftp://127.0.0.1/")}) {
        // A refusal also arrives through the callback, so Fetch gets an answer here as for any
        // other request.
        const auto answer = Fetch(client, Get(url));
        ASSERT_TRUE(answer) << url;
        EXPECT_EQ(answer->outcome, Outcome::Refused) << url;
    }
    EXPECT_TRUE(local.server.Requests().empty());
}

// A request carrying a key stops at a redirect; others follow it (https only) to the other host.
TEST(CurlHttpClientTest, RedirectsAreFollowedOnlyWithoutAKey) {
    NetTest::Local local;
    CurlHttpClient client({NetTest::TestCa()});
    Reply away;
    // The same server and port under the name localhost: the redirect changes host, yet one
    // request list covers both ends.
    away.redirect = "https://localhost:" + std::to_string(local.server.port()) + "/landed";
    local.server.SetDefault("/landed", Reply::With(200, "here"));
    local.server.Push("/jump", away);
    auto r = Get(local.Url("/jump"));
    r.headers = {{"access-key", "secret"}};
    r.followRedirects = false;
    auto answer = Fetch(client, r);
    ASSERT_TRUE(answer);
    // With following switched off the 302 itself is the answer. It is not a 2xx, so it does not
    // count as success.
    EXPECT_EQ(answer->status, 302);
    EXPECT_FALSE(answer->Success());
    EXPECT_TRUE(local.server.Requests("/landed").empty());

    // Queued again for the second request, which leaves followRedirects at its default.
    local.server.Push("/jump", away);
    answer = Fetch(client, Get(local.Url("/jump")));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(answer->body, "here");
}

TEST(CurlHttpClientTest, StartHandsBackNothingUntilPollAndNeverWaitsForTheServer) {
    NetTest::Local local;
    CurlHttpClient client({NetTest::TestCa()});
    Reply slow = Reply::With(200, "late");
    // Long enough that the single Poll right after Start cannot find an answer yet.
    slow.delayMs = 1500;
    local.server.Push("/slow", slow);
    bool answered = false;
    client.Start(Get(local.Url("/slow")), [&](const HttpResponse&) { answered = true; });
    client.Poll();
    EXPECT_FALSE(answered);
    EXPECT_EQ(client.InFlight(), 1u);
    // Nothing polls during this wait, so the request has to reach the server without the calling
    // thread driving it further.
    ASSERT_TRUE(local.server.WaitFor("/slow", 1, 10));
    ASSERT_TRUE(NetTest::PollUntil(client, [&] { return answered; }));
    // A request counts as in flight until its callback has been delivered by Poll.
    EXPECT_EQ(client.InFlight(), 0u);
}

}  // namespace
