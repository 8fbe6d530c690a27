/*
 * Builds the ad settings in layers: the struct's defaults, then the fields of ads.json, then
 * environment variables, each layer replacing just what it names. Load runs the whole chain and
 * Parse handles the file's text; small typed readers log a bad field and leave its earlier value.
 * StoreUrl stands apart and turns a package id into a store address after checking its form.
 */
#include "ads/AdsSettings.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Log.h"

using Engine::Log;

namespace Quavera::Ads {
namespace {

// A missing key or a wrong type leaves `out` as it was, so storePageId keeps its default rather
// than becoming empty.
void Text(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        Log::Warn("ads.json: ", key, " should be a string; left empty");
}

// Fills either a vector, by push_back, or a fixed array, by index; the requires test picks the
// branch at compile time. For an array, `most` must not exceed its size. Entries that are not
// strings take no slot: ["a", 5, "b"] gives "a", "b".
template <typename Out>
void Texts(const nlohmann::json& j, const char* key, Out& out, size_t most) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_array()) {
        Log::Warn("ads.json: ", key, " should be a list of strings; left empty");
        return;
    }
    size_t i = 0;
    for (const auto& v : *it) {
        if (i >= most) break;
        if (!v.is_string()) continue;
        if constexpr (requires { out.push_back(std::string()); })
            out.push_back(v.get<std::string>());
        else
            out[i] = v.get<std::string>();
        ++i;
    }
}

void Int(const nlohmann::json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // The unsigned test comes first because a huge unsigned value can turn negative when read as
    // long long: 18446744073709551615 would become -1 and pass the range check. A fraction such as
    // 2.0 is not an integer here and is refused.
    if (it->is_number_integer() && !(it->is_number_unsigned() && it->get<std::uint64_t>() > 100000) &&
        std::llabs(it->get<long long>()) <= 100000)
        out = static_cast<int>(it->get<long long>());
    else
        Log::Warn("ads.json: ", key, " should be a whole number from -100000 to 100000; kept ", out);
}

// Splits at commas and drops empty pieces, so "a,,b," gives "a", "b". Spaces are kept as part of a
// piece.
std::vector<std::string> Split(std::string_view list) {
    std::vector<std::string> out;
    while (!list.empty()) {
        const size_t comma = list.find(',');
        if (comma) out.emplace_back(list.substr(0, comma));
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return out;
}

}  // namespace

AdsSettings AdsSettings::Parse(std::string_view text) {
    AdsSettings s;
    // Exceptions are turned off by the last argument, so malformed text comes back as a discarded
    // value, tested below.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warn("ads.json is not a JSON object; the ads run with empty settings");
        return s;
    }
    Text(j, "sdkKey", s.sdkKey);
    Text(j, "interstitial", s.interstitial);
    Text(j, "rewarded", s.rewarded);
    Text(j, "banner", s.banner);
    Text(j, "appOpen", s.appOpen);
    Text(j, "mrec", s.mrec);
    Texts(j, "appOpenTiers", s.appOpenTiers, 3);
    Texts(j, "interTiers", s.interTiers, 3);
    Texts(j, "testDevices", s.testDevices, 64);
    Text(j, "storePageId", s.storePageId);
    Int(j, "indexShowAds", s.indexShowAds);
    Int(j, "timeAutoShowAds", s.timeAutoShowAds);
    // Presence alone counts: a pacing field of the wrong type still sets this, with the default
    // value kept.
    s.pacingGiven = j.contains("indexShowAds") || j.contains("timeAutoShowAds");
    return s;
}

std::string AdsSettings::StoreUrl(std::string_view id) {
    // `start` means a name must begin at the next character. "com.a1" counts two names and passes;
    // "com..a" fails at the second dot, "com." ends with `start` still true, and "game" has one
    // name only.
    const auto isPackage = [](std::string_view text) {
        if (text.empty() || text.size() > 255) return false;
        int names = 0;
        bool start = true;
        for (const char c : text) {
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            if (c == '.') {
                if (start) return false;
                start = true;
            } else if (start) {
                if (!letter) return false;
                start = false;
                ++names;
            } else if (!letter && !(c >= '0' && c <= '9') && c != '_') {
                return false;
            }
        }
        return !start && names >= 2;
    };
    std::string_view package = id;
    if (!isPackage(package)) {
        Log::Warn("store page id '", id, "' is not a package identifier; the game's own page is opened");
        package = kDefaultStorePageId;
    }
    return std::string("https://play.google.com/store/apps/details?id=").append(package);
}

AdsSettings AdsSettings::Load(const std::string& dataDir,
                              const std::function<const char*(const char*)>& env) {
    AdsSettings s;
    if (!dataDir.empty()) {
        std::ifstream in(dataDir + "/ads.json");
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            s = Parse(text.str());
        }
    }
    const auto get = [&](const char* name) -> const char* { return env ? env(name) : std::getenv(name); };
    const auto over = [&](const char* name, std::string& out) {
        // A variable set to an empty string counts as unset, so it cannot blank a value from the
        // file.
        if (const char* v = get(name); v && *v) out = v;
    };
    over("QUAVERA_ADS_SDK_KEY", s.sdkKey);
    over("QUAVERA_ADS_UNIT_INTERSTITIAL", s.interstitial);
    over("QUAVERA_ADS_UNIT_REWARDED", s.rewarded);
    over("QUAVERA_ADS_UNIT_BANNER", s.banner);
    over("QUAVERA_ADS_UNIT_APPOPEN", s.appOpen);
    over("QUAVERA_ADS_UNIT_MREC", s.mrec);
    over("QUAVERA_STORE_PAGE_ID", s.storePageId);
    const auto tiers = [&](const char* name, std::array<std::string, 3>& out) {
        if (const char* v = get(name); v && *v) {
            const std::vector<std::string> list = Split(v);
            // The list replaces the whole triple: "a,b" also clears a third tier read from the
            // file. As Split drops empty pieces, ",b" puts "b" in the first tier.
            for (size_t i = 0; i < out.size(); ++i) out[i] = i < list.size() ? list[i] : std::string();
        }
    };
    tiers("QUAVERA_ADS_APPOPEN_TIERS", s.appOpenTiers);
    tiers("QUAVERA_ADS_INTER_TIERS", s.interTiers);
    if (const char* v = get("QUAVERA_ADS_TEST_DEVICES"); v && *v) s.testDevices = Split(v);
    return s;
}

}  // namespace Quavera::Ads
