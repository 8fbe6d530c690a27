/*
 * Reads and writes typed values over one bound key-value store, tolerating values kept there under
 * another type. A getter first turns the store's value into a Stored<T> (StoredInt, StoredFloat,
 * StoredString), and Read then picks the value or the default and warns once per key. The setters
 * for int, float and string use the same Stored<T> to skip a write that would change nothing; bool
 * goes through int, and double and date through string. SetStore belongs before the first call, or
 * the values go to an in-memory store.
 */
#include "profile/CustomPlayerPrefs.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/store/MemoryStore.h"

namespace {

using Type = Engine::KeyValueStore::Type;

Engine::KeyValueStore* bound = nullptr;
std::set<std::string, std::less<>> warnedKeys;  // since the store was bound

void Flush(bool isSaveImmediately) {
    if (isSaveImmediately) CustomPlayerPrefs::Store().SaveDurably();
}

// The result is a view into text, which must outlive it; text of blanks alone gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int> WholeInt(double value) {
    // The range is tested before the cast, which is undefined for a double no int can hold; 3.0
    // passes, 3.7 and NaN do not.
    if (!std::isfinite(value) || value != std::trunc(value) || value < INT_MIN || value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<float> ExactFloat(int value) {
    const float f = static_cast<float>(value);
    // Compared as doubles, which hold every int exactly: 16777217 becomes the float 16777216 and
    // is refused, while comparing as floats would round both sides alike and accept it.
    if (static_cast<double>(f) != static_cast<double>(value)) return std::nullopt;
    return f;
}

std::optional<float> DecimalFloat(std::string_view text) {
    const auto value = CustomPlayerPrefs::ParseDouble(text);
    // A cast beyond FLT_MAX would be undefined, so "1e39" is refused. Within range the cast rounds
    // to a near float: "0.1" is accepted though no float holds it exactly.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > FLT_MAX) return std::nullopt;
    return static_cast<float>(*value);
}

std::string IntText(int value) {
    return std::to_string(value);
}

std::string FloatText(float value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

std::string QuotedText(std::string value) {
    return '"' + value + '"';
}

// A key's value as a getter of type T sees it. `other` describes a value of another store type, for the
// warning; `value` is empty when the key is absent or its value does not convert exactly.
template <typename T>
struct Stored {
    std::optional<T> value;
    std::string other;
};

Stored<int> StoredInt(const Engine::KeyValueStore& store, std::string_view key) {
    switch (store.TypeOf(key)) {
        case Type::Int:
            return {store.GetInt(key), {}};
        case Type::Float: {
            const float f = store.GetFloat(key);
            return {WholeInt(f), "the float " + FloatText(f)};
        }
        case Type::String: {
            const std::string text = store.GetString(key);
            // Text goes by way of double, so "3.0" and "5e2" count as whole numbers; "inf" parses
            // too, but WholeInt refuses it.
            const std::optional<double> number = CustomPlayerPrefs::ParseDouble(text);
            return {number ? WholeInt(*number) : std::nullopt, "the text " + QuotedText(text)};
        }
        case Type::None:
            break;
    }
    // An absent key has neither value nor other, so Read takes the default without a warning.
    return {};
}

Stored<float> StoredFloat(const Engine::KeyValueStore& store, std::string_view key) {
    switch (store.TypeOf(key)) {
        case Type::Float:
            return {store.GetFloat(key), {}};
        case Type::Int: {
            const int i = store.GetInt(key);
            return {ExactFloat(i), "the int " + IntText(i)};
        }
        case Type::String: {
            const std::string text = store.GetString(key);
            return {DecimalFloat(text), "the text " + QuotedText(text)};
        }
        case Type::None:
            break;
    }
    return {};
}

Stored<std::string> StoredString(const Engine::KeyValueStore& store, std::string_view key) {
    switch (store.TypeOf(key)) {
        case Type::String:
            return {store.GetString(key), {}};
        case Type::Int:
            // The value stays empty for a number: GetString then gives its default, and SetString
            // sees a difference and writes.
            return {std::nullopt, "the int " + IntText(store.GetInt(key))};
        case Type::Float:
            return {std::nullopt, "the float " + FloatText(store.GetFloat(key))};
        case Type::None:
            break;
    }
    return {};
}

// What a getter returns for what it found: a value of its own type as it is; one of another type converted,
// or the fallback when it does not convert, with a warning the first time for the key.
template <typename T>
T Read(std::string_view key, const Stored<T>& stored, const char* wanted, T fallback,
       std::string (*text)(T)) {
    if (stored.other.empty()) return stored.value.value_or(fallback);
    const std::string outcome =
        stored.value ? "reading it as " + text(*stored.value) : "using the default " + text(fallback);
    CustomPlayerPrefs::WarnOnce(
        key, "stored value " + std::string(key) + " is " + stored.other + ", not " + wanted + "; " + outcome);
    return stored.value.value_or(fallback);
}

}  // namespace

void CustomPlayerPrefs::SetStore(Engine::KeyValueStore* store) {
    bound = store;
    // A new store may hold other values under the same keys, so each key may warn again.
    warnedKeys.clear();
}

void CustomPlayerPrefs::WarnOnce(std::string_view key, std::string_view message) {
    if (warnedKeys.find(key) != warnedKeys.end()) return;
    warnedKeys.emplace(key);
    Engine::Log::Warn(message);
}

Engine::KeyValueStore& CustomPlayerPrefs::Store() {
    if (bound) return *bound;
    // Both statics last for the whole run: values put here are found again if the store is unbound
    // later, and the warning is not repeated, even after SetStore.
    static Engine::MemoryStore fallback;
    static bool warned = false;
    if (!warned) {
        warned = true;
        Engine::Log::Warn("no settings store bound; the profile is kept in memory and lost at quit");
    }
    return fallback;
}

// A setter that would store what the key already reads as leaves it as stored: a run that only reads a
// player's "500" keeps it as text, and writes nothing to commit.
void CustomPlayerPrefs::SetInt(std::string_view key, int value, bool isSaveImmediately) {
    Engine::KeyValueStore& store = Store();
    // An absent or unconvertible value is an empty optional, which differs from every int, so
    // setting 0 on a missing key does write it.
    if (StoredInt(store, key).value != value) store.SetInt(key, value);
    // Called even when nothing was written, so that writes still pending from earlier setters
    // become durable too.
    Flush(isSaveImmediately);
}

int CustomPlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Read(key, StoredInt(Store(), key), "an int", defaultValue, IntText);
}

void CustomPlayerPrefs::SetBool(std::string_view key, bool value, bool isSaveImmediately) {
    SetInt(key, value ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE, isSaveImmediately);
}

bool CustomPlayerPrefs::GetBool(std::string_view key, bool defaultValue) {
    const int fallback = defaultValue ? BOOL_TRUE_INT_VALUE : BOOL_FALSE_INT_VALUE;
    // Any int but 1 is false, whatever the default: a stored 2 reads as false even with
    // defaultValue true.
    return GetInt(key, fallback) == BOOL_TRUE_INT_VALUE;
}

void CustomPlayerPrefs::SetFloat(std::string_view key, float value, bool isSaveImmediately) {
    Engine::KeyValueStore& store = Store();
    const std::optional<float> stored = StoredFloat(store, key).value;
    // Compared bit for bit: -0 is not 0, and a NaN is rewritten only when its bits differ.
    if (!stored || std::bit_cast<std::uint32_t>(*stored) != std::bit_cast<std::uint32_t>(value))
        store.SetFloat(key, value);
    Flush(isSaveImmediately);
}

float CustomPlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Read(key, StoredFloat(Store(), key), "a float", defaultValue, FloatText);
}

