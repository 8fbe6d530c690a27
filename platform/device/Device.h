#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Engine {

// Facts about the device and the few things the game asks of it. On the desktop vibration and opening a
// URL are logged and do nothing else.
class Device {
public:
    explicit Device(std::string dataDir) : dataDir_(std::move(dataDir)) {}

    const std::string& DeviceId();                     // stable per data folder: made once, kept in device-id
    std::string Region() const;                        // two-letter country from the locale, "US" when unknown
    std::string TimeZoneId() const;                    // e.g. "Europe/Madrid", or "UTC" when unknown
    std::string Model() const;                         // e.g. "Desktop Linux x86_64"
    int SystemMemoryMB() const;                        // 0 when unknown
    void Vibrate(int milliseconds, int amplitude);     // amplitude 1..255
    void OpenURL(const std::string& url);              // only https is ever opened
    int vibrations() const { return vibrations_; }     // how often Vibrate was called (tests)
    const std::vector<std::string>& openedUrls() const { return opened_; }  // the links opened (tests)
    const std::string& dataDir() const { return dataDir_; }  // the player's data folder

    // Whether the network is reachable; empty counts as reachable (the desktop has no such signal).
    static inline std::function<bool()> isReachable;

private:
    std::string dataDir_;
    std::string deviceId_;
    int vibrations_ = 0;
    std::vector<std::string> opened_;
};

}  // namespace Engine
