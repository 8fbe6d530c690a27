/*
 * Checks the boss catalogue, a JSON list of bosses that is read, cleaned of bad entries and then
 * queried by id or by `NameBoss` value. Two routes are used: `CatalogueLoader::FromFile` with a
 * `CatalogueReport`, where the problems found are the point, and the static look-ups of
 * `DataBoss`, which read through the shared `DataBoss::asset`. That asset, the resource root, the
 * preferences store and the log are process-wide, so the fixture resets them around each test. A
 * catalogue written to the temporary folder takes effect once `UseAssets` has set the root and
 * dropped the loaded data.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "content/DataBoss.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/store/MemoryStore.h"
#include "state/ActionHelper.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"
#include "tests/platform/store/TempFolder.h"

namespace {

using Quavera::Data::BossConfig;
using Quavera::Data::BossVector;
using Quavera::Data::CatalogueLoader;
using Quavera::Data::CatalogueReport;
using Quavera::Data::DataBoss;
using Quavera::Data::NameBoss;
using Quavera::Data::TypeSprite;

// Gives each test an empty asset folder and an in-memory profile, and undoes both afterwards so
// that no test sees another's catalogue.
class DataBossTest : public ::testing::Test {
protected:
    // The asset is reset because a catalogue loaded by an earlier test would otherwise still
    // answer. The resource root is left alone here: it is the one that TearDown restores, and the
    // shipped-catalogue test reads under it.
    void SetUp() override {
        Engine::Log::SetQuiet(true);
        Engine::Log::TakeCaptured();
        CustomPlayerPrefs::SetStore(&store_);
        DataBoss::asset.Reset();
    }
    // Runs before the members are destroyed, so the global pointer to `store_` and the root inside
    // `folder_` are both dropped while their targets still exist.
    void TearDown() override {
        UseAssets({});
        CustomPlayerPrefs::SetStore(nullptr);
        Engine::Log::SetQuiet(false);
    }

    // Replaces a file that is already there, which lets a test write several catalogues in turn.
    // The stream is a temporary, so the file is closed when the statement ends and can be read
    // right after. Binary mode keeps line ends as given.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((folder_.path() / path).parent_path());
        std::ofstream(folder_.path() / path, std::ios::binary) << text;
    }
    // The two steps belong together: with a new root but no reset, look-ups would go on using the
    // catalogue loaded from the old one.
    static void UseAssets(const std::filesystem::path& root) {
        Engine::Resources::SetRoot(root);
        DataBoss::asset.Reset();
    }
    // A catalogue of our own whose pictures exist, so only the problems a case makes are reported.
    void UseCatalogue(const std::string& entries) {
        // Only the folders a, b and c get pictures, so an entry that names another folder is
        // reported for its missing files.
        for (const char* who : {"a", "b", "c"})
            for (const char* file : {"icon.svg", "icon_die.svg", "body.svg"})
                Write(std::string("art/") + who + "/" + file, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
        // The entries are pasted in as they are, so the caller puts the commas between them and
        // may pass text that is no boss at all.
        Write("data/bosses.json", "{\"listBoss\": [" + entries + "]}");
        UseAssets(folder_.path());
    }
    // One entry with the members a boss needs. Entry(1, "Flicker", "b") shows as "Flicker shown"
    // and takes its icon from art/b/icon.svg. `extra` is pasted after the last member, so it must
    // begin with a comma. Nothing is escaped, so `value` and `art` must not hold quotes or
    // backslashes.
    static std::string Entry(int id, const std::string& value, const std::string& art,
                             const std::string& extra = "") {
        return "{\"idBoss\": " + std::to_string(id) + ", \"nameBoss\": \"" + value +
               "\", \"nameBossShow\": \"" + value + " shown\", \"sprIcon\": \"art/" + art +
               "/icon.svg\", \"sprIconDie\": \"art/" + art + "/icon_die.svg\", \"sprBodyBoss\": \"art/" +
               art + "/body.svg\"" + extra + "}";
    }

    // Both members are built anew for each test, so no file or stored preference carries over.
    TempFolder folder_;
    Engine::MemoryStore store_;
};

TEST_F(DataBossTest, EveryNameBossValueHasItsOwnName) {
    EXPECT_EQ(EnumName(NameBoss::DjVolt), "DjVolt");
    EXPECT_EQ(EnumName(NameBoss::MadameFortissimo), "MadameFortissimo");
    EXPECT_EQ(EnumName(NameBoss::DjVoltUltraviolet), "DjVoltUltraviolet");
    EXPECT_EQ(EnumName(NameBoss::AdmiralBellowCrimsonFleet), "AdmiralBellowCrimsonFleet");
    EXPECT_EQ(EnumName(NameBoss::MadameFortissimoNoir), "MadameFortissimoNoir");
    // A repeated name makes the insertion fail, so two values sharing a name are caught even when
    // neither name is empty. The set holds views and not copies, which relies on the names
    // outliving the call that returns them.
    std::set<std::string_view> seen;
    for (int value = 0; value < Quavera::Data::kNameBossCount; ++value) {
        const std::string_view name = EnumName(static_cast<NameBoss>(value));
        EXPECT_FALSE(name.empty()) << value;
        EXPECT_TRUE(seen.insert(name).second) << name << " twice";
        // Parsing the name must lead back to the same number, since a catalogue stores a boss by
        // name and the code uses its value.
        EXPECT_EQ(static_cast<int>(ParseEnum<NameBoss>(name)), value) << name;
    }
}

// A bad edit of the shipped catalogue fails here, before it reaches a player.
TEST_F(DataBossTest, ShippedCatalogueHasEightCharactersAndTheirRecolours) {
    CatalogueReport report("data/bosses.json");
    // Read directly rather than through the look-ups, because bad entries are dropped on reading
    // and just the report would tell of them.
    const auto shipped = CatalogueLoader::FromFile<DataBoss>("data/bosses.json", &DataBoss::Read, report);
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(report.ok()) << report.Text();
    const std::vector<BossConfig>& bosses = shipped->listBoss;
    // An ASSERT, as the loop's first eight and the recolours after them mean nothing in a list of
    // another length.
    ASSERT_EQ(bosses.size(), 40u);

    std::set<std::string> characters, shown;
    for (std::size_t i = 0; i < bosses.size(); ++i) {
        const BossConfig& boss = bosses[i];
        // Index, id and enum value must agree for each entry, so a boss can be found by any of the
        // three without a search.
        EXPECT_EQ(boss.idBoss, static_cast<int>(i));
        EXPECT_EQ(static_cast<std::size_t>(boss.nameBoss), i) << "values in order, each once";
        EXPECT_TRUE(shown.insert(boss.nameBossShow).second) << boss.nameBossShow << " twice";
        // The characters use their own art; each recolour has its art redrawn in its own colours, so
        // faces and outlines keep theirs (a tint over the whole picture would colour them too).
        const std::string name(boss.NameBoss());
        // What the name adds to its character's: "DjVoltUltraviolet" less the 6 letters of
        // "DjVolt" leaves "Ultraviolet", so its art lies in
        // art/bosses/variants/DjVolt_Ultraviolet/. `std::min` keeps `substr` from throwing when
        // the character's name is the longer one. Only lengths are compared here; the prefix
        // itself is checked further down.
        const std::string suffix = name.substr(std::min(name.size(), boss.character.size()));
        const std::string art = i < 8 ? "art/bosses/" + boss.character + "/"
                                      : "art/bosses/variants/" + boss.character + "_" + suffix + "/";
        EXPECT_EQ(boss.sprIcon, art + "icon.svg");
        EXPECT_EQ(boss.sprIconDie, art + "icon_die.svg");
        EXPECT_EQ(boss.sprBodyBoss, art + "body.svg");
        // A recolour has pictures of its own but shares the rig of its character, so the path has
        // no suffix.
        EXPECT_EQ(boss.skeletonBoss, "rigs/bosses/" + boss.character + ".json");
        EXPECT_EQ(boss.tint, Engine::Color::White()) << boss.NameBoss();
        if (i < 8) {
            EXPECT_EQ(boss.NameBoss(), boss.character) << "the characters as drawn come first";
            characters.insert(boss.character);
        } else {
            // This works because the loop goes in index order: the first eight entries have filled
            // the set before a recolour asks for its character.
            EXPECT_TRUE(characters.contains(boss.character))
                << boss.NameBoss() << " recolours " << boss.character;
            EXPECT_FALSE(suffix.empty()) << boss.NameBoss() << " needs a name of its own";
            EXPECT_EQ(boss.NameBoss().substr(0, boss.character.size()), boss.character);
        }
    }
    // The set ignores repeats, so a size of 8 proves that the first eight entries are eight
    // different characters.
    EXPECT_EQ(characters.size(), 8u);
}

TEST_F(DataBossTest, LookUpsByIdCheckTheRangeAndFallBackToTheFirstBoss) {
    // The two entries differ in each value that is asked for below, so an answer taken from the
    // wrong boss shows up.
    UseCatalogue(Entry(0, "DjVolt", "a", R"(, "posLoadInGame": [-2, -1, 0], "rotationSkeleton": [0, 0, 12],
                     "objEnemy": "rigs/a.json", "skeletonBoss": "rigs/a-menu.json")") +
                 "," + Entry(1, "Flicker", "b", R"(, "tint": "#FF8000", "posLoadInGame": [1.5, 0.25, 0],
                     "scaleInListSongFreeMode": [2, 2, 1], "skinBoss": "Glow")"));
    // Also the first look-up after the reset, so the catalogue is loaded here and its warnings are
    // in the log before the next line clears it.
    ASSERT_EQ(DataBoss::Count(), 2);
    Engine::Log::TakeCaptured();  // the 38 values this catalogue has no entry for
    EXPECT_EQ(DataBoss::GetNameBossByID(1), "Flicker");
    EXPECT_EQ(DataBoss::GetPositionLoadBossInGame(1), (BossVector{1.5f, 0.25f, 0}));
    EXPECT_EQ(DataBoss::GetLocalScaleLoadBossInListSongFreeMode(1), (BossVector{2, 2, 1}));
    // The angle is the third number of rotationSkeleton, the turn about z.
    EXPECT_FLOAT_EQ(DataBoss::GetAngleSkeleton(0), 12);
    // Look-ups with valid ids must log nothing, so a message later on really does point to a bad
    // id.
    EXPECT_EQ(Engine::Log::TakeCaptured(), "");

    // One below the range, the first id past the two entries, the first past a full catalogue of
    // 40, and one far beyond both.
    for (int id : {-1, 2, 40, 1 << 30}) {
        EXPECT_EQ(DataBoss::GetNameBossByID(id), "DjVolt") << id;
        EXPECT_EQ(DataBoss::GetPositionLoadBossInGame(id), (BossVector{-2, -1, 0})) << id;
        // objEnemy and skeletonBoss are given different rigs in the first entry, which shows that
        // the enemy comes from objEnemy.
        EXPECT_EQ(DataBoss::GetEnemy(id), "rigs/a.json") << id;
        // Taking the log empties it, so each id has to produce a message of its own.
        EXPECT_NE(Engine::Log::TakeCaptured().find("boss id " + std::to_string(id) +
                                                   " is not in the boss catalogue"),
                  std::string::npos)
            << id;
    }

    struct Case {
        int id;
        TypeSprite kind;
        const char* path;
        Engine::Color tint;
    };
    const Engine::Color orange = Engine::Color::Hex(0xFF8000);
    // An unknown kind gives up the id as well: boss 1 with kind 5 yields the first boss's body in
    // white, not boss 1's body in orange. An unknown id keeps the kind, so id 7 with IconDie
    // yields the first boss's icon_die.svg.
    const Case cases[] = {
        {1, TypeSprite::Icon, "art/b/icon.svg", orange},
        {1, TypeSprite::IconDie, "art/b/icon_die.svg", orange},
        {1, TypeSprite::Body, "art/b/body.svg", orange},
        {1, static_cast<TypeSprite>(5), "art/a/body.svg", Engine::Color::White()},
        {0, TypeSprite::Icon, "art/a/icon.svg", Engine::Color::White()},
        {7, TypeSprite::IconDie, "art/a/icon_die.svg", Engine::Color::White()},
    };
    for (const Case& c : cases) {
        const Quavera::Data::BossSprite sprite = DataBoss::GetSprite(c.id, c.kind);
        EXPECT_EQ(sprite.path, c.path) << c.id << " kind " << static_cast<int>(c.kind);
        EXPECT_EQ(sprite.tint, c.tint) << c.id << " kind " << static_cast<int>(c.kind);
    }

    // `ActionHelper` takes no id: it uses the one chosen in the profile, which is kept in the
    // fixture's memory store during the test.
    VariableSystem::SetIdBoss(1);
    EXPECT_EQ(ActionHelper::GetSprite(TypeSprite::IconDie).path, "art/b/icon_die.svg");
}

TEST_F(DataBossTest, LookUpsByValueTakeTheFirstBossWhenNoneHasIt) {
    // The catalogue leaves RicoVelourTuxedo out, so the second half of the test has a valid enum
    // value with no entry behind it.
    UseCatalogue(
        Entry(0, "DjVolt", "a", R"(, "skeletonBoss": "rigs/a.json", "posLoadInWinStoryMode": [1, 2, 3])") +
        "," + Entry(1, "Flicker", "b", R"(, "skeletonBoss": "rigs/b.json", "skinBoss": "Glow",
                     "scaleLoadInWinStoryMode": [0.5, 0.5, 1], "objEnemy": "rigs/b-stage.json")"));
    EXPECT_EQ(DataBoss::GetIDByNameBoss(NameBoss::Flicker), 1);
    EXPECT_EQ(DataBoss::GetNameBossShow(NameBoss::Flicker), "Flicker shown");
    EXPECT_EQ(DataBoss::GetSkeletonBossInGame(NameBoss::Flicker), "rigs/b.json");
    EXPECT_EQ(DataBoss::GetSkinBoss(NameBoss::Flicker), "Glow");
    EXPECT_EQ(DataBoss::GetEnemy(NameBoss::Flicker), "rigs/b-stage.json");
    EXPECT_EQ(DataBoss::GetLocalScaleLoadBossInWinStoryMode(NameBoss::Flicker), (BossVector{0.5f, 0.5f, 1}));

    // 0 is also the true id of the first boss, so the result alone does not tell a fallback from a
    // match; the log does.
    EXPECT_EQ(DataBoss::GetIDByNameBoss(NameBoss::RicoVelourTuxedo), 0);
    EXPECT_EQ(DataBoss::GetNameBossShow(NameBoss::RicoVelourTuxedo), "DjVolt shown");
    // The first entry names no skin, so the fallback answers with the field's default and not with
    // Flicker's "Glow".
    EXPECT_EQ(DataBoss::GetSkinBoss(NameBoss::RicoVelourTuxedo), "default");
    EXPECT_EQ(DataBoss::GetPositionLoadBossInWinStoryMode(NameBoss::RicoVelourTuxedo), (BossVector{1, 2, 3}));
    EXPECT_NE(Engine::Log::TakeCaptured().find("no boss entry for NameBoss 31"), std::string::npos);
}

TEST_F(DataBossTest, BadEntriesAreSkippedWithTheirReason) {
    // Nine elements, of which three survive: 0, with three bad optional members; 7, whose pictures
    // are missing; and 8. Ids are compared with the place in the file, so the last one must say 8
    // although fewer entries are kept. The bad nameBossShow of element 5 comes from `extra`, where
    // the later of two equal members counts.
    UseCatalogue(Entry(0, "DjVolt", "a", R"(, "tint": "orange", "posLoadInGame": [1, "two", 3],
                     "scaleInListSongStoryMode": [1, 1])") +
                 "," + Entry(5, "Flicker", "b") + "," +  // id is not its index
                 Entry(2, "Klaxon", "b") + "," +         // no such value
                 Entry(3, "DjVolt", "b") + "," +         // value used before
                 R"({"idBoss": 4, "nameBoss": "RicoVelour", "sprIcon": "art/c/icon.svg"})" +
                 "," +  // no name shown
                 Entry(5, "MimiNocturne", "c", R"(, "nameBossShow": 7)") + "," + "[1, 2]," +
                 Entry(7, "KikiKickflip", "nowhere") + "," +  // pictures missing: kept, said
                 Entry(8, "Flicker", "b"));
    // UseCatalogue has already prepared the look-ups as well, but these checks need the report, so
    // the file is read again with one of their own.
    CatalogueReport report("data/bosses.json");
    const auto data = CatalogueLoader::FromFile<DataBoss>("data/bosses.json", &DataBoss::Read, report);
    ASSERT_TRUE(data);
    const std::string problems = report.Text();
    for (const char* why : {
             "listBoss[0] DjVolt: tint \"orange\" is not #RRGGBB",
             "listBoss[0] DjVolt: posLoadInGame is not [x, y, z] of numbers",
             "listBoss[0] DjVolt: scaleInListSongStoryMode is not [x, y, z]",
             "listBoss[1] Flicker: id 5 is not its index 1",
             "listBoss[2]: nameBoss \"Klaxon\" is not a NameBoss value; skipped",
             "listBoss[3] DjVolt: has an entry before this one; skipped",
             "listBoss[4] RicoVelour: has no nameBossShow; skipped",
             "listBoss[5] MimiNocturne: nameBossShow is number",
             "listBoss[6]: is array, not a boss; skipped",
             "listBoss[7] KikiKickflip: sprIcon \"art/nowhere/icon.svg\" is not a file of the assets",
             "NameBoss value 39 has no entry",
         }) {
        EXPECT_NE(problems.find(why), std::string::npos) << why << "\n" << problems;
    }
    // The entry at index 1 was refused for its id, so it did not use up the value Flicker and
    // index 8 may still claim it. Element 3 is different: DjVolt was already taken by an entry
    // that was kept.
    EXPECT_EQ(problems.find("listBoss[8]"), std::string::npos) << "Flicker's first entry was skipped\n"
                                                               << problems;

    ASSERT_EQ(data->listBoss.size(), 3u);
    const BossConfig& first = data->listBoss[0];
    // A bad optional member costs only itself: the boss stays and the field holds its default. A
    // vector is taken whole or not at all, so the valid 1 and 3 around "two" are not used.
    EXPECT_EQ(first.tint, Engine::Color::White());
    EXPECT_EQ(first.posLoadInGame, BossConfig{}.posLoadInGame);
    EXPECT_EQ(first.scaleInListSongStoryMode, BossConfig{}.scaleInListSongStoryMode);
    // Survivors are numbered anew, 7 becoming 1 and 8 becoming 2, so that an id is still an index
    // into the list.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(data->listBoss[i].idBoss, static_cast<int>(i)) << "re-indexed";
    EXPECT_EQ(data->listBoss[1].nameBoss, NameBoss::KikiKickflip);
    EXPECT_EQ(data->listBoss[2].nameBoss, NameBoss::Flicker);
}

// The later of two members of the same name is the one read, so `extra` overrides Entry's own.
TEST_F(DataBossTest, NumbersThatDoNotFitTheirFieldAreRefused) {
    // `kept` is how many entries survive the reading: a bad id drops the boss, while a bad vector
    // only loses the vector.
    struct Case {
        const char* extra;
        std::size_t kept;
        const char* problem;  // "" for none
    };
    // 1e300 and -1e10 lie outside an int and 0.5 is no whole number, but 0.0 is one even though it
    // is written with a decimal point. 1e39 is a fine double that exceeds a float's largest value,
    // about 3.4e38.
    const Case cases[] = {
        {R"(, "idBoss": 1e300)", 0, "listBoss[0] DjVolt: idBoss 1e+300 is not a whole number from"},
        {R"(, "idBoss": -1e10)", 0, "listBoss[0] DjVolt: idBoss -10000000000.0 is not a whole number"},
        {R"(, "idBoss": 0.5)", 0, "listBoss[0] DjVolt: idBoss 0.5 is not a whole number"},
        {R"(, "idBoss": 0.0)", 1, ""},
        {R"(, "posLoadInGame": [1e39, 0, 0])", 1, "posLoadInGame is not [x, y, z] of numbers within a float's"},
    };
    for (const Case& c : cases) {
        UseCatalogue(Entry(0, "DjVolt", "a", c.extra));
        // A new report for each case, so that a problem found earlier cannot satisfy a later
        // check.
        CatalogueReport report("data/bosses.json");
        const auto data = CatalogueLoader::FromFile<DataBoss>("data/bosses.json", &DataBoss::Read, report);
        ASSERT_TRUE(data) << c.extra;
        EXPECT_EQ(data->listBoss.size(), c.kept) << c.extra << "\n" << report.Text();
        EXPECT_NE(report.Text().find(c.problem), std::string::npos) << c.extra << "\n" << report.Text();
        // With no entry kept there is no element 0 to look at. In both remaining cases the vector
        // must equal the default: one never sets it, the other has it refused.
        if (c.kept == 1) {
            EXPECT_EQ(data->listBoss[0].posLoadInGame, BossConfig{}.posLoadInGame) << c.extra;
        }
    }
}

TEST_F(DataBossTest, NoCatalogueReadsAsDefaultsWithoutFailing) {
    // Each text leaves the list without a single usable boss; the last one has an entry, but it is
    // skipped for want of a nameBossShow.
    for (const char* text : {"", "[]", "{\"listBoss\": 3}", "{\"listBoss\": [{\"nameBoss\": \"DjVolt\"}]}"}) {
        Write("data/bosses.json", text);
        // Needed on each turn, not just the first: the reset makes the next look-up read the text
        // just written.
        UseAssets(folder_.path());
        EXPECT_EQ(DataBoss::Count(), 0) << text;
        // There is no first boss to fall back on here, so the answers are those of a default
        // entry: the name DjVolt, empty texts and id 0.
        EXPECT_EQ(DataBoss::GetNameBossByID(3), "DjVolt") << text;
        EXPECT_EQ(DataBoss::GetSprite(0, TypeSprite::Icon).path, "") << text;
        EXPECT_EQ(DataBoss::GetNameBossShow(NameBoss::Flicker), "") << text;
        EXPECT_EQ(DataBoss::GetIDByNameBoss(NameBoss::Flicker), 0) << text;
    }
}

}  // namespace
