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
#include "gameplay/OptionsV2.h"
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

    // The gameplay options: whatever the text, a record in range (the defaults at worst), stored and read
    // back the same; a volume field's text, a number from 0 to 100 or nothing.
    using Quavera::GamePlay::OptionsV2;
    const auto volume = OptionsV2::ReadVolume(text);
    for (float v : {volume.instVol, volume.voicesVol, volume.menuVol, volume.missVol, volume.miscVol})
        FUZZ_REQUIRE(v >= 0 && v <= 100, "a volume read out of range");
    FUZZ_REQUIRE(JsonConvert::SerializeObject(OptionsV2::ReadVolume(JsonConvert::SerializeObject(volume))) ==
                     JsonConvert::SerializeObject(volume),
                 "a volume record reads back different");
    const auto misc = OptionsV2::ReadMisc(text);
    FUZZ_REQUIRE(JsonConvert::SerializeObject(OptionsV2::ReadMisc(JsonConvert::SerializeObject(misc))) ==
                     JsonConvert::SerializeObject(misc),
                 "an options record reads back different");
    const auto keys = OptionsV2::ReadKeybinds(text);
    FUZZ_REQUIRE(keys.primary4K.size() == 4 && keys.secondary4K.size() == 4, "key bindings read without four lanes");
    if (const std::optional<float> typed = OptionsV2::ParseVolume(text))
        FUZZ_REQUIRE(*typed >= 0 && *typed <= 100, "a typed volume out of range");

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
