/*
 * Runs HTTPS requests on one worker thread and hands the results back on the thread that polls.
 * Start queues a Transfer in `incoming`; the worker configures it, drives it through a curl multi
 * handle and puts it in `finished`; Poll takes it from there and runs its callback. One owner at a
 * time holds a Transfer, and the mutex covers just the two queues between the threads. No callback
 * runs unless Poll is called.
 */
#include "platform/web/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/web/Url.h"

namespace Engine {

namespace {

constexpr long kConnectTimeoutMs = 5000;
constexpr long kMaxRedirects = 5;
// A transfer that moves less than 1 byte a second for 5 s is cut off, whatever its total time-out.
constexpr long kLowSpeedBytes = 1;
constexpr long kLowSpeedSeconds = 5;
// The worker wakes at least this often to take new requests even if no wake-up reached it.
constexpr int kPollMs = 200;

// Everything one request needs until its callback has run. It stays on the heap at a fixed
// address, because curl keeps pointers to it, its error buffer, its header list and its body.
struct Transfer {
    uint64_t id = 0;
    HttpRequest request;
    HttpClient::Done done;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    size_t sent = 0;  // bytes of a chunked body handed to curl
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    // The easy handle goes first, since it refers to the header list.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

// The cap is counted here: a size option alone trusts the server's Content-Length.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // With a cap of 10 and 8 bytes held, 2 more fit and 3 do not. Returning less than was offered
    // makes curl abort the transfer, and the flag tells Finish why.
    if (t.response.body.size() + bytes > t.request.maxBody) {
        t.tooLarge = true;
        return 0;
    }
    t.response.body.append(data, bytes);
    return bytes;
}

size_t OnUpload(char* buffer, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    // Hands out what fits and remembers the place: a 10-byte body with room for 8 goes out as 8,
    // then 2, then 0, which tells curl the body is complete.
    const size_t n = std::min(size * count, t.request.body.size() - t.sent);
    std::memcpy(buffer, t.request.body.data() + t.sent, n);
    t.sent += n;
    return n;
}

// Global set-up happens once per process, however many clients are made.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct CurlHttpClient::Impl {
    explicit Impl(Settings s) : settings(std::move(s)) {
        InitCurlOnce();
        multi = curl_multi_init();
        // Started last, because Run uses the multi handle at once.
        worker = std::thread([this] { Run(); });
    }
    ~Impl() {
        // The flag is set before the wake-up, so a worker roused from its poll sees it and leaves
        // the loop. After the join `running` can be touched from here; its handles must leave the
        // multi handle before they are freed. Callbacks of requests not yet polled are never run.
        stop = true;
        curl_multi_wakeup(multi);
        worker.join();
        for (auto& [easy, transfer] : running) curl_multi_remove_handle(multi, easy);
        running.clear();
        curl_multi_cleanup(multi);
    }

