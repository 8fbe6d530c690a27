/*
 * Reads the boy, girl, arrow and food skin lists from JSON and answers the game's questions about
 * prices, art, skills, unlocking and the equipped skin. Entry 0 of each list is the free-coin
 * offer and real skins follow, so a skin's list index is its own idSkin plus one; the idSkin
 * parameters of the DataSkin methods are list indexes. Those indexes are also what is stored as
 * equipped, which is why reading stops at a bad entry instead of closing the gap. Unlock flags and
 * video counts live in the stored preferences under keys made from the skin's name, and the
 * look-ups go through GetSkin, which logs a bad index and returns null.
 */
#include "state/DataSkin.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <locale>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/JsonFields.h"
#include "state/Localization.h"
#include "profile/VariableSystem.h"
#include "state/GameDay.h"

// Holds the kind as well as the name, so a boy and an arrow skin of the same name are unlocked
// separately. Renaming a skin in the catalogue loses its stored unlock.
std::string SkinConfig::UnlockKey() const {
    return nameSkin + "_" + std::string(EnumName(skinFor)) + "_IsUnLock";
}

// The free-coin entries of the four lists share one counter, whatever their names. For a real skin
// the kind is not part of the key, which is why Read looks for names shared between lists.
std::string SkinConfig::CountAdsKey() const {
    return (isCoin ? std::string("Coin") : nameSkin) + "_CountAdsWatched";
}

// The default skin, idSkin 0, counts as unlocked without any stored flag, so a new player has
// something to wear and SetIsUnlock(false) cannot lock it.
bool SkinConfig::isUnlock() const {
    return (!isCoin && idSkin == 0) || CustomPlayerPrefs::GetBool(UnlockKey(), false);
}

void SkinConfig::SetIsUnlock(bool value) const {
    CustomPlayerPrefs::SetBool(UnlockKey(), value);
}

int SkinConfig::countAdsWatched() const {
    return CustomPlayerPrefs::GetInt(CountAdsKey(), 0);
}

void SkinConfig::SetCountAdsWatched(int value) const {
    CustomPlayerPrefs::SetInt(CountAdsKey(), value);
}

