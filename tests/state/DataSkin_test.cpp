/*
 * Pins down the rules of the skin catalogue: which entries are read, how unlocks and video counts
 * are stored, which skin is worn, and when the shop reports an affordable one. The first fixture
 * writes a small catalogue and its art into a temporary folder, and the second reads the build's
 * own assets. Skins are addressed by their place in the list, where entry 0 is the free-coin
 * entry, so a skin's index is its idSkin plus one. Catalogue, store, log and clock are shared
 * static state, so the fixtures install them before a test and put them back after it. Tests that
 * change the catalogue must forget the loaded copy before they ask for anything.
 */
#include "state/DataSkin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/device/Clock.h"
#include "platform/engine/Log.h"
#include "content/CatalogueLoader.h"
#include "profile/CustomPlayerPrefs.h"
#include "state/Localization.h"
#include "profile/VariableSystem.h"
#include "tests/state/AssetFolderFixture.h"

namespace {

using Quavera::Data::CatalogueLoader;
using Quavera::Data::CatalogueReport;
using Quavera::Data::DataSkin;

// Boy: coins, default, neon (800 coins or 3 videos, +10 % coins), astro (1500 or 4, revive 20 %). Girl:
// coins, default, neon (1000 coins only: the same name as the boy's). Arrow: coins, default (art/a), glow
// (art/b, 10 coins). Food: coins, donut, sushi.
constexpr const char* kSkins = R"({
  "listSkinConfig": [
    {"isCoin": true, "valueCoin": 100},
    {"idSkin": 0, "nameSkin": "default"},
    {"idSkin": 1, "nameSkin": "neon", "costSkin": 800, "costAdsSkin": 3, "skillType": "bonusCoin",
     "skillPercent": 10, "skillDescription": "Skill Bonus Coin"},
    {"idSkin": 2, "nameSkin": "astro", "costSkin": 1500, "costAdsSkin": 4, "skillType": "revive",
     "skillPercent": 20, "skillDescription": "Skill Revive"}],
  "listSkinConfigGirl": [
    {"isCoin": true}, {"idSkin": 0, "nameSkin": "default"},
    {"idSkin": 1, "nameSkin": "neon", "skinFor": "girl", "costSkin": 1000}],
  "listSkinConfigArrow": [
    {"isCoin": true}, {"idSkin": 0, "nameSkin": "default", "sprSkin": "art/a/shop.svg", "art": "art/a"},
    {"idSkin": 1, "nameSkin": "glow", "sprSkin": "art/b/shop.svg", "art": "art/b", "costSkin": 10}],
  "listSkinConfigFood": [
    {"isCoin": true}, {"idSkin": 0, "nameSkin": "donut", "sprSkin": "art/food/donut.svg"},
    {"idSkin": 1, "nameSkin": "sushi", "sprSkin": "art/food/sushi.svg", "costSkin": 300}]
})";

// Holds a term for one skill only, with wording that differs from its key, so a test can tell a
// translated description from the bare key.
constexpr const char* kTerms = R"({"languages": ["English"], "terms": {
  "Skill Bonus Coin": {"English": "+{0}% coins after a win"}}})";

// Leaves out SkinFor::none, which has no equipped skin: its index reads as -1 and its skin as
// null.
const SkinFor kKinds[] = {SkinFor::boy, SkinFor::girl, SkinFor::arrow, SkinFor::food};

// The catalogue above in an asset folder of its own, with a note, receptor and burst per lane for both arrow
// sets, and a fresh profile.
class DataSkinTest : public AssetFolderFixture {
protected:
    // The art has to exist before the catalogue is read, because an arrow or food entry whose
    // files are missing ends its list. That is why Use comes last.
    void SetUp() override {
        AssetFolderFixture::SetUp();
        // Each set gets one shop picture and twelve pieces, three for each of four lanes. Press,
        // confirm, opponent and hold pieces are left out on purpose, which is what
        // ArrowArtFallsBackPieceByPiece relies on.
        for (const char* set : {"art/a", "art/b"}) {
            Write(std::string(set) + "/shop.svg", "<svg/>");
            for (const char* lane : {"left", "down", "up", "right"})
                for (const char* piece : {"note_", "receptor_", "splash_"})
                    Write(std::string(set) + "/" + piece + lane + ".svg", "<svg/>");
        }
        Write("art/food/donut.svg", "<svg/>");
        Write("art/food/sushi.svg", "<svg/>");
        Write("data/terms.json", kTerms);
        Use(kSkins);
    }
    // A test's FixedClock is a local of its body and is gone by now, so the pointer to it is
    // dropped first. The skin catalogue is reset last, after the base has pointed the root back at
    // the build's assets, so the next load can't pick up this test's entries.
    void TearDown() override {
        Engine::Clock::Install(nullptr);
        AssetFolderFixture::TearDown();
        DataSkin::asset.Reset();
    }
    // Replaces the catalogue in the middle of a test as well as in SetUp. UseAssets does not know
    // about DataSkin, so without the reset here the entries loaded earlier would go on answering.
    void Use(const std::string& catalogue) {
        Write("data/skins.json", catalogue);
        UseAssets(folder());
        DataSkin::asset.Reset();
    }
    // The problems reading `catalogue` finds in this folder.
    static CatalogueReport ReadReport(const std::string& catalogue,
                                      std::shared_ptr<const DataSkin>* read = nullptr) {
        // Parses into an object of its own and leaves DataSkin::asset alone, so a test can read a
        // broken catalogue while the loaded one stays as it was. Art is still looked for under the
        // current root, so the files of this folder decide whether arrow and food entries pass.
        // Pass `read` to look at the entries that survived as well.
        CatalogueReport report("skins.json");
        auto data = CatalogueLoader::FromText<DataSkin>(catalogue, &DataSkin::Read, report);
        if (read) *read = data;
        return report;
    }
};

