/*
 * Checks what CustomPlayerPrefs reads and writes through a key-value store: exact text for
 * doubles, dates and records, defaults for missing keys, and conversion of values stored under
 * another type. Tests either write through Prefs and inspect the store, or plant a raw value in
 * the store and read it through Prefs. The bound store, the clock and the captured log are shared
 * state, so the fixture sets and clears them around its tests. Taking the captured log also
 * empties it, so loops take it once per check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "platform/device/Clock.h"
#include "platform/engine/Log.h"
#include "platform/store/MemoryStore.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/JsonFields.h"

namespace {

using Prefs = CustomPlayerPrefs;

struct Volume {
    double music = 1;
    float sound = 1;
    std::string preset = "default";
};
QUAVERA_JSON_RECORD(Volume, music, sound, preset)

std::uint64_t Bits(double value) {
    // Copies the bytes because == cannot tell the two zeros apart: -0.0 == 0.0 is true, yet their
    // sign bits differ.
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Gives each test its own empty store. Prefs is handed only its address, so the binding has to end
// before the member is destroyed; gtest calls TearDown before the fixture's destructor, which
// gives that order.
class CustomPlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::SetStore(&store);
        Engine::Log::SetQuiet(true);
        Engine::Log::TakeCaptured();
    }
    void TearDown() override {
        Prefs::SetStore(nullptr);
        Engine::Clock::Install(nullptr);
        Engine::Log::SetQuiet(false);
    }

    Engine::MemoryStore store;
};

// Stored text in the "G17" shape and an exact read-back, compared bit for bit so -0 and 0 differ.
void ExpectDoublesRoundTrip(const char* where) {
    struct Case {
        double value;
        const char* stored;
    };
    // Seventeen significant digits tell any two doubles apart, so 0.1 is stored as
    // 0.10000000000000001. The rows also pin where the notation changes: 1e16 has 17 digits and
    // stays plain, 1e17 would need 18 and becomes 1E+17, and 1e-5 gets a two-digit exponent, E-05.
    const Case cases[] = {
        {0.1, "0.10000000000000001"},
        {1e-300, "1E-300"},
        {DBL_MAX, "1.7976931348623157E+308"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::denorm_min(), "4.9406564584124654E-324"},
        {DBL_MIN / 3, "7.4169128616906696E-309"},
        {1e-5, "1.0000000000000001E-05"},
        {1e17, "1E+17"},
        {1e16, "10000000000000000"},
        {-123.456, "-123.456"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        Prefs::SetDouble("d", c.value);
        EXPECT_EQ(Prefs::GetString("d"), c.stored) << where;
        EXPECT_EQ(Bits(Prefs::GetDouble("d", 7.0)), Bits(c.value)) << where << ": " << c.stored;
    }
    // NaN stays out of the table because it is unequal even to itself; isnan is the one property
    // asked of it.
    Prefs::SetDouble("d", std::nan(""));
    EXPECT_EQ(Prefs::GetString("d"), "NaN") << where;
    EXPECT_TRUE(std::isnan(Prefs::GetDouble("d"))) << where;

    Prefs::SetObjectValue("volume", Volume{0.1, 0.75f, "loud"});
    const std::optional<Volume> volume = Prefs::GetObjectValue<Volume>("volume");
    // A failure here leaves only this helper, not the calling test, and guards the dereferences
    // below.
    ASSERT_TRUE(volume) << where;
    EXPECT_EQ(Bits(volume->music), Bits(0.1)) << where;
    EXPECT_EQ(volume->sound, 0.75f) << where;
    EXPECT_NE(Prefs::GetString("volume").find(R"("sound":0.75)"), std::string::npos) << where;
}

// Sets a C and C++ global locale for one scope and puts back the old ones.
class GlobalLocale {
public:
    // setlocale with a null name only asks for the current setting. Its result points to storage
    // that the next setlocale call may overwrite, so it is copied into a string before the body
    // changes anything.
    explicit GlobalLocale(const char* name) : oldC_(std::setlocale(LC_ALL, nullptr)), oldCpp_(std::locale()) {
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
        // std::locale throws for a name it does not know, so it is built only after setlocale has
        // accepted the name.
        if (ok_) std::locale::global(std::locale(name));
    }
    ~GlobalLocale() {
        std::setlocale(LC_ALL, oldC_.c_str());
        std::locale::global(oldCpp_);
    }
    bool ok() const { return ok_; }

private:
    std::string oldC_;
    std::locale oldCpp_;
    bool ok_ = false;
};

TEST_F(CustomPlayerPrefsTest, DoublesRoundTripExactly) {
    ExpectDoublesRoundTrip("C locale");
}

TEST_F(CustomPlayerPrefsTest, DoublesAndRecordsIgnoreTheGlobalLocale) {
    GlobalLocale german("de_DE.UTF-8");
    if (!german.ok()) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    // Proves that the comma is really in use. Without this check the round trip could pass under a
    // locale that still writes a point, and would show nothing.
    char decimalComma[8];
    std::snprintf(decimalComma, sizeof decimalComma, "%.1f", 0.5);
    ASSERT_STREQ(decimalComma, "0,5") << "the locale is in force";
    ExpectDoublesRoundTrip("de_DE locale");
    Prefs::SetString("d", "0,5");
    EXPECT_EQ(Prefs::GetDouble("d", 7.0), 7.0) << "a comma is not read as a decimal point";
}

TEST_F(CustomPlayerPrefsTest, UnreadableDoublesGiveTheDefault) {
    struct Case {
        const char* stored;
        double reads;
        bool warns;
    };
    // Text must be a number from end to end, apart from blanks around it: 1.5x is refused rather
    // than read as 1.5, and 1e999 is refused because it overflows a double. Empty text gives the
    // default silently.
    const Case cases[] = {
        {"abc", 2.5, true}, {"1.5x", 2.5, true},   {"1,5", 2.5, true},       {"1e999", 2.5, true},
        {"", 2.5, false},   {" 1.5 ", 1.5, false}, {"-2E-3", -0.002, false},
    };
    for (const Case& c : cases) {
        store.SetString("d", c.stored);
        EXPECT_EQ(Prefs::GetDouble("d", 2.5), c.reads) << '"' << c.stored << '"';
        // The four bad texts share one key and one binding, yet each must warn, unlike the
        // once-per-key warnings for values of another type. Taking the log here keeps one row's
        // warning out of the next.
        EXPECT_EQ(Engine::Log::TakeCaptured().find("warning") != std::string::npos, c.warns) << c.stored;
    }
    EXPECT_EQ(Prefs::GetDouble("missing"), 0.0);
    // GetDouble does not convert from int as GetFloat does: 3 under the key gives the default 2.5,
    // not 3.0.
    store.SetInt("d", 3);
    EXPECT_EQ(Prefs::GetDouble("d", 2.5), 2.5) << "an int under the key is not a stored double";
}

TEST_F(CustomPlayerPrefsTest, MissingKeysReadTheGivenDefault) {
    EXPECT_EQ(Prefs::GetInt("k"), 0);
    EXPECT_EQ(Prefs::GetInt("k", 5), 5);
    EXPECT_FALSE(Prefs::GetBool("k"));
    EXPECT_TRUE(Prefs::GetBool("k", true));
    EXPECT_EQ(Prefs::GetFloat("k"), 0.0f);
    EXPECT_EQ(Prefs::GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("k"), "");
    EXPECT_EQ(Prefs::GetString("k", "x"), "x");
    EXPECT_EQ(Prefs::GetDateTime("k"), Prefs::DEFAULT_DATE_TIME);
    EXPECT_EQ(Prefs::GetDateTime("k").Ticks(), 0);
    EXPECT_FALSE(Prefs::GetObjectValue<Volume>("k"));
    EXPECT_FALSE(Prefs::HasKey("k"));
    EXPECT_EQ(Engine::Log::TakeCaptured(), "") << "a missing key is not a fault";

    // A stored int wins over the default even when it is neither 0 nor 1: 2 reads as false
    // although the default is true.
    store.SetInt("k", 2);
    EXPECT_FALSE(Prefs::GetBool("k", true)) << "only exactly 1 is true";
    Prefs::SetBool("k", true);
    EXPECT_EQ(store.GetInt("k"), Prefs::BOOL_TRUE_INT_VALUE);
}

// A value of another store type under a key (written by hand, by a tool, or by --set as text) is read as the
// key's type when that is exact, else as the default; both with a warning, and the stored value is kept.
TEST_F(CustomPlayerPrefsTest, ValuesOfAnotherTypeReadWhenExactWithAWarning) {
    struct Case {
        const char* what;
        std::function<void(Engine::KeyValueStore&)> store;
        int readsInt;      // GetInt(key, 7)
        float readsFloat;  // GetFloat(key, 0.25f)
    };
    const float inf = std::numeric_limits<float>::infinity();
    // A 7 or a 0.25f in a row is the default, so the value was refused. Reading as int needs a
    // whole number in range: -2^31 passes, 2^31 does not. An int read as float must be exact:
    // 16777217 is 2^24 + 1, which a float cannot hold. Text read as float may round to the nearest
    // one, so 2147483647 gives 2147483648.0f. The text NaN and overflowing text are refused for
    // both.
    const Case cases[] = {
        {"text 500", [](auto& s) { s.SetString("k", "500"); }, 500, 500.0f},
        {"text -12 in blanks", [](auto& s) { s.SetString("k", " -12\n"); }, -12, -12.0f},
        {"text 2147483647", [](auto& s) { s.SetString("k", "2147483647"); }, 2147483647, 2147483648.0f},
        {"text 2147483648", [](auto& s) { s.SetString("k", "2147483648"); }, 7, 2147483648.0f},
        {"text 3.0", [](auto& s) { s.SetString("k", "3.0"); }, 3, 3.0f},
        {"text 3.5", [](auto& s) { s.SetString("k", "3.5"); }, 7, 3.5f},
        {"text 0.1", [](auto& s) { s.SetString("k", "0.1"); }, 7, 0.1f},
        {"text abc", [](auto& s) { s.SetString("k", "abc"); }, 7, 0.25f},
        {"text 12abc", [](auto& s) { s.SetString("k", "12abc"); }, 7, 0.25f},
        {"text 1e999", [](auto& s) { s.SetString("k", "1e999"); }, 7, 0.25f},
        {"text NaN", [](auto& s) { s.SetString("k", "NaN"); }, 7, 0.25f},
        {"float 3.0", [](auto& s) { s.SetFloat("k", 3.0f); }, 3, 3.0f},
        {"float -0.0", [](auto& s) { s.SetFloat("k", -0.0f); }, 0, -0.0f},
        {"float 3.7", [](auto& s) { s.SetFloat("k", 3.7f); }, 7, 3.7f},
        {"float 1e20", [](auto& s) { s.SetFloat("k", 1e20f); }, 7, 1e20f},
        {"float -2^31", [](auto& s) { s.SetFloat("k", -2147483648.0f); }, -2147483647 - 1, -2147483648.0f},
        {"float 2^31", [](auto& s) { s.SetFloat("k", 2147483648.0f); }, 7, 2147483648.0f},
        {"float infinity", [inf](auto& s) { s.SetFloat("k", inf); }, 7, inf},
        {"int 3", [](auto& s) { s.SetInt("k", 3); }, 3, 3.0f},
        {"int 16777217", [](auto& s) { s.SetInt("k", 16777217); }, 16777217, 0.25f},
        {"int -16777216", [](auto& s) { s.SetInt("k", -16777216); }, -16777216, -16777216.0f},
    };
    for (const Case& c : cases) {
        // One store per row, so neither the value nor the once-per-key warning of a row carries
        // over to the next.
        Engine::MemoryStore fresh;
        Prefs::SetStore(&fresh);
        c.store(fresh);
        const auto type = fresh.TypeOf("k");
        const int asInt = Prefs::GetInt("k", 7);
        EXPECT_EQ(asInt, c.readsInt) << c.what;
        const bool intWarned =
            Engine::Log::TakeCaptured().find("warning: stored value k") != std::string::npos;
        EXPECT_EQ(intWarned, type != Engine::KeyValueStore::Type::Int) << c.what;

        Prefs::SetStore(&fresh);  // a new binding warns afresh
        const float asFloat = Prefs::GetFloat("k", 0.25f);
        EXPECT_EQ(asFloat, c.readsFloat) << c.what;
        // -0.0f equals 0.0f, so the check above would miss a lost sign.
        EXPECT_EQ(std::signbit(asFloat), std::signbit(c.readsFloat)) << c.what;
        const bool floatWarned =
            Engine::Log::TakeCaptured().find("warning: stored value k") != std::string::npos;
        EXPECT_EQ(floatWarned, type != Engine::KeyValueStore::Type::Float) << c.what;

        EXPECT_EQ(fresh.TypeOf("k"), type) << c.what << ": only read, so kept as stored";
    }
    Prefs::SetStore(&store);
}

TEST_F(CustomPlayerPrefsTest, BoolsAndTextReadAcrossTypesToo) {
    store.SetString("b", "1");
    EXPECT_TRUE(Prefs::GetBool("b")) << "the text 1 is the int 1";
    store.SetFloat("b", 1.0f);
    EXPECT_TRUE(Prefs::GetBool("b"));
    // Both defaults are tried because 1.5 must lead to the default itself, not to a fixed true or
    // false.
    store.SetFloat("b", 1.5f);
    EXPECT_TRUE(Prefs::GetBool("b", true)) << "not exact: the default";
    EXPECT_FALSE(Prefs::GetBool("b", false));

    store.SetInt("s", 12);
    EXPECT_EQ(Prefs::GetString("s", "dflt"), "dflt") << "a number is not the text a string key holds";
    EXPECT_NE(Engine::Log::TakeCaptured().find("warning: stored value s"), std::string::npos);
}

// Counters and labels read their keys every frame: one warning per key while a store is bound, not 60 a
// second.
TEST_F(CustomPlayerPrefsTest, AValueOfAnotherTypeWarnsOncePerKey) {
    store.SetString("a", "12");
    store.SetFloat("b", 2.5f);
    // 240 reads of two mismatched keys must leave two log lines. Key a converts to 12 and key b
    // falls back to 4, so both outcomes are held to one warning.
    for (int frame = 0; frame < 120; ++frame) {
        EXPECT_EQ(Prefs::GetInt("a"), 12);
        EXPECT_EQ(Prefs::GetInt("b", 4), 4);
    }
    const std::string log = Engine::Log::TakeCaptured();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    EXPECT_NE(log.find("\"12\""), std::string::npos) << "the warning shows the stored value: " << log;
    // 13 differs from what the text 12 reads as, so the write replaces the text with an int and
    // the mismatch is gone.
    Prefs::SetInt("a", 13);
    EXPECT_EQ(Prefs::GetInt("a"), 13);
    EXPECT_EQ(Engine::Log::TakeCaptured(), "") << "an int written by the game is no fault";
}

// The game often writes what a key already holds (a scene resets its flags at every start). Such a write
// keeps the value as it is stored, so a run that changes nothing rewrites nothing; a new value replaces it.
TEST_F(CustomPlayerPrefsTest, WritingTheValueAKeyReadsAsKeepsItAsStored) {
    using Type = Engine::KeyValueStore::Type;
    struct Case {
        const char* what;
        std::function<void()> stored;
        std::function<void()> write;
        Type typeAfter;
    };
    // A write leaves the stored value alone only when that value converts exactly to the new one.
    // Text abc reads as 0 merely by default, so SetInt 0 replaces it, just as it creates an absent
    // key. Float 3.7 is not 3, and int 0 is not -0.0f because the sign counts. Int 7 gives way to
    // text 7, since a number does not read as text.
    const Case cases[] = {
        {"text 500, int 500", [&] { store.SetString("k", "500"); }, [] { Prefs::SetInt("k", 500); },
         Type::String},
        {"text 500, int 501", [&] { store.SetString("k", "500"); }, [] { Prefs::SetInt("k", 501); },
         Type::Int},
        {"float 3, int 3", [&] { store.SetFloat("k", 3.0f); }, [] { Prefs::SetInt("k", 3); }, Type::Float},
        {"float 3.7, int 3", [&] { store.SetFloat("k", 3.7f); }, [] { Prefs::SetInt("k", 3); }, Type::Int},
        {"text abc, int 0", [&] { store.SetString("k", "abc"); }, [] { Prefs::SetInt("k", 0); }, Type::Int},
        {"text 1, bool true", [&] { store.SetString("k", "1"); }, [] { Prefs::SetBool("k", true); },
         Type::String},
        {"text 1, bool false", [&] { store.SetString("k", "1"); }, [] { Prefs::SetBool("k", false); },
         Type::Int},
        {"text 0.5, float 0.5", [&] { store.SetString("k", "0.5"); }, [] { Prefs::SetFloat("k", 0.5f); },
         Type::String},
        {"int 0, float -0", [&] { store.SetInt("k", 0); }, [] { Prefs::SetFloat("k", -0.0f); }, Type::Float},
        {"int 2, float 2", [&] { store.SetInt("k", 2); }, [] { Prefs::SetFloat("k", 2.0f); }, Type::Int},
        {"int 7, text 7", [&] { store.SetInt("k", 7); }, [] { Prefs::SetString("k", "7"); }, Type::String},
        {"absent, int 0", [&] { store.DeleteKey("k"); }, [] { Prefs::SetInt("k", 0); }, Type::Int},
    };
    for (const Case& c : cases) {
        c.stored();
        c.write();
        EXPECT_EQ(store.TypeOf("k"), c.typeAfter) << c.what;
    }
    Engine::Log::TakeCaptured();
}

TEST_F(CustomPlayerPrefsTest, DatesRoundTripWithTheirKind) {
    // The offset is 5 h 30 min, or 19800 seconds, so whole hours are not enough, and local
    // midnight of year 1 falls before tick 0 in UTC.
    Engine::FixedClock clock(Engine::FixedClock::Utc(2026, 3, 1), 5 * 3600 + 1800);
    Engine::Clock::Install(&clock);
    const DateTime cases[] = {
        DateTime::FromCalendar(2026, 7, 14, 9, 30, 15, DateTime::Kind::Utc).AddSeconds(0.1234567),
        DateTime::FromCalendar(2026, 7, 14, 9, 30, 15, DateTime::Kind::Local),
        DateTime::FromCalendar(1999, 12, 31, 23, 59, 59, DateTime::Kind::Unspecified),
        DateTime(),
        DateTime(0, DateTime::Kind::Local),  // east of UTC its UTC moment is before the smallest date
        DateTime(DateTime::MaxTicks, DateTime::Kind::Utc),
    };
    for (const DateTime& date : cases) {
        Prefs::SetDateTime("date", date);
        const DateTime back = Prefs::GetDateTime("date", DateTime(42));
        EXPECT_EQ(back.Ticks(), date.Ticks()) << Prefs::GetString("date");
        EXPECT_EQ(back.GetKind(), date.GetKind()) << Prefs::GetString("date");
    }
    EXPECT_EQ(Engine::Log::TakeCaptured(), "");

    // The stored text is the binary form: kind in the top two bits.
    const DateTime utc = DateTime::FromCalendar(2000, 1, 1, 0, 0, 0, DateTime::Kind::Utc);
    // 2000-01-01 is 630822816000000000 ticks. Utc is kind 1, which adds 2^62 =
    // 4611686018427387904, and the sum is the text expected below.
    Prefs::SetDateTime("date", utc);
    EXPECT_EQ(Prefs::GetString("date"), "5242508834427387904");
}

TEST_F(CustomPlayerPrefsTest, GarbageDatesReadTheDefaultWithAWarning) {
    const DateTime fallback(123456789, DateTime::Kind::Utc);
    // A readable 64-bit integer with a valid Utc kind, but its tick part is one past the largest
    // date, so only a range check can refuse it.
    const std::string outOfRange = std::to_string((std::int64_t{1} << 62) | (DateTime::MaxTicks + 1));
    const std::string cases[] = {"abc", "12x", "99999999999999999999", "1.5", " ", outOfRange};
    for (const std::string& text : cases) {
        store.SetString("date", text);
        EXPECT_EQ(Prefs::GetDateTime("date", fallback), fallback) << '"' << text << '"';
        EXPECT_NE(Engine::Log::TakeCaptured().find("warning"), std::string::npos) << '"' << text << '"';
    }
    store.SetString("date", "");
    EXPECT_EQ(Prefs::GetDateTime("date", fallback), fallback);
    EXPECT_EQ(Engine::Log::TakeCaptured(), "") << "an empty date is not a fault";
}

TEST_F(CustomPlayerPrefsTest, RecordsAreStoredAsJson) {
    Prefs::SetObjectValue("volume", Volume{0.5, 0.25f, "quiet"});
    // Members come out sorted by name, not in struct order, because nlohmann's default object is a
    // sorted map.
    EXPECT_EQ(Prefs::GetString("volume"), R"({"music":0.5,"preset":"quiet","sound":0.25})");
    const std::optional<Volume> volume = Prefs::GetObjectValue<Volume>("volume");
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->preset, "quiet");

    // An empty optional does not delete the key: it stays with empty text, which reads back as no
    // record.
    Prefs::SetObjectValue("volume", std::optional<Volume>());
    EXPECT_TRUE(Prefs::HasKey("volume"));
    EXPECT_EQ(Prefs::GetString("volume"), "") << "no record is stored as the empty string";
    EXPECT_FALSE(Prefs::GetObjectValue<Volume>("volume"));
}

TEST_F(CustomPlayerPrefsTest, UnusableRecordsReadAsNoneWithAWarning) {
    // Nesting this deep could exhaust the stack of a parser that recurses without a limit. The
    // balanced text is valid JSON, whereas the open one also ends too early.
    const std::string deepOpen(100'000, '[');
    const std::string deepBalanced = deepOpen + std::string(100'000, ']');
    const std::string cases[] = {"{bad", deepOpen, deepBalanced, "[1,2]", R"({"music":"loud"})"};
    for (const std::string& text : cases) {
        store.SetString("volume", text);
        EXPECT_FALSE(Prefs::GetObjectValue<Volume>("volume")) << text.substr(0, 20);
        const std::string log = Engine::Log::TakeCaptured();
        EXPECT_NE(log.find("warning"), std::string::npos) << text.substr(0, 20);
        EXPECT_NE(log.find("volume"), std::string::npos) << "the warning names the key";
    }
}

TEST_F(CustomPlayerPrefsTest, SetsFlushOnlyWhenAskedTo) {
    const std::function<void(bool)> setters[] = {
        [](bool now) { Prefs::SetInt("k", 1, now); },
        [](bool now) { Prefs::SetBool("k", true, now); },
        [](bool now) { Prefs::SetFloat("k", 1.5f, now); },
        [](bool now) { Prefs::SetDouble("k", 1.5, now); },
        [](bool now) { Prefs::SetDateTime("k", DateTime(5), now); },
        [](bool now) { Prefs::SetString("k", "v", now); },
        [](bool now) { Prefs::SetObjectValue("k", Volume{}, now); },
        [](bool now) { Prefs::SetObjectValue("k", std::optional<Volume>(), now); },
    };
    int index = 0;
    // Each setter runs twice with the same value. The second call has nothing new to store, yet
    // with the flag set it must still save exactly once, so the flush cannot depend on a change.
    for (const auto& set : setters) {
        store.saves = 0;
        store.durableSaves = 0;
        set(false);
        EXPECT_EQ(store.saves, 0) << "setter " << index;
        set(true);
        EXPECT_EQ(store.saves, 1) << "setter " << index;
        EXPECT_EQ(store.durableSaves, 1) << "setter " << index << ": saved immediately means synced";
        ++index;
    }
    store.saves = 0;
    Prefs::DeleteKey("k");
    EXPECT_FALSE(Prefs::HasKey("k"));
    EXPECT_GE(store.saves, 1) << "DeleteKey flushes at once";
    store.saves = 0;
    Prefs::Save();
    EXPECT_EQ(store.saves, 1);
}

// Uses no fixture, so it silences the log and unbinds the store itself. With no store bound, a
// value that was set must still be readable.
TEST(CustomPlayerPrefsUnbound, FallsBackToAnInMemoryStore) {
    Engine::Log::SetQuiet(true);
    Engine::Log::TakeCaptured();
    Prefs::SetStore(nullptr);
    Prefs::SetInt("unbound", 3);
    EXPECT_EQ(Prefs::GetInt("unbound"), 3);
    Prefs::DeleteKey("unbound");
    Engine::Log::SetQuiet(false);
}

}  // namespace
