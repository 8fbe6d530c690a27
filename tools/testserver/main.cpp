// The test server on its own, for `quavera --services local`: it writes DATA/services-local.json with its
// address, the test keys and the test CA, records every request to DATA/testserver-requests.jsonl, and runs
// until SIGTERM or SIGINT.
//   testserver --data-dir DIR --certs DIR [--heart-minutes M] [--port-file FILE]
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "tools/testserver/TestServer.h"

namespace {
// Set by the signal handler and polled by main, so the handler does nothing but store a flag;
// stopping the server joins a thread, which has no place in a handler.
std::atomic<bool> stop{false};
extern "C" void OnStop(int) {
    stop = true;
}
}  // namespace

int main(int argc, char** argv) {
    std::string dataDir, certs, portFile;
    double heartMinutes = 1;
    // Options are read in pairs, so argv[i + 1] is always in range. An unknown option is skipped
    // with its value, and a last option without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--data-dir")
            dataDir = argv[i + 1];
        else if (arg == "--certs")
            certs = argv[i + 1];
        else if (arg == "--heart-minutes")
            heartMinutes = std::atof(argv[i + 1]);
        else if (arg == "--port-file")
            portFile = argv[i + 1];
    }
    if (dataDir.empty() || certs.empty()) {
        std::fprintf(stderr,
                     "usage: testserver --data-dir DIR --certs DIR [--heart-minutes M] [--port-file F]\n");
        return 2;
    }
    std::filesystem::create_directories(dataDir);
    Quavera::TestServer::Server server(certs);
    // Replaces the reply the constructor set for 1 minute, before any client can connect.
    server.SetDefault("/api/remote_config.jsp",
                      Quavera::TestServer::Reply::With(
                          200, Quavera::TestServer::Server::DefaultRemoteConfig(heartMinutes)));
    server.SetRecordFile(dataDir + "/testserver-requests.jsonl");
    const int port = server.Start();
    if (!port) {
        std::fprintf(stderr, "testserver: cannot listen on 127.0.0.1 with the certificates in %s\n",
                     certs.c_str());
        return 1;
    }
    // Read only after Start, since the port is part of it.
    const std::string host = server.host();
    const nlohmann::ordered_json config = {
        {"telemetryHost", host},
        {"apiKey", Quavera::TestServer::Server::kApiKey},
        {"remoteHost", host},
        {"accessKey", Quavera::TestServer::Server::kAccessKey},
        {"feedHost", host},
        {"environment", "DEV"},
        {"caFile", std::filesystem::absolute(certs + "/test-ca.pem").string()},
    };
    // Written once the server is listening, and before the port file, so whoever waits for the
    // port file can rely on both. Each temporary stream closes at the end of its statement.
    std::ofstream(dataDir + "/services-local.json") << config.dump(2) << '\n';
    if (!portFile.empty()) std::ofstream(portFile) << port << '\n';
    std::printf("testserver listening on https://%s\n", host.c_str());
    // Without the flush the line would sit in the buffer when stdout is a pipe.
    std::fflush(stdout);
    signal(SIGTERM, OnStop);
    signal(SIGINT, OnStop);
    while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}