namespace Quavera::Data {

namespace {

// The position in this array is the lane number that the colour tables, LaneArt and Lanes share.
// Reordering one of them alone would give a lane another lane's pictures or colours.
constexpr std::array<std::string_view, 4> kLaneNames{"left", "down", "up", "right"};
// The default set's lane colours (light centre, dark rim), art/gameplay.
constexpr std::array<uint32_t, 4> kLight{0xC66BFF, 0x7FF3FF, 0x8CFFA8, 0xFF8FA0};
constexpr std::array<uint32_t, 4> kDark{0x6A17C2, 0x0A86C2, 0x139A47, 0xC0153A};
constexpr std::string_view kDefaultArt = "art/gameplay";

std::string At(std::string_view list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

// Accepts exactly '#' and six hex digits in either case; short forms and alpha give nullopt rather
// than a guess.
std::optional<Engine::Color> ParseColor(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    uint32_t rgb = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return std::nullopt;
        // Each digit moves the earlier ones up four bits: "7F" gives 7, then 7 * 16 + 15 = 127.
        // Six digits fill 24 bits, so the value cannot overflow.
        rgb = rgb * 16 + static_cast<uint32_t>(digit);
    }
    return Engine::Color::Hex(rgb);
}

// The plain members of an entry; enumerations and art are read by the catalogue's reader.
SkinConfig ReadPlain(const nlohmann::json& json) {
    JsonFields::RequireObject(json);
    SkinConfig config;
    JsonFields::Read(json, "isCoin", config.isCoin);
    JsonFields::Read(json, "sprSkin", config.sprSkin);
    JsonFields::Read(json, "valueCoin", config.valueCoin);
    JsonFields::Read(json, "idSkin", config.idSkin);
    JsonFields::Read(json, "nameSkin", config.nameSkin);
    JsonFields::Read(json, "skillDescription", config.skillDescription);
    JsonFields::Read(json, "skillPercent", config.skillPercent);
    JsonFields::Read(json, "costSkin", config.costSkin);
    JsonFields::Read(json, "costAdsSkin", config.costAdsSkin);
    return config;
}

// Collects one lane's pictures by file name. Candidates are listed in order of preference, and a
// later one is the fallback when a skin folder lacks the special picture.
SpriteNoteGroup LaneArt(const std::string& folder, std::size_t lane) {
    const std::string name(kLaneNames[lane]);
    const std::string at = folder + "/";
    SpriteNoteGroup g;
    g.sprNoteObj = Engine::Resources::FirstFile({at + "note_" + name + ".svg"});
    g.sprNoteButton = Engine::Resources::FirstFile({at + "receptor_" + name + ".svg"});
    // Keep this order: the pressed receptor falls back on the plain one just read, and the confirm
    // picture falls back on the pressed one, so a folder with only the plain receptor uses it for
    // all three.
    g.sprNoteObjPress = Engine::Resources::FirstFile({at + "receptor_" + name + "_pressed.svg", g.sprNoteButton});
    g.sprNoteConfirm = Engine::Resources::FirstFile({at + "receptor_" + name + "_confirm.svg", g.sprNoteObjPress});
    g.sprSplash = Engine::Resources::FirstFile({at + "splash_" + name + ".svg"});
    // The only picture that falls back on the default art folder, so an arrow skin need not bring
    // lane pads of its own.
    g.sprLanePad =
        Engine::Resources::FirstFile({at + "lane_pad_" + name + ".svg", std::string(kDefaultArt) + "/lane_pad_" + name + ".svg"});
    g.sprNoteHold = Engine::Resources::FirstFile({at + "hold_" + name + ".svg"});
    g.sprNoteHoldEnd = Engine::Resources::FirstFile({at + "hold_end_" + name + ".svg"});
    g.sprNoteHoldClick = Engine::Resources::FirstFile({at + "hold_" + name + "_pressed.svg", g.sprNoteHold});
    g.sprNoteHoldEndClick = Engine::Resources::FirstFile({at + "hold_end_" + name + "_pressed.svg", g.sprNoteHoldEnd});
    g.sprNoteBoss = Engine::Resources::FirstFile({at + "note_" + name + "_opponent.svg", g.sprNoteObj});
    // The opponent's hold pictures have no lane in their names, so all four lanes share them.
    g.sprNoteBossHold = Engine::Resources::FirstFile({at + "hold_opponent.svg"});
    g.sprNoteBossHoldEnd = Engine::Resources::FirstFile({at + "hold_end_opponent.svg"});
    // Default colours are set here first; ReadArrowArt replaces them only for a lane with a
    // complete pair of its own.
    g.light = Engine::Color::Hex(kLight[lane]);
    g.dark = Engine::Color::Hex(kDark[lane]);
    return g;
}

// The pointers lead into the given config, so they must not be used after it is moved or
// destroyed.
std::array<SpriteNoteGroup*, 4> Lanes(SkinConfig& config) {
    return {&config.noteLeft, &config.noteDown, &config.noteUp, &config.noteRight};
}

// The arrow art of an entry; false with a problem when a lane lacks its note or receptor.
bool ReadArrowArt(const nlohmann::json& entry, SkinConfig& config, const std::string& where,
                  CatalogueReport& report) {
    const auto art = entry.find("art");
    if (art == entry.end() || !art->is_string() || art->get_ref<const std::string&>().empty()) {
        report.Problem(where, ": an arrow skin needs the \"art\" folder of its pictures");
        return false;
    }
    const std::string& folder = art->get_ref<const std::string&>();
    const std::array<SpriteNoteGroup*, 4> lanes = Lanes(config);
    // Remembers a failure instead of returning at once, so one reading reports every lane that
    // lacks its pictures.
    bool ok = true;
    for (std::size_t d = 0; d < 4; ++d) {
        *lanes[d] = LaneArt(folder, d);
        if (lanes[d]->sprNoteObj.empty() || lanes[d]->sprNoteButton.empty()) {
            report.Problem(where, ": ", folder, " has no note_", kLaneNames[d], ".svg or receptor_",
                           kLaneNames[d], ".svg");
            ok = false;
        }
    }
    const auto colours = entry.find("lanes");
    // "lanes" is optional, and a faulty one costs only the colours: the result still depends on
    // the pictures alone.
    if (colours == entry.end()) return ok;
    if (!colours->is_array() || colours->size() != 4) {
        report.Problem(where, ": \"lanes\" is not a list of 4 lane colours; the default ones are used");
        return ok;
    }
    for (std::size_t d = 0; d < 4; ++d) {
        const nlohmann::json& lane = (*colours)[d];
        // The key is tested before indexing, because operator[] on a const json object with a
        // missing key is undefined behaviour.
        const std::optional<Engine::Color> light =
            lane.is_object() && lane.contains("light") ? ParseColor(lane["light"]) : std::nullopt;
        const std::optional<Engine::Color> dark =
            lane.is_object() && lane.contains("dark") ? ParseColor(lane["dark"]) : std::nullopt;
        // A lane takes both colours or neither, so a written light centre is never paired with a
        // default dark rim. The other lanes are still read.
        if (!light || !dark) {
            report.Problem(where, ": lanes[", d, "] is not {\"light\": \"#RRGGBB\", \"dark\": \"#RRGGBB\"}; ",
                           "the default colours are used");
            continue;
        }
        lanes[d]->light = *light;
        lanes[d]->dark = *dark;
    }
    return ok;
}

// One entry of a list; nullopt, with a problem, when it must end the list.
std::optional<SkinConfig> ReadEntry(const nlohmann::json& entry, SkinFor kind, std::size_t index,
                                    const std::string& list, std::set<std::string, std::less<>>& names,
                                    CatalogueReport& report) {
    std::string where = At(list, index);
    std::optional<SkinConfig> config;
    try {
        config = ReadPlain(entry);
    } catch (const std::exception& e) {
        report.Problem(where, ": not a usable entry (", e.what(), ")");
        return std::nullopt;
    }
    // The kind comes from the list being read; a written skinFor may only confirm it, and a
    // different one ends the list.
    config->skinFor = kind;
    if (const auto written = entry.find("skinFor"); written != entry.end()) {
        const std::optional<SkinFor> member =
            CatalogueLoader::Member<SkinFor>(*written, "skinFor", where, report);
        if (!member) return std::nullopt;
        if (*member != kind) {
            report.Problem(where, ": skinFor \"", EnumName(*member), "\" in the ", EnumName(kind), " list");
            return std::nullopt;
        }
    }
    // The free-coin entry returns early, so the name, price, skill and picture checks below apply
    // to real skins only.
    if (index == 0) {
        if (!config->isCoin) {
            report.Problem(where, ": the list must start with the free-coin entry {\"isCoin\": true}");
            return std::nullopt;
        }
        // Set to -1 whatever the JSON says, so that it is never taken for the default skin, whose
        // idSkin is 0.
        config->idSkin = -1;
        if (config->valueCoin < 0) {
            report.Problem(where, ": valueCoin ", config->valueCoin, " is negative; read as 0");
            config->valueCoin = 0;
        }
        return config;
    }
    if (config->isCoin) {
        report.Problem(where, ": only the first entry is the free-coin entry");
        return std::nullopt;
    }
    // The names set lasts for one list. Two skins of one name there would share an unlock flag,
    // and GetIdByName would find only the first.
    if (!CatalogueLoader::CheckNewName(config->nameSkin, names, where, report)) return std::nullopt;
    where += " \"" + config->nameSkin + "\"";
    // Ties the written number to the position: the entry at index 3 must say idSkin 2. A skin
    // inserted or removed without renumbering is caught here, before stored indexes point at the
    // wrong skin. The index is at least 1 by now, so index - 1 cannot wrap.
    if (config->idSkin != static_cast<int>(index) - 1) {
        report.Problem(where, ": idSkin ", config->idSkin, " is not its index less one, ", index - 1);
        return std::nullopt;
    }
    if (const auto skill = entry.find("skillType"); skill != entry.end()) {
        const std::optional<SkillType> type =
            CatalogueLoader::Member<SkillType>(*skill, "skillType", where, report);
        if (!type) return std::nullopt;
        config->skillType = *type;
    }
    // Finiteness is tested separately because NaN fails both comparisons and would otherwise pass
    // as being in range.
    if (!std::isfinite(config->skillPercent) || config->skillPercent < 0 || config->skillPercent > 100) {
        report.Problem(where, ": skillPercent ", config->skillPercent, " is outside 0..100; read as 0");
        config->skillPercent = 0;
    }
    if (config->skillType != SkillType::none && config->skillDescription.empty())
        report.Problem(where, ": its skill has no skillDescription term");
    if (config->costSkin < 0 || config->costAdsSkin < 0) {
        report.Problem(where, ": a price is negative; read as not sold that way");
        // Each price is mended by itself, so a negative coin price leaves a valid video price in
        // force.
        if (config->costSkin < 0) config->costSkin = 0;
        if (config->costAdsSkin < 0) config->costAdsSkin = 0;
    }
    // A locked boy or girl skin priced 0 lights the shop's notice until it is unlocked.
    if ((kind == SkinFor::boy || kind == SkinFor::girl) && config->idSkin != 0 && config->costSkin == 0)
        report.Problem(where, ": not sold for coins, so the shop's notice shows while it is locked");
    if (kind == SkinFor::arrow && !ReadArrowArt(entry, *config, where, report)) return std::nullopt;
    // A food skin's picture is the note itself, so without it the entry is unusable. An arrow skin
    // draws its notes from the art folder, so a missing shop picture is only reported below.
    if (kind == SkinFor::food && !Engine::Resources::IsFile(config->sprSkin)) {
        report.Problem(where, ": its note picture \"", config->sprSkin, "\" is missing");
        return std::nullopt;
    }
    if (kind == SkinFor::arrow && !Engine::Resources::IsFile(config->sprSkin))
        report.Problem(where, ": its shop picture \"", config->sprSkin, "\" is missing");
    return config;
}

// Keeps the entries before the first bad one. If entry 3 of 6 is bad, entries 0 to 2 remain under
// their own indexes and 4 and 5 are dropped too; skipping just the bad one would turn skin 4 into
// skin 3 for players who had equipped it.
std::vector<SkinConfig> ReadList(const nlohmann::json& root, const char* list, SkinFor kind,
                                 CatalogueReport& report) {
    std::vector<SkinConfig> configs;
    const nlohmann::json* entries = CatalogueLoader::Array(root, list, false, report);
    if (!entries) return configs;
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        std::optional<SkinConfig> config = ReadEntry((*entries)[i], kind, i, list, names, report);
        if (!config) {
            report.Problem(list, ": read up to entry ", i, " only, so no skin after it changes its index");
            break;
        }
        configs.push_back(std::move(*config));
    }
    // Two entries are the least a usable list has: the free-coin offer at 0 and the default skin
    // at 1.
    if (configs.size() < 2) report.Problem(list, ": has no default skin (idSkin 0)");
    return configs;
}

const std::vector<SkinConfig>& List(SkinFor skinFor) {
    return DataSkin::GetListSkinConfig(skinFor);
}

// A static object, so functions that return a reference still have something valid to refer to
// when the skin or direction is unknown. Its picture paths can be read without a null check.
const SpriteNoteGroup& EmptyGroup() {
    static const SpriteNoteGroup empty;
    return empty;
}

const SpriteNoteGroup& Group(const SkinConfig& config, ArrowDir dir) {
    switch (dir) {
        case ArrowDir::left:
            return config.noteLeft;
        case ArrowDir::down:
            return config.noteDown;
        case ArrowDir::up:
            return config.noteUp;
        case ArrowDir::right:
            return config.noteRight;
    }
    // Reached only when dir holds a number that is not one of the four directions, as a cast from
    // an integer can.
    return EmptyGroup();
}

}  // namespace

