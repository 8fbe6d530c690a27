/*
 * Reads the daily quests and gift boxes from JSON and keeps the player's state for them in the
 * stored preferences. The catalogue entries themselves stay constant: progress, finished and
 * collected flags are read from and written to keys built from the entry, so each query sees the
 * latest stored value. A game event goes to SetAmountQuest, which adds to the progress and raises
 * the finished flag; the finished flags are then counted to open the gift boxes. ResetQuest has to
 * run before the day's first event is reported, or that event would be wiped with yesterday's
 * flags.
 */
#include "state/DataQuest.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/engine/Log.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/JsonFields.h"
#include "profile/VariableSystem.h"
#include "state/GameDay.h"
#include "state/Localization.h"

using Quavera::Data::DataQuest;

namespace {

// Keyed by idQuest, not by list index, so a finished flag stays with its quest if the catalogue is
// reordered. The same holds for GotKey.
std::string FinishKey(int idQuest) {
    return VariableSystem::SuffixedKey("Quest_isFinish_" + std::to_string(idQuest));
}
std::string GotKey(int idQuest) {
    return VariableSystem::SuffixedKey("Quest_isGot_" + std::to_string(idQuest));
}

// Leaves out questLocation, which Read looks up afterwards because a bad value there needs the
// report and costs only the button's target, not the quest.
QuestConfig ReadQuest(const nlohmann::json& json) {
    JsonFields::RequireObject(json);
    QuestConfig quest;
    JsonFields::Read(json, "idQuest", quest.idQuest);
    JsonFields::Read(json, "coinReward", quest.coinReward);
    JsonFields::Read(json, "amountQuest", quest.amountQuest);
    JsonFields::Read(json, "questDescription", quest.questDescription);
    return quest;
}

Quavera::Data::QuestSpecialConfig ReadSpecial(const nlohmann::json& json) {
    JsonFields::RequireObject(json);
    Quavera::Data::QuestSpecialConfig quest;
    JsonFields::Read(json, "idQuest", quest.idQuest);
    JsonFields::Read(json, "rewardAmount", quest.rewardAmount);
    JsonFields::Read(json, "questFinishRequired", quest.questFinishRequired);
    return quest;
}

// A count read below its floor is taken as the floor, with a problem.
void AtLeast(int& value, int floor, const std::string& where, const char* field,
             Quavera::Data::CatalogueReport& report) {
    // With floor 1, an amountQuest of 0 becomes 1; a value equal to the floor passes unreported.
    if (value >= floor) return;
    report.Problem(where, ": ", field, " ", value, " is below ", floor, "; read as ", floor);
    value = floor;
}

}  // namespace

bool QuestConfig::isFinish() const {
    return CustomPlayerPrefs::GetBool(FinishKey(idQuest), false);
}
bool QuestConfig::isGot() const {
    return CustomPlayerPrefs::GetBool(GotKey(idQuest), false);
}
// Const because only the stored flag changes; the catalogue entry holds no state of its own.
void QuestConfig::SetIsGot(bool value) const {
    CustomPlayerPrefs::SetBool(GotKey(idQuest), value);
}

