/*
 * Holds outgoing records in a queue mirrored to a file and posts them one at a time, oldest first.
 * Push appends a record and saves; Pump starts a request for the front record when none is in
 * flight and the hold is over; Done then removes the record or lengthens the hold. bytes_ must
 * stay equal to the sum of the queued body sizes, so each insertion and removal adjusts it.
 * Records are matched by id, because the queue can change while a request is running.
 */
#include "net/TelemetryOutbox.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/web/HttpClient.h"
#include "platform/web/Url.h"

namespace Quavera::TavNetWork {

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

const char* TargetName(TelemetryOutbox::Target t) {
    return t == TelemetryOutbox::Target::Notice ? "notice" : "telemetry";
}

}  // namespace

TelemetryOutbox::TelemetryOutbox(std::string path, Engine::HttpClient* http, Endpoints endpoints, Now now)
    : path_(std::move(path)),
      http_(http),
      endpoints_(std::move(endpoints)),
      now_(now ? std::move(now) : Now(&SteadySeconds)) {
    Load();
}

// Reply callbacks may outlive this object. They hold the flag weakly and return when it is gone or
// false, before they touch any member.
TelemetryOutbox::~TelemetryOutbox() {
    *alive_ = false;
}

void TelemetryOutbox::Load() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;
    std::string line;
    size_t dropped = 0;
    while (std::getline(in, line)) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        // The contains tests must come first, since indexing a const JSON object with a missing
        // key is undefined.
        const bool ok = j.is_object() && j.contains("to") && j["to"].is_string() && j.contains("body") &&
                        j["body"].is_string();
        const std::string to = ok ? j["to"].get<std::string>() : "";
        if (!ok || (to != "telemetry" && to != "notice")) {
            ++dropped;
            continue;
        }
        std::string body = j["body"].get<std::string>();
        bytes_ += body.size();
        // Ids are not stored in the file but handed out afresh in each run, starting at 1 so that
        // 0 can mean no request.
        entries_.push_back({nextId_++, to == "notice" ? Target::Notice : Target::Telemetry, std::move(body)});
    }
    // The limits apply to a loaded file too: with 503 small records, the three oldest go.
    while (entries_.size() > kMaxRecords || bytes_ > kMaxBytes) {
        bytes_ -= entries_.front().body.size();
        entries_.pop_front();
        ++dropped;
    }
    if (dropped) Engine::Log::Warn("telemetry queue: ", dropped, " unreadable or surplus records dropped");
    if (!entries_.empty())
        Engine::Log::Info("telemetry queue: ", entries_.size(), " records from an earlier run");
}

// Written whole to a side file and renamed over the old one, so a kill leaves one or the other.
void TelemetryOutbox::Save() const {
    const std::string temp = path_ + ".tmp";
    {
        // The enclosing block closes the stream before the rename, since some platforms refuse to
        // rename an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const Entry& e : entries_) {
            nlohmann::json line = {{"to", TargetName(e.target)}, {"body", e.body}};
            // dump escapes line breaks inside a body, so a record stays on one line, as the
            // getline loop in Load requires.
            out << line.dump() << '\n';
        }
        // Flushing first brings buffered write errors into the stream state; on failure the return
        // leaves the old file in place.
        out.flush();
        if (!out) {
            Engine::Log::Warn("telemetry queue: cannot write ", temp);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path_, ec);
    if (ec) Engine::Log::Warn("telemetry queue: cannot replace ", path_, ": ", ec.message());
}