ResourceAsset<DataSkin> DataSkin::asset = CatalogueLoader::Asset<DataSkin>("data/skins", &DataSkin::Read);

const std::vector<SkinConfig>& DataSkin::GetListSkinConfig(SkinFor skinFor) {
    const DataSkin& data = asset.Value();
    switch (skinFor) {
        case SkinFor::girl:
            return data.listSkinConfigGirl;
        case SkinFor::arrow:
            return data.listSkinConfigArrow;
        case SkinFor::food:
            return data.listSkinConfigFood;
        // Both boy and none end here, so a caller for whom none must not mean the boy list has to
        // test for it first, as SetSkinUsing does.
        default:
            return data.listSkinConfig;
    }
}

// Counts the free-coin entry too: five skins give 6.
int DataSkin::Count(SkinFor skinFor) {
    return static_cast<int>(List(skinFor).size());
}

const std::string& DataSkin::GetSke(SkinFor skinFor) {
    const DataSkin& data = asset.Value();
    return skinFor == SkinFor::girl ? data.skeGirl : data.skeBoy;
}

// The negative test comes before the cast, which would turn -1 into a huge index. Index 0 is valid
// and yields the free-coin entry, so callers that need a real skin must also look at isCoin.
const SkinConfig* DataSkin::GetSkin(int idSkin, SkinFor skinFor) {
    const std::vector<SkinConfig>& list = List(skinFor);
    if (idSkin < 0 || static_cast<std::size_t>(idSkin) >= list.size()) {
        Engine::Log::Warn("skin ", idSkin, " of the ", EnumName(skinFor), " list does not exist (",
                          list.size(), " entries)");
        return nullptr;
    }
    return &list[static_cast<std::size_t>(idSkin)];
}

