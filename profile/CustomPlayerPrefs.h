#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/KeyValueStore.h"
#include "profile/DateTime.h"
#include "profile/JsonConvert.h"

// Typed access to the player's settings store, fixing how each kind of value is kept there:
//   int, float, string  as the store's own int, float and string (floats bit-exactly)
//   bool                as the int 1 or 0; read as true only for exactly 1
//   double              as text, "G17": 17 significant digits, '.' and 'E' ("0.10000000000000001",
//                       "1.7976931348623157E+308", "-0", "Infinity", "NaN"), whatever the C or C++ locale
//   DateTime            as the decimal text of DateTime::ToBinary (see DateTime.h)
//   record              as its JsonConvert text; no record is kept as ""
// Getters never fail: a missing key, or text that does not parse, reads as the given default (text that does
// not parse also logs a warning). A value of another store type, as a tool or a player's hand may leave, is
// read with a warning, converted where that is exact and else taken as the default:
//   int     from the text of a whole number ("500", " 42 ", "3.0") or a whole float (3.0); not 3.7, 1e20
//   float   from an int the float holds exactly (3, not 16777217) or the text of a finite decimal ("0.5")
//   string  never from a number
// A getter only reads, and a setter given the value the key already reads as writes nothing, so a value as
// a player or a tool stored it survives a run that does not change it. Setters write at once; with
// isSaveImmediately they also make the store durable (SaveDurably).
class CustomPlayerPrefs {
public:
    static constexpr std::string_view DOUBLE_FORMAT_SPECIFIER = "G17";
    static constexpr int DEFAULT_INT_VALUE = 0;
    static constexpr int BOOL_TRUE_INT_VALUE = 1;
    static constexpr int BOOL_FALSE_INT_VALUE = 0;
    static constexpr float DEFAULT_FLOAT_VALUE = 0.0f;
    static constexpr double DEFAULT_DOUBLE_VALUE = 0.0;
    static constexpr std::string_view DEFAULT_STRING = "";
    static constexpr DateTime DEFAULT_DATE_TIME{};  // the smallest date, Unspecified

    // Binds the store every property reads and writes; done once at start-up (tests bind a MemoryStore).
    // nullptr unbinds. The store must outlive its binding. Each binding warns afresh (WarnOnce).
    static void SetStore(Engine::KeyValueStore* store);
    // The bound store. With none bound, a process-wide in-memory store, and a warning the first time.
    static Engine::KeyValueStore& Store();

    static void SetInt(std::string_view key, int value, bool isSaveImmediately = false);
    static int GetInt(std::string_view key, int defaultValue = DEFAULT_INT_VALUE);

    static void SetBool(std::string_view key, bool value, bool isSaveImmediately = false);
    static bool GetBool(std::string_view key, bool defaultValue = false);

    static void SetFloat(std::string_view key, float value, bool isSaveImmediately = false);
    static float GetFloat(std::string_view key, float defaultValue = DEFAULT_FLOAT_VALUE);

    static void SetDouble(std::string_view key, double value, bool isSaveImmediately = false);
    static double GetDouble(std::string_view key, double defaultValue = DEFAULT_DOUBLE_VALUE);

    static void SetDateTime(std::string_view key, const DateTime& value, bool isSaveImmediately = false);
    static DateTime GetDateTime(std::string_view key, const DateTime& defaultValue = DEFAULT_DATE_TIME);

    static void SetString(std::string_view key, std::string_view value, bool isSaveImmediately = false);
    static std::string GetString(std::string_view key, std::string_view defaultValue = DEFAULT_STRING);

    template <typename T>
    static void SetObjectValue(std::string_view key, const T& record, bool saveImmediately = false) {
        SetString(key, JsonConvert::SerializeObject(record), saveImmediately);
    }
    // An empty optional is kept as "".
    template <typename T>
    static void SetObjectValue(std::string_view key, const std::optional<T>& record,
                               bool saveImmediately = false) {
        SetString(key, record ? JsonConvert::SerializeObject(*record) : std::string(), saveImmediately);
    }
    // nullopt for a missing or empty key, and, with a warning, for text that is not a usable T.
    template <typename T>
    static std::optional<T> GetObjectValue(std::string_view key) {
        const std::string text = GetString(key);
        if (text.empty()) return std::nullopt;
        return JsonConvert::DeserializeObject<T>(text, "stored record " + std::string(key));
    }

    // Logs a warning about the stored value of key once while one store is bound: getters run every frame.
    static void WarnOnce(std::string_view key, std::string_view message);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);  // then flushed at once
    static void DeleteAll();                      // every key of the profile; then flushed at once
    static void Save();                           // flushes pending writes to disk now
    // Flushes them and returns once they would survive a power cut: once per purchase, after its last write.
    static void SaveDurably();

    // The stored text of a double, and its reading: the whole text must be a number (surrounding blanks
    // aside), else nullopt.
    static std::string FormatDouble(double value);
    static std::optional<double> ParseDouble(std::string_view text);
};
