/*
 * Turns game events into telemetry records: each Log method fills a record on the stack, with enum
 * values written as text, and sends it before returning. Connect routes two sources here, the
 * ActionHelper log gateway for adverts and level results and the VariableSystem sink for coin
 * changes. Nothing flows from those hooks until Connect has run, and Disconnect clears both.
 */
#include "net/LogManager.h"

#include <cctype>
#include <cmath>

#include "net/CSMessage.h"
#include "profile/VariableSystem.h"

namespace Quavera::TavNetWork {

namespace {

std::string Lower(std::string text) {
    // The cast to unsigned char comes first because tolower is undefined for a negative value,
    // which a plain char above 127 can be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

class TelemetryLogGateway : public LogGateway {
public:
    void LogRewardShow(std::string_view where, int level) override {
        LogManager::LogAds(AdsType::RewardedVideo, where, level);
    }
    void LogInterShow(std::string_view where, int level) override {
        LogManager::LogAds(AdsType::Interstitial, where, level);
    }
    // Only Pass and Fail reach the server, as their own statuses; difficulty is always "normal".
    void LogStatusWinLose(LevelPassStatus status, float seconds, std::string_view nameSong,
                          int level) override {
        if (status != LevelPassStatus::Pass && status != LevelPassStatus::Fail) return;
        // Converting a NaN or a float beyond the int range is undefined, so the test guards the
        // cast. 12.9 seconds become 12, while -3, NaN and 3e9 all become 0.
        const int duration =
            std::isfinite(seconds) && seconds > 0 && seconds < 2e9f ? static_cast<int>(seconds) : 0;
        // The song name travels as the record's where text.
        LogManager::LogLevel(level, LevelDifficulty::Normal, duration,
                             status == LevelPassStatus::Pass ? PassLevelStatus::Pass : PassLevelStatus::Fail,
                             nameSong);
    }
};

}  // namespace

std::string Name(LevelDifficulty v) {
    // The enum value is the index, with no bounds check, so the table must keep the order of
    // LevelDifficulty, and a value added there needs its entry here.
    static const char* names[] = {"Easy", "Normal", "Hard", "Hell", "God"};
    return Lower(names[static_cast<int>(v)]);
}
std::string Name(PassLevelStatus v) {
    // Indexed by value in the same way: Repass is 4 and gives "repass".
    static const char* names[] = {"None", "Fail", "Pass", "FailAfterPassed", "Repass"};
    return Lower(names[static_cast<int>(v)]);
}
std::string Name(FlowType v) {
    return v == FlowType::source ? "source" : "sink";
}
std::string Name(CurrencyType v) {
    return v == CurrencyType::Coin ? "Coin" : "Gem";
}
std::string Name(AdsType v) {
    return v == AdsType::RewardedVideo ? "RewardedVideo" : "Interstitial";
}
std::string Name(Evironment v) {
    return v == Evironment::DEV ? "DEV" : "RELEASED";
}

void LogManager::LogLevel(int level, LevelDifficulty difficulty, int duration, PassLevelStatus status,
                          std::string_view where) {
    CSLevelLog log;
    log.level = level;
    log.difficulty = Name(difficulty);
    log.duration = duration;
    log.status = Name(status);
    log.where = std::string(where);
    log.Send(false);
}

void LogManager::LogResource(FlowType flowType, CurrencyType currency, int amount, std::string_view where,
                             int level) {
    CSResourceLog log;
    log.flowType = Name(flowType);
    log.currency = Name(currency);
    log.amount = amount;
    log.itemType = std::string(where);
    log.itemId = "";
    log.level = level;
    log.Send(false);
}

void LogManager::LogAds(AdsType type, std::string_view adWhere, int level) {
    CSAdLog log;
    log.type = Name(type);
    log.adWhere = std::string(adWhere);
    log.level = level;
    log.Send(false);
}

// The coin sink's currency is the profile's own word ("coin"); the wire wants the CurrencyType name.
void LogManager::Connect() {
    ActionHelper::SetLogGateway(std::make_unique<TelemetryLogGateway>());
    VariableSystem::SetCurrencyEventSink([](const VariableSystem::CurrencyEvent& e) {
        // A flow other than exactly "sink" is logged as source.
        LogResource(e.flow == "sink" ? FlowType::sink : FlowType::source, CurrencyType::Coin, e.amount,
                    e.place, e.level);
    });
}

void LogManager::Disconnect() {
    // Undoes both halves of Connect; a further hook set there would need clearing here too.
    ActionHelper::SetLogGateway(nullptr);
    VariableSystem::SetCurrencyEventSink({});
}

}  // namespace Quavera::TavNetWork
