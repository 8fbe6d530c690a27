/*
 * Turns the boss JSON into a list of entries and answers look-ups on it. Read passes each array
 * item to ReadEntry, which yields a complete entry or reports a problem and drops it, and then
 * renumbers the kept entries so that id and list index are the same number. The look-ups are
 * static and reach the list through the shared asset. Those given an id index the list through
 * GetBossConfig; those given a NameBoss search it through ByName or GetIDByNameBoss. Where nothing
 * matches, the first entry stands in with a warning, or a default entry if the list is empty.
 */
#include "content/DataBoss.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>

#include "platform/engine/JsonNumber.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "profile/JsonFields.h"

namespace Quavera::Data {
namespace {

// The enum's count and the loader's own count are separate constants, so adding a NameBoss value
// means changing both before this builds.
static_assert(kNameBossCount == CatalogueLoader::kNameBossCount);

// The entry for an empty list. It is static because look-ups hand out references to it and to its
// strings, which must outlive the call.
const BossConfig& Fallback() {
    static const BossConfig none;
    return none;
}

std::string At(std::size_t index) {
    return "listBoss[" + std::to_string(index) + "]";
}

// Reads one member into `field` and turns a throw into a reported problem and false, so a bad
// value costs its entry and not the whole catalogue.
template <typename T>
bool ReadMember(const nlohmann::json& entry, const char* name, T& field, const std::string& where,
                CatalogueReport& report) {
    try {
        JsonFields::Read(entry, name, field);
        // The more specific handler has to come first, since invalid_argument is also a
        // std::exception. Its own text is reported, while other exceptions are described by the
        // JSON type that was found.
        return true;
    } catch (const std::invalid_argument& e) {
        report.Problem(where, ": ", e.what());
    } catch (const std::exception&) {
        report.Problem(where, ": ", name, " is ", entry.at(name).type_name(), ", not the kind it should be");
    }
    return false;
}

// An absent member keeps the default in silence; a malformed one keeps it with a problem. `field`
// is assigned only once all three numbers are good, so it never mixes read and default components.
void ReadVector(const nlohmann::json& entry, const char* name, BossVector& field, const std::string& where,
                CatalogueReport& report) {
    const auto member = entry.find(name);
    if (member == entry.end()) return;
    // These start empty and are filled only for an array of exactly three, so the one test below
    // covers a wrong type, a wrong length and a bad number alike.
    std::optional<float> xyz[3];
    if (member->is_array() && member->size() == 3)
        for (std::size_t i = 0; i < 3; ++i) xyz[i] = Engine::JsonNumber::Get<float>((*member)[i]);
    if (!xyz[0] || !xyz[1] || !xyz[2]) {
        report.Problem(where, ": ", name, " is not [x, y, z] of numbers within a float's range;",
                       " the default is used");
        return;
    }
    field = {*xyz[0], *xyz[1], *xyz[2]};
}

// The digit's value, 0 to 15, or -1 for a character that is not hexadecimal; both cases of letter
// are accepted.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB"; nullopt for anything else.
std::optional<Engine::Color> ParseColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::uint32_t rgb = 0;
    // Each digit shifts the earlier ones up by four bits. "#FF8000" runs 15, 255, 4088, 65408,
    // 1046528, 16744448, which is 0xFF8000.
    for (std::size_t i = 1; i < 7; ++i) {
        const int digit = HexDigit(text[i]);
        if (digit < 0) return std::nullopt;
        rgb = rgb * 16 + static_cast<std::uint32_t>(digit);
    }
    return Engine::Color::Hex(rgb);
}

// One entry, or nullopt after saying why it cannot be used. Members that are merely off (a vector, the
// tint) keep their defaults.
std::optional<BossConfig> ReadEntry(const nlohmann::json& entry, std::size_t index, std::set<int>& valuesSeen,
                                    CatalogueReport& report) {
    std::string where = At(index);
    if (!entry.is_object()) {
        report.Problem(where, ": is ", entry.type_name(), ", not a boss; skipped");
        return std::nullopt;
    }
    BossConfig config;
    std::string nameBoss;
    if (!ReadMember(entry, "nameBoss", nameBoss, where, report)) return std::nullopt;
    // The position in the name table is cast straight to the enum, so the table must stay in the
    // enum's order with no gaps: "Flicker" is found at position 4 and becomes NameBoss::Flicker,
    // 4.
    const auto& names = EnumNames<NameBoss>::names;
    const auto named = std::find(names.begin(), names.end(), nameBoss);
    if (named == names.end()) {
        report.Problem(where, ": nameBoss \"", nameBoss, "\" is not a NameBoss value; skipped");
        return std::nullopt;
    }
    config.nameBoss = static_cast<NameBoss>(named - names.begin());
    where += " " + nameBoss;
    // Tested before the other members are read, so a repeated value gives one message and not a
    // list of faults from an entry that is dropped anyway.
    if (valuesSeen.contains(static_cast<int>(config.nameBoss))) {
        report.Problem(where, ": has an entry before this one; skipped");
        return std::nullopt;
    }

    // The read stands to the left of `&& ok` so that it runs even after an earlier failure. One
    // load then reports each bad member of the entry, not just the first.
    bool ok = ReadMember(entry, "idBoss", config.idBoss, where, report);
    ok = ReadMember(entry, "nameBossShow", config.nameBossShow, where, report) && ok;
    ok = ReadMember(entry, "character", config.character, where, report) && ok;
    ok = ReadMember(entry, "sprIcon", config.sprIcon, where, report) && ok;
    ok = ReadMember(entry, "sprIconDie", config.sprIconDie, where, report) && ok;
    ok = ReadMember(entry, "sprBodyBoss", config.sprBodyBoss, where, report) && ok;
    ok = ReadMember(entry, "objEnemy", config.objEnemy, where, report) && ok;
    ok = ReadMember(entry, "skeletonBoss", config.skeletonBoss, where, report) && ok;
    ok = ReadMember(entry, "skinBoss", config.skinBoss, where, report) && ok;
    ok = ReadMember(entry, "isShow", config.isShow, where, report) && ok;
    if (!ok) {
        report.Problem(where, ": skipped");
        return std::nullopt;
    }
    // `index` is the place in the file, not in the kept list, so a skipped entry does not put the
    // ids after it in the wrong. If entry 1 is dropped, entry 2 is still checked as 2 and becomes
    // 1 later, in SetIdBoss.
    if (!CatalogueLoader::CheckId(config.idBoss, index, where, report)) {
        report.Problem(where, ": skipped");
        return std::nullopt;
    }
    if (config.nameBossShow.empty()) {
        report.Problem(where, ": has no nameBossShow; skipped");
        return std::nullopt;
    }
    // A picture that is not there is only reported; the entry is kept with its path unchanged.
    for (const auto& [name, path] :
         {std::pair{"sprIcon", &config.sprIcon}, std::pair{"sprIconDie", &config.sprIconDie},
          std::pair{"sprBodyBoss", &config.sprBodyBoss}}) {
        if (!Engine::Resources::IsFile(*path))
            report.Problem(where, ": ", name, " \"", *path, "\" is not a file of the assets");
    }

    // The tint is read as text first because the JSON holds a string and the entry a colour. An
    // empty string keeps the default white without a message.
    std::string tint;
    if (ReadMember(entry, "tint", tint, where, report) && !tint.empty()) {
        if (const std::optional<Engine::Color> color = ParseColor(tint))
            config.tint = *color;
        else
            report.Problem(where, ": tint \"", tint, "\" is not #RRGGBB; drawn as it is");
    }
    ReadVector(entry, "posLoadInListSongFreeMode", config.posLoadInListSongFreeMode, where, report);
    ReadVector(entry, "scaleInListSongFreeMode", config.scaleInListSongFreeMode, where, report);
    ReadVector(entry, "posLoadInListSongStoryMode", config.posLoadInListSongStoryMode, where, report);
    ReadVector(entry, "scaleInListSongStoryMode", config.scaleInListSongStoryMode, where, report);
    ReadVector(entry, "rotationSkeleton", config.rotationSkeleton, where, report);
    ReadVector(entry, "posLoadInGame", config.posLoadInGame, where, report);
    ReadVector(entry, "posLoadInWinStoryMode", config.posLoadInWinStoryMode, where, report);
    ReadVector(entry, "scaleLoadInWinStoryMode", config.scaleLoadInWinStoryMode, where, report);
    // Recorded only once the entry is accepted, so a dropped entry does not use up its value and a
    // later entry may still supply it.
    valuesSeen.insert(static_cast<int>(config.nameBoss));
    return config;
}

// The first entry with the value; entry 0 when none has it.
const BossConfig& ByName(NameBoss nameBoss) {
    // Returns the entry itself, so callers can hand out references to its strings without a second
    // look-up by id.
    const std::vector<BossConfig>& bosses = DataBoss::GetListBossConfig();
    for (const BossConfig& config : bosses)
        if (config.nameBoss == nameBoss) return config;
    Engine::Log::Warn("no boss entry for NameBoss ", static_cast<int>(nameBoss), " (", EnumName(nameBoss),
                      "); the first boss stands in");
    return bosses.empty() ? Fallback() : bosses.front();
}

}  // namespace

