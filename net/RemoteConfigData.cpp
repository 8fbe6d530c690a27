/*
 * Turns a server's reply or a stored text into checked tuning values, keeps them in memory and in
 * the player preferences, and hands them to the running scene. One table of names, member pointers
 * and limits drives both reading and writing, so a value stored by ToJson is found again under the
 * same name. An accepted reply passes through FromReply and FromJson into SetConfig, which
 * replaces the cache and the stored text; Config fills an empty cache from the store. The scene
 * component copies the values in Awake and again from the callback it registers with NetManager.
 */
#include "net/RemoteConfigData.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <variant>

#include "net/NetManager.h"
#include "platform/engine/Log.h"
#include "platform/web/Url.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"

namespace Quavera::TavNetWork {

namespace {

constexpr size_t kMaxText = 2048;

struct IntField {
    int DataRemote::*member;
    int min;
};
// Both limits are checked on the double before it is narrowed, and max is inclusive: with {0,
// true, 1440} the value 0 is refused and 1440 is accepted.
struct FloatField {
    float DataRemote::*member;
    float min;  // exclusive when minOpen
    bool minOpen;
    float max;
};
struct BoolField {
    bool DataRemote::*member;
};
struct TextField {
    std::string DataRemote::*member;
    bool url;
};
// The name is the JSON key in both directions, and the alternative held by kind selects the check
// that Read applies.
struct Field {
    const char* name;
    std::variant<IntField, FloatField, BoolField, TextField> kind;
};

constexpr float kFloatMax = std::numeric_limits<float>::max();

// A DataRemote member without a row here is neither read nor written, so a new member needs one.
// The row order is also the key order of the stored text.
const Field kFields[] = {
    {"Ads_IndexShowAds", IntField{&DataRemote::Ads_IndexShowAds, 1}},
    {"Ads_LevelStartAds", IntField{&DataRemote::Ads_LevelStartAds, 1}},
    {"Ads_TimeAutoShow", IntField{&DataRemote::Ads_TimeAutoShow, 0}},
    {"Push_Adr_isOpenShow", BoolField{&DataRemote::Push_Adr_isOpenShow}},
    {"Push_Adr_linkIcon", TextField{&DataRemote::Push_Adr_linkIcon, true}},
    {"Push_Adr_linkGame", TextField{&DataRemote::Push_Adr_linkGame, true}},
    {"Push_Adr_nameGame", TextField{&DataRemote::Push_Adr_nameGame, false}},
    {"Push_indexShow", IntField{&DataRemote::Push_indexShow, 1}},
    {"Rate_indexShow", IntField{&DataRemote::Rate_indexShow, 1}},
    {"Push_Ios_isOpenShow", BoolField{&DataRemote::Push_Ios_isOpenShow}},
    {"Push_Ios_linkIcon", TextField{&DataRemote::Push_Ios_linkIcon, true}},
    {"Push_Ios_linkGame", TextField{&DataRemote::Push_Ios_linkGame, true}},
    {"Push_Ios_nameGame", TextField{&DataRemote::Push_Ios_nameGame, false}},
    {"Push_levelStartShow", IntField{&DataRemote::Push_levelStartShow, 1}},
    {"Rate_levelStartShow", IntField{&DataRemote::Rate_levelStartShow, 1}},
    {"Version_Adr", FloatField{&DataRemote::Version_Adr, 0, false, kFloatMax}},
    {"Version_Ios", FloatField{&DataRemote::Version_Ios, 0, false, kFloatMax}},
    {"showAfterWin", BoolField{&DataRemote::showAfterWin}},
    {"TimeGetHeart", FloatField{&DataRemote::TimeGetHeart, 0, true, 1440}},
    {"Inter_BackListSong", BoolField{&DataRemote::Inter_BackListSong}},
    {"Inter_ReplayInLose", BoolField{&DataRemote::Inter_ReplayInLose}},
    {"IOS_Ads_IndexShowAds", IntField{&DataRemote::IOS_Ads_IndexShowAds, 1}},
    {"IOS_Ads_LevelStartAds", IntField{&DataRemote::IOS_Ads_LevelStartAds, 1}},
    {"IOS_Ads_TimeAutoShow", IntField{&DataRemote::IOS_Ads_TimeAutoShow, 0}},
    {"IOS_ShowAfterWin", BoolField{&DataRemote::IOS_ShowAfterWin}},
    {"IOS_TimeGetHeart", FloatField{&DataRemote::IOS_TimeGetHeart, 0, true, 1440}},
    {"IOS_Inter_BackListSong", BoolField{&DataRemote::IOS_Inter_BackListSong}},
    {"IOS_Inter_ReplayInLose", BoolField{&DataRemote::IOS_Inter_ReplayInLose}},
    {"RefreshRateNativeAd", FloatField{&DataRemote::RefreshRateNativeAd, 0, true, kFloatMax}},
    {"Offer_IndexShowSong", IntField{&DataRemote::Offer_IndexShowSong, 1}},
    {"Offer_IndexShowSkin", IntField{&DataRemote::Offer_IndexShowSkin, 1}},
    {"Offer_CoinNotEnough", IntField{&DataRemote::Offer_CoinNotEnough, 0}},
};

// One field from the reply; false (the default kept) when it is absent or bad.
bool Read(const Field& f, const nlohmann::json& v, DataRemote& out) {
    // The lambda is instantiated once for each alternative; if constexpr discards the other
    // branches, which would not compile against that member's type.
    return std::visit(
        [&](const auto& kind) -> bool {
            using K = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<K, IntField>) {
                if (!v.is_number()) return false;
                // Going through double lets 3.0 pass as 3 while 3.5 fails the floor comparison.
                // The range test has to come before the cast, because converting an out-of-range
                // double such as 3000000000 to a 32-bit int is undefined.
                const double d = v.get<double>();
                if (!std::isfinite(d) || d != std::floor(d) || d < kind.min ||
                    d > std::numeric_limits<int>::max())
                    return false;
                out.*kind.member = static_cast<int>(d);
            } else if constexpr (std::is_same_v<K, FloatField>) {
                if (!v.is_number()) return false;
                const double d = v.get<double>();
                // A finite double can still be too large for a float: 1e300 is refused here even
                // where the only upper limit is kFloatMax.
                if (!std::isfinite(d) || d > kind.max || d < kind.min || (kind.minOpen && d <= kind.min))
                    return false;
                out.*kind.member = static_cast<float>(d);
            } else if constexpr (std::is_same_v<K, BoolField>) {
                // Nothing is converted: 1 or "true" counts as a bad value.
                if (!v.is_boolean()) return false;
                out.*kind.member = v.get<bool>();
            } else {
                if (!v.is_string()) return false;
                std::string text = v.get<std::string>();
                if (text.size() > kMaxText) return false;
                // An empty link skips the URL check. The defaults are empty links and ToJson
                // writes them out, so without this exception stored defaults would be counted as
                // bad when read back.
                if (kind.url && !text.empty() && !Engine::Url::IsSafeHttps(text)) return false;
                out.*kind.member = std::move(text);
            }
            return true;
        },
        f.kind);
}

nlohmann::ordered_json Write(const DataRemote& d) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const Field& f : kFields)
        std::visit([&](const auto& kind) { out[f.name] = d.*kind.member; }, f.kind);
    return out;
}

