/*
 * Judges from model name and memory size whether a phone is weak, and leaves the inputs of the
 * latest IsWeakDevice call in static members.
 */
#include "net/DeviceInfo.h"

#include "platform/device/Device.h"
#include "platform/engine/Log.h"

namespace Quavera::TavNetWork {

namespace {
const std::vector<std::string> kWeakModels = {
    "HUAWEI Y9s", "Redmi 9A",      "Redmi 9C",     "HUAWEI P30 lite", "moto g(9) play", "Galaxy A03 Core",
    "CPH2239",    "Redmi Note 11", "Redmi Note 9", "Redmi Note 8",    "moto e20",       "Galaxy A11",
};
}  // namespace

bool DeviceInfo::IsWeak(const std::string& model, int megabytes) {
    // Memory is tested before the name, so the list decides just from 2048 to 3071 MB: a listed
    // model with 2560 MB is weak, with 3072 MB it is not.
    if (megabytes >= 3072) return false;
    if (megabytes < 2048) return true;
    for (const std::string& fragment : kWeakModels)
        if (model.find(fragment) != std::string::npos) return true;
    return false;
}

bool DeviceInfo::IsWeakDevice(const Engine::Device& device) {
    listWeakDevice = kWeakModels;
    deviceModel = device.Model();
    ram = device.SystemMemoryMB();
    Engine::Log::Info("deviceModel: ", deviceModel, ", ram: ", ram);
    return IsWeak(deviceModel, ram);
}

}  // namespace Quavera::TavNetWork
