/*
 * Reads and writes the current selection, scores and story-mode lists through CustomPlayerPrefs.
 * An accessor first builds its key with SuffixedKey or ModeKey, then makes one typed store call.
 * ModeKey asks TypeMode, which itself asks GameSuffix, so a per-mode getter reads the store three
 * times, and changing the game name or the mode redirects later calls to other values. The state
 * held in memory is the story-week provider, needed by GetListIDWeekSort, and the run counters
 * that ResetRunCounters restores.
 */
#include "profile/VariableSystem.h"

#include <utility>

#include "profile/CustomPlayerPrefs.h"

namespace {

// Part of the stored key format: a profile that never wrote "NameGame" has its values under this
// suffix, so changing it makes them read as missing.
constexpr std::string_view kDefaultSuffix = "_Kub";

// Empty until SetStoryWeeksProvider is called, so it must be tested before use: calling an empty
// std::function throws.
VariableSystem::StoryWeeksProvider storyWeeks;

}  // namespace

std::string VariableSystem::GameSuffix() {
    // The bare key is deliberate: building it with SuffixedKey would call back into this method
    // without end.
    return CustomPlayerPrefs::GetString("NameGame", kDefaultSuffix);
}

std::string VariableSystem::SuffixedKey(std::string_view base) {
    std::string key(base);
    key += GameSuffix();
    return key;
}

// The game suffix takes no part in the result, it only decides which stored mode is looked up. Two
// game names that are both in FreeMode therefore share "IDSong_FreeMode".
std::string VariableSystem::ModeKey(std::string_view base) {
    std::string key(base);
    key += EnumName(TypeMode());
    return key;
}

NameMode VariableSystem::TypeMode() {
    // TypeMode must stay on SuffixedKey, since ModeKey calls this method. The default goes through
    // ParseEnum as well, so its text has to be spelled like the member.
    return ParseEnum<NameMode>(CustomPlayerPrefs::GetString(SuffixedKey("TypeMode"), "FreeMode"));
}
// Set the mode before touching per-mode values: after a switch to StoryMode, IDSong() reads
// "IDSong_StoryMode" and no longer "IDSong_FreeMode".
void VariableSystem::SetTypeMode(NameMode value) {
    CustomPlayerPrefs::SetString(SuffixedKey("TypeMode"), EnumName(value));
}

::TypePlay VariableSystem::TypePlay() {
    return ParseEnum<::TypePlay>(CustomPlayerPrefs::GetString(SuffixedKey("TypePlay"), "Easy"));
}
// The leading :: selects the enumeration, because inside the class the plain name means the
// getter.
void VariableSystem::SetTypePlay(::TypePlay value) {
    CustomPlayerPrefs::SetString(SuffixedKey("TypePlay"), EnumName(value));
}

std::string VariableSystem::NameSong() {
    return CustomPlayerPrefs::GetString(SuffixedKey("NameSong"), "tutorial");
}
void VariableSystem::SetNameSong(std::string_view value) {
    CustomPlayerPrefs::SetString(SuffixedKey("NameSong"), value);
}

int VariableSystem::IDSong() {
    // This base ends in its own underscore, while "CurrentSong" and "ShowListSong" have none. The
    // spelling is stored data, so evening it out would lose saved values.
    return CustomPlayerPrefs::GetInt(ModeKey("IDSong_"), 0);
}
void VariableSystem::SetIDSong(int value) {
    CustomPlayerPrefs::SetInt(ModeKey("IDSong_"), value);
}

int VariableSystem::IdBoss() {
    return CustomPlayerPrefs::GetInt(ModeKey("IdBoss_"), 0);
}
void VariableSystem::SetIdBoss(int value) {
    CustomPlayerPrefs::SetInt(ModeKey("IdBoss_"), value);
}

int VariableSystem::CurrentSong() {
    return CustomPlayerPrefs::GetInt(ModeKey("CurrentSong"), 0);
}
void VariableSystem::SetCurrentSong(int value) {
    CustomPlayerPrefs::SetInt(ModeKey("CurrentSong"), value);
}

int VariableSystem::CurrentWeek() {
    return CustomPlayerPrefs::GetInt(SuffixedKey("CurrentWeek"), 0);
}
void VariableSystem::SetCurrentWeek(int value) {
    CustomPlayerPrefs::SetInt(SuffixedKey("CurrentWeek"), value);
}

int VariableSystem::IdTabSelected() {
    return CustomPlayerPrefs::GetInt(SuffixedKey("IdTabSelected"), 0);
}
void VariableSystem::SetIdTabSelected(int value) {
    CustomPlayerPrefs::SetInt(SuffixedKey("IdTabSelected"), value);
}

int VariableSystem::IdTabSelecting() {
    return CustomPlayerPrefs::GetInt(SuffixedKey("IdTabSelecting"), 0);
}
void VariableSystem::SetIdTabSelecting(int value) {
    CustomPlayerPrefs::SetInt(SuffixedKey("IdTabSelecting"), value);
}

