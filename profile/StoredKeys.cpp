#include "profile/StoredKeys.h"

#include <array>
#include <cfloat>
#include <climits>

namespace {

using Form = StoredKey::Form;
using Type = StoredKey::Type;

constexpr double kIntMax = INT_MAX;
constexpr double kDayOfYear = 366;  // the day-of-year keys hold DateTime's DayOfYear, 1 to 366 (0: never)
constexpr double kOffsetMs = 500;   // gameplay/ takes an offset beyond half a second for damage
constexpr double kRefillMinutes = 1.0 / 60;  // a free-spin period under a second is read as damage

constexpr StoredKey Count(std::string_view name, Form form = Form::Suffixed) {
    return {name, form, Type::Int, 0, kIntMax};
}
constexpr StoredKey Flag(std::string_view name, Form form = Form::Suffixed) {
    return {name, form, Type::Bool, 0, 1};
}
constexpr StoredKey Number(std::string_view name, double min, double max, Form form = Form::Exact) {
    return {name, form, Type::Float, min, max};
}
constexpr StoredKey Text(std::string_view name, std::string_view choices = {}, Form form = Form::Suffixed) {
    return {name, form, Type::Text, 0, 0, choices};
}

constexpr std::string_view kModes = "FreeMode|StoryMode|DuetMode";
constexpr std::string_view kDifficulties = "Easy|Normal|Hard";

// In the order of VariableSystem.h, then the keys other layers read themselves.
constexpr std::array kKeys{
    Text("NameGame", {}, Form::Exact),
    // Current selection and session.
    Text("TypeMode", kModes),
    Text("TypePlay", kDifficulties),
    Text("NameSong"),
    Count("IDSong_", Form::PerMode),
    Count("IdBoss_", Form::PerMode),
    Count("CurrentSong", Form::PerMode),
    Count("CurrentWeek"),
    Count("IdTabSelected"),
    Count("IdTabSelecting"),
    Flag("ShowListSong", Form::PerMode),
    Count("LevelCurrent"),
    Flag("IsStartNote"),
    // Scores of the last song.
    Count("MaxScore"),
    Count("TotalScore"),
    Count("TotalCombo"),
    Number("RatioRatingTMP", 0, 100, Form::Suffixed),
    // Currencies and the lucky wheel.
    Count("StoreCoin"),
    Count("StoreHeart"),
    Count("MaxHeart"),
    Count("CountTimeGetHeart"),
    Text("TimeEndGame"),
    Count("TotalCoinEarn"),
    Count("TotalCoinSpent"),
    Count("AmountFreeSpinLuckyWheel"),
    Count("MaxSpinFree"),
    Count("CountTimeGetSpinFree"),
    Number("TimeGetFreeSpin", kRefillMinutes, FLT_MAX, Form::Suffixed),
    Flag("IsClickRotate"),
    // Daily gift and quests.
    StoredKey{"DayOfYearQuest", Form::Suffixed, Type::Int, 0, kDayOfYear},
    Flag("IsClaim"),
    StoredKey{"DateGift", Form::Suffixed, Type::Int, 0, kDayOfYear},
    Count("CountDateGift"),
    // Skins.
    Count("IdSkinUsing"),
    Count("IdSkinGirlUsing"),
    Count("IdSkinArrowUsing"),
    Count("IdSkinFoodUsing"),
    StoredKey{"DateCountAdsShop", Form::Exact, Type::Int, 0, kDayOfYear},
    // Days played.
    StoredKey{"DayOfYear", Form::Suffixed, Type::Int, 0, kDayOfYear},
    Count("TotalDaysPlaying"),
    // Settings and prompts.
    Flag("Vibration"),
    Flag("OnNoteEnemy"),
    Count("IndexLanguageSelected"),
    Flag("CheckNetWork"),
    Flag("IsRate"),
    Flag("IsShowRateFirst"),
    Count("CountMatchShowRate"),
    Flag("IsShowPushFirst"),
    Count("CountMatchShowPush"),
    Count("CountMatchShowAds", Form::Exact),
    // Developer toggles.
    Flag("AutoPlay"),
    Flag("NoDie"),
    Flag("IsShowBtnWin"),
    Flag("InfiniteTime", Form::Exact),
    Flag("HideUI", Form::Exact),
    Flag("IsHackSongLuckyWheel", Form::Exact),
    Flag("IsShowTestMediation", Form::Exact),
    Number("TimerDuet", -FLT_MAX, FLT_MAX),
    Number("OffsetMoveDuet", -FLT_MAX, FLT_MAX),
    Number("OffsetChangeScaleDuet", -FLT_MAX, FLT_MAX),
    Number("OffsetMoveFlatDuet", -FLT_MAX, FLT_MAX),
    Number("CountTimePlay", 0, FLT_MAX),
    // Story mode.
    Text("_WeekSort"),
    Flag("UnlockAllSongStoryMode_Kub", Form::Ending),
    // Timing, read by gameplay/ (Song and Player).
    Number("Audio Offset", -kOffsetMs, kOffsetMs),
    Number("Visual Offset", -kOffsetMs, kOffsetMs),
    Number("Input Offset", -kOffsetMs, kOffsetMs),
    // Gameplay options (gameplay/OptionsV2): JSON records, checked when read, and the note speed's times.
    Text("MiscOptions", {}, Form::Exact),
    Text("Volume", {}, Form::Exact),
    Text("Keybinds", {}, Form::Exact),
    Number("Note Speed", 0.5, 3),
    Flag("Colour Safe Arrows", Form::Exact),
    Flag("TimingOffered", Form::Exact),      // ui/home's first-launch offer of the timing panel
    Flag("HitErrorBar", Form::Exact),        // gameplay/HitErrorBar, during play
    // Sound switches (services/SoundMusicManager), the first start's markers.
    Flag("SETTING_SOUND", Form::Exact),
    Flag("SETTING_MUSIC", Form::Exact),
    Count("GameStartFirstTime", Form::Exact),
    Flag("InitHeart", Form::Exact),
    // Per song (state/FreeMode, state/StoryMode, content/SongInfor) and per skin (state/DataSkin).
    Flag("_IsUnLock", Form::Ending),
    Count("_AdWatched", Form::Ending),
    Count("_CountAdsWatched", Form::Ending),
    Count("_Score", Form::Ending),
    Count("_Score_TMP", Form::Ending),
    Text("_Difficul", kDifficulties, Form::Ending),
    Number("RatioRatingSong", 0, 100, Form::Prefix),
};

bool Answers(const StoredKey& entry, std::string_view key) {
    switch (entry.form) {
        case Form::Exact:
            return key == entry.name;
        case Form::Suffixed: {
            if (!key.starts_with(entry.name)) return false;
            const std::string_view rest = key.substr(entry.name.size());
            return rest.empty() || rest.front() == '_';
        }
        case Form::PerMode:
            if (!key.starts_with(entry.name)) return false;
            for (std::string_view mode : {"FreeMode", "StoryMode", "DuetMode"})
                if (key.substr(entry.name.size()) == mode) return true;
            return false;
        case Form::Prefix:
            return key.size() > entry.name.size() && key.starts_with(entry.name);
        case Form::Ending:
            return key.size() > entry.name.size() && key.ends_with(entry.name);
    }
    return false;
}

}  // namespace

std::span<const StoredKey> StoredKeys::All() {
    return kKeys;
}

const StoredKey* StoredKeys::Find(std::string_view key) {
    // The fixed names first: a song's own words could end as a fixed key does ("..._Score").
    for (const bool fixed : {true, false})
        for (const StoredKey& entry : kKeys)
            if ((entry.form != Form::Prefix && entry.form != Form::Ending) == fixed && Answers(entry, key))
                return &entry;
    return nullptr;
}