// Guards the other tests: if the sample catalogue itself had a problem, a shortened list could
// make them fail for the wrong reason. The counts include the free-coin entry, so the boy's 4 are
// one coin entry and three skins.
TEST_F(DataSkinTest, TheTestCatalogueReadsWithoutProblems) {
    const CatalogueReport report = ReadReport(kSkins);
    EXPECT_TRUE(report.ok()) << report.Text();
    EXPECT_EQ(DataSkin::Count(SkinFor::boy), 4);
    EXPECT_EQ(DataSkin::Count(SkinFor::girl), 3);
    EXPECT_EQ(DataSkin::Count(SkinFor::none), 4) << "any other kind reads the boy list";
}

// The key strings are spelled out because saved profiles depend on them; changing one would lose
// what a player owns. The unlock key carries the kind, so the boy's neon and the girl's are owned
// separately. The video count key carries only the name, so both neons share neon_CountAdsWatched,
// and the free-coin entry has one count whatever the kind.
TEST_F(DataSkinTest, EntriesKeepTheirStateUnderTheirOwnKeys) {
    struct Case {
        SkinFor kind;
        int id;
        const char* unlockKey;
        const char* countKey;
    };
    const Case cases[] = {
        {SkinFor::boy, 2, "neon_boy_IsUnLock", "neon_CountAdsWatched"},
        {SkinFor::girl, 2, "neon_girl_IsUnLock", "neon_CountAdsWatched"},
        {SkinFor::arrow, 2, "glow_arrow_IsUnLock", "glow_CountAdsWatched"},
        {SkinFor::food, 2, "sushi_food_IsUnLock", "sushi_CountAdsWatched"},
        {SkinFor::boy, 0, nullptr, "Coin_CountAdsWatched"},
        {SkinFor::food, 0, nullptr, "Coin_CountAdsWatched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.kind)) + " " + std::to_string(c.id));
        // Without this, the count left by the boy's neon would let the girl's row pass, since both
        // use the same key.
        store.DeleteAll();
        DataSkin::SetCountAdsWatchedSkin(c.id, 4, c.kind);
        EXPECT_EQ(store.GetInt(c.countKey), 4);
        // The free-coin entry has a video count but can't be owned, so its rows stop here.
        if (!c.unlockKey) continue;
        DataSkin::SetUnlock(c.id, true, c.kind);
        EXPECT_EQ(store.GetInt(c.unlockKey), 1);
        EXPECT_TRUE(DataSkin::CheckUnlockSkin(c.id, c.kind));
    }
}

// Each row starts from an empty store, runs its action and then asks about one skin. Only a stored
// 1 means unlocked, so a 2 reads as locked. The default at index 1 is open whatever is stored,
// while index 0 and indices past the end are never open, even after SetUnlock.
TEST_F(DataSkinTest, UnlockPaths) {
    struct Case {
        const char* what;
        std::function<void()> act;
        SkinFor kind;
        int id;
        bool unlocked;
    };
    const Case cases[] = {
        {"fresh", [] {}, SkinFor::boy, 2, false},
        {"bought", [] { DataSkin::SetUnlock(2, true, SkinFor::boy); }, SkinFor::boy, 2, true},
        {"locked again by the store", [] { DataSkin::SetUnlock(2, false, SkinFor::boy); }, SkinFor::boy, 2,
         false},
        {"stored as 2", [] { CustomPlayerPrefs::SetInt("neon_boy_IsUnLock", 2); }, SkinFor::boy, 2, false},
        {"the boy's neon is not the girl's", [] { DataSkin::SetUnlock(2, true, SkinFor::boy); },
         SkinFor::girl, 2, false},
        {"nor the girl's the boy's", [] { DataSkin::SetUnlock(2, true, SkinFor::girl); }, SkinFor::boy, 2,
         false},
        {"default always", [] { DataSkin::SetUnlock(1, false, SkinFor::girl); }, SkinFor::girl, 1, true},
        {"the free-coin entry is never a skin", [] {}, SkinFor::boy, 0, false},
        {"outside the list", [] { DataSkin::SetUnlock(9, true, SkinFor::boy); }, SkinFor::boy, 9, false},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        c.act();
        EXPECT_EQ(DataSkin::CheckUnlockSkin(c.id, c.kind), c.unlocked) << c.what;
    }
}

// With nothing stored, index 1 is worn for each kind, which is the entry with idSkin 0: "donut"
// for food and "default" for the rest.
TEST_F(DataSkinTest, FreshProfileWearsTheDefaultOfEveryKind) {
    for (const SkinFor kind : kKinds) {
        SCOPED_TRACE(EnumName(kind));
        EXPECT_EQ(DataSkin::GetIdSkinUsing(kind), 1);
        const SkinConfig* used = DataSkin::GetCurrentSkinUsed(kind);
        ASSERT_NE(used, nullptr);
        EXPECT_EQ(used->idSkin, 0);
        EXPECT_EQ(used->skinFor, kind);
        EXPECT_TRUE(DataSkin::CheckUnlockSkin(1, kind));
        // Starts at 2 because 0 is the free-coin entry and 1 is the default, which is already
        // open.
        for (int id = 2; id < DataSkin::Count(kind); ++id)
            EXPECT_FALSE(DataSkin::CheckUnlockSkin(id, kind)) << id;
        for (int id = 0; id < DataSkin::Count(kind); ++id)
            EXPECT_EQ(DataSkin::GetCountAdsWatchedSkin(id, kind), 0);
    }
    EXPECT_EQ(DataSkin::GetCurrentSkinUsed(SkinFor::none), nullptr);
    EXPECT_EQ(DataSkin::GetIdSkinUsing(SkinFor::none), -1);
}

// The four stored values are list indices, not idSkin: 3 for the boy is "astro", whose idSkin is
// 2. Food is the last kind set, so a kind that read another's property would show a wrong name.
TEST_F(DataSkinTest, EachKindReadsItsOwnEquippedProperty) {
    VariableSystem::SetIdSkinUsing(3);
    VariableSystem::SetIdSkinGirlUsing(2);
    VariableSystem::SetIdSkinArrowUsing(2);
    VariableSystem::SetIdSkinFoodUsing(2);
    EXPECT_EQ(DataSkin::GetCurrentSkinUsed(SkinFor::boy)->nameSkin, "astro");
    EXPECT_EQ(DataSkin::GetCurrentSkinUsed(SkinFor::girl)->nameSkin, "neon");
    EXPECT_EQ(DataSkin::GetCurrentSkinUsed(SkinFor::arrow)->nameSkin, "glow");
    EXPECT_EQ(DataSkin::GetCurrentSkinUsed(SkinFor::food)->nameSkin, "sushi");

    EXPECT_TRUE(DataSkin::SetSkinUsing(1, SkinFor::food));
    EXPECT_EQ(VariableSystem::IdSkinFoodUsing(), 1);
    EXPECT_FALSE(DataSkin::SetSkinUsing(0, SkinFor::boy)) << "the free-coin entry";
    // The boy list has 4 entries, so its indices run from 0 to 3 and 4 is the first one past the
    // end.
    EXPECT_FALSE(DataSkin::SetSkinUsing(4, SkinFor::boy));
    EXPECT_FALSE(DataSkin::SetSkinUsing(1, SkinFor::none));
    // The refused calls must leave the earlier choice in place, so the boy still wears index 3.
    EXPECT_EQ(VariableSystem::IdSkinUsing(), 3);
}

// For the boy's four entries, 1 to 3 are usable. A stored 0 is the free-coin entry, and -3, 4 and
// 99 lie outside the list; these read as 1 with a warning in the log.
TEST_F(DataSkinTest, StoredIndexOutsideItsListFallsBackToTheDefault) {
    struct Case {
        int stored;
        int expected;
        bool warned;
    };
    const Case cases[] = {{2, 2, false}, {3, 3, false}, {1, 1, false}, {0, 1, true},
                          {-3, 1, true}, {4, 1, true},  {99, 1, true}};
    for (const Case& c : cases) {
        VariableSystem::SetIdSkinUsing(c.stored);
        // Empties the log just before the read, so a warning from the row before can't be counted
        // for this one.
        Engine::Log::TakeCaptured();
        EXPECT_EQ(DataSkin::GetIdSkinUsing(SkinFor::boy), c.expected) << c.stored;
        EXPECT_EQ(DataSkin::GetCurrentSkinUsed(SkinFor::boy)->idSkin, c.expected - 1) << c.stored;
        EXPECT_EQ(Engine::Log::TakeCaptured().find("equipped boy skin") != std::string::npos, c.warned)
            << c.stored;
        EXPECT_EQ(VariableSystem::IdSkinUsing(), c.stored)
            << "the stored value is left for a mended catalogue";
    }
}

TEST_F(DataSkinTest, FreeCoinCountRestartsEachDayWhileSkinVideosCarryOver) {
    Engine::FixedClock clock(Engine::FixedClock::Utc(2026, 3, 10, 20, 0));
    Engine::Clock::Install(&clock);
    // The stamp is the year times 1000 plus the day of the year: 10 March 2026 is day 31 + 28 + 10
    // = 69, which gives 2026069.
    const int day = 2026069;

    // A fresh profile has no stamp: the first read stamps today.
    EXPECT_EQ(DataSkin::GetCountAdsWatchedSkin(0, SkinFor::boy), 0);
    EXPECT_EQ(VariableSystem::DateCountAdsShop(), day);
    DataSkin::SetCountAdsWatchedSkin(0, 5, SkinFor::boy);
    DataSkin::SetCountAdsWatchedSkin(2, 2, SkinFor::boy);
    EXPECT_EQ(DataSkin::GetCountAdsWatchedSkin(0, SkinFor::arrow), 5) << "one free-coin count for every tab";

    // The shop stays open past midnight and reads the skin before the free-coin entry.
    clock.Advance(std::chrono::hours(5));
    EXPECT_EQ(DataSkin::GetCountAdsWatchedSkin(2, SkinFor::boy), 2);
    EXPECT_EQ(VariableSystem::DateCountAdsShop(), day) << "a skin's read leaves the day's stamp";
    // This read is what notices the new day: it returns 0 and moves the stamp from 2026069 to
    // 2026070. Had the skin's read above moved the stamp already, yesterday's 5 would have been
    // taken for today's count.
    EXPECT_EQ(DataSkin::GetCountAdsWatchedSkin(0, SkinFor::boy), 0);
    EXPECT_EQ(VariableSystem::DateCountAdsShop(), day + 1);
    EXPECT_EQ(DataSkin::GetCountAdsWatchedSkin(2, SkinFor::boy), 2);

    DataSkin::SetCountAdsWatchedSkin(0, 3, SkinFor::girl);
    EXPECT_EQ(DataSkin::GetCountAdsWatchedSkin(0, SkinFor::boy), 3) << "same day: kept";
    // Thirty days cross into April, so the reset has to work over a change of month too. The
    // skin's 2 videos survive it, because progress towards a skin has no daily limit in time.
    clock.Advance(std::chrono::hours(24 * 30));
    EXPECT_EQ(DataSkin::GetCountAdsWatchedSkin(2, SkinFor::boy), 2) << "a month later";
    EXPECT_EQ(DataSkin::GetCountAdsWatchedSkin(0, SkinFor::food), 0);

    // A clock set back a day does not clear the count of the later day.
    DataSkin::SetCountAdsWatchedSkin(0, 4, SkinFor::boy);
    // The stamp is now later than today. Only a later day clears the count, so turning the clock
    // back and forward again does not give a fresh set of free-coin videos at the first step.
    clock.Advance(-std::chrono::hours(24));
    EXPECT_EQ(DataSkin::GetCountAdsWatchedSkin(0, SkinFor::boy), 4) << "clock set back";
}

// The entry's valueCoin is 100 and each video counted that day adds 50, so the first pays 150 and
// the fifth 350. The count is raised before the value is read, as GetValueCoin works from the
// stored count.
TEST_F(DataSkinTest, FreeCoinAdvertsOfADayGrantRisingCoins) {
    const int expected[] = {150, 200, 250, 300, 350};
    // The limit indexes `expected`, so raising kMaxCoinAdsPerDay above 5 needs more values in that
    // array.
    for (int advert = 1; advert <= DataSkin::kMaxCoinAdsPerDay; ++advert) {
        DataSkin::SetCountAdsWatchedSkin(0, DataSkin::GetCountAdsWatchedSkin(0, SkinFor::boy) + 1,
                                         SkinFor::boy);
        EXPECT_EQ(DataSkin::GetValueCoin(0), expected[advert - 1]) << "advert " << advert;
    }
}

// GetSpriteNoteGroup returns the pieces under the lane's own name, splash included, but
// GetEffArrow swaps down and right. For index 2 and the down lane the group holds
// art/b/splash_down.svg, while the effect is art/b/splash_right.svg. Don't replace one call with
// the other.
TEST_F(DataSkinTest, EffectOfDownAndRightIsCrossed) {
    struct Case {
        ArrowDir dir;
        const char* group;
        const char* effect;
    };
    const Case cases[] = {
        {ArrowDir::left, "left", "left"},
        {ArrowDir::down, "down", "right"},
        {ArrowDir::up, "up", "up"},
        {ArrowDir::right, "right", "down"},
    };
    for (const Case& c : cases) {
        const SpriteNoteGroup& group = DataSkin::GetSpriteNoteGroup(2, c.dir);
        EXPECT_EQ(group.sprNoteObj, std::string("art/b/note_") + c.group + ".svg");
        EXPECT_EQ(group.sprSplash, std::string("art/b/splash_") + c.group + ".svg");
        EXPECT_EQ(DataSkin::GetEffArrow(2, c.dir), std::string("art/b/splash_") + c.effect + ".svg")
            << EnumName(c.dir);
    }
    // An index outside the list gives a group with empty paths, so callers get a usable reference
    // and have to treat an empty path as nothing to draw.
    EXPECT_EQ(DataSkin::GetSpriteNoteGroup(7, ArrowDir::up).sprNoteObj, "");
    EXPECT_EQ(DataSkin::GetEffArrow(7, ArrowDir::up), "");
}

// The folder has only notes, receptors and splashes. Press and confirm then take the receptor and
// the opponent's note takes the player's, while the hold pieces stay empty, which tells the
// drawing side to use a plain bar.
TEST_F(DataSkinTest, ArrowArtFallsBackPieceByPiece) {
    const SpriteNoteGroup& group = DataSkin::GetSpriteNoteGroup(1, ArrowDir::up);
    EXPECT_EQ(group.sprNoteButton, "art/a/receptor_up.svg");
    EXPECT_EQ(group.sprNoteObjPress, group.sprNoteButton);
    EXPECT_EQ(group.sprNoteConfirm, group.sprNoteButton);
    EXPECT_EQ(group.sprNoteBoss, group.sprNoteObj);
    EXPECT_EQ(group.sprNoteHold, "") << "a bar in the lane's colours";
    EXPECT_EQ(group.sprNoteBossHold, "");
}

// The notice is on when at least one locked boy or girl skin costs no more than the coins held.
// With 799 coins both glow at 10 and sushi at 300 are within reach, yet the answer is false, so
// arrows and food are left out. With the boy's neon owned, 999 is too little for astro at 1500 and
// the girl's neon at 1000, and one more coin turns the answer to true.
TEST_F(DataSkinTest, AffordableSkinNotice) {
    // The neon here has no costSkin, which reads as 0, so even an empty purse covers it.
    constexpr const char* kVideoOnly = R"({
      "listSkinConfig": [{"isCoin": true}, {"idSkin": 0, "nameSkin": "default"},
                         {"idSkin": 1, "nameSkin": "neon", "costAdsSkin": 3}],
      "listSkinConfigGirl": [{"isCoin": true}, {"idSkin": 0, "nameSkin": "default"}],
      "listSkinConfigArrow": [{"isCoin": true}], "listSkinConfigFood": [{"isCoin": true}]})";
    constexpr const char* kOnlyCoinEntries = R"({
      "listSkinConfig": [{"isCoin": true}, {"idSkin": 0, "nameSkin": "default"}],
      "listSkinConfigGirl": [{"isCoin": true}],
      "listSkinConfigArrow": [{"isCoin": true}], "listSkinConfigFood": [{"isCoin": true}]})";
    struct Case {
        const char* what;
        const char* catalogue;
        int coins;
        std::vector<std::pair<int, SkinFor>> unlocked;
        bool expected;
    };
    const Case cases[] = {
        {"nothing affordable; the free-coin entries cost 0 but are no skins", kSkins, 0, {}, false},
        {"only the arrow skin: arrows do not count", kSkins, 799, {}, false},
        {"neon exactly", kSkins, 800, {}, true},
        {"neon owned, astro too dear, girl neon too dear", kSkins, 999, {{2, SkinFor::boy}}, false},
        {"the girls are walked after the boys", kSkins, 1000, {{2, SkinFor::boy}}, true},
        {"everything owned", kSkins, 5000, {{2, SkinFor::boy}, {3, SkinFor::boy}, {2, SkinFor::girl}}, false},
        {"a locked skin priced 0", kVideoOnly, 0, {}, true},
        {"free-coin entries alone", kOnlyCoinEntries, 0, {}, false},
    };
    for (const Case& c : cases) {
        // The order matters: clearing the store also wipes coins and unlocks, so both are set
        // afterwards, and the unlocks come after Use because an index is turned into a skin's key
        // through the loaded catalogue.
        store.DeleteAll();
        Use(c.catalogue);
        VariableSystem::SetStoreCoin(c.coins);
        for (const auto& [id, kind] : c.unlocked) DataSkin::SetUnlock(id, true, kind);
        EXPECT_EQ(DataSkin::EnoughCoinForSkin(), c.expected) << c.what;
    }
}

