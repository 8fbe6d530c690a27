#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class SSLServer;
}

namespace Quavera::TestServer {

// One request as it arrived.
struct Recorded {
    std::string method, path, query;  // query as sent, still percent-encoded
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string header(const std::string& name) const;  // "" when absent (names compared case-blind)
    bool has(const std::string& name) const;
};

// What the server answers on a path.
struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    int delayMs = 0;       // wait before answering (a stalled server)
    bool reset = false;    // send the headers and part of the body, then drop the connection
    std::string redirect;  // a 302 to this URL
    size_t garbage = 0;    // a body of this many pseudo-random bytes instead of `body`

    static Reply With(int status, std::string body, std::string contentType = "application/json") {
        Reply r;
        r.status = status;
        r.body = std::move(body);
        r.contentType = std::move(contentType);
        return r;
    }
};

// The telemetry, remote-api and cross-promotion server of the tests and of `--services local`, over HTTPS
// on 127.0.0.1. It speaks the game's protocols:
//   POST /?apikey=KEY               a telemetry record; 200 {"code":"0"}
//   POST /api/user.jsp              the user notice; 200 {"code":"0"}
//   GET  /api/remote_config.jsp     the remote configuration (remoteConfig below)
//   GET  /more_game/files/android.xml  the feed: three apps, one of them this game, icons on this server
//   GET  /icons/N.png               a 128 x 128 PNG in colour N
// and records every request. Scripted replies (Push) come first, in order; then the path's default.
class Server {
public:
    // certDir holds what tools/testserver/make-test-ca made; certName picks the certificate ("server",
    // "wrong-host", "other-server").
    Server(const std::string& certDir, const std::string& certName = "server");
    ~Server();

    int Start();  // listens on a free port of 127.0.0.1; the port, 0 on failure
    void Stop();
    int port() const { return port_; }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

    void Push(const std::string& path, Reply reply);  // the next answer on `path`
    void SetDefault(const std::string& path, Reply reply);
    std::vector<Recorded> Requests(const std::string& path = "") const;
    // Waits (at most `seconds`) until `count` requests of `path` arrived; whether they did.
    bool WaitFor(const std::string& path, size_t count, double seconds) const;
    void Clear();
    void SetRecordFile(const std::string& path);  // every request also appended there as a JSON line

    std::string FeedXml() const;  // the default feed, its icons on this server
    static std::string DefaultRemoteConfig(double heartMinutes);
    static std::string Png(int width, int height, unsigned rgb,
                           bool pixels = true);  // pixels off: header only

    static constexpr const char* kApiKey = "QvTestApiKey0123456789abcdefABCD";
    static constexpr const char* kAccessKey = "0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0";

private:
    void Answer(const Recorded& request, const Reply& reply, void* response);
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::vector<Recorded> requests_;
    std::map<std::string, std::deque<Reply>> scripted_;
    std::map<std::string, Reply> defaults_;
    std::string recordFile_;
};

}  // namespace Quavera::TestServer
