#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/GameEnums.h"

// The player profile: one typed property per stored key. Every getter reads its key from the store
// (CustomPlayerPrefs) and every setter writes it at once, without flushing; nothing is cached, because
// several components write the same keys and each must see the others' writes at once. A missing key reads as
// the default given below. Getters never fail.
//
// Key forms: "_Kub" below is the game suffix, the text stored under the bare key "NameGame" (default "_Kub"),
// read again for every key built; "<Mode>" is the name of the current TypeMode member ("FreeMode",
// "StoryMode", "DuetMode"), so a per-mode property holds one value per mode. Bools are stored as 1 or 0 and
// read true only for 1; enumerations as their member names.
//
// Properties are `Name()` to read and `SetName(value)` to write. Read-only ones have no setter: nothing in
// the game writes their keys, so they yield the default unless the store was edited.
class VariableSystem {
public:
    // Keys.
    static std::string GameSuffix();                        // "NameGame", default "_Kub"
    static std::string SuffixedKey(std::string_view base);  // base + GameSuffix()
    static std::string ModeKey(std::string_view base);      // base + name of TypeMode()

    // Current selection and session.
    static NameMode TypeMode();  // "TypeMode_Kub", default FreeMode
    static void SetTypeMode(NameMode value);
    static ::TypePlay TypePlay();  // "TypePlay_Kub", default Easy
    static void SetTypePlay(::TypePlay value);
    static std::string NameSong();  // "NameSong_Kub", default "tutorial"
    static void SetNameSong(std::string_view value);
    static int IDSong();  // "IDSong_<Mode>", default 0
    static void SetIDSong(int value);
    static int IdBoss();  // "IdBoss_<Mode>", default 0
    static void SetIdBoss(int value);
    static int CurrentSong();  // "CurrentSong<Mode>", default 0; index within its list
    static void SetCurrentSong(int value);
    static int CurrentWeek();  // "CurrentWeek_Kub", default 0
    static void SetCurrentWeek(int value);
    static int IdTabSelected();  // "IdTabSelected_Kub", default 0
    static void SetIdTabSelected(int value);
    static int IdTabSelecting();  // "IdTabSelecting_Kub", default 0
    static void SetIdTabSelecting(int value);
    static bool ShowListSong();  // "ShowListSong<Mode>", default false
    static void SetShowListSong(bool value);
    static int LevelCurrent();  // "LevelCurrent_Kub", default 1
    static void SetLevelCurrent(int value);
    static bool IsStartNote();  // "IsStartNote_Kub", default false
    static void SetIsStartNote(bool value);

    // Scores of the last song.
    static int MaxScore();  // "MaxScore_Kub", default 0
    static void SetMaxScore(int value);
    static int TotalScore();  // "TotalScore_Kub", default 0
    static void SetTotalScore(int value);
    static int TotalCombo();  // "TotalCombo_Kub", default 0
    static void SetTotalCombo(int value);
    static float RatioRatingTMP();  // "RatioRatingTMP_Kub", default 0; percent
    static void SetRatioRatingTMP(float value);

    // Currencies.
    // The balances, StoreCoin, StoreHeart, TotalCoinEarn, TotalCoinSpent and AmountFreeSpinLuckyWheel, are
    // counts from 0 to INT_MAX, changed with Balance::Add (profile/Balance.h). One stored below 0 reads as 0,
    // with one warning a run, and stays stored until written; a setter given a negative value stores 0.
    static bool IsBalanceKey(std::string_view key);  // the key of a balance, under any game suffix
    static int StoreCoin();  // "StoreCoin_Kub", default 0
    static void SetStoreCoin(int value);
    static int StoreHeart();  // "StoreHeart_Kub", default MaxHeart() until written
    static void SetStoreHeart(int value);
    static int MaxHeart();           // "MaxHeart_Kub", read-only, default 7
    static int CountTimeGetHeart();  // "CountTimeGetHeart_Kub", seconds, default int(TimeGetHeart())
    static void SetCountTimeGetHeart(int value);
    static float TimeGetHeart();       // not stored: remote minutes * 60, seconds; see the hooks
    static std::string TimeEndGame();  // "TimeEndGame_Kub", default ""
    static void SetTimeEndGame(std::string_view value);
    static int TotalCoinEarn();                // "TotalCoinEarn_Kub", default 0
    static void SetTotalCoinEarn(int value);   // also reports a "source" currency event
    static int TotalCoinSpent();               // "TotalCoinSpent_Kub", default 0
    static void SetTotalCoinSpent(int value);  // also reports a "sink" currency event