// Names match exactly, case included, and only within their own kind. A name that isn't found
// gives -1 from GetIdByName and null from GetSkinByName.
TEST_F(DataSkinTest, LookUpByName) {
    struct Case {
        const char* name;
        SkinFor kind;
        int id;
    };
    const Case cases[] = {{"neon", SkinFor::boy, 2},      {"astro", SkinFor::boy, 3},
                          {"neon", SkinFor::girl, 2},     {"astro", SkinFor::girl, -1},
                          {"Neon", SkinFor::boy, -1},     {"", SkinFor::boy, -1},
                          {"default", SkinFor::food, -1}, {"donut", SkinFor::food, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(DataSkin::GetIdByName(c.name, c.kind), c.id) << c.name << " " << EnumName(c.kind);
        const SkinConfig* skin = DataSkin::GetSkinByName(c.name, c.kind);
        // Turns the entry's idSkin back into an index, so both lookups are held to the same
        // answer: the boy's astro has idSkin 2 and index 3.
        EXPECT_EQ(skin ? skin->idSkin + 1 : -1, c.id) << c.name;
    }
}

TEST_F(DataSkinTest, SkillsAndPricesByIndex) {
    EXPECT_EQ(DataSkin::GetSkillType(2, SkinFor::boy), SkillType::bonusCoin);
    EXPECT_EQ(DataSkin::GetSkillPercent(3, SkinFor::boy), 20.0f);
    EXPECT_EQ(DataSkin::GetSkillType(1, SkinFor::boy), SkillType::none);
    // The description is the translated term with {0} still in it; GetSkillText puts the
    // percentage there, so 10 gives "+10% coins after a win".
    EXPECT_EQ(DataSkin::GetSkillDescription(2, SkinFor::boy), "+{0}% coins after a win");
    EXPECT_EQ(DataSkin::GetSkillText(2, SkinFor::boy), "+10% coins after a win");
    EXPECT_EQ(DataSkin::GetSkillText(1, SkinFor::boy), "") << "no skill, no text";
    EXPECT_EQ(DataSkin::GetCostSkin(3, SkinFor::boy), 1500);
    EXPECT_EQ(DataSkin::GetCostAdsSkin(3, SkinFor::boy), 4);
    EXPECT_EQ(DataSkin::GetSpriteFood(2), "art/food/sushi.svg");
    EXPECT_EQ(DataSkin::GetSpriteDemo(1, SkinFor::arrow), "art/a/shop.svg");
    EXPECT_EQ(DataSkin::GetSke(SkinFor::girl), "rigs/girl/girl.rig.json");
    // Arrows have no rig of their own and get the boy's.
    EXPECT_EQ(DataSkin::GetSke(SkinFor::arrow), "rigs/boy/boy.rig.json");
    // From here the indices are outside their lists. The getters answer with 0, an empty string or
    // SkillType::none and log the bad index; the log is emptied first so that message must come
    // from these calls.
    Engine::Log::TakeCaptured();
    EXPECT_EQ(DataSkin::GetCostSkin(4, SkinFor::boy), 0);
    EXPECT_EQ(DataSkin::GetNameSkin(-1, SkinFor::girl), "");
    EXPECT_EQ(DataSkin::GetSkillType(9, SkinFor::boy), SkillType::none);
    EXPECT_NE(Engine::Log::TakeCaptured().find("does not exist"), std::string::npos);
}

// A bad entry ends its list there, so no skin after it takes another's index.
TEST_F(DataSkinTest, BadEntriesEndTheirList) {
    const std::string coin = R"({"isCoin": true})";
    const std::string def = R"({"idSkin": 0, "nameSkin": "default"})";
    // Wraps the entries as the boy list and keeps the other three lists minimal, so the row's own
    // entries decide the boy count.
    const auto boys = [&](const std::string& entries) {
        return R"({"listSkinConfigGirl": [{"isCoin": true}, {"idSkin": 0, "nameSkin": "default"}],
                   "listSkinConfigArrow": [{"isCoin": true}], "listSkinConfigFood": [{"isCoin": true}],
                   "listSkinConfig": [)" +
               entries + "]}";
    };
    // `count` is the number of boy entries left after reading, free-coin entry included. An entry
    // that can't be used is dropped along with what follows, so coin, default and a bad third
    // leave 2. A number that is merely out of range is corrected and its entry kept, which leaves
    // 3.
    struct Case {
        const char* what;
        std::string entries;
        int count;
        const char* problem;
    };
    const Case cases[] = {
        {"no free-coin entry first", def, 0, "must start with the free-coin entry"},
        {"a second free-coin entry", coin + "," + def + "," + coin, 2, "only the first entry"},
        {"idSkin off by one", coin + "," + def + R"(,{"idSkin": 2, "nameSkin": "neon", "costSkin": 5})", 2,
         "is not its index less one"},
        {"upper case name", coin + "," + def + R"(,{"idSkin": 1, "nameSkin": "Neon", "costSkin": 5})", 2,
         "upper-case"},
        {"repeated name", coin + "," + def + R"(,{"idSkin": 1, "nameSkin": "default", "costSkin": 5})", 2,
         "used before"},
        {"unknown skill", coin + "," + def + R"(,{"idSkin": 1, "nameSkin": "neon", "skillType": "fly"})", 2,
         "not one of its names"},
        {"a price as text", coin + "," + def + R"(,{"idSkin": 1, "nameSkin": "neon", "costSkin": "5"})", 2,
         "not a usable entry"},
        {"a price with a fraction", coin + "," + def + R"(,{"idSkin": 1, "nameSkin": "neon", "costSkin": 2.5})",
         2, "costSkin 2.5 is not a whole number"},
        {"a price past any int", coin + "," + def + R"(,{"idSkin": 1, "nameSkin": "neon", "costSkin": 1e300})",
         2, "costSkin 1e+300 is not a whole number"},
        {"percent past a float",
         coin + "," + def + R"(,{"idSkin": 1, "nameSkin": "neon", "costSkin": 5, "skillPercent": 1e39})", 2,
         "skillPercent 1e+39 is not a number from"},
        {"not an object", coin + "," + def + ",7", 2, "not a usable entry"},
        {"another kind's entry",
         coin + "," + def + R"(,{"idSkin": 1, "nameSkin": "neon", "skinFor": "girl"})", 2, "in the boy list"},
        {"negative price, kept", coin + "," + def + R"(,{"idSkin": 1, "nameSkin": "neon", "costSkin": -5})",
         3, "negative"},
        {"percent over 100, kept",
         coin + "," + def + R"(,{"idSkin": 1, "nameSkin": "neon", "costSkin": 5, "skillPercent": 300})", 3,
         "outside 0..100"},
        {"no default skin", coin, 1, "has no default skin"},
    };
    for (const Case& c : cases) {
        std::shared_ptr<const DataSkin> data;
        const CatalogueReport report = ReadReport(boys(c.entries), &data);
        // One bad entry shortens its list but must not cost the whole catalogue, so there is data
        // to look at in each row.
        ASSERT_NE(data, nullptr) << c.what;
        EXPECT_EQ(static_cast<int>(data->listSkinConfig.size()), c.count) << c.what;
        EXPECT_NE(report.Text().find(c.problem), std::string::npos) << c.what << "\n" << report.Text();
        // Checks the kept entries after correction: a costSkin of -5 must not stay below 0, or
        // buying would add coins, and a skillPercent of 300 must come down to 100 or less.
        for (const SkinConfig& skin : data->listSkinConfig) {
            EXPECT_GE(skin.costSkin, 0) << c.what;
            EXPECT_LE(skin.skillPercent, 100.0f) << c.what;
        }
    }
}

// The files are removed after SetUp and the catalogue is read again, so the check has to look at
// the disk at that moment. One missing receptor out of four lanes is enough to drop glow, leaving
// the free-coin entry and the default.
TEST_F(DataSkinTest, MissingArtEndsArrowAndFoodLists) {
    std::filesystem::remove(folder() / "art/b/receptor_right.svg");
    std::filesystem::remove(folder() / "art/food/sushi.svg");
    std::shared_ptr<const DataSkin> data;
    const CatalogueReport report = ReadReport(kSkins, &data);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->listSkinConfigArrow.size(), 2u);
    EXPECT_EQ(data->listSkinConfigFood.size(), 2u);
    EXPECT_NE(report.Text().find("receptor_right.svg"), std::string::npos) << report.Text();
    EXPECT_NE(report.Text().find("art/food/sushi.svg"), std::string::npos) << report.Text();
}

