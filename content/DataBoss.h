#pragma once
#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "content/ResourceAsset.h"
#include "platform/engine/Math.h"
#include "content/CatalogueLoader.h"
#include "profile/GameEnums.h"

namespace Quavera::Data {

// The opponents. 0..7 are the eight characters as drawn; 8..39 are recolours of them, four each, in the
// characters' order. The mode catalogues name a song's opponent by one of these values.
enum class NameBoss {
    DjVolt = 0,
    NanaThunder = 1,
    AdmiralBellow = 2,
    MimiNocturne = 3,
    Flicker = 4,
    RicoVelour = 5,
    KikiKickflip = 6,
    MadameFortissimo = 7,
    DjVoltUltraviolet = 8,
    DjVoltSolar = 9,
    DjVoltChrome = 10,
    DjVoltGlitch = 11,
    NanaThunderBlueRinse = 12,
    NanaThunderBubblegum = 13,
    NanaThunderCopper = 14,
    NanaThunderMidnight = 15,
    AdmiralBellowCrimsonFleet = 16,
    AdmiralBellowEvergreen = 17,
    AdmiralBellowArctic = 18,
    AdmiralBellowRoyal = 19,
    MimiNocturneMidnight = 20,
    MimiNocturneCalico = 21,
    MimiNocturneSnow = 22,
    MimiNocturneSakura = 23,
    FlickerBlueMoon = 24,
    FlickerPumpkin = 25,
    FlickerBubblegum = 26,
    FlickerGrape = 27,
    RicoVelourRubyRoom = 28,
    RicoVelourEmerald = 29,
    RicoVelourAmethyst = 30,
    RicoVelourTuxedo = 31,
    KikiKickflipCherry = 32,
    KikiKickflipMint = 33,
    KikiKickflipCosmic = 34,
    KikiKickflipLemonade = 35,
    MadameFortissimoEmeraldOpera = 36,
    MadameFortissimoSapphire = 37,
    MadameFortissimoRose = 38,
    MadameFortissimoNoir = 39,
};
inline constexpr int kNameBossCount = 40;

enum class TypeSprite { Body = 0, Icon = 1, IconDie = 2 };

}  // namespace Quavera::Data

template <>
struct EnumNames<Quavera::Data::NameBoss> {
    static constexpr std::array<std::string_view, Quavera::Data::kNameBossCount> names{
        "DjVolt",
        "NanaThunder",
        "AdmiralBellow",
        "MimiNocturne",
        "Flicker",
        "RicoVelour",
        "KikiKickflip",
        "MadameFortissimo",
        "DjVoltUltraviolet",
        "DjVoltSolar",
        "DjVoltChrome",
        "DjVoltGlitch",
        "NanaThunderBlueRinse",
        "NanaThunderBubblegum",
        "NanaThunderCopper",
        "NanaThunderMidnight",
        "AdmiralBellowCrimsonFleet",
        "AdmiralBellowEvergreen",
        "AdmiralBellowArctic",
        "AdmiralBellowRoyal",
        "MimiNocturneMidnight",
        "MimiNocturneCalico",
        "MimiNocturneSnow",
        "MimiNocturneSakura",
        "FlickerBlueMoon",
        "FlickerPumpkin",
        "FlickerBubblegum",
        "FlickerGrape",
        "RicoVelourRubyRoom",
        "RicoVelourEmerald",
        "RicoVelourAmethyst",
        "RicoVelourTuxedo",
        "KikiKickflipCherry",
        "KikiKickflipMint",
        "KikiKickflipCosmic",
        "KikiKickflipLemonade",
        "MadameFortissimoEmeraldOpera",
        "MadameFortissimoSapphire",
        "MadameFortissimoRose",
        "MadameFortissimoNoir",
    };
};

