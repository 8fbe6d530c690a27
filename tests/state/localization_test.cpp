/*
 * Checks how a term becomes the text shown to the player. A table is written as JSON into a
 * folder, UseAssets switches lookups to it, and GetTranslation tries the asked language, then
 * English, then the term's own name. The chosen language is kept as an index through
 * VariableSystem, which some tests set directly. Problems go to the captured log, and TakeCaptured
 * empties it, so a test drains it before the part it measures.
 */
#include "state/Localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/store/MemoryStore.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"
#include "tests/platform/store/TempFolder.h"
#include "tests/state/AssetFolderFixture.h"

namespace {

// The search resumes one character after each match, so overlapping matches count too: aa is found
// twice in aaa.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class LocalizationTest : public AssetFolderFixture {
protected:
    // The file has to be in place before UseAssets makes the lookups read the folder. Calling this
    // again replaces the table.
    void UseTable(const std::string& json) {
        Write("data/terms.json", json);
        UseAssets(folder());
    }
};

// The names the screens ask for; a term renamed in the table would otherwise show its name to the player.
TEST_F(LocalizationTest, ShippedTableHasEveryTermTheScreensUseInBothLanguages) {
    Quavera::Data::CatalogueReport report("data/terms.json");
    const auto shipped =
        Quavera::Data::CatalogueLoader::FromFile<TermTable>("data/terms.json", &TermTable::Read, report);
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(report.ok()) << report.Text();
    const TermTable& table = *shipped;
    EXPECT_EQ(table.languages, (std::vector<std::string>{"English", "Spanish"}));
    for (const char* term : {"Eazy",
                             "Normal",
                             "Hard",
                             "Score",
                             "MISS",
                             "Loading",
                             "Ready",
                             "Tip Hold Note",
                             "VERSION",
                             "UPDATE VERSION",
                             "Boss",
                             "High score",
                             "New high score",
                             "Start here",
                             "Week",
                             "Total Score",
                             "Next song in",
                             "Not Enough Coin",
                             "Not Enough Heart",
                             "Setting",
                             "LANGUAGE",
                             "ON",
                             "OFF",
                             "DAY",
                             "New Song",
                             "Profile In Use",
                             "Progress Not Saved",
                             "Disk Full",
                             "Folder Read Only",
                             "Profile Unusable"}) {
        EXPECT_TRUE(table.terms.contains(term)) << term;
    }
    for (const auto& [term, texts] : table.terms) {
        for (const std::string& language : table.languages) {
            const auto text = texts.find(language);
            // An empty text fails like a missing one, because the lookup treats both as absent and
            // would show English instead.
            EXPECT_TRUE(text != texts.end() && !text->second.empty())
                << term << " has no " << language << " text";
        }
    }
}

TEST_F(LocalizationTest, LanguageIsKeptByItsSettingsIndex) {
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_TRUE(Localization::SetCurrentLanguage("Spanish"));
    // The index counts the languages the game offers, not those of the table: Spanish is second in
    // the shipped table but has index 3. The refused names further down must leave this 3 as it
    // was.
    EXPECT_EQ(VariableSystem::IndexLanguageSelected(), 3);
    EXPECT_EQ(Localization::CurrentLanguage(), "Spanish");
    EXPECT_EQ(Localization::GetTranslation("Eazy"), "Fácil");

    EXPECT_FALSE(Localization::SetCurrentLanguage("spanish"));
    EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(VariableSystem::IndexLanguageSelected(), 3);
    EXPECT_NE(Engine::Log::TakeCaptured().find("\"Klingon\" is not one the game offers"), std::string::npos);

    EXPECT_EQ(Localization::LanguageName(12), "Japanese");
    EXPECT_EQ(Localization::LanguageName(13), "");
    EXPECT_EQ(Localization::LanguageName(-1), "");
    EXPECT_EQ(Localization::LanguageIndex("Japanese"), 12);
}

