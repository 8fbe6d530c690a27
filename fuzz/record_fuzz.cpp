// Text stored in the player's profile, read back as each kind of value a key may hold: the records the
// catalogues share (JsonConvert), a double, a date and the profile's own enumerations and lists. A record
// stored from what was read must read back the same.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "content/SongConfig.h"
#include "content/SongInfor.h"
#include "fuzz/FuzzCheck.h"
#include "platform/engine/Log.h"
#include "platform/store/MemoryStore.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/JsonConvert.h"
#include "profile/VariableSystem.h"
#include "state/FreeMode.h"

namespace {

Engine::MemoryStore& Profile() {
    static Engine::MemoryStore store;
    return store;
}

template <typename T>
void ReadsBackTheSame(std::string_view key) {
    const std::optional<T> record = CustomPlayerPrefs::GetObjectValue<T>(key);
    if (!record) return;
    const std::string stored = JsonConvert::SerializeObject(*record);
    CustomPlayerPrefs::SetObjectValue(key, *record);
    const std::optional<T> again = CustomPlayerPrefs::GetObjectValue<T>(key);
    FUZZ_REQUIRE(again, "a stored record does not read back");
    FUZZ_REQUIRE(JsonConvert::SerializeObject(*again) == stored, "a stored record reads back different");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetQuiet(true);
    CustomPlayerPrefs::SetStore(&Profile());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Profile().DeleteAll();
    for (const char* key : {"song", "config", "free"}) CustomPlayerPrefs::SetString(key, text);
    ReadsBackTheSame<SongInfor>("song");
    ReadsBackTheSame<SongConfig>("config");
    CustomPlayerPrefs::GetObjectValue<FreeModeConfig>("free");

    CustomPlayerPrefs::SetString("double", text);
    if (const std::optional<double> value = CustomPlayerPrefs::ParseDouble(text)) {
        CustomPlayerPrefs::SetDouble("double", *value);
        const double again = CustomPlayerPrefs::GetDouble("double", 1);
        FUZZ_REQUIRE(again == *value || (again != again && *value != *value),
                     "a stored double reads back different");
    }
    CustomPlayerPrefs::SetString("date", text);
    CustomPlayerPrefs::GetDateTime("date");

    for (const char* key : {"TypeMode", "TypePlay", "NameSong", "_WeekSort", "TimeEndGame"})
        CustomPlayerPrefs::SetString(VariableSystem::SuffixedKey(key), text);
    VariableSystem::TypeMode();
    VariableSystem::TypePlay();
    VariableSystem::GetListIDWeekSort();
    return 0;
}