// Both neons are sold for videos, 3 for the boy and 2 for the girl, and would count them under the
// one key neon_CountAdsWatched, so watching for one would pay for the other. The sample catalogue
// avoids this by selling the girl's neon for coins only.
TEST_F(DataSkinTest, SoldSkinsOfTwoKindsMayNotShareAVideoCount) {
    constexpr const char* kShared = R"({
      "listSkinConfig": [{"isCoin": true}, {"idSkin": 0, "nameSkin": "default"},
                         {"idSkin": 1, "nameSkin": "neon", "costSkin": 5, "costAdsSkin": 3}],
      "listSkinConfigGirl": [{"isCoin": true}, {"idSkin": 0, "nameSkin": "default"},
                             {"idSkin": 1, "nameSkin": "neon", "costSkin": 5, "costAdsSkin": 2}],
      "listSkinConfigArrow": [{"isCoin": true}], "listSkinConfigFood": [{"isCoin": true}]})";
    EXPECT_NE(ReadReport(kShared).Text().find("shares its video count"), std::string::npos);
}

// Text that isn't JSON leaves each list empty, without even a default, so callers must be ready
// for a null current skin.
TEST_F(DataSkinTest, UnreadableCatalogueLeavesNothingEquipped) {
    Use("{not json");
    for (const SkinFor kind : kKinds) {
        EXPECT_EQ(DataSkin::Count(kind), 0);
        EXPECT_EQ(DataSkin::GetCurrentSkinUsed(kind), nullptr);
    }
    EXPECT_FALSE(DataSkin::EnoughCoinForSkin());
}