// An unknown index gives 0, the same answer as a skin that is not sold for coins; the log warning
// is what tells them apart.
int DataSkin::GetCostSkin(int idSkin, SkinFor skinFor) {
    const SkinConfig* config = GetSkin(idSkin, skinFor);
    return config ? config->costSkin : 0;
}

int DataSkin::GetCostAdsSkin(int idSkin, SkinFor skinFor) {
    const SkinConfig* config = GetSkin(idSkin, skinFor);
    return config ? config->costAdsSkin : 0;
}

std::string DataSkin::GetNameSkin(int idSkin, SkinFor skinFor) {
    const SkinConfig* config = GetSkin(idSkin, skinFor);
    return config ? config->nameSkin : std::string();
}

std::string DataSkin::GetSpriteDemo(int idSkin, SkinFor skinFor) {
    const SkinConfig* config = GetSkin(idSkin, skinFor);
    return config ? config->sprSkin : std::string();
}

std::string DataSkin::GetSpriteFood(int id) {
    return GetSpriteDemo(id, SkinFor::food);
}

SkillType DataSkin::GetSkillType(int idSkin, SkinFor skinFor) {
    const SkinConfig* config = GetSkin(idSkin, skinFor);
    return config ? config->skillType : SkillType::none;
}

float DataSkin::GetSkillPercent(int idSkin, SkinFor skinFor) {
    const SkinConfig* config = GetSkin(idSkin, skinFor);
    return config ? config->skillPercent : 0.0f;
}

