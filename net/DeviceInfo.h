#pragma once
#include <string>
#include <vector>

namespace Engine {
class Device;
}

namespace Quavera::TavNetWork {

// The device probe the app-open adverts ask whether to hold back on a slow phone.
class DeviceInfo {
public:
    static inline std::string deviceModel;  // the platform's model name
    static inline int ram = 0;              // system memory, MB
    static inline std::vector<std::string> listWeakDevice;

    // Weak: under 3072 MB, and either a listed model (case-sensitive part of the name) or under 2048 MB.
    static bool IsWeakDevice(const Engine::Device& device);
    static bool IsWeak(const std::string& model, int megabytes);  // the rule alone
};

}  // namespace Quavera::TavNetWork
