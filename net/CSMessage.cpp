/*
 * Builds telemetry records and gives their fields, in wire order, to a visitor. A record takes its
 * local time stamp on construction, and some kinds also copy country, version and platform from
 * NetManager then. ToJson encodes through Visit, while Send hands the record to NetManager. The
 * time source is shared by all records and can be replaced through SetLocalClock.
 */
#include "net/CSMessage.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "net/DictionaryUtils.h"
#include "net/NetManager.h"
#include "platform/device/Clock.h"
#include "platform/web/Md5.h"

namespace Quavera::TavNetWork {

namespace {

// A function-local static is built on first use, so a record created during static initialisation
// still finds it ready.
LocalClock& Clock() {
    static LocalClock clock;
    return clock;
}

// The device clock, so a test's or a script's fixed clock reaches the records too.
int64_t DeviceLocalMs() {
    const Engine::Clock& clock = Engine::Clock::Current();
    const int64_t utcMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock.NowUtc().time_since_epoch()).count();
    // At UTC+7 the offset is 25200 s, which adds 25,200,000 ms.
    return utcMs + static_cast<int64_t>(clock.UtcOffsetSeconds()) * 1000;
}

// A template because the record types declare these three fields separately, with no common base
// that holds them.
template <class Record>
void CopyFromManager(Record& r) {
    const NetManager& m = NetManager::Instance();
    r.country = m.country;
    r.version = m.version;
    r.platform = m.platform;
}

}  // namespace

void SetLocalClock(LocalClock clock) {
    Clock() = std::move(clock);
}
int64_t LocalTimeMs() {
    // Tested on each call, so setting an empty clock returns to device time at once.
    return Clock() ? Clock()() : DeviceLocalMs();
}

void CSMessage::Visit(FieldVisitor& v) {
    v.Field("clientTime", clientTime);
}

std::string CSMessage::ToJson() {
    // Text fields must hold valid UTF-8, since dump() throws on anything else by default.
    return DictionaryUtils::encode(*this).dump();
}

void CSMessage::Send(bool) {
    NetManager::Instance().Send(*this);
}

std::string CSMessage::GenMD5Hash(const std::string& input) {
    return Engine::Md5Hex(input);
}

// The base constructor has already stamped clientTime. These are copies, so later changes in
// NetManager do not reach an existing record.
CSLevelLog::CSLevelLog() {
    CopyFromManager(*this);
}
void CSLevelLog::Visit(FieldVisitor& v) {
    // The base call comes first in each override to keep clientTime at the front. The quoted names
    // and their order are the wire format, so renaming a member is harmless but reordering these
    // lines is not.
    CSMessage::Visit(v);
    v.Field("level", level);
    v.Field("difficulty", difficulty);
    v.Field("duration", duration);
    v.Field("status", status);
    v.Field("where", where);
    v.Field("country", country);
    v.Field("version", version);
    v.Field("platform", platform);
}

CSResourceLog::CSResourceLog() {
    CopyFromManager(*this);
}
void CSResourceLog::Visit(FieldVisitor& v) {
    CSMessage::Visit(v);
    v.Field("flowType", flowType);
    v.Field("itemType", itemType);
    v.Field("itemId", itemId);
    v.Field("currency", currency);
    v.Field("amount", amount);
    v.Field("level", level);
    v.Field("country", country);
    v.Field("version", version);
    v.Field("platform", platform);
}

CSAdLog::CSAdLog() {
    CopyFromManager(*this);
}
void CSAdLog::Visit(FieldVisitor& v) {
    CSMessage::Visit(v);
    v.Field("sessionId", sessionId);
    v.Field("type", type);
    v.Field("adId", adId);
    v.Field("adSource", adSource);
    v.Field("adName", adName);
    v.Field("adWhere", adWhere);
    v.Field("level", level);
    v.Field("country", country);
    v.Field("version", version);
    v.Field("platform", platform);
}

// No constructor fills this kind: version, platform and country stay empty until the code that
// builds it sets them.
void CSNotifyUser::Visit(FieldVisitor& v) {
    CSMessage::Visit(v);
    v.Field("request_id", request_id);
    v.Field("player_id", player_id);
    v.Field("player_name", player_name);
    v.Field("version", version);
    v.Field("platform", platform);
    v.Field("country", country);
    v.Field("timezone", timezone);
}

void CSUpdateAdLog::Visit(FieldVisitor& v) {
    CSMessage::Visit(v);
    v.Field("sessionId", sessionId);
    v.Field("status", status);
}

void CSLoadGameLog::Visit(FieldVisitor& v) {
    CSMessage::Visit(v);
    // Declared int64_t, so it takes the 64-bit Field overload, unlike level below.
    v.Field("timeLoadGame", timeLoadGame);
    v.Field("level", level);
}

}  // namespace Quavera::TavNetWork
