#include "profile/CustomPlayerPrefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/store/MemoryStore.h"

namespace {

Engine::KeyValueStore* bound = nullptr;

void Flush(bool isSaveImmediately) {
    if (isSaveImmediately) CustomPlayerPrefs::Store().SaveDurably();
}

std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

void CustomPlayerPrefs::SetStore(Engine::KeyValueStore* store) {
    bound = store;
}

Engine::KeyValueStore& CustomPlayerPrefs::Store() {
    if (bound) return *bound;
    static Engine::MemoryStore fallback;
    static bool warned = false;
    if (!warned) {
        warned = true;
        Engine::Log::Warn("no settings store bound; the profile is kept in memory and lost at quit");
    }
    return fallback;
}

void CustomPlayerPrefs::SetInt(std::string_view key, int value, bool isSaveImmediately) {
    Store().SetInt(key, value);
    Flush(isSaveImmediately);
}

int CustomPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}

void CustomPlayerPrefs::SetBool(std::string_view key, bool value, bool isSaveImmediately) {
    SetInt(key, value ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE, isSaveImmediately);
}

bool CustomPlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    const int fallback = defaultValue ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE;
    return Store().GetInt(key, fallback) == BOOL_TRUE_INT_VALUE;
}

void CustomPlayerPrefs::SetFloat(std::string_view key, float value, bool isSaveImmediately) {
    Store().SetFloat(key, value);
    Flush(isSaveImmediately);
}

float CustomPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}

void CustomPlayerPrefs::SetDouble(std::string_view key, double value, bool isSaveImmediately) {
    SetString(key, FormatDouble(value), isSaveImmediately);
}

double CustomPlayerPrefs::GetDouble(std::string_view key, double defaultValue) {
    const std::string text = GetString(key);
    if (text.empty()) return defaultValue;
    if (const auto value = ParseDouble(text)) return *value;
    Engine::Log::Warn("stored number ", key, " is not a number (\"", text, "\"); using ",
                      FormatDouble(defaultValue));
    return defaultValue;
}

void CustomPlayerPrefs::SetDateTime(std::string_view key, const DateTime& value, bool isSaveImmediately) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value.ToBinary()).ptr;
    SetString(key, std::string_view(digits, static_cast<std::size_t>(end - digits)), isSaveImmediately);
}

DateTime CustomPlayerPrefs::GetDateTime(std::string_view key, const DateTime& defaultValue) {
    const std::string text = GetString(key);
    if (text.empty()) return defaultValue;
    const std::string_view digits = TrimBlanks(text);
    std::int64_t binary = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), binary);
    if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty()) {
        if (const auto date = DateTime::FromBinary(binary)) return *date;
    }
    Engine::Log::Warn("stored date ", key, " is not a date (\"", text, "\"); using the default");
    return defaultValue;
}

void CustomPlayerPrefs::SetString(std::string_view key, std::string_view value, bool isSaveImmediately) {
    Store().SetString(key, value);
    Flush(isSaveImmediately);
}

std::string CustomPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

bool CustomPlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

void CustomPlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}

void CustomPlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}

void CustomPlayerPrefs::Save() {
    Store().Save();
}

void CustomPlayerPrefs::SaveDurably() {
    Store().SaveDurably();
}

std::string CustomPlayerPrefs::FormatDouble(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // "%.17g" shape without the C locale: 17 significant digits, trailing zeros dropped, exponent form
    // below 1E-5 and from 1E+17; 17 digits are enough for every double to read back bit for bit.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17).ptr;
    std::replace(text, end, 'e', 'E');
    return std::string(text, end);
}

std::optional<double> CustomPlayerPrefs::ParseDouble(std::string_view text) {
    const std::string_view number = TrimBlanks(text);
    if (number.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}
