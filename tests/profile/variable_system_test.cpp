/*
 * Checks how the player's profile is persisted by calling VariableSystem's static getters and
 * setters against an in-memory store, then comparing the raw entry with the value read back. The
 * store is reached through a process-wide pointer in CustomPlayerPrefs, so the fixture installs
 * one before each test and clears it afterwards. A table of properties feeds three of the tests:
 * defaults and stored forms, DeleteAll, and agreement with StoredKeys. The other tests cover what
 * a table row can't show, such as per-mode keys, the key suffix, currency events, warnings and
 * clamping. The last two tests query StoredKeys without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/store/MemoryStore.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/StoredKeys.h"
#include "profile/VariableSystem.h"

namespace {

using Type = Engine::KeyValueStore::Type;
using VS = VariableSystem;

// The Text overloads turn each property type into a string, so that one table can hold expected
// values of different types and one comparison serves them.
std::string Text(int value) {
    return std::to_string(value);
}
// Without this overload a bool would be promoted to int and print as "1", and the table could not
// tell the getter's "true" from the stored 1.
std::string Text(bool value) {
    return value ? "true" : "false";
}
// to_chars without a precision writes the shortest digits that read back as the same float, so
// 0.16f gives "0.16" and 7200.0f gives "7200". std::to_string would give "0.160000" and match no
// row. The result is not null-terminated, hence the end pointer.
std::string Text(float value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}
// Passes strings through unchanged so that the PROPERTY macro can wrap string getters like the
// others.
std::string Text(const std::string& value) {
    return value;
}
std::string Text(NameMode value) {
    return std::string(EnumName(value));
}
std::string Text(TypePlay value) {
    return std::string(EnumName(value));
}

// Asks the store for the entry's type before reading it, so the result is the raw stored form: a
// bool written as an int comes back as "1", not "true".
std::string StoredText(const Engine::KeyValueStore& store, const std::string& key) {
    switch (store.TypeOf(key)) {
        case Type::Int:
            return Text(store.GetInt(key));
        case Type::Float:
            return Text(store.GetFloat(key));
        case Type::String:
            return store.GetString(key);
        case Type::None:
            break;
    }
    // A distinct marker keeps a missing entry apart from a stored empty string, which would come
    // back as "".
    return "<absent>";
}

// Looks the store up on each call. The table's lambdas are built once but run against many stores,
// so they must not hold on to one.
Engine::KeyValueStore& Store() {
    return CustomPlayerPrefs::Store();
}

// One row per stored property: the key that must hold it, in which store type, what a fresh profile reads,
// and what the store holds and the getter reads after `set`. Read-only properties are set straight in the
// store, which shows that they read their key. Per-mode keys are those of the default mode, FreeMode.
struct Property {
    const char* name;
    std::function<std::string()> get;
    // The full key as it stands in the store, with its suffix or mode already appended. Some keys,
    // such as TimerDuet, carry neither.
    const char* key;
    Type type;
    // The getter's text for an absent key, so a bool's default is written "true" or "false"
    // although the store would hold 1 or 0.
    const char* defaultValue;
    std::function<void()> set;
    // The raw entry after set, kept apart from reads because the two can differ: a true bool is
    // stored as "1", and TimeGetFreeSpin stores 30 but reads 1800, which is 30 times 60.
    const char* stored;
    const char* reads;
};

// Fills the first two fields of a row from one identifier, so the name shown in a failure can't
// drift from the getter that is called.
#define PROPERTY(Name) #Name, [] { return Text(VS::Name()); }

// The rows are built on first use and shared. Their lambdas capture nothing and act on whichever
// store is installed when they run. Two defaults depend on the fixture's SetUp: CountTimeGetHeart
// reads 60 because the heart period is set to one minute, and CountTimePlay reads 12.5 because
// that is the time since level load.
const std::vector<Property>& Profile() {
    // clang-format off
    static const std::vector<Property> rows = {
        {PROPERTY(TypeMode), "TypeMode_Kub", Type::String, "FreeMode", [] { VS::SetTypeMode(NameMode::StoryMode); }, "StoryMode", "StoryMode"},
        {PROPERTY(TypePlay), "TypePlay_Kub", Type::String, "Easy", [] { VS::SetTypePlay(TypePlay::Hard); }, "Hard", "Hard"},
        {PROPERTY(NameSong), "NameSong_Kub", Type::String, "tutorial", [] { VS::SetNameSong("lullaby"); }, "lullaby", "lullaby"},
        {PROPERTY(IDSong), "IDSong_FreeMode", Type::Int, "0", [] { VS::SetIDSong(5); }, "5", "5"},
        {PROPERTY(IdBoss), "IdBoss_FreeMode", Type::Int, "0", [] { VS::SetIdBoss(3); }, "3", "3"},
        {PROPERTY(CurrentSong), "CurrentSongFreeMode", Type::Int, "0", [] { VS::SetCurrentSong(2); }, "2", "2"},
        {PROPERTY(CurrentWeek), "CurrentWeek_Kub", Type::Int, "0", [] { VS::SetCurrentWeek(4); }, "4", "4"},
        {PROPERTY(IdTabSelected), "IdTabSelected_Kub", Type::Int, "0", [] { VS::SetIdTabSelected(2); }, "2", "2"},
        {PROPERTY(IdTabSelecting), "IdTabSelecting_Kub", Type::Int, "0", [] { VS::SetIdTabSelecting(3); }, "3", "3"},
        {PROPERTY(ShowListSong), "ShowListSongFreeMode", Type::Int, "false", [] { VS::SetShowListSong(true); }, "1", "true"},
        {PROPERTY(LevelCurrent), "LevelCurrent_Kub", Type::Int, "1", [] { VS::SetLevelCurrent(12); }, "12", "12"},
        {PROPERTY(IsStartNote), "IsStartNote_Kub", Type::Int, "false", [] { VS::SetIsStartNote(true); }, "1", "true"},
        {PROPERTY(MaxScore), "MaxScore_Kub", Type::Int, "0", [] { VS::SetMaxScore(340); }, "340", "340"},
        {PROPERTY(TotalScore), "TotalScore_Kub", Type::Int, "0", [] { VS::SetTotalScore(98765); }, "98765", "98765"},
        {PROPERTY(TotalCombo), "TotalCombo_Kub", Type::Int, "0", [] { VS::SetTotalCombo(77); }, "77", "77"},
        {PROPERTY(RatioRatingTMP), "RatioRatingTMP_Kub", Type::Float, "0", [] { VS::SetRatioRatingTMP(87.5f); }, "87.5", "87.5"},
        {PROPERTY(StoreCoin), "StoreCoin_Kub", Type::Int, "0", [] { VS::SetStoreCoin(1250); }, "1250", "1250"},
        {PROPERTY(StoreHeart), "StoreHeart_Kub", Type::Int, "7", [] { VS::SetStoreHeart(3); }, "3", "3"},
        {PROPERTY(MaxHeart), "MaxHeart_Kub", Type::Int, "7", [] { Store().SetInt("MaxHeart_Kub", 9); }, "9", "9"},
        {PROPERTY(CountTimeGetHeart), "CountTimeGetHeart_Kub", Type::Int, "60", [] { VS::SetCountTimeGetHeart(42); }, "42", "42"},
        {PROPERTY(TimeEndGame), "TimeEndGame_Kub", Type::String, "", [] { VS::SetTimeEndGame("saved"); }, "saved", "saved"},
        {PROPERTY(TotalCoinEarn), "TotalCoinEarn_Kub", Type::Int, "0", [] { VS::SetTotalCoinEarn(500); }, "500", "500"},
        {PROPERTY(TotalCoinSpent), "TotalCoinSpent_Kub", Type::Int, "0", [] { VS::SetTotalCoinSpent(200); }, "200", "200"},
        {PROPERTY(AmountFreeSpinLuckyWheel), "AmountFreeSpinLuckyWheel_Kub", Type::Int, "1", [] { VS::SetAmountFreeSpinLuckyWheel(0); }, "0", "0"},
        {PROPERTY(MaxSpinFree), "MaxSpinFree_Kub", Type::Int, "1", [] { Store().SetInt("MaxSpinFree_Kub", 2); }, "2", "2"},
        {PROPERTY(CountTimeGetSpinFree), "CountTimeGetSpinFree_Kub", Type::Int, "7200", [] { VS::SetCountTimeGetSpinFree(100); }, "100", "100"},
        {PROPERTY(TimeGetFreeSpin), "TimeGetFreeSpin_Kub", Type::Float, "7200", [] { Store().SetFloat("TimeGetFreeSpin_Kub", 30); }, "30", "1800"},
        {PROPERTY(IsClickRotate), "IsClickRotate_Kub", Type::Int, "false", [] { VS::SetIsClickRotate(true); }, "1", "true"},
        {PROPERTY(DayOfYearQuest), "DayOfYearQuest_Kub", Type::Int, "0", [] { VS::SetDayOfYearQuest(200); }, "200", "200"},
        {PROPERTY(IsClaimGiftQuest), "IsClaim_Kub", Type::Int, "false", [] { VS::SetIsClaimGiftQuest(true); }, "1", "true"},
        {PROPERTY(DateGift), "DateGift_Kub", Type::Int, "0", [] { VS::SetDateGift(45); }, "45", "45"},
        {PROPERTY(Date), "CountDateGift_Kub", Type::Int, "1", [] { VS::SetDate(4); }, "4", "4"},
        {PROPERTY(IdSkinUsing), "IdSkinUsing_Kub", Type::Int, "1", [] { VS::SetIdSkinUsing(6); }, "6", "6"},
        {PROPERTY(IdSkinGirlUsing), "IdSkinGirlUsing_Kub", Type::Int, "1", [] { VS::SetIdSkinGirlUsing(2); }, "2", "2"},
        {PROPERTY(IdSkinArrowUsing), "IdSkinArrowUsing_Kub", Type::Int, "1", [] { VS::SetIdSkinArrowUsing(3); }, "3", "3"},
        {PROPERTY(IdSkinFoodUsing), "IdSkinFoodUsing_Kub", Type::Int, "1", [] { VS::SetIdSkinFoodUsing(4); }, "4", "4"},
        {PROPERTY(DateCountAdsShop), "DateCountAdsShop", Type::Int, "0", [] { VS::SetDateCountAdsShop(31); }, "31", "31"},
        {PROPERTY(DayOfYear), "DayOfYear_Kub", Type::Int, "0", [] { VS::SetDayOfYear(150); }, "150", "150"},
        {PROPERTY(TotalDaysPlaying), "TotalDaysPlaying_Kub", Type::Int, "0", [] { VS::SetTotalDaysPlaying(9); }, "9", "9"},
        {PROPERTY(Vibration), "Vibration_Kub", Type::Int, "true", [] { VS::SetVibration(false); }, "0", "false"},
        {PROPERTY(OnNoteEnemy), "OnNoteEnemy_Kub", Type::Int, "true", [] { VS::SetOnNoteEnemy(false); }, "0", "false"},
        {PROPERTY(IndexLanguageSelected), "IndexLanguageSelected_Kub", Type::Int, "0", [] { VS::SetIndexLanguageSelected(5); }, "5", "5"},
        {PROPERTY(CheckNetWork), "CheckNetWork_Kub", Type::Int, "false", [] { VS::SetCheckNetWork(true); }, "1", "true"},
        {PROPERTY(IsRate), "IsRate_Kub", Type::Int, "false", [] { VS::SetIsRate(true); }, "1", "true"},
        {PROPERTY(IsShowRateFirst), "IsShowRateFirst_Kub", Type::Int, "false", [] { VS::SetIsShowRateFirst(true); }, "1", "true"},
        {PROPERTY(CountMatchShowRate), "CountMatchShowRate_Kub", Type::Int, "0", [] { VS::SetCountMatchShowRate(2); }, "2", "2"},
        {PROPERTY(IsShowPushFirst), "IsShowPushFirst_Kub", Type::Int, "false", [] { VS::SetIsShowPushFirst(true); }, "1", "true"},
        {PROPERTY(CountMatchShowPush), "CountMatchShowPush_Kub", Type::Int, "0", [] { VS::SetCountMatchShowPush(3); }, "3", "3"},
        {PROPERTY(CountMatchShowAds), "CountMatchShowAds", Type::Int, "0", [] { VS::SetCountMatchShowAds(4); }, "4", "4"},
        {PROPERTY(AutoPlay), "AutoPlay_Kub", Type::Int, "false", [] { VS::SetAutoPlay(true); }, "1", "true"},
        {PROPERTY(NoDie), "NoDie_Kub", Type::Int, "false", [] { VS::SetNoDie(true); }, "1", "true"},
        {PROPERTY(IsShowBtnWin), "IsShowBtnWin_Kub", Type::Int, "false", [] { VS::SetIsShowBtnWin(true); }, "1", "true"},
        {PROPERTY(InfiniteTime), "InfiniteTime", Type::Int, "false", [] { VS::SetInfiniteTime(true); }, "1", "true"},
        {PROPERTY(HideUI), "HideUI", Type::Int, "false", [] { VS::SetHideUI(true); }, "1", "true"},
        {PROPERTY(IsHackSongLuckyWheel), "IsHackSongLuckyWheel", Type::Int, "false", [] { VS::SetIsHackSongLuckyWheel(true); }, "1", "true"},
        {PROPERTY(IsShowMediation), "IsShowTestMediation", Type::Int, "false", [] { VS::SetIsShowMediation(true); }, "1", "true"},
        {PROPERTY(TimerDuet), "TimerDuet", Type::Float, "0.16", [] { VS::SetTimerDuet(0.25f); }, "0.25", "0.25"},
        {PROPERTY(OffsetMoveDuet), "OffsetMoveDuet", Type::Float, "0.1", [] { VS::SetOffsetMoveDuet(0.3f); }, "0.3", "0.3"},
        {PROPERTY(OffsetChangeScaleDuet), "OffsetChangeScaleDuet", Type::Float, "0.2", [] { VS::SetOffsetChangeScaleDuet(0.4f); }, "0.4", "0.4"},
        {PROPERTY(OffsetMoveFlatDuet), "OffsetMoveFlatDuet", Type::Float, "0.012", [] { VS::SetOffsetMoveFlatDuet(0.02f); }, "0.02", "0.02"},
        {PROPERTY(CountTimePlay), "CountTimePlay", Type::Float, "12.5", [] { Store().SetFloat("CountTimePlay", 95.5f); }, "95.5", "95.5"},
        {"GetUnlockAllSongStoryMode(tutorial)", [] { return Text(VS::GetUnlockAllSongStoryMode("tutorial")); },
         "tutorialUnlockAllSongStoryMode_Kub", Type::Int, "false", [] { VS::SetUnlockAllSongStoryMode("tutorial", 1); }, "1", "true"},
    };
    // clang-format on
    return rows;
}

#undef PROPERTY

// Gives each test its own store and puts the process-wide state that the getters depend on (clock,
// log, remote period, callbacks) into a known condition. Anything a test sets globally has to be
// undone here, or it leaks into the next one.
class VariableSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        CustomPlayerPrefs::SetStore(&store);
        Engine::Log::SetQuiet(true);
        // Throws away text captured earlier, because several tests count the lines in the log and
        // expect to start from none.
        Engine::Log::TakeCaptured();
        Engine::Time::Reset();
        // Has to follow Reset, which would otherwise wipe it. The value is the expected default in
        // the CountTimePlay row.
        Engine::Time::timeSinceLevelLoad = 12.5;
        // One minute makes the 60 seconds that the CountTimeGetHeart row expects as its default.
        VS::SetRemoteTimeGetHeartMinutes(1);
        VS::SetStoryWeeksProvider({});
        VS::SetCurrencyEventSink({});
    }
    void TearDown() override {
        // The installed store is either the fixture's member or a test's local one, and neither
        // outlives the test, so the global pointer must not keep pointing at it.
        CustomPlayerPrefs::SetStore(nullptr);
        VS::SetStoryWeeksProvider({});
        // The currency test installs a sink that captures its local vectors by reference. They are
        // gone by now, so the sink has to be dropped before anything writes a coin total again.
        VS::SetCurrencyEventSink({});
        Engine::Time::Reset();
        Engine::Log::SetQuiet(false);
    }

    Engine::MemoryStore store;
};

TEST_F(VariableSystemTest, EveryPropertyHasItsKeyStoredFormAndDefault) {
    for (const Property& p : Profile()) {
        // A new store for each row keeps rows independent. With a shared one, the first row would
        // leave StoryMode behind and IDSong would then be written under IDSong_StoryMode instead
        // of the key in its row.
        Engine::MemoryStore fresh;
        CustomPlayerPrefs::SetStore(&fresh);
        // The default can only be seen before set runs, so this check has to come first.
        EXPECT_EQ(p.get(), p.defaultValue) << p.name << " on a fresh profile";
        p.set();
        EXPECT_EQ(fresh.TypeOf(p.key), p.type) << p.name << " stored under " << p.key;
        // Compares the raw entry as well as the getter below. A getter and setter that agreed on a
        // wrong key or form would pass the read-back check alone.
        EXPECT_EQ(StoredText(fresh, p.key), p.stored) << p.name << " stored under " << p.key;
        EXPECT_EQ(p.get(), p.reads) << p.name << " read back";
        EXPECT_EQ(fresh.saves, 0) << p.name << ": a setter must not flush";
    }
}

TEST_F(VariableSystemTest, DeleteAllReturnsEveryPropertyToItsDefault) {
    // Written together, every property still reads its own value: no two share a key.
    for (const Property& p : Profile()) p.set();
    // Reading in a second pass lets a later write that hit an earlier key show up. The first row
    // has switched the mode to StoryMode, so the per-mode rows write and read their StoryMode keys
    // here, not the FreeMode keys named in the table.
    for (const Property& p : Profile())
        EXPECT_EQ(p.get(), p.reads) << p.name << " with the whole profile set";

    // This removes the stored mode too, so the per-mode getters below go back to their FreeMode
    // keys and must find those absent.
    CustomPlayerPrefs::DeleteAll();
    for (const Property& p : Profile()) EXPECT_EQ(p.get(), p.defaultValue) << p.name << " after DeleteAll";
    EXPECT_GE(store.saves, 1) << "DeleteAll flushes at once";
}

TEST_F(VariableSystemTest, PerModePropertiesKeepOneValuePerMode) {
    VS::SetTypeMode(NameMode::StoryMode);
    VS::SetIDSong(5);
    // The setter takes the key from the mode in force at the moment of the call, so changing the
    // mode later moves no data.
    EXPECT_EQ(store.GetInt("IDSong_StoryMode"), 5);
    VS::SetTypeMode(NameMode::FreeMode);
    EXPECT_EQ(VS::IDSong(), 0) << "free mode's IDSong is untouched";
    VS::SetIDSong(8);
    VS::SetTypeMode(NameMode::StoryMode);
    // The 8 written under FreeMode must not have reached this entry, which still holds the 5 from
    // the first step.
    EXPECT_EQ(VS::IDSong(), 5);

    // Covers the other per-mode properties. Each case names the mode to select first, the write,
    // and the key that must then exist.
    struct Case {
        NameMode mode;
        std::function<void()> set;
        const char* key;
    };
    const Case cases[] = {
        {NameMode::DuetMode, [] { VS::SetIdBoss(3); }, "IdBoss_DuetMode"},
        {NameMode::StoryMode, [] { VS::SetCurrentSong(4); }, "CurrentSongStoryMode"},
        {NameMode::DuetMode, [] { VS::SetShowListSong(true); }, "ShowListSongDuetMode"},
    };
    for (const Case& c : cases) {
        // Must come before the write, since the setter builds its key from the current mode.
        VS::SetTypeMode(c.mode);
        c.set();
        EXPECT_TRUE(store.HasKey(c.key)) << c.key;
    }
}

// With no stored balance the getter returns the current ceiling; once a balance is stored, that
// value wins.
TEST_F(VariableSystemTest, StoreHeartFollowsMaxHeartUntilWritten) {
    store.SetInt("MaxHeart_Kub", 10);
    EXPECT_EQ(VS::StoreHeart(), 10);
    // Writes the same number the getter already returned. What ends the link to MaxHeart is
    // therefore the presence of the entry, not a value that differs from the ceiling.
    VS::SetStoreHeart(10);
    store.SetInt("MaxHeart_Kub", 12);
    EXPECT_EQ(VS::StoreHeart(), 10) << "a written balance no longer follows the ceiling";
}

TEST_F(VariableSystemTest, BooleansAreTrueOnlyForOne) {
    struct Case {
        int stored;
        bool reads;
    };
    // The 2 and the -1 rule out a plain non-zero test: only a stored 1 reads as true.
    const Case cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const Case& c : cases) {
        store.SetInt("Vibration_Kub", c.stored);  // default true, so a false read comes from the stored value
        EXPECT_EQ(VS::Vibration(), c.reads) << "stored " << c.stored;
    }
}

TEST_F(VariableSystemTest, TypePlayReadsOnlyExactMemberNames) {
    struct Case {
        const char* stored;
        TypePlay reads;
    };
    // A wrong case, an unknown name, a digit, an empty string and a trailing space each fall back
    // to Easy, the same value an absent key gives. The Hard and Normal rows show that exact names
    // still get through, so the fallback isn't hiding a getter that ignores the store.
    const Case cases[] = {
        {"easy", TypePlay::Easy},     {"Extreme", TypePlay::Easy}, {"2", TypePlay::Easy},
        {"", TypePlay::Easy},         {"Hard ", TypePlay::Easy},   {"Hard", TypePlay::Hard},
        {"Normal", TypePlay::Normal},
    };
    for (const Case& c : cases) {
        store.SetString("TypePlay_Kub", c.stored);
        EXPECT_EQ(VS::TypePlay(), c.reads) << '"' << c.stored << '"';
    }
}

// The text stored under NameGame is appended to the key names, so "StoreCoin" becomes
// "StoreCoin_Zed". While that entry is absent the suffix is "_Kub".
TEST_F(VariableSystemTest, SuffixIsReadFromNameGameForEveryKey) {
    VS::SetStoreCoin(10);
    VS::SetTypeMode(NameMode::StoryMode);
    // Written straight into the store between two calls, and expected to take effect at the next
    // one. A suffix cached in memory would fail the checks below.
    store.SetString("NameGame", "_Zed");

    EXPECT_EQ(VS::StoreCoin(), 0) << "the coins of the old suffix are not seen";
    // The mode's own key carries the suffix as well, so the StoryMode saved under "_Kub" is out of
    // sight and the default is read.
    EXPECT_EQ(VS::TypeMode(), NameMode::FreeMode);
    VS::SetStoreCoin(5);
    VS::SetUnlockAllSongStoryMode("tutorial", 1);
    VS::SetListIDWeekSort("b");
    EXPECT_EQ(store.GetInt("StoreCoin_Zed"), 5);
    EXPECT_EQ(store.GetInt("StoreCoin_Kub"), 10);
    // Here the song name goes in front and the suffix still goes last, after the fixed part of the
    // key.
    EXPECT_EQ(store.GetInt("tutorialUnlockAllSongStoryMode_Zed"), 1);
    EXPECT_EQ(store.GetString("_WeekSort_Zed"), "b");

    // Removing the entry brings back "_Kub", and with it the 10 coins and the mode that were set
    // before the switch. Changing the suffix hides a profile without erasing it.
    store.DeleteKey("NameGame");
    EXPECT_EQ(VS::StoreCoin(), 10);
    EXPECT_EQ(VS::TypeMode(), NameMode::StoryMode);
}

TEST_F(VariableSystemTest, WeekSortListsTheWeeksOfTheUnlockedSongs) {
    VS::SetStoryWeeksProvider([] {
        // The position in the outer list is the week number, counted from 0. Song "c" stands in
        // weeks 1 and 3 so that a name with two weeks can be tested.
        return std::vector<std::vector<std::string>>{{"tutorial"}, {"c", "d"}, {"b", "e"}, {"f", "c"}};
    });
    struct Case {
        const char* stored;
        std::vector<int> weeks;
    };
    // For "a,b", "a" is in no week and adds nothing, while "b" is in week 2, giving {2}. For
    // "b,,e" both names are in week 2 and the result is {2, 2}, so repeated weeks are not merged.
    const Case cases[] = {
        {"", {}},           {"a,b", {2}}, {"c", {1, 3}},  // a name in two weeks adds both, in week order
        {"b,c", {2, 1, 3}},                               // list order first
        {"B,a", {}},                                      // names match exactly, case included
        {"b,,e", {2, 2}},                                 // empty items are kept and match nothing
    };
    for (const Case& c : cases) {
        store.SetString("_WeekSort_Kub", c.stored);
        EXPECT_EQ(VS::GetListIDWeekSort(), c.weeks) << '"' << c.stored << '"';
    }

    // The last case left "b,,e" behind. The key has to go first so that the appends start from
    // nothing.
    store.DeleteKey("_WeekSort_Kub");
    VS::SetListIDWeekSort("a");
    // Despite its name, the setter adds to the list: the second call joins "b" to the stored "a"
    // with a comma, and the first call put no comma before its item.
    VS::SetListIDWeekSort("b");
    EXPECT_EQ(store.GetString("_WeekSort_Kub"), "a,b");

    // The stored list is still "a,b" at this point, so an empty result comes from the missing
    // catalogue and not from missing data.
    VS::SetStoryWeeksProvider({});
    EXPECT_TRUE(VS::GetListIDWeekSort().empty()) << "without a story catalogue no song has a week";
}

// The period is given in minutes and read in seconds, so 2 gives 120 and 0.5 gives 30. Zero,
// negative, non-finite and very small values (0.001 minutes would be 0.06 s) are replaced by 60 s.
TEST_F(VariableSystemTest, HeartPeriodFallsBackToOneMinute) {
    struct Case {
        float minutes;
        float seconds;
        bool warns;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {0, 60, true},   {0.001f, 60, true}, {-1, 60, true},  {std::nanf(""), 60, true},
        {inf, 60, true}, {-inf, 60, true},   {2, 120, false}, {0.5f, 30, false},
        {1, 60, false},
    };
    for (const Case& c : cases) {
        VS::SetRemoteTimeGetHeartMinutes(c.minutes);
        EXPECT_EQ(VS::TimeGetHeart(), c.seconds) << c.minutes << " minutes";
        // Nothing has stored a countdown in this test, so the getter returns its default, which
        // follows the period now in force.
        EXPECT_EQ(VS::CountTimeGetHeart(), static_cast<int>(c.seconds))
            << "the countdown starts at one period";
        // One more read before the log is examined. The period has been asked for repeatedly in
        // this round, yet a bad value may add only one line.
        VS::TimeGetHeart();
        // Taking the log also empties it, so each round counts its own lines. Consecutive bad
        // values must each warn again.
        const std::string log = Engine::Log::TakeCaptured();
        const auto warnings = std::count(log.begin(), log.end(), '\n');
        EXPECT_EQ(warnings, c.warns ? 1 : 0) << c.minutes << " minutes: " << log;
    }
}

TEST_F(VariableSystemTest, CoinTotalsReportCurrencyEventsAfterWriting) {
    std::vector<VS::CurrencyEvent> events;
    std::vector<int> totalsSeen;
    // The sink reads the total back while the event is being delivered. If the setter reported
    // before writing, totalsSeen would hold the old 0 instead of 150 and 30.
    VS::SetCurrencyEventSink([&](const VS::CurrencyEvent& e) {
        events.push_back(e);
        totalsSeen.push_back(e.flow == "source" ? VS::TotalCoinEarn() : VS::TotalCoinSpent());
    });
    VS::SetLevelCurrent(4);
    VS::SetTotalCoinEarn(150);
    VS::SetTotalCoinSpent(30);

    // An assertion that ends the test, because the lines below index into events and would run
    // past its end if one were missing.
    ASSERT_EQ(events.size(), 2u);
    const VS::CurrencyEvent& earn = events[0];
    EXPECT_EQ(earn.flow, "source");
    EXPECT_EQ(earn.currency, "coin");
    // Both totals start from 0 here, so the 150 is equally the new total and the rise. This check
    // can't tell the two apart.
    EXPECT_EQ(earn.amount, 150);
    EXPECT_EQ(earn.place, "ANYWHERE");
    EXPECT_EQ(earn.level, 4);
    EXPECT_EQ(events[1].flow, "sink");
    EXPECT_EQ(events[1].amount, 30);
    EXPECT_EQ(totalsSeen, (std::vector<int>{150, 30})) << "the new total is stored before it is reported";
}

// Coins, hearts, free spins and the coin totals are counts the player owns. A stored count below 0 (an edited
// or damaged profile) reads as 0 with one warning however often it is read (counters read it every frame),
// and stays as it was stored until the game changes it.
TEST_F(VariableSystemTest, ABalanceStoredBelowZeroReadsAsZeroWithOneWarning) {
    struct Case {
        const char* key;
        std::function<int()> get;
        std::function<void(int)> set;
    };
    // StoreHeart belongs here even though its default follows MaxHeart: a negative entry is
    // present, so it reads as 0 and not as the ceiling.
    const Case cases[] = {
        {"StoreCoin_Kub", VS::StoreCoin, VS::SetStoreCoin},
        {"StoreHeart_Kub", VS::StoreHeart, VS::SetStoreHeart},
        {"TotalCoinEarn_Kub", VS::TotalCoinEarn, VS::SetTotalCoinEarn},
        {"TotalCoinSpent_Kub", VS::TotalCoinSpent, VS::SetTotalCoinSpent},
        {"AmountFreeSpinLuckyWheel_Kub", VS::AmountFreeSpinLuckyWheel, VS::SetAmountFreeSpinLuckyWheel},
    };
    for (const Case& c : cases) {
        // The smallest int is tried because it has no positive counterpart, so code that negated
        // it would overflow. The -5 stands for an ordinary bad value.
        for (const int stored : {-5, std::numeric_limits<int>::min()}) {
            Engine::MemoryStore fresh;
            CustomPlayerPrefs::SetStore(&fresh);
            fresh.SetInt(c.key, stored);
            // Sixty reads stand for a counter polled each frame. The log is then expected to hold
            // exactly one line, not sixty.
            for (int frame = 0; frame < 60; ++frame)
                EXPECT_EQ(c.get(), 0) << c.key << " stored as " << stored;
            const std::string log = Engine::Log::TakeCaptured();
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.key << ": " << log;
            EXPECT_NE(log.find(c.key), std::string::npos) << log;
            // The getter corrects only what it returns. Writing the 0 back during a read would
            // lose the stored number.
            EXPECT_EQ(fresh.GetInt(c.key), stored) << c.key << ": only read, so left as stored";

            c.set(-7);
            EXPECT_EQ(fresh.GetInt(c.key), 0) << c.key << ": a write below 0 stores 0";
            // Discards whatever the write may have logged, so that the next round's count of one
            // isn't upset by it.
            Engine::Log::TakeCaptured();
        }
    }
}

// Setters change the store in memory only; the flush count moves from 0 to 1 when Save is called.
TEST_F(VariableSystemTest, SaveFlushesTheStore) {
    VS::SetStoreCoin(1);
    EXPECT_EQ(store.saves, 0);
    VS::Save();
    EXPECT_EQ(store.saves, 1);
}

// The command line's --set checks values against StoredKeys: every property's key must be in it, with the
// store type its getter reads and a range that holds the value the property itself stores.
TEST_F(VariableSystemTest, StoredKeysKnowEveryPropertyWithItsTypeAndRange) {
    for (const Property& p : Profile()) {
        const StoredKey* entry = StoredKeys::Find(p.key);
        // Ends the test at the first missing key, because entry is dereferenced right below.
        ASSERT_NE(entry, nullptr) << p.name << ": " << p.key << " is not in StoredKeys";
        // Translates between two separate enums. Whatever is neither Float nor Text counts as Int,
        // which is also how the table's bools are stored.
        const Type type = entry->type == StoredKey::Type::Float  ? Type::Float
                          : entry->type == StoredKey::Type::Text ? Type::String
                                                                 : Type::Int;
        EXPECT_EQ(type, p.type) << p.name << " under " << p.key;
        // Text entries have no numeric range to check, and std::stod would throw on a value such
        // as "StoryMode".
        if (entry->type == StoredKey::Type::Text) continue;
        // Uses the raw form, since the range applies to what is stored: TimeGetFreeSpin is checked
        // as 30, not as the 1800 its getter returns, and a bool as 1.
        const double stored = std::stod(p.stored);
        EXPECT_GE(stored, entry->min) << p.name << " under " << p.key;
        EXPECT_LE(stored, entry->max) << p.name << " under " << p.key;
    }
}

// A balance is a count from 0 to INT_MAX (profile/Balance.h): --set must not take anything else for one.
TEST(StoredKeys, EveryBalanceIsACount) {
    int balances = 0;
    for (const StoredKey& entry : StoredKeys::All()) {
        // Entries are listed without a suffix, while IsBalanceKey expects a complete key, so the
        // usual suffix is added before asking.
        const std::string key = std::string(entry.name) + "_Kub";
        if (!VS::IsBalanceKey(key)) continue;
        ++balances;
        EXPECT_EQ(entry.type, StoredKey::Type::Int) << key;
        EXPECT_EQ(entry.min, 0) << key;
        EXPECT_EQ(entry.max, std::numeric_limits<int>::max()) << key;
    }
    // Without this count the test would pass even if no entry were recognised as a balance. It has
    // to be raised when a balance is added.
    EXPECT_EQ(balances, 5) << "StoreCoin, StoreHeart, TotalCoinEarn, TotalCoinSpent, AmountFreeSpinLuckyWheel";
}

// Find must recognise the key's complete shape, whether the entry's name stands at its start or at
// its end, and must not settle for a partial match.
TEST(StoredKeys, KeysAreMatchedByTheirWholeForm) {
    struct Case {
        const char* key;
        const char* entry;  // nullptr: not a key the game reads
    };
    // DayOfYearQuest_Kub must not answer to the shorter DayOfYear, and a key ending in _Score_TMP
    // must not answer to _Score. IDSong_Story fails because what follows the name isn't a complete
    // mode, "_IsUnLock" alone fails because nothing precedes it, and Audio Offset accepts no
    // suffix.
    const Case cases[] = {
        {"StoreCoin_Kub", "StoreCoin"},
        {"StoreCoin", "StoreCoin"},  // a game suffix may be empty
        {"DayOfYear_Kub", "DayOfYear"},
        {"DayOfYearQuest_Kub", "DayOfYearQuest"},
        {"DayOfYearX_Kub", nullptr},
        {"IDSong_StoryMode", "IDSong_"},
        {"IDSong_Story", nullptr},
        {"Audio Offset", "Audio Offset"},
        {"Audio Offset_Kub", nullptr},
        {"thunder-run_FreeMode_IsUnLock", "_IsUnLock"},
        {"_IsUnLock", nullptr},
        {"tutorial_Easy_FreeMode_Score", "_Score"},
        {"tutorial_StoryMode_Score_TMP", "_Score_TMP"},
        {"MaxScore_Kub", "MaxScore"},
        {"RatioRatingSongtutorialFreeModeEasy", "RatioRatingSong"},
        {"Mystery", nullptr},
    };
    for (const Case& c : cases) {
        const StoredKey* entry = StoredKeys::Find(c.key);
        if (!c.entry) {
            // The streamed message is evaluated only when the expectation fails, that is when
            // entry is not null, so reading its name here can't dereference a null pointer.
            EXPECT_EQ(entry, nullptr) << c.key << " answers to " << entry->name;
            continue;
        }
        ASSERT_NE(entry, nullptr) << c.key;
        EXPECT_EQ(entry->name, c.entry) << c.key;
    }
}

}  // namespace