    // Lucky wheel.
    static int AmountFreeSpinLuckyWheel();  // "AmountFreeSpinLuckyWheel_Kub", default 1
    static void SetAmountFreeSpinLuckyWheel(int value);
    static int MaxSpinFree();           // "MaxSpinFree_Kub", read-only, default 1
    static int CountTimeGetSpinFree();  // "CountTimeGetSpinFree_Kub", seconds, default int(TimeGetFreeSpin())
    static void SetCountTimeGetSpinFree(int value);
    static float TimeGetFreeSpin();  // "TimeGetFreeSpin_Kub" minutes * 60, read-only, default 7200 s
    static bool IsClickRotate();     // "IsClickRotate_Kub", default false
    static void SetIsClickRotate(bool value);

    // Daily gift and quests.
    static int DayOfYearQuest();  // "DayOfYearQuest_Kub", default 0
    static void SetDayOfYearQuest(int value);
    static bool IsClaimGiftQuest();  // "IsClaim_Kub", default false
    static void SetIsClaimGiftQuest(bool value);
    static int DateGift();  // "DateGift_Kub", default 0; day of the year
    static void SetDateGift(int value);
    static int Date();  // "CountDateGift_Kub", default 1; day of the gift cycle
    static void SetDate(int value);

    // Skins.
    static int IdSkinUsing();  // "IdSkinUsing_Kub", default 1
    static void SetIdSkinUsing(int value);
    static int IdSkinGirlUsing();  // "IdSkinGirlUsing_Kub", default 1
    static void SetIdSkinGirlUsing(int value);
    static int IdSkinArrowUsing();  // "IdSkinArrowUsing_Kub", default 1
    static void SetIdSkinArrowUsing(int value);
    static int IdSkinFoodUsing();  // "IdSkinFoodUsing_Kub", default 1
    static void SetIdSkinFoodUsing(int value);
    static int DateCountAdsShop();  // "DateCountAdsShop", default 0; day of the year
    static void SetDateCountAdsShop(int value);

    // Days played.
    static int DayOfYear();  // "DayOfYear_Kub", default 0
    static void SetDayOfYear(int value);
    static int TotalDaysPlaying();  // "TotalDaysPlaying_Kub", default 0
    static void SetTotalDaysPlaying(int value);

    // Settings and prompts.
    static bool Vibration();  // "Vibration_Kub", default true
    static void SetVibration(bool value);
    static bool OnNoteEnemy();  // "OnNoteEnemy_Kub", default true
    static void SetOnNoteEnemy(bool value);
    static int IndexLanguageSelected();  // "IndexLanguageSelected_Kub", default 0
    static void SetIndexLanguageSelected(int value);
    static bool CheckNetWork();  // "CheckNetWork_Kub", default false
    static void SetCheckNetWork(bool value);
    static bool IsRate();  // "IsRate_Kub", default false
    static void SetIsRate(bool value);
    static bool IsShowRateFirst();  // "IsShowRateFirst_Kub", default false
    static void SetIsShowRateFirst(bool value);
    static int CountMatchShowRate();  // "CountMatchShowRate_Kub", default 0
    static void SetCountMatchShowRate(int value);
    static bool IsShowPushFirst();  // "IsShowPushFirst_Kub", default false
    static void SetIsShowPushFirst(bool value);
    static int CountMatchShowPush();  // "CountMatchShowPush_Kub", default 0
    static void SetCountMatchShowPush(int value);
    static int CountMatchShowAds();  // "CountMatchShowAds", default 0
    static void SetCountMatchShowAds(int value);

