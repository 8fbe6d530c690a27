#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class HttpClient;
}

namespace Quavera::TavNetWork {

// Records waiting for their server, kept in a file so that neither a lost network nor a killed process
// loses one. A record is written there before it is sent and taken out only when a 2xx answer came back,
// so a kill between the two sends it twice, never zero times. One record is in flight at a time, oldest
// first; a record keeps the clientTime it was built with.
//
// The file: one JSON object a line, {"to": "telemetry" | "notice", "body": the record's JSON}. At most
// 500 records or 1 MiB of bodies; the oldest go first when a new one would pass either.
//
// A failure that may pass (no answer, time-out, 408, 429, 5xx) holds the queue for 5 s, doubling at each
// failure in a row up to 10 min; any other answer drops the record with a warning.
class TelemetryOutbox {
public:
    enum class Target { Telemetry, Notice };
    static constexpr size_t kMaxRecords = 500;
    static constexpr size_t kMaxBytes = 1 << 20;
    static constexpr double kFirstBackoff = 5, kLongestBackoff = 600;  // seconds

    struct Endpoints {
        std::string telemetryUrl;          // with its apikey query; empty: telemetry records wait
        std::string noticeUrl;             // the user notice's; empty: notices wait
        std::string accessKey;             // sent with notices only
        std::vector<std::string> secrets;  // masked in every log line
    };
    using Now = std::function<double()>;  // seconds on a steady clock

    // Loads what an earlier run left at `path` (an unreadable line is dropped with a warning). `http` may
    // be null: records are kept, none is sent. A record whose server the endpoints do not name is dropped
    // when its turn comes.
    TelemetryOutbox(std::string path, Engine::HttpClient* http, Endpoints endpoints, Now now = {});
    ~TelemetryOutbox();

    void Push(Target target, std::string body);  // on disk when it returns
    void Pump();                                 // each frame: sends the oldest record when it is due

    size_t size() const { return entries_.size(); }
    bool sending() const { return inFlight_ != 0; }
    double backoff() const { return backoff_; }  // seconds of the current hold, 0 after a success

private:
    struct Entry {
        uint64_t id;
        Target target;
        std::string body;
    };
    void Load();
    void Save() const;
    void Done(uint64_t id, bool success, bool retry, const std::string& what);

    std::string path_;
    Engine::HttpClient* http_;
    Endpoints endpoints_;
    Now now_;
    std::deque<Entry> entries_;
    size_t bytes_ = 0;
    uint64_t nextId_ = 1;
    uint64_t inFlight_ = 0;  // the id being sent, 0: none
    double backoff_ = 0;
    double nextAttempt_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // callbacks after our end do nothing
};

}  // namespace Quavera::TavNetWork
