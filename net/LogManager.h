#pragma once
#include <string>
#include <string_view>

#include "state/ActionHelper.h"

namespace Quavera::TavNetWork {

// Written as their lower-case names.
enum class LevelDifficulty { Easy = 0, Normal = 1, Hard = 2, Hell = 3, God = 4 };
enum class PassLevelStatus { None = 0, Fail = 1, Pass = 2, FailAfterPassed = 3, Repass = 4 };
// Written as their names unchanged.
enum class FlowType { source = 0, sink = 1 };
enum class CurrencyType { Coin = 0, Gem = 1 };
enum class AdsType { RewardedVideo = 0, Interstitial = 1 };
enum class AdsStatus { Open = 0, Fail = 1, Success = 2 };
enum class Evironment { RELEASED = 0, DEV = 1 };

std::string Name(LevelDifficulty v);  // "easy" .. "god"
std::string Name(PassLevelStatus v);  // "none" .. "repass"
std::string Name(FlowType v);         // "source", "sink"
std::string Name(CurrencyType v);     // "Coin", "Gem"
std::string Name(AdsType v);          // "RewardedVideo", "Interstitial"
std::string Name(Evironment v);       // "RELEASED", "DEV"

// Builds the telemetry records and sends each to the telemetry URL (no access key).
class LogManager {
public:
    static void LogLevel(int level, LevelDifficulty difficulty, int duration, PassLevelStatus status,
                         std::string_view where);
    // itemType = where, itemId "".
    static void LogResource(FlowType flowType, CurrencyType currency, int amount, std::string_view where,
                            int level);
    static void LogAds(AdsType type, std::string_view adWhere, int level);

    // The game's hooks: ActionHelper's log gateway and the coin totals' sink send through here.
    static void Connect();
    static void Disconnect();
};

}  // namespace Quavera::TavNetWork
