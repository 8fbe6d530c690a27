/*
 * Checks a telemetry queue that survives restarts: records are pushed to an outbox backed by a
 * file, pumped over real HTTPS to a local server, and then looked for both at the server and in
 * the file. The outbox reads time from the fixture's `now`, so waits of minutes pass by adding to
 * a number, while network delays still take real time. Opening a second outbox on the same path
 * stands for the next run of the game. The last test kills a real child process to check what
 * reaches the file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "net/TelemetryOutbox.h"
#include "platform/engine/Log.h"
#include "tests/net/NetFixture.h"

namespace {

using Quavera::TavNetWork::TelemetryOutbox;
using Quavera::TestServer::Reply;
using Target = TelemetryOutbox::Target;

// An outbox on a fake clock against the test server.
class DeliveryTest : public ::testing::Test {
protected:
    // The client is given the test server's own authority, without which its certificate would not
    // verify. The log's quiet flag is global, so the destructor turns it off again for the tests
    // that follow.
    DeliveryTest() : dir("quavera-outbox"), client({NetTest::TestCa()}) { Engine::Log::SetQuiet(true); }
    ~DeliveryTest() override { Engine::Log::SetQuiet(false); }

    // Each call builds a new outbox over the same file, so a later one starts with what an earlier
    // one left. A null client means offline. The clock lambda holds `this`, so the outbox must not
    // outlive the fixture.
    std::unique_ptr<TelemetryOutbox> Open(Engine::HttpClient* http) {
        TelemetryOutbox::Endpoints e;
        e.telemetryUrl = local.Url("/?apikey=K");
        e.noticeUrl = local.Url("/api/user.jsp");
        e.accessKey = "ACCESS";
        return std::make_unique<TelemetryOutbox>(path(), http, e, [this] { return now; });
    }
    std::string path() const { return dir.str() + "/queue.jsonl"; }
    // Pumps until nothing is in flight.
    void Settle(TelemetryOutbox& box) {
        box.Pump();
        // The transfer advances while the client is polled, so one Settle carries one attempt
        // through to its answer. A test with several records has to settle several times.
        NetTest::PollUntil(
            client, [&] { return !box.sending(); }, 20);
    }
    std::vector<std::string> Bodies(const std::string& at = "/") {
        std::vector<std::string> out;
        for (const auto& r : local.server.Requests(at)) out.push_back(r.body);
        return out;
    }

    NetTest::Local local;
    NetTest::TempDir dir;
    Engine::CurlHttpClient client;
    // Moved by the tests alone; a hold never ends unless a test adds to it.
    double now = 0;
};

TEST_F(DeliveryTest, RecordsMadeOfflineAreSentOnceWhenTheServerIsBack) {
    {
        auto offline = Open(nullptr);
        offline->Push(Target::Telemetry, R"({"clientTime":1})");
        offline->Push(Target::Telemetry, R"({"clientTime":2})");
        // Pumping without a client must neither lose the records nor fail. The block then closes
        // this outbox before another opens the file.
        offline->Pump();
    }
    auto box = Open(&client);
    EXPECT_EQ(box->size(), 2u);
    // Two records need two rounds; the two extra rounds would expose a record sent twice.
    for (int i = 0; i < 4; ++i) Settle(*box);
    EXPECT_EQ(Bodies(), (std::vector<std::string>{R"({"clientTime":1})", R"({"clientTime":2})"}));
    EXPECT_EQ(box->size(), 0u);
    EXPECT_EQ(Open(&client)->size(), 0u) << "delivered records leave the file";
}

// A failure that may pass holds the queue 5 s, doubling to 10 min; a success sends the next at once.
TEST_F(DeliveryTest, RetryableFailuresBackOffAndOthersDropTheRecord) {
    struct Case {
        int status;
        bool kept;
    };
    // Server errors, 429 and 408 may pass, so the record stays. Other 4xx codes and a redirect
    // would give the same answer again, so the record is dropped and cannot block the queue.
    const Case cases[] = {{500, true},  {503, true},  {429, true},  {408, true},
                          {400, false}, {401, false}, {404, false}, {302, false}};
    for (const Case& c : cases) {
        local.server.Clear();
        // File, clock and recorded requests start afresh, so the counts below belong to this
        // status alone.
        std::filesystem::remove(path());
        now = 0;
        auto box = Open(&client);
        box->Push(Target::Telemetry, "{}");
        local.server.SetDefault("/", Reply::With(c.status, R"({"data":{}})"));
        Settle(*box);
        EXPECT_EQ(box->size(), c.kept ? 1u : 0u) << c.status;
        if (!c.kept) continue;
        // Entry i is the hold after failure i + 1. It doubles from 5 to 320; the next would be 640
        // and is cut to 600, where it stays.
        const double expected[] = {5, 10, 20, 40, 80, 160, 320, 600, 600};
        EXPECT_EQ(box->backoff(), expected[0]) << c.status;
        for (size_t i = 1; i < std::size(expected); ++i) {
            // Stops half a second short of the hold's end, then steps exactly onto it. For i = 1,
            // at 4.5 s the server has still seen one request; at 5 s the second goes out and the
            // hold becomes 10.
            now += expected[i - 1] - 0.5;
            Settle(*box);
            EXPECT_EQ(local.server.Requests("/").size(), i) << "not before the hold ends, " << c.status;
            now += 0.5;
            Settle(*box);
            EXPECT_EQ(box->backoff(), expected[i]) << c.status << " failure " << i + 1;
        }
        local.server.SetDefault("/", Reply::With(200, "{}"));
        // The last hold is 600 s, so this step frees the record. Its success must also clear the
        // hold to 0, or the next failure would start from 600.
        now += 600;
        Settle(*box);
        EXPECT_EQ(box->size(), 0u) << c.status;
        EXPECT_EQ(box->backoff(), 0) << c.status;
    }
}

TEST_F(DeliveryTest, AStalledServerTimesOutAndTheRecordWaits) {
    auto box = Open(&client);
    Reply slow = Reply::With(200, "{}");
    // This delay is real time and outlasts the client's patience, while `now` stands still. The
    // timeout counts as a first failure, hence the 5 s hold.
    slow.delayMs = 6000;
    local.server.Push("/", slow);
    box->Push(Target::Telemetry, R"({"clientTime":7})");
    Settle(*box);
    EXPECT_EQ(box->size(), 1u);
    EXPECT_EQ(box->backoff(), 5);
    now += 5;
    Settle(*box);
    EXPECT_EQ(box->size(), 0u);
    // The server saw the record both times: a request that timed out may still have arrived, so a
    // retry can deliver a duplicate.
    EXPECT_EQ(local.server.Requests("/").size(), 2u);
}

TEST_F(DeliveryTest, TheNoticeAloneCarriesTheAccessKeyAndStopsAtARedirect) {
    auto box = Open(&client);
    Reply away;
    // The target is on the test server itself, so a client that followed the redirect would show
    // up under /elsewhere.
    away.redirect = "https://localhost:" + std::to_string(local.server.port()) + "/elsewhere";
    local.server.Push("/api/user.jsp", away);
    box->Push(Target::Notice, R"({"clientTime":1})");
    box->Push(Target::Telemetry, R"({"clientTime":2})");
    for (int i = 0; i < 3; ++i) Settle(*box);
    EXPECT_TRUE(local.server.Requests("/elsewhere").empty());
    EXPECT_EQ(box->size(), 0u) << "a redirect is a final answer: the notice is dropped";
    const auto notices = local.server.Requests("/api/user.jsp");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].header("access-key"), "ACCESS");
    const auto records = local.server.Requests("/");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_FALSE(records[0].has("access-key"));
}

TEST_F(DeliveryTest, ARecordForAServerNoLongerConfiguredDoesNotHoldTheOthers) {
    // The temporary outbox is gone at the end of this statement, leaving the notice in the file
    // for the next one to read.
    Open(nullptr)->Push(Target::Notice, R"({"clientTime":1})");
    TelemetryOutbox::Endpoints e;
    // No notice URL is set, so the stored notice has nowhere to go. It has to leave the queue,
    // since it stands ahead of the telemetry record.
    e.telemetryUrl = local.Url("/?apikey=K");
    TelemetryOutbox box(path(), &client, e, [this] { return now; });
    box.Push(Target::Telemetry, R"({"clientTime":2})");
    for (int i = 0; i < 3; ++i) Settle(box);
    EXPECT_EQ(box.size(), 0u);
    EXPECT_EQ(Bodies(), (std::vector<std::string>{R"({"clientTime":2})"}));
}

TEST_F(DeliveryTest, TheQueueKeepsTheNewestFiveHundredAndItsFileReadsBack) {
    {
        auto box = Open(nullptr);
        for (int i = 0; i < 510; ++i)
            box->Push(Target::Telemetry, "{\"clientTime\":" + std::to_string(i) + "}");
        EXPECT_EQ(box->size(), TelemetryOutbox::kMaxRecords);
    }
    { std::ofstream(path(), std::ios::app) << "not json\n{\"to\":\"elsewhere\",\"body\":\"{}\"}\n"; }
    // The two lines just appended, one not JSON and one for an unknown target, are skipped without
    // spoiling the 500 good ones.
    auto box = Open(&client);
    EXPECT_EQ(box->size(), 500u);
    Settle(*box);
    ASSERT_EQ(Bodies().size(), 1u);
    // Of 0 to 509 the oldest ten were dropped, so 10 is now at the head and goes first.
    EXPECT_EQ(Bodies()[0], R"({"clientTime":10})");
}

TEST_F(DeliveryTest, OneMebibyteOfBodiesIsTheOtherBound) {
    auto box = Open(nullptr);
    // Three bodies make 900 KiB and fit; a fourth would make 1200 KiB, over 1024, so the queue
    // stays at three.
    const std::string big(300 * 1024, 'x');
    for (int i = 0; i < 4; ++i) box->Push(Target::Telemetry, big);
    EXPECT_EQ(box->size(), 3u);
    // A body that exceeds the bound by itself is refused, and does not push out the three already
    // queued.
    box->Push(Target::Telemetry, std::string(TelemetryOutbox::kMaxBytes + 1, 'y'));
    EXPECT_EQ(box->size(), 3u);
}

// A child pushes records and says so after each Push returns; it is killed at a random moment. Every
// record it reported is in the file the next run reads.
TEST_F(DeliveryTest, AKillLosesNoQueuedRecord) {
    std::mt19937 random(21);
    for (int round = 0; round < 5; ++round) {
        std::filesystem::remove(path());
        int pipeFd[2];
        ASSERT_EQ(pipe(pipeFd), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child leaves this loop only by the signal or a failed write. `_exit` then skips
            // the destructors and test code it inherited from the parent.
            close(pipeFd[0]);
            auto box = Open(nullptr);
            for (int i = 0;; ++i) {
                box->Push(Target::Telemetry, "{\"clientTime\":" + std::to_string(i) + "}");
                // One byte follows each finished Push, so the bytes in the pipe count the records
                // the file must hold.
                const char tick = 1;
                if (write(pipeFd[1], &tick, 1) != 1) _exit(1);
            }
        }
        // While the parent kept its own write end open, the read loop below would never see the
        // end of the pipe.
        close(pipeFd[1]);
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(2000, 40000)(random)));
        kill(child, SIGKILL);
        // Waits until the child is really gone, so nothing still writes to the file when it is
        // reopened.
        waitpid(child, nullptr, 0);
        size_t reported = 0;
        char buffer[4096];
        for (ssize_t n; (n = read(pipeFd[0], buffer, sizeof buffer)) > 0;) reported += static_cast<size_t>(n);
        close(pipeFd[0]);
        auto box = Open(nullptr);
        EXPECT_GE(box->size(), std::min<size_t>(reported, TelemetryOutbox::kMaxRecords)) << "round " << round;
        // The kill may fall between a Push and its byte: with 40 reported, the file may hold 40 or
        // 41. Both bounds stop at the queue's own limit.
        EXPECT_LE(box->size(), std::min<size_t>(reported + 1, TelemetryOutbox::kMaxRecords))
            << "round " << round;
    }
}

}  // namespace
