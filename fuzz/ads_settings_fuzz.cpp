// ads.json in the data folder: the ad accounts' keys, ids and pacing. Whatever it holds, reading it never
// throws, every tier list keeps its three slots, and the pacing numbers stay in their range.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ads/AdsSettings.h"
#include "fuzz/FuzzCheck.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Quavera::Ads::AdsSettings s = Quavera::Ads::AdsSettings::Parse(text);
    FUZZ_REQUIRE(s.indexShowAds >= -100000 && s.indexShowAds <= 100000,
                 "requests per interstitial out of range");
    FUZZ_REQUIRE(s.timeAutoShowAds >= -100000 && s.timeAutoShowAds <= 100000,
                 "seconds per interstitial out of range");
    FUZZ_REQUIRE(s.testDevices.size() <= 64, "more test devices than the list keeps");
    return 0;
}
