#include <gtest/gtest.h>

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
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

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
    Prefs::SetDouble("d", std::nan(""));
    EXPECT_EQ(Prefs::GetString("d"), "NaN") << where;
    EXPECT_TRUE(std::isnan(Prefs::GetDouble("d"))) << where;

    Prefs::SetObjectValue("volume", Volume{0.1, 0.75f, "loud"});
    const std::optional<Volume> volume = Prefs::GetObjectValue<Volume>("volume");
    ASSERT_TRUE(volume) << where;
    EXPECT_EQ(Bits(volume->music), Bits(0.1)) << where;
    EXPECT_EQ(volume->sound, 0.75f) << where;
    EXPECT_NE(Prefs::GetString("volume").find(R"("sound":0.75)"), std::string::npos) << where;
}

// Sets a C and C++ global locale for one scope and puts back the old ones.
class GlobalLocale {
public:
    explicit GlobalLocale(const char* name) : oldC_(std::setlocale(LC_ALL, nullptr)), oldCpp_(std::locale()) {
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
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
    const Case cases[] = {
        {"abc", 2.5, true}, {"1.5x", 2.5, true},   {"1,5", 2.5, true},       {"1e999", 2.5, true},
        {"", 2.5, false},   {" 1.5 ", 1.5, false}, {"-2E-3", -0.002, false},
    };
    for (const Case& c : cases) {
        store.SetString("d", c.stored);
        EXPECT_EQ(Prefs::GetDouble("d", 2.5), c.reads) << '"' << c.stored << '"';
        EXPECT_EQ(Engine::Log::TakeCaptured().find("warning") != std::string::npos, c.warns) << c.stored;
    }
    EXPECT_EQ(Prefs::GetDouble("missing"), 0.0);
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

    store.SetInt("k", 2);
    EXPECT_FALSE(Prefs::GetBool("k", true)) << "only exactly 1 is true";
    Prefs::SetBool("k", true);
    EXPECT_EQ(store.GetInt("k"), Prefs::BOOL_TRUE_INT_VALUE);
}

TEST_F(CustomPlayerPrefsTest, DatesRoundTripWithTheirKind) {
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
    Prefs::SetDateTime("date", utc);
    EXPECT_EQ(Prefs::GetString("date"), "5242508834427387904");
}

TEST_F(CustomPlayerPrefsTest, GarbageDatesReadTheDefaultWithAWarning) {
    const DateTime fallback(123456789, DateTime::Kind::Utc);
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
    EXPECT_EQ(Prefs::GetString("volume"), R"({"music":0.5,"preset":"quiet","sound":0.25})");
    const std::optional<Volume> volume = Prefs::GetObjectValue<Volume>("volume");
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->preset, "quiet");

    Prefs::SetObjectValue("volume", std::optional<Volume>());
    EXPECT_TRUE(Prefs::HasKey("volume"));
    EXPECT_EQ(Prefs::GetString("volume"), "") << "no record is stored as the empty string";
    EXPECT_FALSE(Prefs::GetObjectValue<Volume>("volume"));
}

TEST_F(CustomPlayerPrefsTest, UnusableRecordsReadAsNoneWithAWarning) {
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