ResourceAsset<DataBoss> DataBoss::asset = CatalogueLoader::Asset<DataBoss>("data/bosses", &DataBoss::Read);

int DataBoss::Count() {
    return static_cast<int>(asset.Value().listBoss.size());
}

const std::vector<BossConfig>& DataBoss::GetListBossConfig() {
    return asset.Value().listBoss;
}

// The sign is tested before the cast to an unsigned type. With 40 entries, -1 and 40 both give
// entry 0.
const BossConfig& DataBoss::GetBossConfig(int idBoss) {
    const std::vector<BossConfig>& bosses = GetListBossConfig();
    if (idBoss >= 0 && static_cast<std::size_t>(idBoss) < bosses.size())
        return bosses[static_cast<std::size_t>(idBoss)];
    Engine::Log::Warn("boss id ", idBoss, " is not in the boss catalogue (", bosses.size(),
                      " bosses); the first boss stands in");
    return bosses.empty() ? Fallback() : bosses.front();
}

// The result can be used as an index because Read has set each idBoss to its place in the list. On
// an empty list the 0 returned here makes GetBossConfig warn again and give the default entry.
int DataBoss::GetIDByNameBoss(NameBoss nameBoss) {
    for (const BossConfig& config : GetListBossConfig())
        if (config.nameBoss == nameBoss) return config.idBoss;
    Engine::Log::Warn("no boss entry for NameBoss ", static_cast<int>(nameBoss), "; boss 0 stands in");
    return 0;
}