namespace Quavera::Data {

// The separate prefix keeps gift box 0 apart from daily quest 0, since the two lists number their
// ids independently.
bool QuestSpecialConfig::isGot() const {
    return CustomPlayerPrefs::GetBool(
        VariableSystem::SuffixedKey("QuestSpecial_IsGot_" + std::to_string(idQuest)), false);
}
void QuestSpecialConfig::SetIsGot(bool value) const {
    CustomPlayerPrefs::SetBool(VariableSystem::SuffixedKey("QuestSpecial_IsGot_" + std::to_string(idQuest)),
                               value);
}

ResourceAsset<DataQuest> DataQuest::asset =
    CatalogueLoader::Asset<DataQuest>("data/quests", &DataQuest::Read);

// The result is never null: a missing or damaged list leaves its vector empty or shorter, and the
// report says why.
std::shared_ptr<const DataQuest> DataQuest::Read(const nlohmann::json& root, CatalogueReport& report) {
    auto data = std::make_shared<DataQuest>();
    std::set<int> ids;
    if (const nlohmann::json* list = CatalogueLoader::Array(root, "listQuestConfig", false, report)) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string where = "listQuestConfig[" + std::to_string(i) + "]";
            const nlohmann::json& entry = (*list)[i];
            QuestConfig quest;
            try {
                quest = ReadQuest(entry);
            } catch (const std::exception& e) {
                // The ids are the events' order: a quest left out would move every quest after it.
                report.Problem(where, ": not a usable quest (", e.what(), "); the list ends before it");
                break;
            }
            if (const auto location = entry.find("questLocation"); location != entry.end()) {
                const auto member =
                    CatalogueLoader::Member<QuestLocation>(*location, "questLocation", where, report);
                quest.questLocation = member.value_or(QuestLocation::none);
            }
            // Two quests with one idQuest would share their finished and collected flags. The list
            // ends here rather than skipping the entry, for the same index reason as above.
            if (!ids.insert(quest.idQuest).second) {
                report.Problem(where, ": idQuest ", quest.idQuest, " is used twice; the list ends before it");
                break;
            }
            AtLeast(quest.amountQuest, 1, where, "amountQuest", report);
            AtLeast(quest.coinReward, 0, where, "coinReward", report);
            if (quest.questDescription.empty()) report.Problem(where, ": no questDescription term");
            data->listQuestConfig.push_back(std::move(quest));
        }
    }
    // Only reported, since GetQuest copes with a short list: with 6 quests, events 6 and 7 are
    // logged and ignored.
    if (data->listQuestConfig.size() != kEventCount)
        report.Problem("listQuestConfig holds ", data->listQuestConfig.size(), " quests; the game reports ",
                       kEventCount, " events");
    std::set<int> specialIds;
    if (const nlohmann::json* list = CatalogueLoader::Array(root, "listQuestSpecialConfig", false, report)) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::string where = "listQuestSpecialConfig[" + std::to_string(i) + "]";
            const nlohmann::json& entry = (*list)[i];
            QuestSpecialConfig quest;
            try {
                quest = ReadSpecial(entry);
            } catch (const std::exception& e) {
                // Skipping is enough here, unlike in the daily list, because gift boxes are not
                // looked up by index.
                report.Problem(where, ": not a usable gift box (", e.what(), "); skipped");
                continue;
            }
            if (const auto gift = entry.find("typeGift"); gift != entry.end()) {
                const auto member = CatalogueLoader::Member<TypeGift>(*gift, "typeGift", where, report);
                if (!member) continue;
                quest.typeGift = *member;
            }
            if (quest.typeGift != TypeGift::Coin && quest.typeGift != TypeGift::Song) {
                report.Problem(where, ": typeGift ", EnumName(quest.typeGift),
                               " is not Coin or Song; read as Coin");
                quest.typeGift = TypeGift::Coin;
            }
            // The id is taken only once the type has been accepted, so a box dropped for a bad
            // typeGift does not block a later one with the same idQuest.
            if (!specialIds.insert(quest.idQuest).second) {
                report.Problem(where, ": idQuest ", quest.idQuest, " is used twice; skipped");
                continue;
            }
            AtLeast(quest.questFinishRequired, 1, where, "questFinishRequired", report);
            AtLeast(quest.rewardAmount, 0, where, "rewardAmount", report);
            data->listQuestSpecialConfig.push_back(quest);
        }
    }
    return data;
}

const std::vector<QuestConfig>& DataQuest::GetListQuest() {
    return asset.Value().listQuestConfig;
}

const std::vector<QuestSpecialConfig>& DataQuest::GetListQuestSpecial() {
    return asset.Value().listQuestSpecialConfig;
}

int DataQuest::Count() {
    return static_cast<int>(GetListQuest().size());
}

// Takes the list index, not idQuest. The pointer refers to an element of the catalogue's own list,
// so callers must not free it and must test it for null.
const QuestConfig* DataQuest::GetQuest(int id) {
    const std::vector<QuestConfig>& list = GetListQuest();
    if (id < 0 || id >= static_cast<int>(list.size())) {
        Engine::Log::Warn("quest ", id, " is not in the quest catalogue (", list.size(), " quests); ignored");
        return nullptr;
    }
    return &list[static_cast<std::size_t>(id)];
}

std::string DataQuest::GetNameQuest(int id) {
    const QuestConfig* quest = GetQuest(id);
    return quest ? Localization::GetTranslation(quest->questDescription) : std::string();
}