namespace Quavera::Data {

// A 3-vector as the catalogue writes it, [x, y, z].
struct BossVector {
    float x = 0, y = 0, z = 0;
    constexpr bool operator==(const BossVector&) const = default;
};

// A picture of a boss: an SVG in the asset folder, drawn multiplied by `tint` (white for the characters as
// drawn; a recolour's own colour otherwise).
struct BossSprite {
    std::string path;
    Engine::Color tint = Engine::Color::White();
};

// One opponent of the boss catalogue. Members of an entry in assets/data/bosses.json, in file order:
//   idBoss              int, its index in listBoss
//   nameBoss            the NameBoss member's name, e.g. "DjVolt"; each value has exactly one entry
//   nameBossShow        display name shown to the player
//   character           code name of the drawn character (its folder under art/bosses/)
//   sprIcon             health-bar portrait, art/bosses/<character>/icon.svg (TypeSprite::Icon)
//   sprIconDie          hurt portrait, icon_die.svg (TypeSprite::IconDie)
//   sprBodyBoss         full body, body.svg (TypeSprite::Body)
//   tint                "#RRGGBB" that every picture of the boss is multiplied by; "#FFFFFF" as drawn
//   objEnemy            rig asset of the character spawned in the gameplay scene
//   skeletonBoss        rig asset of the boss shown in menus and result screens
//   skinBoss            skin of that rig to wear
//     Both rigs are rigs/bosses/<character>.json, written by tools/art/boss_rigs.py.
//   posLoadInListSongFreeMode, scaleInListSongFreeMode    canvas units (1080x1920) and scale, free-mode list
//   posLoadInListSongStoryMode, scaleInListSongStoryMode  the same, story-mode list
//   rotationSkeleton    degrees; only z is used, the menu rig's tilt
//   posLoadInGame       world units of the gameplay camera (10 high), where the character stands
//   posLoadInWinStoryMode, scaleLoadInWinStoryMode        canvas units and scale on the story win panel
//   isShow              editor flag, no effect
// Vectors are [x, y, z]; a member left out keeps the default below.
struct BossConfig {
    bool isShow = false;
    int idBoss = 0;
    Quavera::Data::NameBoss nameBoss = Quavera::Data::NameBoss::DjVolt;
    std::string nameBossShow;
    std::string character;
    std::string sprIcon;
    std::string sprIconDie;
    std::string sprBodyBoss;
    Engine::Color tint = Engine::Color::White();
    std::string objEnemy;
    std::string skeletonBoss;
    std::string skinBoss = "default";
    BossVector posLoadInListSongFreeMode{0, -40, 0};
    BossVector scaleInListSongFreeMode{0.45f, 0.45f, 1};
    BossVector posLoadInListSongStoryMode{0, -120, 0};
    BossVector scaleInListSongStoryMode{0.8f, 0.8f, 1};
    BossVector rotationSkeleton{0, 0, 0};
    BossVector posLoadInGame{-1.4f, -0.6f, 0};
    BossVector posLoadInWinStoryMode{0, 60, 0};
    BossVector scaleLoadInWinStoryMode{0.7f, 0.7f, 1};

    // The member name of nameBoss ("DjVolt").
    std::string_view NameBoss() const { return EnumName(nameBoss); }
};

// The boss catalogue, assets/data/bosses.json: {"listBoss": [BossConfig, ...], "isChange": bool}. isChange
// is editor bookkeeping. Reading checks that each entry is a usable record with its id equal to its index, a
// NameBoss value not used before, a display name and its three pictures present in the asset folder; an entry
// that fails is skipped with a problem, and the ids of the rest are their new indices. Every NameBoss value
// having an entry is checked last.
//
// Look-ups by id check the range: an id outside the list reads entry 0, with a warning. Look-ups by value
// take the first entry with that value, and entry 0 when none has it. With no entries at all every look-up
// reads a default BossConfig.
class DataBoss {
public:
    std::vector<BossConfig> listBoss;
    bool isChange = false;

    static ResourceAsset<DataBoss> asset;  // "data/bosses"

    static int Count();
    static const std::vector<BossConfig>& GetListBossConfig();
    static const BossConfig& GetBossConfig(
        int idBoss);  // entry 0, with a warning, for an id outside the list

    static int GetIDByNameBoss(NameBoss nameBoss);  // 0 when no entry has the value
    static const std::string& GetEnemy(int idBoss);
    static const std::string& GetEnemy(NameBoss nameBoss);
    static BossVector GetPositionLoadBossInGame(int idBoss);
    static BossVector GetPositionLoadBossInWinStoryMode(NameBoss nameBoss);
    static BossVector GetLocalScaleLoadBossInWinStoryMode(NameBoss nameBoss);
    static BossVector GetLocalScaleLoadBossInListSongFreeMode(int idBoss);
    static BossVector GetPositionLoadSkeletonInListSongFreeMode(int idBoss);
    static BossVector GetLocalScaleLoadBossInListSongStoryMode(int idBoss);
    static BossVector GetPositionLoadSkeletonInListSongStoryMode(int idBoss);
    static const std::string& GetSkeletonBoss(int idBoss);
    static const std::string& GetSkeletonBossInGame(NameBoss nameBoss);
    static const std::string& GetNameBossShow(NameBoss nameBoss);
    static std::string GetNameBossByID(int idBoss);  // the member name of the entry's nameBoss
    static float GetAngleSkeleton(int idBoss);       // degrees
    // The picture of that kind with the boss's tint; a kind outside TypeSprite reads entry 0's body.
    static BossSprite GetSprite(int idBoss, TypeSprite typeSprite);
    static const std::string& GetSkinBoss(NameBoss nameBoss);

    // Sets every entry's idBoss to its index (for the tools that write the catalogue).
    void SetIdBoss();

    // The catalogue from its checked root, as the catalogue loader hands it over.
    static std::shared_ptr<const DataBoss> Read(const nlohmann::json& root, CatalogueReport& report);
};

}  // namespace Quavera::Data
