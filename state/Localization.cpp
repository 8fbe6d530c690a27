/*
 * Loads the table of terms and finds a term's text in the selected language, falling back to
 * English and then to the term itself. TermTable::Read keeps the usable texts and reports the
 * rest, and GetTranslation reads them through Localization::asset. The selected language is held
 * by VariableSystem as an index into kLanguages, converted to and from a name here. Warned
 * remembers which fallbacks were logged and is cleared together with the asset in Reset.
 */
#include "state/Localization.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "platform/engine/Log.h"
#include "profile/VariableSystem.h"

namespace {

// Language + '\n' + term for every fallback already logged, so a text drawn each frame warns once.
std::set<std::string, std::less<>>& Warned() {
    static std::set<std::string, std::less<>> warned;
    return warned;
}

// insert() reports true only for a key not yet in the set. The line break between the parts keeps
// pairs apart: without it "a" with "bc" and "ab" with "c" would make the same key.
bool FirstTime(std::string_view language, std::string_view term) {
    std::string key;
    key.reserve(language.size() + 1 + term.size());
    key.append(language).append("\n").append(term);
    return Warned().insert(std::move(key)).second;
}

// An empty text counts as missing, so it triggers the fallback. The pointer leads into the table.
const std::string* TextIn(const TermTable::Texts& texts, std::string_view language) {
    const auto it = texts.find(language);
    return it != texts.end() && !it->second.empty() ? &it->second : nullptr;
}

}  // namespace

ResourceAsset<TermTable> Localization::asset =
    Quavera::Data::CatalogueLoader::Asset<TermTable>("data/terms", &TermTable::Read);

std::shared_ptr<const TermTable> TermTable::Read(const nlohmann::json& root,
                                                 Quavera::Data::CatalogueReport& report) {
    auto table = std::make_shared<TermTable>();
    if (const auto languages = root.find("languages"); languages != root.end() && languages->is_array()) {
        for (const nlohmann::json& language : *languages) {
            if (language.is_string() && !language.get_ref<const std::string&>().empty())
                table->languages.push_back(language.get<std::string>());
            else
                report.Problem("languages: an entry that is not a language name; skipped");
        }
    } else {
        report.Problem("has no \"languages\" list");
    }
    // Looks at the languages gathered so far, so it is of use only after the loop above has
    // finished.
    const auto known = [&](std::string_view language) {
        return std::find(table->languages.begin(), table->languages.end(), language) !=
               table->languages.end();
    };
    if (!known(Localization::kFallbackLanguage))
        report.Problem("has no ", Localization::kFallbackLanguage, " texts to fall back on");

    const auto terms = root.find("terms");
    if (terms == root.end() || !terms->is_object()) {
        report.Problem("has no \"terms\" object; no terms");
        return table;
    }
    for (const auto& [term, texts] : terms->items()) {
        if (!texts.is_object()) {
            report.Problem("term \"", term, "\" is not an object of texts; skipped");
            continue;
        }
        // The entry is made before its texts are checked, so a term whose texts are all dropped
        // still exists and is later logged as lacking a text, not as an unknown term.
        TermTable::Texts& kept = table->terms[term];
        for (const auto& [language, value] : texts.items()) {
            if (!known(language)) {
                report.Problem("term \"", term, "\" has a text in ", language,
                               ", which \"languages\" does not list; dropped");
            } else if (!value.is_string()) {
                report.Problem("the ", language, " text of \"", term, "\" is not a string; dropped");
            } else {
                kept[language] = value.get<std::string>();
            }
        }
        for (const std::string& language : table->languages) {
            if (!TextIn(kept, language)) report.Problem("term \"", term, "\" has no ", language, " text");
        }
    }
    return table;
}

std::string_view Localization::LanguageName(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= kLanguages.size()) return {};
    return kLanguages[static_cast<std::size_t>(index)];
}

int Localization::LanguageIndex(std::string_view name) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (kLanguages[i] == name) return static_cast<int>(i);
    return -1;
}

// An index outside kLanguages gives an empty name here, which GetTranslation treats as the
// fallback language.
std::string Localization::CurrentLanguage() {
    return std::string(LanguageName(VariableSystem::IndexLanguageSelected()));
}

bool Localization::SetCurrentLanguage(std::string_view name) {
    const int index = LanguageIndex(name);
    if (index < 0) {
        Engine::Log::Warn("language \"", name, "\" is not one the game offers; the language stays ",
                          CurrentLanguage());
        return false;
    }
    // Only the index is kept, so reordering kLanguages would make an index already set mean
    // another language.
    VariableSystem::SetIndexLanguageSelected(index);
    return true;
}

std::string Localization::GetTranslation(std::string_view term) {
    return GetTranslation(term, CurrentLanguage());
}

std::string Localization::GetTranslation(std::string_view term, std::string_view language) {
    if (term.empty()) return {};  // a label not written yet, not a missing term
    const TermTable& table = asset.Value();
    const auto entry = table.terms.find(term);
    if (entry == table.terms.end()) {
        // The empty language makes an unknown term warn once in total instead of once for each
        // language.
        if (FirstTime("", term))
            Engine::Log::Warn("no term \"", term, "\" in the terms table; its name is shown");
        return std::string(term);
    }
    if (language.empty()) language = kFallbackLanguage;
    if (const std::string* text = TextIn(entry->second, language)) return *text;
    // Fetched before the warning because both the message and the result depend on it. If the
    // language already is the fallback, this misses again and the term's name is returned.
    const std::string* english = TextIn(entry->second, kFallbackLanguage);
    if (FirstTime(language, term)) {
        Engine::Log::Warn("term \"", term, "\" has no ", language, " text; ",
                          english ? "the English one is shown" : "nor an English one, its name is shown");
    }
    return english ? *english : std::string(term);
}

// Works on UTF-8 bytes and keeps the length: ASCII letters and the accented Latin letters led by
// 0xC3 change, and other bytes pass through.
std::string Localization::ToUpper(std::string_view text) {
    std::string upper(text);
    for (std::size_t i = 0; i < upper.size(); ++i) {
        const auto c = static_cast<unsigned char>(upper[i]);
        if (c >= 'a' && c <= 'z') {
            upper[i] = static_cast<char>(c - 'a' + 'A');
        } else if (c == 0xC3 && i + 1 < upper.size()) {
            // U+00E0..U+00FE are the lower-case partners of U+00C0..U+00DE, 0x20 below, except the sign ÷.
            const auto next = static_cast<unsigned char>(upper[i + 1]);
            // "é" is C3 A9 and becomes C3 89, "É". The range stops at 0xBE because the capital of
            // "ÿ" (C3 BF) lies outside this block, and "ß" (C3 9F) falls below it.
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) upper[i + 1] = static_cast<char>(next - 0x20);
            // Steps over the second byte, which belongs to the character just handled.
            ++i;
        }
    }
    return upper;
}

void Localization::Reset() {
    asset.Reset();
    // Without this, gaps in a table loaded afterwards would go unlogged if the same ones had been
    // logged before.
    Warned().clear();
}
