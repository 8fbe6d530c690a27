/*
 * Runs an HTTPS server that records each GET or POST and answers it from a script, a default or
 * built-in content. The handler set up in the constructor runs on httplib's threads while the test
 * calls Push, Requests or WaitFor from its own, so mutex_ guards the request list, both reply maps
 * and the record file's path. Start must come before host() or FeedXml() is of use, because the
 * port is chosen there. Stop ends the listening thread, and the destructor calls it too.
 */
#include "tools/testserver/TestServer.h"

#include <httplib.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Quavera::TestServer {

namespace {

// The size test comes first because std::equal reads as many characters from b as a has. The casts
// matter: std::tolower is undefined for a negative char.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Appends one PNG chunk: length, type, data, CRC, with both numbers big-endian. The length counts
// the data alone, while the CRC covers type and data, which is why these two are joined first. An
// empty IEND chunk comes to 12 bytes.
void Chunk(std::string& png, const char* type, const std::string& data) {
    const uint32_t n = static_cast<uint32_t>(data.size());
    for (int s = 24; s >= 0; s -= 8) png += static_cast<char>((n >> s) & 0xff);
    std::string body = std::string(type, 4) + data;
    png += body;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    for (int s = 24; s >= 0; s -= 8) png += static_cast<char>((crc >> s) & 0xff);
}

// Most significant byte first, as PNG wants its numbers: 128 becomes 00 00 00 80.
std::string BigEndian(uint32_t v) {
    std::string out;
    for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xff);
    return out;
}

}  // namespace

// The first match wins when a header was sent more than once. Use has() to tell an empty value
// from a missing header.
std::string Recorded::header(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (SameName(k, name)) return v;
    return "";
}

bool Recorded::has(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) { return SameName(h.first, name); });
}

std::string Server::Png(int width, int height, unsigned rgb, bool pixels) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // The explicit length 5 is needed because the literal contains zero bytes, at which a plain
    // conversion would stop.
    Chunk(png, "IHDR", BigEndian(width) + BigEndian(height) + std::string("\x08\x02\x00\x00\x00", 5));
    std::string raw;
    if (pixels) {
        for (int y = 0; y < height; ++y) {
            // Each PNG row starts with a filter byte; 0 means the pixels follow unfiltered. A row
            // is thus 1 + 3 * width bytes, and a 128 x 128 image 128 * 385 = 49280.
            raw += '\0';
            for (int x = 0; x < width; ++x) {
                // True inside a filled disc about the centre, drawn white on the given colour. At
                // 128 x 128 the centre is (64, 64) and the radius 42, by integer division.
                const bool ring = (x - width / 2) * (x - width / 2) + (y - height / 2) * (y - height / 2) <
                                  (width / 3) * (width / 3);
                const unsigned c = ring ? 0xFFFFFF : rgb;
                raw += static_cast<char>((c >> 16) & 0xff);
                raw += static_cast<char>((c >> 8) & 0xff);
                raw += static_cast<char>(c & 0xff);
            }
        }
    } else {
        // Far less than an icon's size needs (49280 bytes at 128 x 128), so the header can be read
        // but the picture cannot be decoded in full.
        raw.assign(64, '\0');
    }
    // compressBound gives the worst case; compress then sets size to the bytes really used, and
    // the string is cut to that.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    packed.resize(size);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", "");
    return png;
}

std::string Server::DefaultRemoteConfig(double heartMinutes) {
    nlohmann::ordered_json data = {
        {"Ads_IndexShowAds", 2},
        {"Ads_LevelStartAds", 1},
        {"Ads_TimeAutoShow", 0},
        {"Push_Adr_isOpenShow", true},
        {"Push_Adr_linkIcon", "https://promo.invalid/icon.png"},
        {"Push_Adr_linkGame", "https://play.invalid/store/apps/details?id=com.example.tapstar"},
        {"Push_Adr_nameGame", "Tap Star"},
        {"Push_indexShow", 2},
        {"Rate_indexShow", 2},
        {"showAfterWin", true},
        {"TimeGetHeart", heartMinutes},
        {"Inter_BackListSong", false},
        {"Inter_ReplayInLose", false},
    };
    return nlohmann::ordered_json{{"code", "0"}, {"msg", "ok"}, {"data", data}}.dump();
}