const std::string& DataBoss::GetEnemy(int idBoss) {
    return GetBossConfig(idBoss).objEnemy;
}

// Goes from value to id to entry, so an unknown value ends at the first boss's rig.
const std::string& DataBoss::GetEnemy(NameBoss nameBoss) {
    return GetEnemy(GetIDByNameBoss(nameBoss));
}

BossVector DataBoss::GetPositionLoadBossInGame(int idBoss) {
    return GetBossConfig(idBoss).posLoadInGame;
}

BossVector DataBoss::GetPositionLoadBossInWinStoryMode(NameBoss nameBoss) {
    return GetBossConfig(GetIDByNameBoss(nameBoss)).posLoadInWinStoryMode;
}

BossVector DataBoss::GetLocalScaleLoadBossInWinStoryMode(NameBoss nameBoss) {
    return GetBossConfig(GetIDByNameBoss(nameBoss)).scaleLoadInWinStoryMode;
}

BossVector DataBoss::GetLocalScaleLoadBossInListSongFreeMode(int idBoss) {
    return GetBossConfig(idBoss).scaleInListSongFreeMode;
}

BossVector DataBoss::GetPositionLoadSkeletonInListSongFreeMode(int idBoss) {
    return GetBossConfig(idBoss).posLoadInListSongFreeMode;
}