// An empty optional means nothing has been loaded yet, which differs from a loaded configuration
// that holds only defaults.
std::optional<RemoteConfigData>& Cache() {
    static std::optional<RemoteConfigData> cache;
    return cache;
}

}  // namespace

std::string RemoteConfigData::ToJson() const {
    nlohmann::ordered_json out = {{"code", code}, {"msg", msg}, {"data", Write(data)}};
    return out.dump();
}

std::optional<RemoteConfigData> RemoteConfigData::FromJson(std::string_view text) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object,
    // so the next test covers bad syntax and a wrong top-level type alike.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto data = json.find("data");
    if (data == json.end() || !data->is_object()) return std::nullopt;
    RemoteConfigData out;
    // Both texts are optional: one that is absent, not a string or over kMaxText stays empty,
    // without a warning and without rejecting the configuration.
    for (const char* name : {"code", "msg"}) {
        const auto it = json.find(name);
        if (it == json.end()) continue;
        std::string& field = std::string_view(name) == "code" ? out.code : out.msg;
        if (it->is_string() && it->get_ref<const std::string&>().size() <= kMaxText)
            field = it->get<std::string>();
    }
    int bad = 0;
    for (const Field& f : kFields) {
        const auto it = data->find(f.name);
        // Only a field that is present and refused is counted; an absent one keeps its default
        // silently. Read leaves the member untouched on failure, so one bad field does not affect
        // the others.
        if (it != data->end() && !Read(f, *it, out.data)) ++bad;
    }
    if (bad)
        Engine::Log::Warn("remote configuration: ", bad, " fields out of type or range take their defaults");
    return out;
}