// Takes the port from host(), so a text built before Start points its icons at port 0. The handler
// builds it anew for each request.
std::string Server::FeedXml() const {
    const std::string base = "https://" + host();
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<moregames>\n"
           "  <app><link>https://play.invalid/store/apps/details?id=com.example.tapstar</link><icon>" +
           base +
           "/icons/1.png</icon><name>Tap Star</name></app>\n"
           "  <app><link>https://play.invalid/store/apps/details?id=com.quavera.game</link><icon>" +
           base +
           "/icons/2.png</icon><name>Quavera</name></app>\n"
           "  <app><link>https://play.invalid/store/apps/details?id=com.example.drumdash</link><icon>" +
           base + "/icons/3.png</icon><name>Drum Dash</name></app>\n</moregames>\n";
}

// A certificate or key that does not load is not reported here; Start then returns 0.
Server::Server(const std::string& certDir, const std::string& certName)
    : server_(std::make_unique<httplib::SSLServer>((certDir + "/" + certName + ".pem").c_str(),
                                                   (certDir + "/" + certName + ".key").c_str())) {
    defaults_["/"] = Reply::With(200, R"({"code":"0"})");
    defaults_["/api/user.jsp"] = Reply::With(200, R"({"code":"0"})");
    defaults_["/api/remote_config.jsp"] = Reply::With(200, DefaultRemoteConfig(1));
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        Recorded r;
        r.method = req.method;
        r.path = req.path;
        r.body = req.body;
        for (const auto& [k, v] : req.headers) r.headers.emplace_back(k, v);
        // Cut from the raw target, because httplib's parsed parameters are already decoded and
        // tests want the query as it was sent.
        std::string query;
        const std::string& target = req.target;
        if (const size_t q = target.find('?'); q != std::string::npos) query = target.substr(q + 1);
        r.query = query;
        Reply reply;
        {
            // Recording the request and choosing its reply happen under one lock, so replies are
            // handed out in the order of the recorded requests. The lock ends before Answer, so a
            // delayed reply does not hold up other requests or WaitFor.
            std::lock_guard lock(mutex_);
            requests_.push_back(r);
            if (!recordFile_.empty()) {
                nlohmann::ordered_json line = {{"method", r.method}, {"path", r.path}, {"query", r.query}};
                nlohmann::ordered_json headers = nlohmann::ordered_json::object();
                // These four entries are added by httplib and were not sent by the client. They
                // are left out of the file only; Recorded keeps them. A repeated header keeps its
                // last value here, unlike in header().
                for (const auto& [k, v] : r.headers)
                    if (k != "REMOTE_ADDR" && k != "REMOTE_PORT" && k != "LOCAL_ADDR" && k != "LOCAL_PORT")
                        headers[k] = v;
                line["headers"] = headers;
                line["body"] = r.body;
                // The stream is a temporary, closed at the end of the statement, so each line can
                // be read while the server still runs.
                std::ofstream(recordFile_, std::ios::app) << line.dump() << '\n';
            }
            // Scripts go by path alone, whatever the method, and each reply is used once. Looking
            // up a new path adds an empty queue, which then falls through to the defaults.
            auto& queue = scripted_[r.path];
            if (!queue.empty()) {
                reply = queue.front();
                queue.pop_front();
            } else if (auto it = defaults_.find(r.path); it != defaults_.end()) {
                reply = it->second;
            } else if (r.path == "/more_game/files/android.xml") {
                reply = Reply::With(200, FeedXml(), "application/xml");
            } else if (r.path.rfind("/icons/", 0) == 0) {
                // Skips the 7 characters of "/icons/"; atoi stops at the dot and gives 0 without
                // digits. "/icons/5.png" gives 5 % 4 = 1, the second colour.
                const int n = std::atoi(r.path.c_str() + 7);
                static const unsigned colours[] = {0xE91E63, 0x3F51B5, 0x009688, 0xFF9800};
                reply = Reply::With(200, Png(128, 128, colours[std::abs(n) % 4]), "image/png");
            } else {
                reply = Reply::With(404, "Page not found", "text/plain");
            }
        }
        arrived_.notify_all();
        Answer(r, reply, &res);
    };
    server_->Get(".*", handle);
    server_->Post(".*", handle);
}

