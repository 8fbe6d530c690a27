#pragma once
#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "content/CatalogueLoader.h"
#include "content/ResourceAsset.h"
#include "profile/GameEnums.h"

// Where a quest row's "go" button leads.
enum class QuestLocation { none = 0, duetMode = 1, freeMode = 2, watchAdGetHeart = 3, luckyWheel = 4 };

template <>
struct EnumNames<QuestLocation> {
    static constexpr std::array<std::string_view, 5> names{"none", "duetMode", "freeMode", "watchAdGetHeart",
                                                           "luckyWheel"};
};

// One daily quest. Its state is stored (suffix = the game suffix):
//   finished   "Quest_isFinish_" + idQuest + suffix   bool
//   collected  "Quest_isGot_" + idQuest + suffix      bool
//   progress   "AmountQuest_" + list index + the description as translated now, "{0}" left in   int
struct QuestConfig {
    int idQuest = 0;
    int coinReward = 0;
    int amountQuest = 1;
    std::string questDescription;  // a term; "{0}" in its text stands for amountQuest
    QuestLocation questLocation = QuestLocation::none;

    bool isFinish() const;
    bool isGot() const;
    void SetIsGot(bool value) const;
};

namespace Quavera::Data {

// One special quest: a gift box paid once questFinishRequired daily quests are finished that day.
// Collected: "QuestSpecial_IsGot_" + idQuest + suffix, bool.
struct QuestSpecialConfig {
    TypeGift typeGift = TypeGift::Coin;  // Song: a random locked free-mode song while any is locked
    int idQuest = 0;
    int rewardAmount = 0;  // coins; for Song, once every song is unlocked
    int questFinishRequired = 1;

    bool isGot() const;
    void SetIsGot(bool value) const;
};

// The quest catalogue, assets/data/quests.json:
//   "listQuestConfig": the daily quests, in event order (QuestEvent below), each
//       {"idQuest": 0, "coinReward": 50, "amountQuest": 1, "questDescription": "Quest Open Game",
//        "questLocation": "none"}
//   "listQuestSpecialConfig": the gift boxes, each
//       {"typeGift": "Coin", "idQuest": 0, "rewardAmount": 200, "questFinishRequired": 2}
// A quest's id in the game is its index; idQuest names its keys and must be unique. amountQuest and
// questFinishRequired are at least 1, rewards at least 0 (a bad one is read as that bound, with a problem).
// A special quest's typeGift is Coin or Song.
class DataQuest {
public:
    static constexpr int kEventCount = 8;  // the events the game reports, ids 0..7

    static ResourceAsset<DataQuest> asset;  // "data/quests"

    std::vector<QuestConfig> listQuestConfig;
    std::vector<QuestSpecialConfig> listQuestSpecialConfig;

    static std::shared_ptr<const DataQuest> Read(const nlohmann::json& root, CatalogueReport& report);

    static const std::vector<QuestConfig>& GetListQuest();
    static const std::vector<QuestSpecialConfig>& GetListQuestSpecial();
    static int Count();

    // Look-ups by quest id (the list index). An id outside the catalogue is ignored with a warning: the
    // quest reads as absent (nullptr, "", 0, false) and nothing is stored.
    static const QuestConfig* GetQuest(int id);
    static std::string GetNameQuest(int id);         // translated description, "{0}" left in
    static std::string GetQuestDescription(int id);  // translated, "{0}" replaced by amountQuest
    static int GetAmountFinishQuest(int id);         // amountQuest
    static int GetAmountQuest(int id);               // stored progress
    // Adds `value` to the progress; the quest is finished once progress reaches amountQuest. Progress goes
    // on growing afterwards; nothing but the daily reset clears the finished flag.
    static void SetAmountQuest(int id, int value);
    static void SetFinishQuest(int id, bool isFinish);
    static bool GetFinishQuest(int id);
    static int GetQuestFinishCount();  // daily quests finished now
    // Something to collect: a finished daily quest not yet collected, or a ready gift box.
    static bool CanGetQuestReward();
    // A gift box is locked below its required count, collected once taken, ready otherwise.
    enum class SpecialState { Locked, Ready, Collected };
    static SpecialState GetSpecialState(const QuestSpecialConfig& quest);

    // The daily reset, run when the home menu becomes active, before quest 0 is reported: on a later day
    // than DayOfYearQuest (a GameDay ordinal) it stores today, clears IsClaimGiftQuest, every finished
    // and collected flag and the wheel quest's progress. The same day, or a clock set back, changes
    // nothing. True when it reset.
    static bool ResetQuest(int today);
    static bool ResetQuest();  // today on the device's clock
};

// The events the game reports, by quest id.
namespace QuestEvent {
constexpr int OpenHome = 0;     // the home menu becomes active: +1
constexpr int SpinWheel = 1;    // the lucky wheel turns: +1
constexpr int PlayFree = 2;     // a free-mode song starts from the list, a heart spent: +1
constexpr int WinHard = 3;      // a song won at Hard: +1
constexpr int PlayDuet = 4;     // a duet song starts: +1
constexpr int StorySong = 5;    // a story song won or lost: finished at once; a duet win: +1
constexpr int Revive = 6;       // a revive taken: +1
constexpr int RewardVideo = 7;  // a rewarded video asked for: +1
}  // namespace QuestEvent

}  // namespace Quavera::Data
