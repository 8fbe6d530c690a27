#include "ui/gameplay/WinStoryMode.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiRig.h"
#include "state/ActionHelper.h"
#include "state/Localization.h"
#include "state/StoryMode.h"
#include "profile/VariableSystem.h"
#include "ui/common/BossRig.h"
#include "ui/gameplay/PanelWin.h"

using namespace Engine;

namespace Quavera::UI {

namespace {

constexpr float kRowHeight = 74;
// The two text cells of a row share this width exactly: 470 for the name and 230 for the score.
constexpr float kRowWidth = 700;

}  // namespace

// Reads idSong and the three handles, so they must be set before the call, with idSong at 0 or
// above. A week outside the configured list leaves the row as it was.
void ElementTotalScoreStoryMode::Init(int week) {
    const auto& weeks = Data::StoryMode::GetListSongConfig();
    if (week < 0 || week >= static_cast<int>(weeks.size())) return;
    const auto& songs = weeks[static_cast<size_t>(week)].listSongStoryMode;
    // In a week of three songs, idSong 0 to 2 are songs and 3 is the total. This test also keeps
    // the song lookup below within the list.
    const bool total = idSong >= static_cast<int>(songs.size());
    if (Image* line = imgHorizon.get()) line->gameObject().SetActive(total);
    if (total) {
        if (Text* name = txtNameSong.get()) name->SetText(Localization::GetUpper("Total Score"));
        if (Text* value = txtScoreSong.get()) value->SetText(std::to_string(PanelWin::StoryWeekScore(week)));
        return;
    }
    const std::string& song = songs[static_cast<size_t>(idSong)].nameSong;
    if (Text* name = txtNameSong.get()) name->SetText(ActionHelper::GetSongTitle(song));
    if (Text* value = txtScoreSong.get()) value->SetText(std::to_string(Data::StoryMode::GetRunScore(song)));
}

void WinStoryMode::SetData(int score_, Data::NameBoss nameBoss_, ::TypePlay typePlay_, const std::string& nameSong_,
                           int currentWeek_) {
    score = score_;
    nameBoss = nameBoss_;
    typePlay = typePlay_;
    nameSong = nameSong_;
    currentWeek = currentWeek_;
    MakeRows();
    if (UiRig* rig = skeletonBoss.get()) {
        DressBossRig(*rig, nameBoss, Data::DataBoss::GetPositionLoadBossInWinStoryMode(nameBoss),
                     Data::DataBoss::GetLocalScaleLoadBossInWinStoryMode(nameBoss));
        rig->gameObject().SetActive(rig->data() != nullptr);
    }
    if (Text* badge = txtHighScore.get()) {
        const int best = Data::StoryMode::GetTotalScoreSong(currentWeek, typePlay);
        const std::string text = HighScoreText(score, Data::StoryMode::BestBeforeRun(currentWeek, typePlay), best);
        badge->SetText(text);
        badge->gameObject().SetActive(true);
    }
    if (Text* boss = txtNameBoss.get())
        boss->SetText(Localization::GetUpper("Boss") + ": " +
                      Localization::ToUpper(Data::DataBoss::GetNameBossShow(nameBoss)));
    if (Text* difficulty = txtTypePlay.get()) difficulty->SetText(ActionHelper::GetLocalizeTypePlay(typePlay));
}

std::string WinStoryMode::HighScoreText(int total, std::optional<int> bestBefore, int bestNow) {
    if (bestBefore && total > *bestBefore && total <= bestNow) return Localization::GetUpper("New high score");
    return Localization::GetUpper("High score") + ": " + std::to_string(bestNow);
}

// Safe to repeat: each call removes the rows of the one before, so a second SetData does not
// double the list. Without a parent it returns at once and leaves the old rows alone.
void WinStoryMode::MakeRows() {
    RectTransform* parent = parentSpawn.get();
    if (!parent) return;
    for (const Handle<ElementTotalScoreStoryMode>& row : rows)
        if (ElementTotalScoreStoryMode* r = row.get()) world().Destroy(r->gameObject());
    rows.clear();
    const auto& weeks = Data::StoryMode::GetListSongConfig();
    // Checked after the clearing, so an invalid week ends with an empty list and not with another
    // week's rows.
    if (currentWeek < 0 || currentWeek >= static_cast<int>(weeks.size())) return;
    const int count = static_cast<int>(weeks[static_cast<size_t>(currentWeek)].listSongStoryMode.size());
    // The bound is inclusive to make one extra row for the total: three songs give four rows, and
    // a week with no songs gives the total alone.
    for (int i = 0; i <= count; ++i) {
        RectTransform& rect = UiFactory::CreateObject(world(), "elementTotalScoreStoryMode", parent);
        // Each row starts at this same position; the stacking after the loop spreads them out.
        rect.AnchorAt({0.5f, 0}, {0, 0}, {kRowWidth, kRowHeight}, {0.5f, 0});
        auto& row = rect.gameObject().AddComponent<ElementTotalScoreStoryMode>();
        row.idSong = i;
        // Every row gets a separator, and Init then switches it off on all but the total row.
        Image& line = UiFactory::CreateImage(rect, "imgHorizon", Color::Hex(0xB58CFF, 0.6f));
        line.gameObject().GetComponent<RectTransform>()->AnchorAt({0.5f, 0}, {0, 2}, {kRowWidth, 4}, {0.5f, 0});
        line.raycastTarget = false;
        const bool total = i == count;
        Text& name = UiFactory::CreateText(rect, "txtNameSong", "", total ? 42 : 38, FontFace::Display,
                                           total ? Color::Hex(0xFFD23F) : Color::White());
        name.gameObject().GetComponent<RectTransform>()->AnchorAt({0, 0.5f}, {0, 0}, {470, kRowHeight}, {0, 0.5f});
        name.alignment = Text::HAlign::Left;
        name.wrap = false;
        name.bestFit = true;
        Text& value = UiFactory::CreateText(rect, "txtScoreSong", "", total ? 46 : 40, FontFace::Display,
                                            total ? Color::Hex(0xFFD23F) : Color::Hex(0x7FF3FF));
        value.gameObject().GetComponent<RectTransform>()->AnchorAt({1, 0.5f}, {0, 0}, {230, kRowHeight}, {1, 0.5f});
        value.alignment = Text::HAlign::Right;
        value.wrap = false;
        for (Text* t : {&name, &value}) {
            t->outlineWidth = 4;
            t->outlineColor = Color::Hex(0x2B0B4A);
        }
        row.imgHorizon = &line;
        row.txtNameSong = &name;
        row.txtScoreSong = &value;
        // Called once idSong and the handles are in place, since Init writes through them. The
        // texts were created empty and get their content here.
        row.Init(currentWeek);
        rows.push_back(&row);
    }
    // Runs last, when all the rows are under the parent.
    UiFactory::StackVertically(*parent, 6, 0);
}

}  // namespace Quavera::UI
