#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Quavera::Ads {

// The ad accounts' keys and ids, kept out of the repository: read from `ads.json` in the data folder,
// then overridden by the environment. Every value but the store page defaults to empty; the desktop
// stand-ins need none.
//
// ads.json, every field optional (unknown fields are ignored), and the variable that overrides it:
//   "sdkKey"            string     the mediation SDK key                QUAVERA_ADS_SDK_KEY
//   "interstitial", "rewarded", "banner", "appOpen", "mrec"
//                       string     the mediation ad-unit ids            QUAVERA_ADS_UNIT_<KIND, upper case>
//   "appOpenTiers"      3 strings  the back-up network's app-open units QUAVERA_ADS_APPOPEN_TIERS (comma list)
//   "interTiers"        3 strings  its interstitial units               QUAVERA_ADS_INTER_TIERS (comma list)
//   "testDevices"       strings    the test-device hashes               QUAVERA_ADS_TEST_DEVICES (comma list)
//   "storePageId"       string     the package whose store page the rating and update prompts open
//                                  (default kDefaultStorePageId)        QUAVERA_STORE_PAGE_ID
//   "indexShowAds"      int        requests per interstitial in counting mode (default 1)
//   "timeAutoShowAds"   int        seconds of play per interstitial in timed mode; 0 or less: counting mode
// Without the two pacing fields the pacing follows the remote configuration (Ads_IndexShowAds,
// Ads_TimeAutoShow), which has the same defaults.
struct AdsSettings {
    // The game's own package on the store, when neither ads.json nor the environment names another.
    static constexpr const char* kDefaultStorePageId = "com.quavera.rhythmbattle";

    std::string sdkKey;
    std::string interstitial, rewarded, banner, appOpen, mrec;
    std::array<std::string, 3> appOpenTiers;
    std::array<std::string, 3> interTiers;
    std::vector<std::string> testDevices;
    std::string storePageId = kDefaultStorePageId;
    int indexShowAds = 1;
    int timeAutoShowAds = 0;
    bool pacingGiven = false;  // the file names a pacing field: it wins over the remote configuration's

    // Reads `dataDir`/ads.json (absent is fine) and the environment through `env`. A file that does not
    // parse, or a field of the wrong type, is logged and leaves the defaults.
    static AdsSettings Load(const std::string& dataDir,
                            const std::function<const char*(const char*)>& env = {});
    static AdsSettings Parse(std::string_view json);  // the file's text alone

    // The store's https app-details address of package `id`. An id that is not a package identifier
    // (dot-separated names of letters, digits and '_', each starting with a letter, at least two, at most
    // 255 characters) is logged and the default's address is given, so no other text reaches a link.
    static std::string StoreUrl(std::string_view id);
};

}  // namespace Quavera::Ads
