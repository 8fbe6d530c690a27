#pragma once
#include <memory>
#include <string>

#include "platform/web/HttpClient.h"

namespace Engine {

// HttpClient over libcurl's multi interface on one worker thread. The safe settings are fixed here for
// every request: https only, for the request and for any redirect (at most 5), peer and host name checked,
// 5 s to connect, the request's total time-out, and a transfer slower than 1 byte/s for 5 s cut off.
class CurlHttpClient : public HttpClient {
public:
    struct Settings {
        std::string caFile;  // extra trusted certificate authority (a test server's); empty: the system's
    };
    explicit CurlHttpClient(Settings settings);
    ~CurlHttpClient() override;  // transfers still running are dropped without a callback

    uint64_t Start(HttpRequest request, Done done) override;
    void Poll() override;
    size_t InFlight() const override;
    size_t Ready() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