std::string DataQuest::GetQuestDescription(int id) {
    const QuestConfig* quest = GetQuest(id);
    if (!quest) return {};
    std::string text = Localization::GetTranslation(quest->questDescription);
    // Replaces the first placeholder only; 3 is the length of "{0}". With amountQuest 5, "Play {0}
    // songs" becomes "Play 5 songs". A text without a placeholder is returned unchanged.
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(quest->amountQuest));
    return text;
}

int DataQuest::GetAmountFinishQuest(int id) {
    const QuestConfig* quest = GetQuest(id);
    return quest ? quest->amountQuest : 0;
}

namespace {

// Built from the list index and the current translation, unlike the flag keys, so moving a quest
// or changing its text makes its progress start under another key.
std::string AmountKey(int id) {
    return "AmountQuest_" + std::to_string(id) + DataQuest::GetNameQuest(id);
}

}  // namespace

int DataQuest::GetAmountQuest(int id) {
    if (!GetQuest(id)) return 0;
    return CustomPlayerPrefs::GetInt(AmountKey(id), 0);
}

// Takes an increment, not a new total. A negative value lowers the progress but leaves a finished
// flag standing, because the flag is only ever raised here.
void DataQuest::SetAmountQuest(int id, int value) {
    const QuestConfig* quest = GetQuest(id);
    if (!quest) return;
    // Added in 64 bits and clamped, because the count goes on growing past the goal: INT32_MAX
    // plus 1 stays INT32_MAX instead of overflowing.
    const long long sum = static_cast<long long>(CustomPlayerPrefs::GetInt(AmountKey(id), 0)) + value;
    const int stored = static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
    CustomPlayerPrefs::SetInt(AmountKey(id), stored);
    if (stored >= quest->amountQuest) SetFinishQuest(id, true);
}

void DataQuest::SetFinishQuest(int id, bool isFinish) {
    if (const QuestConfig* quest = GetQuest(id))
        CustomPlayerPrefs::SetBool(FinishKey(quest->idQuest), isFinish);
}

bool DataQuest::GetFinishQuest(int id) {
    const QuestConfig* quest = GetQuest(id);
    return quest && quest->isFinish();
}

int DataQuest::GetQuestFinishCount() {
    const std::vector<QuestConfig>& list = GetListQuest();
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const QuestConfig& q) { return q.isFinish(); }));
}

// Collected is tested first, so a taken box never shows as ready again that day. For a box needing
// 2 quests, 1 finished gives Locked and 2 give Ready.
DataQuest::SpecialState DataQuest::GetSpecialState(const QuestSpecialConfig& quest) {
    if (quest.isGot()) return SpecialState::Collected;
    return GetQuestFinishCount() < quest.questFinishRequired ? SpecialState::Locked : SpecialState::Ready;
}

bool DataQuest::CanGetQuestReward() {
    for (const QuestConfig& quest : GetListQuest())
        if (quest.isFinish() && !quest.isGot()) return true;
    for (const QuestSpecialConfig& quest : GetListQuestSpecial())
        if (GetSpecialState(quest) == SpecialState::Ready) return true;
    return false;
}

// Returns before touching anything unless the day is new, which makes repeated calls on one day
// harmless to progress made since the first.
bool DataQuest::ResetQuest(int today) {
    if (!GameDay::IsNewDay(VariableSystem::DayOfYearQuest(), today)) return false;
    VariableSystem::SetIsClaimGiftQuest(false);
    VariableSystem::SetDayOfYearQuest(today);
    const std::vector<QuestConfig>& list = GetListQuest();
    for (const QuestConfig& quest : list) CustomPlayerPrefs::SetBool(FinishKey(quest.idQuest), false);
    // The size is checked first because AmountKey looks the quest up by index. The other quests
    // keep their counts: one standing at 3 of 3 has its flag cleared, and its next +1 makes 4 and
    // finishes it again.
    if (static_cast<int>(list.size()) > QuestEvent::SpinWheel)
        CustomPlayerPrefs::SetInt(AmountKey(QuestEvent::SpinWheel), 0);
    for (const QuestSpecialConfig& quest : GetListQuestSpecial()) quest.SetIsGot(false);
    for (const QuestConfig& quest : list) quest.SetIsGot(false);
    return true;
}

bool DataQuest::ResetQuest() {
    return ResetQuest(GameDay::Today());
}

}  // namespace Quavera::Data