std::optional<RemoteConfigData> RemoteConfigData::FromReply(long status, std::string_view body) {
    if (status < 200 || status >= 300) return std::nullopt;
    return FromJson(body);
}

// The reference points into the cache: SetConfig changes the value behind it and Forget ends its
// life, so a caller that keeps values must copy them, as GetConfigs does.
const RemoteConfigData& RemoteConfigManager::Config() {
    auto& cache = Cache();
    if (cache) return *cache;
    const std::string stored = CustomPlayerPrefs::GetString(REMOTE_CONFIG_KEY, "");
    if (!stored.empty()) cache = RemoteConfigData::FromJson(stored);
    if (!cache) {
        if (!stored.empty()) Engine::Log::Warn("the stored remote configuration does not read; defaults");
        cache = RemoteConfigData{};
        // Storing the defaults replaces text that did not parse, so the next load finds a readable
        // configuration.
        CustomPlayerPrefs::SetString(REMOTE_CONFIG_KEY, cache->ToJson());
    }
    return *cache;
}

void RemoteConfigManager::SetConfig(RemoteConfigData config) {
    Cache() = std::move(config);
    // The argument has been moved from by now, so the text to store is built from the cache.
    CustomPlayerPrefs::SetString(REMOTE_CONFIG_KEY, Cache()->ToJson());
}

void RemoteConfigManager::Forget() {
    Cache().reset();
}

bool CSRemoteConfig::OnData(long status, std::string_view json) {
    std::optional<RemoteConfigData> config = RemoteConfigData::FromReply(status, json);
    if (!config) return false;
    RemoteConfigManager::SetConfig(std::move(*config));
    return true;
}

void RemoteConfig::Awake() {
    // The first live instance wins. A second one returns before it subscribes, and so never
    // applies values.
    if (instance_ && instance_ != this) return;
    instance_ = this;
    // Applied before subscribing, so the stored values are in force even if no reply ever arrives.
    GetConfigs();
    // The callback captures this, so the subscription must not outlive the component; OnDestroy
    // removes it.
    subscription_ = NetManager::Instance().AddOnCallback([this] { GetConfigs(); });
}

void RemoteConfig::OnDestroy() {
    // A duplicate that lost in Awake holds no subscription and must not clear the pointer to the
    // live instance.
    if (instance_ != this) return;
    NetManager::Instance().RemoveOnCallback(subscription_);
    instance_ = nullptr;
}

void RemoteConfig::GetConfigs() {
    data = RemoteConfigManager::Config().data;
    VariableSystem::SetRemoteTimeGetHeartMinutes(data.TimeGetHeart);
    VariableSystem::IndexShowOfferSong = data.Offer_IndexShowSong;
    VariableSystem::IndexShowOfferSkin = data.Offer_IndexShowSkin;
    VariableSystem::CoinOfferNotEnough = data.Offer_CoinNotEnough;
}

}  // namespace Quavera::TavNetWork