// The first case that applies wins: redirect, reset, garbage, then the plain body; a delay comes
// before any of them. A redirect is sent as 302 whatever reply.status says. The response comes as
// void* so that the header need not include httplib.
void Server::Answer(const Recorded&, const Reply& reply, void* response) {
    auto& res = *static_cast<httplib::Response*>(response);
    if (reply.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
    if (!reply.redirect.empty()) {
        res.set_redirect(reply.redirect, 302);
        return;
    }
    res.status = reply.status;
    if (reply.reset) {
        // Announces 1 MiB but sends 8 bytes; the second call returns false, which makes httplib
        // give up the connection with the body incomplete.
        res.set_content_provider(1 << 20, "application/json",
                                 [](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset > 0) return false;
                                     sink.write("{\"code\":", 8);
                                     return true;
                                 });
        return;
    }
    if (reply.garbage) {
        // Copied because the provider runs after Answer has returned and the reply is gone.
        const size_t total = reply.garbage;
        res.set_content_provider(total, reply.contentType.c_str(),
                                 [total](size_t offset, size_t, httplib::DataSink& sink) {
                                     std::string block(std::min<size_t>(64 * 1024, total - offset), '\0');
                                     // Seeding from the offset makes every block repeatable
                                     // without stored state. The + 1 matters at offset 0: from a
                                     // state of 0 the shifts below would yield only zeros.
                                     uint32_t x = static_cast<uint32_t>(offset) * 2654435761u + 1;
                                     for (char& c : block) {
                                         x ^= x << 13, x ^= x >> 17, x ^= x << 5;
                                         c = static_cast<char>(x);
                                     }
                                     return sink.write(block.data(), block.size());
                                 });
        return;
    }
    res.set_content(reply.body, reply.contentType.c_str());
}

Server::~Server() {
    Stop();
}

// Binding happens before the thread starts, so the port is known and a failure can be returned.
// The wait for is_running() means that a caller can connect, or call Stop, as soon as this
// returns.
int Server::Start() {
    if (!server_->is_valid()) return 0;
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return port_ = 0;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

// Does nothing before Start or on a second call. The join matters, as destroying a std::thread
// that is still joinable ends the process.
void Server::Stop() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}

void Server::Push(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    scripted_[path].push_back(std::move(reply));
}

void Server::SetDefault(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    defaults_[path] = std::move(reply);
}

// Returns copies, so the result stays valid while new requests arrive or after Clear. An empty
// path selects all requests.
std::vector<Recorded> Server::Requests(const std::string& path) const {
    std::lock_guard lock(mutex_);
    std::vector<Recorded> out;
    for (const Recorded& r : requests_)
        if (path.empty() || r.path == path) out.push_back(r);
    return out;
}

// Counts all requests since the last Clear, also those from before the call: to wait for a second
// one, pass 2. A request counts once recorded, so its client may still be waiting for the answer.
bool Server::WaitFor(const std::string& path, size_t count, double seconds) const {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
        return static_cast<size_t>(std::count_if(requests_.begin(), requests_.end(),
                                                 [&](const Recorded& r) { return r.path == path; })) >= count;
    });
}

// Defaults, including those changed by SetDefault, and the record file stay as they are.
void Server::Clear() {
    std::lock_guard lock(mutex_);
    requests_.clear();
    scripted_.clear();
}

void Server::SetRecordFile(const std::string& path) {
    std::lock_guard lock(mutex_);
    recordFile_ = path;
}

}  // namespace Quavera::TestServer