    bool Configure(Transfer& t) {
        t.easy = curl_easy_init();
        if (!t.easy) return false;
        CURL* e = t.easy;
        const HttpRequest& r = t.request;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.followRedirects ? 1L : 0L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
        // Seconds to milliseconds: 2.5 becomes 2500.
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.totalTimeout * 1000));
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytes);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 makes curl check that the certificate names the host asked for.
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!settings.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, settings.caFile.c_str());
        // Keeps curl from using signals for time-outs, which do not mix with threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        for (const auto& [name, value] : r.headers)
            t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
        if (r.method == HttpRequest::Method::Post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // No "Expect: 100-continue": a server that ignores it would hold every record for 1 s.
            t.headers = curl_slist_append(t.headers, "Expect:");
            if (r.chunked) {
                // With no POSTFIELDS set, curl pulls the body through OnUpload.
                t.headers = curl_slist_append(t.headers, "Transfer-Encoding: chunked");
                curl_easy_setopt(e, CURLOPT_READFUNCTION, &OnUpload);
                curl_easy_setopt(e, CURLOPT_READDATA, &t);
            } else {
                // Curl does not copy this data, so the body must stay untouched in the Transfer
                // until the end. The explicit size lets it contain zero bytes.
                curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            }
        }
        // Curl keeps the list by pointer, so it is freed only with the Transfer.
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        return true;
    }

    void Finish(Transfer& t, CURLcode code) {
        HttpResponse& out = t.response;
        // Any HTTP answer counts as completed, a 404 too; callers must look at the status.
        if (code == CURLE_OK) {
            out.outcome = HttpResponse::Outcome::Completed;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &out.status);
            return;
        }
        // A partial body is dropped, so a failed response never looks usable.
        out.body.clear();
        out.error = t.error[0] ? t.error : curl_easy_strerror(code);
        // Tested before the code, because the abort from OnBody arrives as a write error and would
        // otherwise pass for a network failure.
        if (t.tooLarge)
            out.outcome = HttpResponse::Outcome::TooLarge;
        else if (code == CURLE_OPERATION_TIMEDOUT)
            out.outcome = HttpResponse::Outcome::Timeout;
        else if (code == CURLE_UNSUPPORTED_PROTOCOL)
            out.outcome = HttpResponse::Outcome::Refused;
        else
            out.outcome = HttpResponse::Outcome::NetworkError;
    }

    void Run() {
        while (!stop) {
            std::vector<std::unique_ptr<Transfer>> taken;
            {
                // Locked just for the swap, so Start does not wait while transfers are set up or
                // run.
                std::lock_guard lock(mutex);
                taken.swap(incoming);
            }
            for (auto& t : taken) {
                if (!Configure(*t)) {
                    t->response.error = "cannot make a transfer";
                    // Delivered like any other result, so the caller still gets its callback and
                    // the in-flight count comes down.
                    Deliver(std::move(t));
                    continue;
                }
                curl_multi_add_handle(multi, t->easy);
                CURL* easy = t->easy;
                running[easy] = std::move(t);
            }
            int still = 0;
            curl_multi_perform(multi, &still);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = running.find(msg->easy_handle);
                if (it == running.end()) continue;
                curl_multi_remove_handle(multi, msg->easy_handle);
                Finish(*it->second, msg->data.result);
                Deliver(std::move(it->second));
                running.erase(it);
            }
            // Sleeps until a socket is ready, a wake-up arrives or kPollMs has passed.
            curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
        }
    }

    // Called by the worker, and by Start for a refused URL, hence the lock.
    void Deliver(std::unique_ptr<Transfer> t) {
        std::lock_guard lock(mutex);
        finished.push_back(std::move(t));
    }

    Settings settings;
    CURLM* multi = nullptr;
    mutable std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> incoming;     // under mutex
    std::vector<std::unique_ptr<Transfer>> finished;     // under mutex
    std::map<CURL*, std::unique_ptr<Transfer>> running;  // the worker's own
    std::atomic<bool> stop{false};
    // Counts from Start until Poll takes the result, so finished requests awaiting Poll are
    // included.
    std::atomic<size_t> inFlight{0};
    uint64_t nextId = 1;  // the main thread's
    std::thread worker;
};

CurlHttpClient::CurlHttpClient(Settings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {}
CurlHttpClient::~CurlHttpClient() = default;

uint64_t CurlHttpClient::Start(HttpRequest request, Done done) {
    auto t = std::make_unique<Transfer>();
    t->id = impl_->nextId++;
    // Checked before the request is moved away on the next line.
    const bool safe = Url::IsSafeHttps(request.url);
    t->request = std::move(request);
    t->done = std::move(done);
    const uint64_t id = t->id;
    ++impl_->inFlight;
    // A refusal also travels through `finished`, so its callback runs from Poll and never inside
    // Start.
    if (!safe) {
        t->response.outcome = HttpResponse::Outcome::Refused;
        t->response.error = "not an https URL with a host";
        impl_->Deliver(std::move(t));
        return id;
    }
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back(std::move(t));
    }
    // Cuts the worker's poll short, so the request does not wait out the interval.
    curl_multi_wakeup(impl_->multi);
    return id;
}

void CurlHttpClient::Poll() {
    std::vector<std::unique_ptr<Transfer>> done;
    {
        std::lock_guard lock(impl_->mutex);
        // Swapped out so that callbacks run without the lock and may call Start themselves.
        done.swap(impl_->finished);
    }
    for (auto& t : done) {
        // Lowered first, so a callback that reads InFlight no longer counts its own request.
        --impl_->inFlight;
        if (t->done) t->done(t->response);
    }
}

size_t CurlHttpClient::InFlight() const {
    return impl_->inFlight;
}

// Results that the next Poll would hand out.
size_t CurlHttpClient::Ready() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->finished.size();
}

}  // namespace Engine
