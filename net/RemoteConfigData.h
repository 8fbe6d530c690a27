#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace Quavera::TavNetWork {

// The remote tuning values, by the exact names of the reply's "data" member. Each field is checked as it
// is read; a missing or bad one (wrong type, out of range, a link that is not a safe https URL, text over
// 2 KiB) takes the default given here.
struct DataRemote {
    int Ads_IndexShowAds = 1;   // >= 1: interstitial placements between two interstitials (counting mode)
    int Ads_LevelStartAds = 1;  // >= 1
    int Ads_TimeAutoShow = 0;   // >= 0 seconds between interstitials in timed mode; 0: counting mode
    bool Push_Adr_isOpenShow = false;
    std::string Push_Adr_linkIcon;  // https URL or ""
    std::string Push_Adr_linkGame;  // https URL or ""
    std::string Push_Adr_nameGame;
    int Push_indexShow = 2;  // >= 1 results between two cross-promotion prompts
    int Rate_indexShow = 2;  // >= 1 wins between two rating prompts
    bool Push_Ios_isOpenShow = false;
    std::string Push_Ios_linkIcon, Push_Ios_linkGame, Push_Ios_nameGame;
    int Push_levelStartShow = 2;             // >= 1
    int Rate_levelStartShow = 3;             // >= 1
    float Version_Adr = 1, Version_Ios = 1;  // >= 0
    bool showAfterWin = true;
    float TimeGetHeart = 1;  // minutes to refill one heart, in (0, 1440]
    bool Inter_BackListSong = false;
    bool Inter_ReplayInLose = false;
    int IOS_Ads_IndexShowAds = 1, IOS_Ads_LevelStartAds = 1, IOS_Ads_TimeAutoShow = 0;
    bool IOS_ShowAfterWin = true;
    float IOS_TimeGetHeart = 1;
    bool IOS_Inter_BackListSong = false, IOS_Inter_ReplayInLose = false;
    float RefreshRateNativeAd = 20;  // > 0
    int Offer_IndexShowSong = 3;     // >= 1 counted results between two song offers
    int Offer_IndexShowSkin = 3;     // >= 1 free-mode results between two skin offers
    int Offer_CoinNotEnough = 200;   // >= 0 coins an offer's video gives, and how short of a price it shows

    bool operator==(const DataRemote&) const = default;
};

// {"code": text, "msg": text, "data": {DataRemote's fields}}.
struct RemoteConfigData {
    std::string code, msg;
    DataRemote data;

    std::string ToJson() const;
    // A stored or received text's configuration: fields checked one by one. nullopt when the text is not
    // a JSON object whose "data" is an object.
    static std::optional<RemoteConfigData> FromJson(std::string_view text);
    // A server's answer: accepted only with a 2xx status and a body FromJson accepts.
    static std::optional<RemoteConfigData> FromReply(long status, std::string_view body);
};

// The stored copy, under "sc_remote_config" in the settings store.
class RemoteConfigManager {
public:
    static constexpr const char* REMOTE_CONFIG_KEY = "sc_remote_config";
    // The cached configuration; on first use read from the store, or the defaults (stored) when the store
    // holds none or text that does not read.
    static const RemoteConfigData& Config();
    static void SetConfig(RemoteConfigData config);  // cached and stored
    static void Forget();                            // drops the cache (a new store, tests)
};

// Reading a remote-configuration reply into the stored copy.
class CSRemoteConfig {
public:
    // True when the reply was accepted and stored; a rejected one changes nothing.
    static bool OnData(long status, std::string_view json);
};

// The scene's copy of the values the screens read: the stored copy at start, so a run without network
// keeps the last good values, then every accepted reply. It also sets the heart refill period.
class RemoteConfig : public Engine::Component {
public:
    static RemoteConfig* instance() { return instance_; }
    DataRemote data;

    void GetConfigs();  // data = the stored copy's; the heart refill period and the offers' pacing follow it

    void Awake() override;
    void OnDestroy() override;

private:
    static inline RemoteConfig* instance_ = nullptr;
    int subscription_ = 0;
};

}  // namespace Quavera::TavNetWork
