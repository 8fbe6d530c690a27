#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "content/ResourceAsset.h"
#include "content/CatalogueLoader.h"

// The terms table, assets/data/terms.json, read by the catalogue loader:
//   "languages": ["English", "Spanish", ...]   the languages it has texts for; English must be one
//   "terms": {"<term>": {"<language>": "<text>", ...}, ...}
// A term is named by its English wording in the screens' own spelling ("Eazy", "Not Enough Coin"); the name
// is shown when the term is missing. Texts are UTF-8. A text that is not a string, or in a language the
// "languages" list does not name, is dropped; an empty text counts as missing. Each of these, and a term
// without a text in one of the listed languages, is a problem in the report, so the shipped table has none.
struct TermTable {
    using Texts = std::map<std::string, std::string, std::less<>>;  // language -> text
    std::vector<std::string> languages;
    std::map<std::string, Texts, std::less<>> terms;

    static std::shared_ptr<const TermTable> Read(const nlohmann::json& root,
                                                 Quavera::Data::CatalogueReport& report);
};

// Texts of the screens in the player's language. The language is kept by its index in the settings list
// (IndexLanguageSelected); the table has texts for some of those languages. A term without a text in the
// current language shows the English one, and a term the table lacks shows its own name; each of these is
// logged once per language and term.
class Localization {
public:
    static constexpr std::string_view kFallbackLanguage = "English";
    // The settings panel's languages, in the order of their stored index.
    static constexpr std::array<std::string_view, 13> kLanguages{
        "English", "Vietnamese", "Portuguese", "Spanish", "German",  "Italian", "Korean",
        "Russian", "Arabic",     "Indonesian", "Chinese", "Turkish", "Japanese"};

    static ResourceAsset<TermTable> asset;  // "data/terms"

    static std::string_view LanguageName(int index);  // "" for an index outside kLanguages
    static int LanguageIndex(std::string_view name);  // exact name; -1 when it is not in kLanguages

    // The language of the stored IndexLanguageSelected; "" when the stored index names none (which shows
    // English).
    static std::string CurrentLanguage();
    // Stores the language's index. A name outside kLanguages changes nothing: false and a warning.
    static bool SetCurrentLanguage(std::string_view name);

    // The term's text in the current language, with the fallbacks above.
    static std::string GetTranslation(std::string_view term);
    static std::string GetTranslation(std::string_view term, std::string_view language);

    // Upper case as the screens show titles: ASCII and the accented Latin letters (á, ñ, ü, ...), so Spanish
    // reads right; other characters as they are.
    static std::string ToUpper(std::string_view text);
    // The term's text in upper case.
    static std::string GetUpper(std::string_view term) { return ToUpper(GetTranslation(term)); }

    // Forgets the loaded table and the warnings already given (tests, after Engine::Resources::SetRoot).
    static void Reset();
};