    // Developer toggles (all defaults play the game normally).
    static bool AutoPlay();  // "AutoPlay_Kub", default false
    static void SetAutoPlay(bool value);
    static bool NoDie();  // "NoDie_Kub", default false
    static void SetNoDie(bool value);
    static bool IsShowBtnWin();  // "IsShowBtnWin_Kub", default false
    static void SetIsShowBtnWin(bool value);
    static bool InfiniteTime();  // "InfiniteTime", default false
    static void SetInfiniteTime(bool value);
    static bool HideUI();  // "HideUI", default false
    static void SetHideUI(bool value);
    static bool IsHackSongLuckyWheel();  // "IsHackSongLuckyWheel", default false
    static void SetIsHackSongLuckyWheel(bool value);
    static bool IsShowMediation();  // "IsShowTestMediation", default false
    static void SetIsShowMediation(bool value);
    static float TimerDuet();  // "TimerDuet", default 0.16
    static void SetTimerDuet(float value);
    static float OffsetMoveDuet();  // "OffsetMoveDuet", default 0.1
    static void SetOffsetMoveDuet(float value);
    static float OffsetChangeScaleDuet();  // "OffsetChangeScaleDuet", default 0.2
    static void SetOffsetChangeScaleDuet(float value);
    static float OffsetMoveFlatDuet();  // "OffsetMoveFlatDuet", default 0.012
    static void SetOffsetMoveFlatDuet(float value);
    // "CountTimePlay", read-only; absent: seconds since the current scene was loaded (Engine::Time).
    static float CountTimePlay();

    // Story-mode helpers.
    // Appends a song name to "_WeekSort_Kub", a ","-joined list; the caller appends each name once.
    static void SetListIDWeekSort(std::string_view nameSong);
    // For each listed name in order, every story week (0-based catalogue index) that holds a song of exactly
    // that name, in week order. Empty when the list is.
    static std::vector<int> GetListIDWeekSort();
    // nameSong + "UnlockAllSongStoryMode_Kub", stored as given and read true only for 1.
    static void SetUnlockAllSongStoryMode(std::string_view nameSong, int value);
    static bool GetUnlockAllSongStoryMode(std::string_view nameSong);

    static void Save();  // flushes the store to disk now
    // Flushes it and returns once it would survive a power cut. One call per purchase, unlock, reward or
    // spend, after its last write and before anything shows its result.
    static void SaveDurably();

    // Counters of the running application: never stored, initial values at every launch.
    static inline float TimeRevert = 2;  // seconds a revive rewinds the song
    static inline int SessionShowOfferSong = 0;
    static inline int IndexShowOfferSong = 3;
    static inline int SessionShowGetHeart = 3;
    static inline int IndexShowGetHeart = 3;
    static inline int SessionShowOfferSkin = 2;
    static inline int IndexShowOfferSkin = 3;
    static inline int LastHeartCount = 0;
    static inline int CoinOfferNotEnough = 200;  // coins
    static void ResetRunCounters();              // back to the initial values above (tests, headless runs)

    // Hooks for services that are wired at start-up.
    // Song names of each story week, weeks in catalogue order. Default: no weeks.
    using StoryWeeksProvider = std::function<std::vector<std::vector<std::string>>()>;
    static void SetStoryWeeksProvider(StoryWeeksProvider provider);  // empty function: no weeks

    // The remote setting TimeGetHeart, in minutes (default 1). A value that makes less than 1 second, or is
    // not finite, falls back to 60 seconds with one warning per value set.
    static void SetRemoteTimeGetHeartMinutes(float minutes);

    // A change of a coin running total: flow "source" (earned) or "sink" (spent), currency "coin", amount the
    // new total, place "ANYWHERE", level LevelCurrent(). Default: dropped.
    struct CurrencyEvent {
        std::string flow;
        std::string currency;
        int amount = 0;
        std::string place;
        int level = 0;
    };
    using CurrencyEventSink = std::function<void(const CurrencyEvent&)>;
    static void SetCurrencyEventSink(CurrencyEventSink sink);  // empty function: dropped
};
