#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// One request. Only https URLs are sent; anything else is refused before it reaches the network.
struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;             // POST only, sent as it is
    size_t maxBody = 64 * 1024;   // bytes of reply kept; more ends the transfer as TooLarge
    bool followRedirects = true;  // off for a request carrying a key: it must not reach another host
    bool chunked = false;         // POST with "Transfer-Encoding: chunked"
    double totalTimeout = 5;      // seconds for the whole transfer
};

struct HttpResponse {
    enum class Outcome {
        Completed,     // the server answered; see status
        NetworkError,  // no answer: refused, reset, certificate or host name check failed
        Timeout,       // no connection within 5 s, the whole transfer over its time, or a stalled transfer
        TooLarge,      // the body went over maxBody
        Refused,       // the URL is not one we send to (not https, no host, control characters)
    };
    Outcome outcome = Outcome::NetworkError;
    long status = 0;    // HTTP status when Completed
    std::string body;   // at most maxBody bytes
    std::string error;  // a short text for the log when not Completed

    bool Success() const { return outcome == Outcome::Completed && status >= 200 && status < 300; }
    // Worth trying again later: no answer, a time-out, 408, 429 or a server error. Other answers are final.
    bool Retryable() const {
        if (outcome == Outcome::NetworkError || outcome == Outcome::Timeout) return true;
        if (outcome != Outcome::Completed) return false;
        return status == 408 || status == 429 || status >= 500;
    }
};

// HTTP for the game. Start never blocks: the transfer runs elsewhere and its answer is handed back by
// Poll, on the thread that calls Poll (the frame loop's), in the order the transfers finished.
class HttpClient {
public:
    using Done = std::function<void(const HttpResponse&)>;
    virtual ~HttpClient() = default;
    virtual uint64_t Start(HttpRequest request, Done done) = 0;  // the id, for the log
    virtual void Poll() = 0;                                     // runs the callbacks of finished transfers
    virtual size_t InFlight() const = 0;                         // started and not yet handed back by Poll
    virtual size_t Ready() const = 0;                            // finished, waiting for the next Poll
};

}  // namespace Engine