std::string DataSkin::GetSkillDescription(int idSkin, SkinFor skinFor) {
    const SkinConfig* config = GetSkin(idSkin, skinFor);
    if (!config || config->skillDescription.empty()) return {};
    return Localization::GetTranslation(config->skillDescription);
}

std::string DataSkin::GetSkillText(int idSkin, SkinFor skinFor) {
    std::string text = GetSkillDescription(idSkin, skinFor);
    const std::size_t at = text.find("{0}");
    if (at == std::string::npos) return text;
    std::ostringstream percent;
    // The classic locale keeps the decimal point whatever the global locale is. Stream output also
    // drops trailing zeros: 12.5 prints as "12.5" and 15 as "15", where std::to_string would print
    // "15.000000".
    percent.imbue(std::locale::classic());
    percent << GetSkillPercent(idSkin, skinFor);
    return text.replace(at, 3, percent.str());
}

const SpriteNoteGroup& DataSkin::GetSpriteNoteGroup(int id, ArrowDir dir) {
    const SkinConfig* config = GetSkin(id, SkinFor::arrow);
    return config ? Group(*config, dir) : EmptyGroup();
}

// The splash is chosen through a table indexed by the direction's number: 0 to 3 give the left,
// right, up and down splash. A number outside the table is passed on as it is and ends at the
// empty group, whose path is returned.
const std::string& DataSkin::GetEffArrow(int id, ArrowDir dir) {
    static constexpr std::array<ArrowDir, 4> kCrossed{ArrowDir::left, ArrowDir::right, ArrowDir::up,
                                                      ArrowDir::down};
    const auto lane = static_cast<std::size_t>(dir);
    return GetSpriteNoteGroup(id, lane < kCrossed.size() ? kCrossed[lane] : dir).sprSplash;
}

