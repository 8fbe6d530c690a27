/*
 * Answers questions about the machine from what the system offers: locale and zone variables, the
 * /etc/localtime link, uname and sysconf. Each query has a fallback, so callers always get a
 * value. Only the device id is kept, in memory and in a file under the data folder; the other
 * facts are looked up again on each call. Vibration and links are just counted or recorded and
 * logged.
 */
#include "platform/device/Device.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/engine/Log.h"

namespace Engine {

// The file is touched only while deviceId_ is empty, so later calls return the same string. A
// stored id counts only if its first line is exactly 32 hex digits; otherwise a new one overwrites
// it.
const std::string& Device::DeviceId() {
    if (!deviceId_.empty()) return deviceId_;
    const std::string path = dataDir_ + "/device-id";
    std::ifstream in(path);
    std::string id;
    if (in && std::getline(in, id) && id.size() == 32 &&
        std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); })) {
        deviceId_ = id;
        return deviceId_;
    }
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    id.clear();
    // The low four bits pick one digit: 0x2B & 15 is 11, giving 'b'.
    for (int i = 0; i < 32; ++i) id.push_back(hex[rd() & 15]);
    std::ofstream out(path, std::ios::trunc);
    if (!(out << id << "\n")) Log::Warn("cannot keep the device id in ", path, "; it changes each run");
    deviceId_ = id;
    return deviceId_;
}

std::string Device::Region() const {
    // LANG=es_ES.UTF-8 -> "ES"
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v) continue;
        const std::string s(v);
        const auto us = s.find('_');
        // "C.UTF-8" has no underscore, so the next variable is tried.
        if (us != std::string::npos && s.size() >= us + 3 && std::isalpha(static_cast<unsigned char>(s[us + 1])) &&
            std::isalpha(static_cast<unsigned char>(s[us + 2])))
            return {static_cast<char>(std::toupper(s[us + 1])), static_cast<char>(std::toupper(s[us + 2]))};
    }
    return "US";
}

std::string Device::TimeZoneId() const {
    // A leading colon is dropped: ":Europe/Madrid" gives "Europe/Madrid".
    if (const char* tz = std::getenv("TZ"); tz && *tz) return *tz == ':' ? tz + 1 : tz;
    std::error_code ec;
    const auto target = std::filesystem::read_symlink("/etc/localtime", ec).string();
    const auto at = target.find("zoneinfo/");
    // 9 is the length of "zoneinfo/", so "/usr/share/zoneinfo/Europe/Madrid" gives
    // "Europe/Madrid".
    if (!ec && at != std::string::npos) return target.substr(at + 9);
    return "UTC";
}

std::string Device::Model() const {
    utsname u{};
    if (uname(&u) != 0) return "Desktop";
    return std::string("Desktop ") + u.sysname + " " + u.machine;
}

int Device::SystemMemoryMB() const {
    const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || size <= 0) return 0;
    // Widened before multiplying: 4194304 pages of 4096 bytes make 16384 MB.
    return static_cast<int>(static_cast<long long>(pages) * size / (1024 * 1024));
}

void Device::Vibrate(int milliseconds, int amplitude) {
    // A desktop has no motor; say so once rather than on every note.
    if (vibrations_++ == 0)
        Log::Info("vibrate ", milliseconds, " ms at ", amplitude, " (no vibration on this machine; later ones are not logged)");
}

void Device::OpenURL(const std::string& url) {
    // Searching back from position 0 can match only at the very start.
    if (url.rfind("https://", 0) != 0) {
        Log::Warn("not opening a link that is not https");
        return;
    }
    opened_.push_back(url);
    Log::Info("open link requested (the desktop build does not open links)");
}

}  // namespace Engine