TEST_F(LocalizationTest, MissingTextsFallBackToEnglishThenToTheNameAndWarnOnce) {
    UseTable(R"({"languages": ["English", "Spanish"],
                 "terms": {"Both": {"English": "Both", "Spanish": "Ambos"},
                           "OnlyEnglish": {"English": "Only English"},
                           "EmptySpanish": {"English": "Empty", "Spanish": ""},
                           "Neither": {}}})");
    struct Case {
        const char* language;
        const char* term;
        const char* text;
    };
    const Case cases[] = {
        {"Spanish", "Both", "Ambos"},
        {"English", "Both", "Both"},
        {"Spanish", "OnlyEnglish", "Only English"},
        {"Spanish", "EmptySpanish", "Empty"},
        {"German", "Both", "Both"},  // a language with no texts at all shows English
        {"", "Both", "Both"},        // a stored index that names no language
        {"Spanish", "Neither", "Neither"},
        {"Spanish", "Absent", "Absent"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Localization::GetTranslation(c.term, c.language), c.text) << c.term << " in " << c.language;
    }
    // The first pass has already set off a warning for each fallback. Draining them here lets the
    // second pass show that repeated lookups stay silent.
    Engine::Log::TakeCaptured();
    for (const Case& c : cases) Localization::GetTranslation(c.term, c.language);  // a text drawn every frame
    EXPECT_EQ(Engine::Log::TakeCaptured(), "") << "fallbacks warn once";

    // Setting the assets again also clears the memory of what was warned about. Without this the
    // same lookups would log nothing and the counts below would be 0.
    UseAssets(folder());
    Localization::GetTranslation("OnlyEnglish", "Spanish");
    Localization::GetTranslation("OnlyEnglish", "German");
    Localization::GetTranslation("Absent", "Spanish");
    Localization::GetTranslation("Absent", "English");
    const std::string log = Engine::Log::TakeCaptured();
    // A missing text warns once for each term and language, so Spanish and German each get a line.
    // An absent term warns once in all, though it is asked for in two languages.
    EXPECT_EQ(Count(log, "\"OnlyEnglish\" has no Spanish text; the English one is shown"), 1) << log;
    EXPECT_EQ(Count(log, "\"OnlyEnglish\" has no German text"), 1) << log;
    EXPECT_EQ(Count(log, "no term \"Absent\""), 1) << log;
}

TEST_F(LocalizationTest, StoredIndexOutsideTheListShowsEnglish) {
    // The setter stores 40 unchecked; it is the read that finds no language there and gives an
    // empty name, which the lookup then treats as English.
    VariableSystem::SetIndexLanguageSelected(40);
    EXPECT_EQ(Localization::CurrentLanguage(), "");
    EXPECT_EQ(Localization::GetTranslation("Hard"), "Hard");
    VariableSystem::SetIndexLanguageSelected(3);
    EXPECT_EQ(Localization::GetUpper("Hard"), "DIFÍCIL");
}

TEST_F(LocalizationTest, DamagedTableKeepsWhatItCanAndSaysWhy) {
    // Damage is dropped at the smallest level: the 7 goes but both languages stay, and Number
    // loses its English 12 but keeps Doce. With no English text left, Number in English shows its
    // own name.
    UseTable(R"({"languages": ["English", "Spanish", 7],
                 "terms": {"Good": {"English": "Good", "Spanish": "Bien"},
                           "Number": {"English": 12, "Spanish": "Doce"},
                           "Stray": {"English": "Stray", "French": "Égaré"},
                           "List": ["not", "texts"]}})");
    EXPECT_EQ(Localization::GetTranslation("Good", "Spanish"), "Bien");
    EXPECT_EQ(Localization::GetTranslation("Number", "English"), "Number");
    EXPECT_EQ(Localization::GetTranslation("Number", "Spanish"), "Doce");
    EXPECT_EQ(Localization::GetTranslation("Stray", "French"), "Stray");
    EXPECT_EQ(Localization::GetTranslation("List", "English"), "List");
    const std::string log = Engine::Log::TakeCaptured();
    for (const char* why :
         {"an entry that is not a language name", "English text of \"Number\" is not a string",
          "text in French, which \"languages\" does not list", "\"List\" is not an object"}) {
        EXPECT_NE(log.find(why), std::string::npos) << why << "\n" << log;
    }

    // These are the wrong kind of JSON, a text cut short and an empty file. None gives a usable
    // table, so the term's name is shown.
    for (const char* text : {"[1, 2]", "{\"terms\": ", ""}) {
        UseTable(text);
        EXPECT_EQ(Localization::GetTranslation("Good", "English"), "Good") << text;
    }
}

TEST_F(LocalizationTest, UpperCaseKeepsAccentsReadable) {
    // In UTF-8 á is C3 A1 and Á is C3 81, so the second byte drops by 0x20. The same step would
    // turn ÷ into ×, so ÷ is left out, and ÿ stays because its capital lies outside this block. A
    // lone C3 at the end has no second byte to change and passes through.
    const std::pair<const char*, const char*> cases[] = {
        {"fácil", "FÁCIL"},
        {"ñandú", "ÑANDÚ"},
        {"¡listo!", "¡LISTO!"},
        {"pingüino", "PINGÜINO"},
        {"Total: 12", "TOTAL: 12"},
        {"a÷b", "A÷B"},
        {"ÿ", "ÿ"},
        {"já\xc3", "JÁ\xc3"},
        {"", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(Localization::ToUpper(in), out) << in;
}

}  // namespace