// The catalogue the game ships, read from the build's assets.
class DataSkinShipped : public ::testing::Test {
protected:
    // The empty root means the build's assets. The resets follow it, so catalogues loaded by an
    // earlier test from its own folder are read afresh from there.
    void SetUp() override {
        Engine::Log::SetQuiet(true);
        CustomPlayerPrefs::SetStore(&store_);
        Engine::Resources::SetRoot({});
        DataSkin::asset.Reset();
        Localization::Reset();
    }
    void TearDown() override {
        DataSkin::asset.Reset();
        Localization::Reset();
        CustomPlayerPrefs::SetStore(nullptr);
        Engine::Log::SetQuiet(false);
    }
    Engine::MemoryStore store_;
};

// Reads the file apart from the shared asset in order to get its report; the shared one would only
// show the entries that were left.
TEST_F(DataSkinShipped, LoadsWithoutProblems) {
    CatalogueReport report("data/skins.json");
    EXPECT_NE(CatalogueLoader::FromFile<DataSkin>("data/skins.json", &DataSkin::Read, report), nullptr);
    EXPECT_TRUE(report.ok()) << report.Text();
}

// The order of the names matters as much as the names. A profile stores the worn skin as an index,
// so moving a skin in the list would change what players wear.
TEST_F(DataSkinShipped, HasTheRigsSkinNamesAndSetsOfArt) {
    struct Case {
        SkinFor kind;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {SkinFor::boy, {"default", "neon", "astro", "royal"}},
        {SkinFor::girl, {"default", "sunset", "cyber"}},
        {SkinFor::arrow, {"default", "candy", "pixel", "crystal"}},
        {SkinFor::food, {"donut", "sushi", "burger"}},
    };
    for (const Case& c : cases) {
        // One more than the names, for the free-coin entry. It stops the test at once on a
        // mismatch, since the loop below would then ask for indices that don't exist.
        ASSERT_EQ(DataSkin::Count(c.kind), static_cast<int>(c.names.size()) + 1) << EnumName(c.kind);
        for (std::size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(DataSkin::GetNameSkin(static_cast<int>(i) + 1, c.kind), c.names[i]);
    }
    // The default at index 1 is left out, as it may rely on the fallbacks; skins that are sold
    // must bring their own hold and splash pieces.
    for (int id = 2; id < DataSkin::Count(SkinFor::arrow); ++id) {
        for (int d = 0; d < 4; ++d) {
            const SpriteNoteGroup& g = DataSkin::GetSpriteNoteGroup(id, static_cast<ArrowDir>(d));
            for (const std::string* piece :
                 {&g.sprNoteObjPress, &g.sprNoteConfirm, &g.sprSplash, &g.sprNoteHold, &g.sprNoteHoldEnd,
                  &g.sprNoteHoldClick, &g.sprNoteHoldEndClick})
                EXPECT_NE(piece->find("art/skins/arrow/"), std::string::npos)
                    << "arrow skin " << id << " lane " << d << " lacks a piece of its own: " << *piece;
            // Without art of its own the opponent's note falls back to the player's path, so equal
            // paths would mean the piece is missing.
            EXPECT_NE(g.sprNoteBoss, g.sprNoteObj) << "arrow skin " << id << " draws its opponent's notes";
        }
    }
}

TEST_F(DataSkinShipped, SkillsAreDescribedInEveryLanguage) {
    const TermTable& terms = Localization::asset.Value();
    for (const SkinFor kind : {SkinFor::boy, SkinFor::girl}) {
        for (int id = 1; id < DataSkin::Count(kind); ++id) {
            const SkinConfig& skin = *DataSkin::GetSkin(id, kind);
            if (skin.skillType == SkillType::none) continue;
            EXPECT_GT(skin.skillPercent, 0.0f) << skin.nameSkin;
            const auto term = terms.terms.find(skin.skillDescription);
            // Stops here when the term is missing, because the loop below goes through the
            // iterator.
            ASSERT_NE(term, terms.terms.end()) << skin.nameSkin << ": " << skin.skillDescription;
            for (const std::string& language : terms.languages) {
                const auto text = term->second.find(language);
                ASSERT_NE(text, term->second.end()) << skin.skillDescription << " " << language;
                // The percentage is put in place of {0}, so a translation without it would show
                // the skill with no number.
                EXPECT_NE(text->second.find("{0}"), std::string::npos)
                    << skin.skillDescription << " " << language;
            }
        }
    }
}

}  // namespace