BossVector DataBoss::GetLocalScaleLoadBossInListSongStoryMode(int idBoss) {
    return GetBossConfig(idBoss).scaleInListSongStoryMode;
}

BossVector DataBoss::GetPositionLoadSkeletonInListSongStoryMode(int idBoss) {
    return GetBossConfig(idBoss).posLoadInListSongStoryMode;
}

const std::string& DataBoss::GetSkeletonBoss(int idBoss) {
    return GetBossConfig(idBoss).skeletonBoss;
}

// Searches by value and reads the same skeletonBoss member as GetSkeletonBoss, not objEnemy.
const std::string& DataBoss::GetSkeletonBossInGame(NameBoss nameBoss) {
    return ByName(nameBoss).skeletonBoss;
}

const std::string& DataBoss::GetNameBossShow(NameBoss nameBoss) {
    return ByName(nameBoss).nameBossShow;
}

std::string DataBoss::GetNameBossByID(int idBoss) {
    return std::string(GetBossConfig(idBoss).NameBoss());
}

float DataBoss::GetAngleSkeleton(int idBoss) {
    return GetBossConfig(idBoss).rotationSkeleton.z;
}

// The path and tint are copied into the result, so it does not depend on the catalogue afterwards.
BossSprite DataBoss::GetSprite(int idBoss, TypeSprite typeSprite) {
    switch (typeSprite) {
        // Leaves the switch for the shared return at the end, which uses the boss asked for.
        case TypeSprite::Body:
            break;
        case TypeSprite::Icon: {
            const BossConfig& config = GetBossConfig(idBoss);
            return {config.sprIcon, config.tint};
        }
        case TypeSprite::IconDie: {
            const BossConfig& config = GetBossConfig(idBoss);
            return {config.sprIconDie, config.tint};
        }
        // Reached by a number cast to TypeSprite that is not 0, 1 or 2. `idBoss` is ignored here
        // and entry 0 is used.
        default: {
            Engine::Log::Warn("picture kind ", static_cast<int>(typeSprite),
                              " is not a TypeSprite; the first boss's body");
            const BossConfig& first = GetBossConfig(0);
            return {first.sprBodyBoss, first.tint};
        }
    }
    const BossConfig& config = GetBossConfig(idBoss);
    return {config.sprBodyBoss, config.tint};
}

const std::string& DataBoss::GetSkinBoss(NameBoss nameBoss) {
    return ByName(nameBoss).skinBoss;
}

void DataBoss::SetIdBoss() {
    for (std::size_t i = 0; i < listBoss.size(); ++i) listBoss[i].idBoss = static_cast<int>(i);
}

// Returns an object even when the list is missing or each entry was dropped; the look-ups handle
// an empty list.
std::shared_ptr<const DataBoss> DataBoss::Read(const nlohmann::json& root, CatalogueReport& report) {
    auto data = std::make_shared<DataBoss>();
    std::set<int> valuesSeen;
    if (const nlohmann::json* list = CatalogueLoader::Array(root, "listBoss", false, report)) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (std::optional<BossConfig> config = ReadEntry((*list)[i], i, valuesSeen, report))
                data->listBoss.push_back(std::move(*config));
        }
    }
    // A value that is not a boolean is passed over without a report and leaves the flag false.
    if (const auto change = root.find("isChange"); change != root.end() && change->is_boolean())
        data->isChange = change->get<bool>();
    // Collected from the kept entries, so a value whose only entry was dropped counts as having
    // none.
    std::vector<int> values;
    for (const BossConfig& config : data->listBoss) values.push_back(static_cast<int>(config.nameBoss));
    CatalogueLoader::CheckValuesOnce(values, kNameBossCount, "NameBoss", report);
    // Must come after the dropping is done: GetIDByNameBoss returns idBoss, and GetBossConfig uses
    // it as an index.
    data->SetIdBoss();
    return data;
}

}  // namespace Quavera::Data