void CustomPlayerPrefs::SetDouble(std::string_view key, double value, bool isSaveImmediately) {
    SetString(key, FormatDouble(value), isSaveImmediately);
}

double CustomPlayerPrefs::GetDouble(std::string_view key, double defaultValue) {
    // A key holding an int or float gives "" here, after GetString's own warning, and so ends at
    // defaultValue like a missing one.
    const std::string text = GetString(key);
    if (text.empty()) return defaultValue;
    if (const auto value = ParseDouble(text)) return *value;
    Engine::Log::Warn("stored number ", key, " is not a number (\"", text, "\"); using ",
                      FormatDouble(defaultValue));
    return defaultValue;
}

void CustomPlayerPrefs::SetDateTime(std::string_view key, const DateTime& value, bool isSaveImmediately) {
    // The longest int64 text has 20 characters; to_chars adds no terminator, so the length comes
    // from end.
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
    // The number must fill the whole text: "12x" parses as 12 but stops short of the end. Such
    // text and a number FromBinary refuses both fall through to the warning.
    if (error == std::errc() && end == digits.data() + digits.size() && !digits.empty()) {
        if (const auto date = DateTime::FromBinary(binary)) return *date;
    }
    Engine::Log::Warn("stored date ", key, " is not a date (\"", text, "\"); using the default");
    return defaultValue;
}

void CustomPlayerPrefs::SetString(std::string_view key, std::string_view value, bool isSaveImmediately) {
    Engine::KeyValueStore& store = Store();
    // Setting "" on a missing key still writes, since an empty optional is not an empty string.
    if (StoredString(store, key).value != value) store.SetString(key, value);
    Flush(isSaveImmediately);
}

std::string CustomPlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Read(key, StoredString(Store(), key), "text", std::string(defaultValue), QuotedText);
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
    // Spelled out because to_chars would write "nan" and "inf"; ParseDouble reads these spellings
    // back, as from_chars ignores their case.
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
    // An overflow such as "1e999" is an error, and trailing characters as in "12abc" leave end
    // short; a leading '+' is refused too, as from_chars does not take it.
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
}