bool VariableSystem::ShowListSong() {
    return CustomPlayerPrefs::GetBool(ModeKey("ShowListSong"), false);
}
void VariableSystem::SetShowListSong(bool value) {
    CustomPlayerPrefs::SetBool(ModeKey("ShowListSong"), value);
}

int VariableSystem::LevelCurrent() {
    return CustomPlayerPrefs::GetInt(SuffixedKey("LevelCurrent"), 1);
}
void VariableSystem::SetLevelCurrent(int value) {
    CustomPlayerPrefs::SetInt(SuffixedKey("LevelCurrent"), value);
}

bool VariableSystem::IsStartNote() {
    return CustomPlayerPrefs::GetBool(SuffixedKey("IsStartNote"), false);
}
void VariableSystem::SetIsStartNote(bool value) {
    CustomPlayerPrefs::SetBool(SuffixedKey("IsStartNote"), value);
}

int VariableSystem::MaxScore() {
    return CustomPlayerPrefs::GetInt(SuffixedKey("MaxScore"), 0);
}
void VariableSystem::SetMaxScore(int value) {
    CustomPlayerPrefs::SetInt(SuffixedKey("MaxScore"), value);
}

int VariableSystem::TotalScore() {
    return CustomPlayerPrefs::GetInt(SuffixedKey("TotalScore"), 0);
}
void VariableSystem::SetTotalScore(int value) {
    CustomPlayerPrefs::SetInt(SuffixedKey("TotalScore"), value);
}

int VariableSystem::TotalCombo() {
    return CustomPlayerPrefs::GetInt(SuffixedKey("TotalCombo"), 0);
}
void VariableSystem::SetTotalCombo(int value) {
    CustomPlayerPrefs::SetInt(SuffixedKey("TotalCombo"), value);
}

float VariableSystem::RatioRatingTMP() {
    return CustomPlayerPrefs::GetFloat(SuffixedKey("RatioRatingTMP"), 0.0f);
}
void VariableSystem::SetRatioRatingTMP(float value) {
    CustomPlayerPrefs::SetFloat(SuffixedKey("RatioRatingTMP"), value);
}

void VariableSystem::SetListIDWeekSort(std::string_view nameSong) {
    const std::string key = SuffixedKey("_WeekSort");
    std::string list = CustomPlayerPrefs::GetString(key, "");
    // The separator goes in front of every name but the first, so "a" followed by "b" is stored as
    // "a,b". A name containing a comma would be read back as two names.
    if (!list.empty()) list += ',';
    list += nameSong;
    CustomPlayerPrefs::SetString(key, list);
}

std::vector<int> VariableSystem::GetListIDWeekSort() {
    std::vector<int> weeks;
    const std::string list = CustomPlayerPrefs::GetString(SuffixedKey("_WeekSort"), "");
    // Without this return the loop would run once with an empty name.
    if (list.empty()) return weeks;
    const std::vector<std::vector<std::string>> catalogue =
        storyWeeks ? storyWeeks() : std::vector<std::vector<std::string>>{};
    // A view into list, which must stay alive and unchanged while the loop runs.
    std::string_view rest = list;
    while (true) {
        const std::size_t comma = rest.find(',');
        // For the last name comma is npos, and substr then takes all that is left. With "a,b" the
        // first pass takes "a" and leaves "b"; the second finds no comma, takes "b" and stops.
        const std::string_view name = rest.substr(0, comma);
        for (std::size_t week = 0; week < catalogue.size(); ++week) {
            // Each matching song adds its week, so a week that lists a name twice adds it twice.
            for (const std::string& song : catalogue[week]) {
                if (song == name) weeks.push_back(static_cast<int>(week));
            }
        }
        // Has to come before remove_prefix: npos + 1 wraps to 0, so nothing would be removed and
        // the loop would never end.
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return weeks;
}

void VariableSystem::SetUnlockAllSongStoryMode(std::string_view nameSong, int value) {
    // The name is copied because a string_view cannot be joined with +. The temporary lives until
    // the whole call is done, so the view SuffixedKey receives stays valid.
    CustomPlayerPrefs::SetInt(SuffixedKey(std::string(nameSong) + "UnlockAllSongStoryMode"), value);
}

bool VariableSystem::GetUnlockAllSongStoryMode(std::string_view nameSong) {
    return CustomPlayerPrefs::GetBool(SuffixedKey(std::string(nameSong) + "UnlockAllSongStoryMode"), false);
}

void VariableSystem::Save() {
    CustomPlayerPrefs::Save();
}

void VariableSystem::SaveDurably() {
    CustomPlayerPrefs::SaveDurably();
}

// Repeats by hand the initial values given in the class, so a new counter or a changed start value
// must be entered in both places.
void VariableSystem::ResetRunCounters() {
    TimeRevert = 2;
    SessionShowOfferSong = 0;
    IndexShowOfferSong = 3;
    SessionShowGetHeart = 3;
    IndexShowGetHeart = 3;
    SessionShowOfferSkin = 2;
    IndexShowOfferSkin = 3;
    LastHeartCount = 0;
    CoinOfferNotEnough = 200;
}

void VariableSystem::SetStoryWeeksProvider(StoryWeeksProvider provider) {
    storyWeeks = std::move(provider);
}
