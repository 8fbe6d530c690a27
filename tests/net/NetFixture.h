#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "net/ServiceSettings.h"
#include "platform/web/CurlHttpClient.h"
#include "tools/testserver/TestServer.h"

namespace NetTest {

inline std::string CertDir() {
    return QUAVERA_TESTSERVER_CERTS;
}
inline std::string TestCa() {
    return CertDir() + "/test-ca.pem";
}

// A fresh folder under the system's temporary one, removed at the end.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& name) {
        path = std::filesystem::temp_directory_path() /
               (name + "-" + std::to_string(::getpid()) + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string str() const { return path.string(); }
};

// The test server on a free port of 127.0.0.1, and a client trusting its CA only.
struct Local {
    explicit Local(const std::string& certName = "server") : server(CertDir(), certName) { server.Start(); }
    Quavera::TestServer::Server server;
    std::string Url(const std::string& path) const { return "https://" + server.host() + path; }
    Quavera::TavNetWork::ServiceSettings Settings() const {
        Quavera::TavNetWork::ServiceSettings s;
        s.telemetryHost = s.remoteHost = s.feedHost = server.host();
        s.apiKey = Quavera::TestServer::Server::kApiKey;
        s.accessKey = Quavera::TestServer::Server::kAccessKey;
        s.caFile = TestCa();
        return s;
    }
};

// Polls the client until `done` holds or `seconds` of real time pass; whether it held.
inline bool PollUntil(Engine::HttpClient& client, const std::function<bool()>& done, double seconds = 15) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        client.Poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

}  // namespace NetTest