bool DataSkin::CheckUnlockSkin(int idSkin, SkinFor skinFor) {
    const SkinConfig* config = GetSkin(idSkin, skinFor);
    return config && config->isUnlock();
}

void DataSkin::SetUnlock(int idSkin, bool isUnlock, SkinFor skinFor) {
    if (const SkinConfig* config = GetSkin(idSkin, skinFor)) {
        config->SetIsUnlock(isUnlock);
        VariableSystem::SaveDurably();  // with the coins or videos that paid for it
    }
}

// Reading can also write: the first read of a free-coin entry on a new day sets its count to 0 and
// stamps the day. As that counter is shared, the reset holds for the entries of all four lists.
int DataSkin::GetCountAdsWatchedSkin(int idSkin, SkinFor skinFor) {
    const SkinConfig* config = GetSkin(idSkin, skinFor);
    if (!config) return 0;
    // Only the free-coin count is a day's: one stamp for every counter would let the day turning while the
    // shop is open clear the videos of whichever skin was read first.
    if (config->isCoin) {
        const int today = GameDay::Today();
        if (GameDay::IsNewDay(VariableSystem::DateCountAdsShop(), today)) {
            config->SetCountAdsWatched(0);
            VariableSystem::SetDateCountAdsShop(today);
        }
    }
    return config->countAdsWatched();
}

void DataSkin::SetCountAdsWatchedSkin(int idSkin, int value, SkinFor skinFor) {
    if (const SkinConfig* config = GetSkin(idSkin, skinFor)) {
        config->SetCountAdsWatched(value);
        VariableSystem::SaveDurably();
    }
}

// Looks only in the boy list and uses the stored count without the day check.
// GetCountAdsWatchedSkin must therefore run first on a new day for the amount to start again from
// valueCoin. After 3 videos the amount is valueCoin plus three times kCoinPerAdvert.
int DataSkin::GetValueCoin(int id) {
    const SkinConfig* config = GetSkin(id, SkinFor::boy);
    return config ? config->valueCoin + kCoinPerAdvert * config->countAdsWatched() : 0;
}

// The result is either -1 or an index that is valid in the list, so GetCurrentSkinUsed can index
// with it directly.
int DataSkin::GetIdSkinUsing(SkinFor skinFor) {
    int stored = 0;
    switch (skinFor) {
        case SkinFor::boy:
            stored = VariableSystem::IdSkinUsing();
            break;
        case SkinFor::girl:
            stored = VariableSystem::IdSkinGirlUsing();
            break;
        case SkinFor::arrow:
            stored = VariableSystem::IdSkinArrowUsing();
            break;
        case SkinFor::food:
            stored = VariableSystem::IdSkinFoodUsing();
            break;
        default:
            return -1;
    }
    const std::vector<SkinConfig>& list = List(skinFor);
    // A stored 0 is refused because index 0 is the free-coin entry, not a skin. The fallback below
    // is returned but not stored, so the player's choice counts again if the catalogue regains
    // that entry.
    if (stored >= 1 && static_cast<std::size_t>(stored) < list.size()) return stored;
    if (list.size() <= static_cast<std::size_t>(kDefaultIndex)) {
        Engine::Log::Warn("the ", EnumName(skinFor), " skin list has no default skin; none is equipped");
        return -1;
    }
    Engine::Log::Warn("equipped ", EnumName(skinFor), " skin ", stored, " is not in its list (", list.size(),
                      " entries); the default skin is used");
    return kDefaultIndex;
}

const SkinConfig* DataSkin::GetCurrentSkinUsed(SkinFor skinFor) {
    const int id = GetIdSkinUsing(skinFor);
    return id < 0 ? nullptr : &List(skinFor)[static_cast<std::size_t>(id)];
}