void TelemetryOutbox::Push(Target target, std::string body) {
    // Without this test, one oversized body would make the loop below empty the whole queue, the
    // new record included.
    if (body.size() > kMaxBytes) {
        Engine::Log::Warn("telemetry queue: a record of ", body.size(), " bytes is too large; dropped");
        return;
    }
    bytes_ += body.size();
    entries_.push_back({nextId_++, target, std::move(body)});
    size_t dropped = 0;
    while (entries_.size() > kMaxRecords || bytes_ > kMaxBytes) {
        // The oldest record may be the one being sent. Clearing its id lets Pump move on, and the
        // late answer then finds no entry to erase in Done.
        if (entries_.front().id == inFlight_) inFlight_ = 0;
        bytes_ -= entries_.front().body.size();
        entries_.pop_front();
        ++dropped;
    }
    if (dropped) Engine::Log::Warn("telemetry queue full: ", dropped, " oldest records dropped");
    Save();
}

void TelemetryOutbox::Pump() {
    if (!http_ || inFlight_ || entries_.empty() || now_() < nextAttempt_) return;
    const Entry& e = entries_.front();
    const bool notice = e.target == Target::Notice;
    const std::string& url = notice ? endpoints_.noticeUrl : endpoints_.telemetryUrl;
    if (url.empty()) {
        // Left by a run whose settings named that server; waiting would hold every record behind it.
        Engine::Log::Warn("telemetry queue: no server for a ", TargetName(e.target), " record; dropped");
        // The size is taken before pop_front, which destroys the entry that e refers to.
        bytes_ -= e.body.size();
        entries_.pop_front();
        Save();
        return;
    }
    Engine::HttpRequest r;
    r.method = Engine::HttpRequest::Method::Post;
    r.url = url;
    r.headers = {{"Accept", "text/json"}, {"Content-Type", "application/json"}};
    if (notice) {
        r.headers.emplace_back("access-key", endpoints_.accessKey);
        // Without redirects, the access key header goes only to the configured address.
        r.followRedirects = false;
    }
    // Copied, not moved: the entry must keep its body for a retry and for the next Save.
    r.body = e.body;
    r.chunked = true;
    inFlight_ = e.id;
    // The callback gets its own copies of id and url, because the entry may be gone when the
    // answer arrives.
    const uint64_t id = e.id;
    std::weak_ptr<bool> alive = alive_;
    http_->Start(std::move(r), [this, alive, id, url](const Engine::HttpResponse& answer) {
        if (alive.expired() || !*alive.lock()) return;
        const std::string where = Engine::Url::Mask(url, endpoints_.secrets);
        if (answer.Success()) {
            Engine::Log::Info("Response-Send: ", Engine::Url::Mask(answer.body, endpoints_.secrets), " ");
        } else if (answer.outcome == Engine::HttpResponse::Outcome::Completed) {
            Engine::Log::Warn(where, ": HTTP ", answer.status);
        } else {
            Engine::Log::Warn(where, ": ", Engine::Url::Mask(answer.error, endpoints_.secrets));
        }
        Done(id, answer.Success(), answer.Retryable(), where);
    });
}

void TelemetryOutbox::Done(uint64_t id, bool success, bool retry, const std::string& what) {
    if (inFlight_ == id) inFlight_ = 0;
    auto it = entries_.begin();
    while (it != entries_.end() && it->id != id) ++it;
    // A refused record is removed like a delivered one, so it cannot block those behind it, but
    // only success resets the hold. After a 10 s hold and then a refusal, the next passing failure
    // waits 20 s.
    if (success || !retry) {
        if (!success) Engine::Log::Warn("telemetry record refused by ", what, "; dropped");
        if (it != entries_.end()) {
            bytes_ -= it->body.size();
            entries_.erase(it);
            Save();
        }
        if (success) {
            backoff_ = 0;
            nextAttempt_ = 0;
        }
        return;
    }
    // Failures in a row give 5, 10, 20, 40, 80, 160, 320 and then 600 s, where doubling to 640
    // meets the cap. The record stays at the front and is sent again.
    backoff_ = backoff_ == 0 ? kFirstBackoff : std::min(backoff_ * 2, kLongestBackoff);
    nextAttempt_ = now_() + backoff_;
    Engine::Log::Info("telemetry queue: ", entries_.size(), " records wait ", backoff_, " s");
}

}  // namespace Quavera::TavNetWork
