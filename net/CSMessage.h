#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Quavera::TavNetWork {

// The protocol's kind names: client to server "cs_", server to client "sc_".
struct CoreEvents {
    static constexpr const char* CS_INIT_SESSION = "cs_init_session";
    static constexpr const char* SC_INIT_SESSION = "sc_init_session";
    static constexpr const char* CS_UPDATE_ACCOUNT = "cs_update_account";
    static constexpr const char* SC_UPDATE_ACCOUNT_RSP = "sc_update_account_rsp";
    static constexpr const char* SC_CLIENT_CONFIG = "sc_client_config";
    static constexpr const char* CS_LEVEL_LOG = "cs_level_log";
    static constexpr const char* CS_RESOURCE_LOG = "cs_resource_log";
    static constexpr const char* CS_AD_LOG = "cs_ad_log";
    static constexpr const char* SC_AD_LOG = "sc_ad_log";
    static constexpr const char* CS_UPDATE_AD_LOG = "cs_update_ad_log";
    static constexpr const char* SC_UPDATE_AD_LOG = "sc_update_ad_log";
    static constexpr const char* CS_LOAD_GAME_LOG = "cs_load_game_log";
    static constexpr const char* SC_LOAD_GAME_LOG = "sc_load_game_log";
    static constexpr const char* CS_FORCE_UPDATE_VERSION = "cs_force_update_version";
    static constexpr const char* SC_FORCE_UPDATE_VERSION = "sc_force_update_version";
    static constexpr const char* CS_FORCE_CLOSE = "cs_force_close";
    static constexpr const char* SC_FORCE_CLOSE = "sc_force_close";
};

// Reads or writes a record's fields by name, in wire order (DictionaryUtils, the JSON of a record).
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Field(const char* name, int& value) = 0;
    virtual void Field(const char* name, int64_t& value) = 0;
    virtual void Field(const char* name, std::string& value) = 0;
};

// Milliseconds from 1970-01-01 00:00 to the device's local wall-clock time (local, not UTC: the server
// reads it so). Tests replace it.
using LocalClock = std::function<int64_t()>;
void SetLocalClock(LocalClock clock);  // empty: Engine::Clock::Current()'s local time
int64_t LocalTimeMs();

// A telemetry record. The wire form is one JSON object of the fields in the order Visit gives them,
// clientTime first, numbers as JSON numbers and text as strings.
class CSMessage {
public:
    CSMessage() : clientTime(LocalTimeMs()) {}
    virtual ~CSMessage() = default;

    int64_t clientTime;

    virtual std::string GetEvent() const = 0;   // the kind's name; not on the wire
    virtual const char* ClassName() const = 0;  // for the log
    virtual void Visit(FieldVisitor& visitor);  // clientTime; subclasses add their fields after it
    std::string ToJson();                       // the wire form

    // Hands the record to NetManager::Instance() for the telemetry URL (isImportant changes nothing).
    void Send(bool isImportant = false);
    // MD5 of the UTF-8 bytes of `input`, 32 lower-case hex digits (a checksum, not a signature).
    static std::string GenMD5Hash(const std::string& input);
};

// Fields after clientTime, in wire order.
class CSLevelLog : public CSMessage {
public:
    int level = 0;
    std::string difficulty;  // "easy" .. "god"; the game sends "normal"
    int duration = 0;        // whole seconds played
    std::string status;      // "pass" or "fail"
    std::string where;       // the song's name
    std::string country, version, platform;
    CSLevelLog();  // country, version and platform from NetManager
    std::string GetEvent() const override { return CoreEvents::CS_LEVEL_LOG; }
    const char* ClassName() const override { return "CSLevelLog"; }
    void Visit(FieldVisitor& v) override;
};

class CSResourceLog : public CSMessage {
public:
    std::string flowType;  // "source" (earned) or "sink" (spent)
    std::string itemType;  // the place, "ANYWHERE"
    std::string itemId;
    std::string currency;  // "Coin" or "Gem"
    int amount = 0;        // the running total after the change
    int level = 0;
    std::string country, version, platform;
    CSResourceLog();
    std::string GetEvent() const override { return CoreEvents::CS_RESOURCE_LOG; }
    const char* ClassName() const override { return "CSResourceLog"; }
    void Visit(FieldVisitor& v) override;
};

class CSAdLog : public CSMessage {
public:
    std::string sessionId, type, adId, adSource, adName, adWhere;  // type "RewardedVideo" / "Interstitial"
    int level = 0;
    std::string country, version, platform;
    CSAdLog();
    std::string GetEvent() const override { return CoreEvents::CS_AD_LOG; }
    const char* ClassName() const override { return "CSAdLog"; }
    void Visit(FieldVisitor& v) override;
};

// The user notice at start-up, POSTed to the remote-api server with the access key.
class CSNotifyUser : public CSMessage {
public:
    std::string request_id;  // decimal clientTime followed by the device id
    std::string player_id, player_name, version, platform, country, timezone;
    std::string GetEvent() const override { return ""; }
    const char* ClassName() const override { return "CSNotifyUser"; }
    void Visit(FieldVisitor& v) override;
};

// Part of the protocol; the game builds neither of these two.
class CSUpdateAdLog : public CSMessage {
public:
    std::string sessionId, status;
    std::string GetEvent() const override { return CoreEvents::CS_UPDATE_AD_LOG; }
    const char* ClassName() const override { return "CSUpdateAdLog"; }
    void Visit(FieldVisitor& v) override;
};

class CSLoadGameLog : public CSMessage {
public:
    int64_t timeLoadGame = 0;
    int level = 0;
    std::string GetEvent() const override { return CoreEvents::CS_LOAD_GAME_LOG; }
    const char* ClassName() const override { return "CSLoadGameLog"; }
    void Visit(FieldVisitor& v) override;
};

}  // namespace Quavera::TavNetWork