bool DataSkin::SetSkinUsing(int idSkin, SkinFor skinFor) {
    // None is ruled out before the look-up, because GetSkin would search the boy list for it.
    // Whether the skin is unlocked is not looked at here; that is up to the caller.
    const SkinConfig* config = skinFor == SkinFor::none ? nullptr : GetSkin(idSkin, skinFor);
    if (!config || config->isCoin) {
        Engine::Log::Warn("cannot equip entry ", idSkin, " of the ", EnumName(skinFor), " skins");
        return false;
    }
    switch (skinFor) {
        case SkinFor::boy:
            VariableSystem::SetIdSkinUsing(idSkin);
            break;
        case SkinFor::girl:
            VariableSystem::SetIdSkinGirlUsing(idSkin);
            break;
        case SkinFor::arrow:
            VariableSystem::SetIdSkinArrowUsing(idSkin);
            break;
        // Only food can arrive here, since none was turned away above.
        default:
            VariableSystem::SetIdSkinFoodUsing(idSkin);
            break;
    }
    VariableSystem::SaveDurably();
    return true;
}

// Drives the shop's notice from the boy and girl lists alone. A price equal to the purse counts as
// affordable, so 300 coins suffice for a locked skin at 300.
bool DataSkin::EnoughCoinForSkin() {
    const int coins = VariableSystem::StoreCoin();
    for (const SkinFor kind : {SkinFor::boy, SkinFor::girl})
        for (const SkinConfig& config : List(kind))
            if (!config.isCoin && !config.isUnlock() && config.costSkin <= coins) return true;
    return false;
}

// Returns the list index, ready for GetSkin, not the entry's idSkin. An unknown name gives -1
// without a warning, so it can be used as a plain test.
int DataSkin::GetIdByName(std::string_view nameSkin, SkinFor skinFor) {
    const std::vector<SkinConfig>& list = List(skinFor);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i].isCoin && list[i].nameSkin == nameSkin) return static_cast<int>(i);
    return -1;
}

const SkinConfig* DataSkin::GetSkinByName(std::string_view nameSkin, SkinFor skinFor) {
    const int id = GetIdByName(nameSkin, skinFor);
    return id < 0 ? nullptr : &List(skinFor)[static_cast<std::size_t>(id)];
}

std::shared_ptr<const DataSkin> DataSkin::Read(const nlohmann::json& root, CatalogueReport& report) {
    auto data = std::make_shared<DataSkin>();
    // A missing member keeps the built-in rig path silently; an empty or non-string one keeps it
    // with a problem.
    for (auto [member, field] : {std::pair{"skeBoy", &data->skeBoy}, std::pair{"skeGirl", &data->skeGirl}}) {
        const auto value = root.find(member);
        if (value == root.end()) continue;
        if (value->is_string() && !value->get_ref<const std::string&>().empty())
            *field = value->get<std::string>();
        else
            report.Problem(member, " is not a rig path; ", *field, " is used");
    }
    data->listSkinConfig = ReadList(root, "listSkinConfig", SkinFor::boy, report);
    data->listSkinConfigGirl = ReadList(root, "listSkinConfigGirl", SkinFor::girl, report);
    data->listSkinConfigArrow = ReadList(root, "listSkinConfigArrow", SkinFor::arrow, report);
    data->listSkinConfigFood = ReadList(root, "listSkinConfigFood", SkinFor::food, report);

    // Video counts are keyed by name alone, so a sold skin's name must be its own in every list.
    std::map<std::string, SkinFor, std::less<>> sold;
    for (const auto* list : {&data->listSkinConfig, &data->listSkinConfigGirl, &data->listSkinConfigArrow,
                             &data->listSkinConfigFood}) {
        for (const SkinConfig& config : *list) {
            // A skin with no video price gathers no videos, so sharing its name does no harm to a
            // count.
            if (config.isCoin || config.costAdsSkin == 0) continue;
            // emplace leaves the first holder of a name in place, so the problem names the earlier
            // list. If a boy and an arrow skin share a name and each costs 3 videos, 2 watched for
            // one would already show as 2 for the other.
            const auto [it, added] = sold.emplace(config.nameSkin, config.skinFor);
            if (!added)
                report.Problem(EnumName(config.skinFor), " skin \"", config.nameSkin,
                               "\" shares its video count with the ", EnumName(it->second),
                               " skin of that name");
        }
    }
    return data;
}

}  // namespace Quavera::Data
