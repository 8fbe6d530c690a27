#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Quavera::Ads {

// The ad accounts' keys and ids, kept out of the repository: read from `ads.json` in the data folder,
// then overridden by the environment. Every value defaults to empty; the desktop stand-ins need none.
//
// ads.json, every field optional (unknown fields are ignored):
//   "sdkKey"          string  the mediation SDK key                      env QUAVERA_ADS_SDK_KEY
//   "interstitial", "rewarded", "banner", "appOpen", "mrec"
//                     string  the mediation ad-unit ids                  env QUAVERA_ADS_UNIT_<KIND> (upper
//                     case)
//   "appOpenTiers"    3 strings  the back-up network's app-open units     env QUAVERA_ADS_APPOPEN_TIERS
//   (comma list) "interTiers"      3 strings  its interstitial units                   env
//   QUAVERA_ADS_INTER_TIERS "testDevices"     strings the test-device hashes                     env
//   QUAVERA_ADS_TEST_DEVICES "storePageId"     string  the store page the rating prompt opens     env
//   QUAVERA_STORE_PAGE_ID "indexShowAds"    int     requests per interstitial in counting mode (default 1)
//   "timeAutoShowAds" int     seconds of play per interstitial in timed mode; 0 or less: counting mode
struct AdsSettings {
    std::string sdkKey;
    std::string interstitial, rewarded, banner, appOpen, mrec;
    std::array<std::string, 3> appOpenTiers;
    std::array<std::string, 3> interTiers;
    std::vector<std::string> testDevices;
    std::string storePageId;
    int indexShowAds = 1;
    int timeAutoShowAds = 0;

    // Reads `dataDir`/ads.json (absent is fine) and the environment through `env`. A file that does not
    // parse, or a field of the wrong type, is logged and leaves the defaults.
    static AdsSettings Load(const std::string& dataDir,
                            const std::function<const char*(const char*)>& env = {});
    static AdsSettings Parse(std::string_view json);  // the file's text alone
};

}  // namespace Quavera::Ads
