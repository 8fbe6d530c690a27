/*
 * Draws the daily quests as rows and the special quests as gift boxes over a progress bar, and
 * carries out their taps. Create builds the widgets from DataQuest once; Show then calls Refresh,
 * which fills in the rows, sorts them and configures the boxes and the bar. Rows and boxes keep
 * only an index and look their quest up again on each call, so a tap acts on the state of that
 * moment. Claiming sets the collected flag before the reward is given. A claimed row refreshes the
 * whole panel, a claimed box only itself.
 */
#include "ui/home/PanelQuest.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/ui/ArtColors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "profile/VariableSystem.h"
#include "services/SoundMusicManager.h"
#include "state/DataQuest.h"
#include "state/FreeMode.h"
#include "state/Localization.h"
#include "ui/common/PopupLayout.h"
#include "ui/home/HomeGrant.h"
#include "ui/home/UIHomeManager.h"

using namespace Engine;
using Quavera::Data::DataQuest;

namespace Quavera::UI::HomeUI {

namespace {

// Colours a gift box's count while the box can be collected.
constexpr Color kReady = Color{1, 0.92156863f, 0.015686275f, 1};
// Height and gap together give the row spacing Refresh uses, 124 + 8 = 132.
constexpr float kRowHeight = 124;
constexpr float kRowGap = 8;
constexpr float kBarWidth = 760;

// Does nothing when the handle no longer leads to a text.
void SetActive(const Handle<Text>& text, bool on) {
    if (Text* t = text.get()) t->gameObject().SetActive(on);
}

}  // namespace

// An unknown id counts as Completed, which disables the button and makes a tap do nothing. isGot
// is asked before isFinish, so a collected quest that still counts as finished doesn't offer its
// coins again.
ElementQuest::Face ElementQuest::FaceNow() const {
    const QuestConfig* quest = DataQuest::GetQuest(idQuest);
    if (!quest) return Face::Completed;
    if (quest->isGot()) return Face::Completed;
    return quest->isFinish() ? Face::Collect : Face::Go;
}

// The id must be set before LocalizeQuest, which looks the texts up by it. The button's face is
// left to CheckQuestState, which Refresh calls.
void ElementQuest::Init(int id, PanelQuest& panel) {
    idQuest = id;
    panelQuest = &panel;
    LocalizeQuest();
}

void ElementQuest::LocalizeQuest() {
    if (Text* t = txtQuest.get()) t->SetText(DataQuest::GetQuestDescription(idQuest));
    if (Text* p = txtProgress.get()) {
        const int need = DataQuest::GetAmountFinishQuest(idQuest);
        // A finished quest shows the full amount whatever its counter says; otherwise the counter
        // is held between 0 and need, so a count of 7 for 5 reads "5/5".
        const int done = DataQuest::GetFinishQuest(idQuest)
                             ? need
                             : std::clamp(DataQuest::GetAmountQuest(idQuest), 0, need);
        p->SetText(std::to_string(done) + "/" + std::to_string(need));
    }
}

// Shows exactly one of the three labels lying over each other in the button, and matches the coin,
// the check mark and the button's picture to it.
void ElementQuest::CheckQuestState() {
    const Face face = FaceNow();
    const QuestConfig* quest = DataQuest::GetQuest(idQuest);
    SetActive(txtGo, face == Face::Go);
    SetActive(txtCoin, face == Face::Collect);
    SetActive(txtComplete, face == Face::Completed);
    if (GameObject* coin = objCoin.get()) coin->SetActive(face == Face::Collect);
    if (GameObject* check = imgCheck.get()) check->SetActive(face == Face::Completed);
    if (Text* coin = txtCoin.get()) {
        std::string text = "+";
        // The reward is written even while its label is hidden; a missing quest gives "+0".
        text += std::to_string(quest ? quest->coinReward : 0);
        coin->SetText(std::move(text));
    }
    if (Button* b = btnGet.get()) {
        // Go and Collect both take taps; OnClickGet tells them apart by asking FaceNow again.
        b->interactable = face != Face::Completed;
        if (Image* faceImage = b->gameObject().GetComponent<Image>()) {
            faceImage->sprite = face == Face::Collect ? "art/ui/button_pink.svg"
                                : face == Face::Go    ? "art/ui/button_green.svg"
                                                      : "art/ui/button_blue.svg";
            faceImage->color = face == Face::Completed ? Color{0.5f, 0.5f, 0.5f, 1} : Color::White();
        }
    }
}

// Decides by FaceNow at the time of the tap, not by the face last drawn, so a second tap after a
// claim finds Completed and pays nothing.
void ElementQuest::OnClickGet() {
    const QuestConfig* quest = DataQuest::GetQuest(idQuest);
    if (!quest) return;
    switch (FaceNow()) {
        case Face::Go:
            Go();
            return;
        case Face::Completed:
            return;
        case Face::Collect:
            break;
    }
    Services::SoundMusicManager::Cue(Services::SoundCue::Claim);
    // Collected and paid together: Earn makes both durable before the first coin flies.
    quest->SetIsGot(true);
    HomeGrant::Coins(quest->coinReward, true, imgCoin.get());
    // Redraws this row as Completed and moves it into the bottom group.
    if (PanelQuest* panel = panelQuest.get()) panel->Refresh();
}

// Leaves the panel for the place where the quest is done. Without a quest, a home manager or a
// location it returns before the sound and the hiding, so the panel stays open.
void ElementQuest::Go() {
    const QuestConfig* quest = DataQuest::GetQuest(idQuest);
    UIHomeManager* home = UIHomeManager::instance();
    if (!quest || !home || quest->questLocation == QuestLocation::none) return;
    Services::SoundMusicManager::Cue(Services::SoundCue::ClickButton);
    if (PanelQuest* panel = panelQuest.get()) panel->Hide();
    switch (quest->questLocation) {
        case QuestLocation::freeMode:
            // The mode is set before the list opens, here and for duet mode, so ShowListSong runs
            // with the quest's mode in place.
            VariableSystem::SetTypeMode(NameMode::FreeMode);
            home->ShowListSong();
            break;
        case QuestLocation::watchAdGetHeart:
            home->ShowPanelHomeUI();
            home->ShowPopupGetHeart(nullptr);
            break;
        case QuestLocation::luckyWheel:
            home->ShowPanelLuckyWheel();
            break;
        case QuestLocation::duetMode:
            VariableSystem::SetTypeMode(NameMode::DuetMode);
            home->ShowListSong();
            break;
        // Already turned away above; named here so that the switch covers it.
        case QuestLocation::none:
            break;
    }
}

// Binds the box to a special quest and redraws it. It runs again on each refresh and after a
// claim, so it must set every part that depends on the state.
void ElementQuestSpecial::Config(int index, std::function<void()> closeBubbles) {
    id = index;
    callback = std::move(closeBubbles);
    const auto& list = DataQuest::GetListQuestSpecial();
    if (id < 0 || id >= static_cast<int>(list.size())) return;
    const Data::QuestSpecialConfig& quest = list[static_cast<std::size_t>(id)];
    // A song gift turns into coins once all songs are unlocked. OnClickGet makes the same test, so
    // keep the two alike or the bubble promises something else than the box gives.
    const bool song = quest.typeGift == TypeGift::Song && !Data::FreeMode::IsAllSongUnlocked();
    if (Text* info = txtInfo.get()) {
        std::string text = "+";
        text += std::to_string(quest.rewardAmount);
        info->SetText(song ? Localization::GetTranslation("Quest Info Song") : text);
    }
    if (Image* reward = imgReward.get())
        reward->sprite = song ? "art/daily/icon_song.svg" : "art/ui/icon_coin.svg";
    // Any refresh therefore closes an open bubble.
    ActiveImgInfo(false);
    const DataQuest::SpecialState state = DataQuest::GetSpecialState(quest);
    if (Text* count = txtQuestFinishRequired.get()) {
        count->gameObject().SetActive(state != DataQuest::SpecialState::Collected);
        // Capped at the requirement: 7 finished quests show as "5/5" on a box that needs 5.
        count->SetText(std::to_string(std::min(DataQuest::GetQuestFinishCount(), quest.questFinishRequired)) +
                       "/" + std::to_string(quest.questFinishRequired));
        count->color = state == DataQuest::SpecialState::Ready ? kReady : Color::White();
    }
    if (GameObject* check = imgCheck.get()) check->SetActive(state == DataQuest::SpecialState::Collected);
    // A collected box has the locked picture too; its check mark and the hidden count set it
    // apart.
    if (Image* gift = imgGift.get())
        gift->sprite =
            state == DataQuest::SpecialState::Ready ? "art/daily/box_ready.svg" : "art/daily/box_locked.svg";
}

void ElementQuestSpecial::ActiveImgInfo(bool isActive) {
    if (GameObject* bubble = imgInfo.get()) bubble->SetActive(isActive);
}

// A locked box toggles its bubble, a ready one pays out, and a collected one ignores the tap.
void ElementQuestSpecial::OnClickGet() {
    const auto& list = DataQuest::GetListQuestSpecial();
    if (id < 0 || id >= static_cast<int>(list.size())) return;
    const Data::QuestSpecialConfig& quest = list[static_cast<std::size_t>(id)];
    switch (DataQuest::GetSpecialState(quest)) {
        case DataQuest::SpecialState::Locked: {
            // Read before the callback, which closes every bubble including this one. Read
            // afterwards, it would always be false, and a second tap would reopen the bubble
            // instead of closing it.
            const bool open = imgInfo.get() && imgInfo.get()->activeSelf();
            if (!open && callback) callback();
            ActiveImgInfo(!open);
            return;
        }
        case DataQuest::SpecialState::Collected:
            return;
        case DataQuest::SpecialState::Ready:
            break;
    }
    Services::SoundMusicManager::Cue(Services::SoundCue::Claim);
    quest.SetIsGot(true);
    // Whether a song is left is asked now: one unlocked since the panel opened leaves the coins.
    UIHomeManager* home = UIHomeManager::instance();
    // Without a home manager the song panel can't be opened, so a song gift pays its coins too.
    if (quest.typeGift == TypeGift::Song && !Data::FreeMode::IsAllSongUnlocked() && home) {
        // This branch makes no HomeGrant call, so it saves by itself, before the song panel opens.
        VariableSystem::SaveDurably();
        home->ShowPanelGetSong(false, nullptr);
    } else {
        const RectTransform* from = imgGift.get() ? &imgGift.get()->rectTransform() : nullptr;
        HomeGrant::Coins(quest.rewardAmount, false, from);
    }
    // Redraws this box as collected. Config takes the callback by value, so the box's own one is
    // copied before it is moved back into place.
    Config(id, callback);
}

// The cast comes before the division, as 3 of 8 must give 0.375 and integer division would give 0.
// With no quests it returns 0 instead of dividing by zero.
float PanelQuest::BarFill() {
    const int count = DataQuest::Count();
    return count > 0 ? static_cast<float>(DataQuest::GetQuestFinishCount()) / static_cast<float>(count)
                     : 0.0f;
}

void PanelQuest::Show() {
    PanelBase::Show();
    Refresh();
}

// Sorts a local list and leaves listElementQuest in quest order, so each refresh starts from the
// same order. Rows whose handle is empty are skipped and leave no gap.
void PanelQuest::Refresh() {
    std::vector<ElementQuest*> rows;
    for (const Handle<ElementQuest>& handle : listElementQuest)
        if (ElementQuest* row = handle.get()) {
            row->LocalizeQuest();
            row->CheckQuestState();
            rows.push_back(row);
        }
    // Something to collect at the top, done at the bottom, each group in quest order.
    std::stable_sort(rows.begin(), rows.end(), [](const ElementQuest* a, const ElementQuest* b) {
        // Lower ranks go higher up. Quests 0 to 3 with the faces Go, Collect, Completed, Collect
        // end up in the order 1, 3, 0, 2.
        auto rank = [](ElementQuest::Face f) {
            return f == ElementQuest::Face::Collect ? 0 : f == ElementQuest::Face::Go ? 1 : 2;
        };
        return rank(a->FaceNow()) < rank(b->FaceNow());
    });
    // Only y changes, counted down from the container's top: the third row lies at 2 * 132 = 264.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (RectTransform* rect = rows[i]->gameObject().GetComponent<RectTransform>())
            rect->anchoredPosition.y = static_cast<float>(i) * (kRowHeight + kRowGap);
    ConfigQuestSpecial();
}

void PanelQuest::ConfigQuestSpecial() {
    // A box without a special quest, or a special quest without a box, is left out.
    const std::size_t boxes =
        std::min(listElementQuestSpecial.size(), DataQuest::GetListQuestSpecial().size());
    // The boxes keep this callback, so it holds a handle and not a bare pointer; if the panel is
    // gone, the call does nothing.
    Handle<PanelQuest> self(this);
    for (std::size_t i = 0; i < listElementQuestSpecial.size(); ++i)
        if (ElementQuestSpecial* box = listElementQuestSpecial[i].get()) {
            // With 4 boxes and 3 special quests, the last box is switched off and not configured.
            box->gameObject().SetActive(i < boxes);
            if (i < boxes)
                box->Config(static_cast<int>(i), [self] {
                    if (PanelQuest* p = self.get()) p->CallbackQuestSpecialInfo();
                });
        }
    if (Image* bar = imgSldQuestSpecial.get()) bar->fillAmount = BarFill();
    if (Text* finished = txtFinished.get())
        finished->SetText(Localization::GetTranslation("Quests Done") + " " +
                          std::to_string(DataQuest::GetQuestFinishCount()) + "/" +
                          std::to_string(DataQuest::Count()));
}

// Each box gets this as its callback and calls it just before opening its own bubble, so tapping
// through the boxes leaves one bubble open at a time.
void PanelQuest::CallbackQuestSpecialInfo() {
    for (const Handle<ElementQuestSpecial>& handle : listElementQuestSpecial)
        if (ElementQuestSpecial* box = handle.get()) box->ActiveImgInfo(false);
}

// Stops the coin display's running tweens before the switch to the home screen. Without a home
// manager the panel is only hidden.
void PanelQuest::OnClickBackHome() {
    SoundClickExit();
    UIHomeManager* home = UIHomeManager::instance();
    if (home && home->coin.get()) home->coin.get()->KillAllTween();
    Hide();
    if (home) home->ShowPanelHomeUI();
}

// DataQuest must hold its quests before this runs: the numbers of rows and boxes are taken here,
// and Refresh adds none later.
PanelQuest& PanelQuest::Create(RectTransform& canvasRoot) {
    World& world = canvasRoot.world();
    PopupFrame frame =
        BuildPopupFrame(canvasRoot, "PanelQuest", {1020, 1560}, Localization::GetUpper("Daily Quest"));
    RectTransform& card = *frame.card;
    auto& panel = frame.root->gameObject().AddComponent<PanelQuest>();
    panel.panelName = "PanelQuest";

    // The bar and its gift boxes.
    RectTransform& barRect = UiFactory::CreateObject(world, "objBar", &card);
    barRect.AnchorAt({0.5f, 0}, {0, 320}, {kBarWidth, 44});
    Image& track = UiFactory::CreateImage(barRect, "imgTrack", Color::White(), "art/daily/quest_bar.svg");
    track.raycastTarget = false;
    Image& fill =
        UiFactory::CreateImage(barRect, "imgSldQuestSpecial", Color::White(), "art/daily/quest_bar_fill.svg");
    fill.raycastTarget = false;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    // The inset of 4 leaves the track visible as a rim around the fill.
    fill.rectTransform().StretchFill({4, 4, 4, 4});
    panel.imgSldQuestSpecial = &fill;
    Text& finished = UiFactory::CreateText(card, "txtFinished", "", 38, FontFace::TextBold, Color::White());
    finished.rectTransform().AnchorAt({0.5f, 0}, {0, 372}, {800, 50});
    panel.txtFinished = &finished;

    const auto& specials = DataQuest::GetListQuestSpecial();
    // At least 1, as it is the divisor for the boxes' places.
    const int count = std::max(1, DataQuest::Count());
    for (std::size_t i = 0; i < specials.size(); ++i) {
        // The box's place along the bar: 4 of 8 quests gives 0.5, the middle. A box that needs
        // more quests than there are stays at the right end.
        const float share =
            std::min(1.0f, static_cast<float>(specials[i].questFinishRequired) / static_cast<float>(count));
        // The button itself is clear and has no label; the gift picture inside it is what the
        // player sees.
        Button& boxButton = UiFactory::CreateButton(barRect, "Box[" + std::to_string(i) + "]", "", {150, 150},
                                                    Color::Clear(), 0);
        // The share serves as the horizontal anchor, so the fill reaches the box about when its
        // count is met. The offset of -70 lifts the box above the bar.
        boxButton.rectTransform().AnchorAt({share, 0.5f}, {0, -70}, {150, 150}, {0.5f, 0.5f});
        auto& box = boxButton.gameObject().AddComponent<ElementQuestSpecial>();
        box.btnGet = &boxButton;
        Image& gift = UiFactory::CreateImage(boxButton.rectTransform(), "imgGift", Color::White(),
                                             "art/daily/box_locked.svg");
        gift.preserveAspect = true;
        // The pictures inside the button take no taps, so these go to the button.
        gift.raycastTarget = false;
        box.imgGift = &gift;
        Text& need = UiFactory::CreateText(boxButton.rectTransform(), "txtQuestFinishRequired", "", 40,
                                           FontFace::Display, Color::White());
        need.rectTransform().AnchorAt({0.5f, 1}, {0, 30}, {150, 50});
        need.outlineWidth = 5;
        need.outlineColor = kArtOutline;
        box.txtQuestFinishRequired = &need;
        Image& check = UiFactory::CreateImage(boxButton.rectTransform(), "imgCheck", Color::White(),
                                              "art/daily/check.svg");
        check.raycastTarget = false;
        check.preserveAspect = true;
        check.rectTransform().AnchorAt({1, 1}, {-20, -20}, {70, 70}, {0.5f, 0.5f});
        box.imgCheck = &check.gameObject();
        Image& bubble = UiFactory::CreateImage(boxButton.rectTransform(), "imgInfo", Color::Hex(0xFFF6E0));
        bubble.raycastTarget = false;
        bubble.rectTransform().AnchorAt({0.5f, 1}, {0, 110}, {300, 100}, {0.5f, 0});
        Image& reward = UiFactory::CreateImage(bubble.rectTransform(), "imgReward", Color::White(),
                                               "art/ui/icon_coin.svg");
        reward.preserveAspect = true;
        reward.raycastTarget = false;
        reward.rectTransform().AnchorAt({0, 0.5f}, {50, 0}, {70, 70}, {0.5f, 0.5f});
        box.imgReward = &reward;
        Text& info = UiFactory::CreateText(bubble.rectTransform(), "txtInfo", "", 36, FontFace::TextBold,
                                           Color::Hex(0x2B0B4A));
        // The icon is centred at 50 and 70 wide, so it ends at 85; the text starts at 95 to clear
        // it.
        info.rectTransform().StretchFill({95, 6, 10, 6});
        info.bestFit = true;
        box.txtInfo = &info;
        box.imgInfo = &bubble.gameObject();
        // box refers to the component, not to a variable of this loop, so the capture still holds
        // after the pass ends.
        boxButton.onClick.AddListener(box, [&box] { box.OnClickGet(); });
        panel.listElementQuestSpecial.push_back(&box);
    }

    // The rows: one per daily quest, placed by Refresh.
    RectTransform& rows = UiFactory::CreateObject(world, "parent", &card);
    // The height is fixed at 8 rows, 8 * 132 = 1056, whatever DataQuest::Count gives. From 420
    // that ends at 1476, within the card's 1560.
    rows.AnchorAt({0.5f, 0}, {0, 420}, {940, 8 * (kRowHeight + kRowGap)}, {0.5f, 0});
    panel.parent = &rows;
    for (int id = 0; id < DataQuest::Count(); ++id) {
        RectTransform& rowRect = UiFactory::CreateObject(world, "Quest[" + std::to_string(id) + "]", &rows);
        // Anchored to both sides of the container, so a width of 0 in sizeDelta means the full
        // width.
        rowRect.anchorMin = {0, 0};
        rowRect.anchorMax = {1, 0};
        rowRect.pivot = {0.5f, 0};
        rowRect.sizeDelta = {0, kRowHeight};
        Image& back = UiFactory::CreateImage(rowRect, "imgRow", Color::White(), "art/daily/quest_row.svg");
        back.raycastTarget = false;
        auto& row = rowRect.gameObject().AddComponent<ElementQuest>();
        Text& text = UiFactory::CreateText(rowRect, "txtQuest", "", 40, FontFace::TextBold, Color::White());
        // Of the row's 124, the description takes 10 to 74 and the progress line below it 76 to
        // 116.
        text.rectTransform().StretchFill({40, 10, 380, 50});
        text.alignment = Text::HAlign::Left;
        text.bestFit = true;
        row.txtQuest = &text;
        Text& progress =
            UiFactory::CreateText(rowRect, "txtProgress", "", 36, FontFace::Display, Color::Hex(0xFFE27A));
        progress.rectTransform().StretchFill({40, 76, 330, 8});
        progress.alignment = Text::HAlign::Left;
        row.txtProgress = &progress;
        Button& get = BuildButton(rowRect, "btnGet", "", ButtonArt::Green, {1, 0.5f}, {-160, 0}, {270, 96});
        get.onClick.AddListener(row, [&row] { row.OnClickGet(); });
        row.btnGet = &get;
        // The button's own label is switched off, as the three face labels take its place.
        if (Text* label = ButtonLabel(get)) label->gameObject().SetActive(false);
        // Makes one of the labels that share the button's area; CheckQuestState later picks the
        // one to show.
        auto face = [&get](const char* name, const std::string& label) -> Text& {
            Text& t = UiFactory::CreateText(get.rectTransform(), name, label, 44, FontFace::Display,
                                            Color::White());
            t.rectTransform().StretchFill({10, 4, 10, 14});
            t.outlineWidth = 5;
            t.outlineColor = kArtOutline;
            t.bestFit = true;
            return t;
        };
        row.txtGo = &face("txtGo", Localization::GetUpper("Go"));
        Text& coinText = face("txtCoin", "");
        // The wider left inset, 80 instead of 10, makes room for the coin icon.
        coinText.rectTransform().StretchFill({80, 4, 10, 14});
        row.txtCoin = &coinText;
        row.txtComplete = &face("txtComplete", Localization::GetUpper("Completed"));
        Image& coin =
            UiFactory::CreateImage(get.rectTransform(), "imgCoin", Color::White(), "art/ui/icon_coin.svg");
        coin.preserveAspect = true;
        coin.raycastTarget = false;
        coin.rectTransform().AnchorAt({0, 0.5f}, {55, -5}, {70, 70}, {0.5f, 0.5f});
        // Two handles to the same icon: the transform goes to HomeGrant::Coins with a claim, the
        // object is shown and hidden with the Collect face.
        row.imgCoin = &coin.rectTransform();
        row.objCoin = &coin.gameObject();
        Image& check = UiFactory::CreateImage(rowRect, "imgCheck", Color::White(), "art/daily/check.svg");
        check.preserveAspect = true;
        check.raycastTarget = false;
        check.rectTransform().AnchorAt({1, 0.5f}, {-320, 0}, {80, 80}, {0.5f, 0.5f});
        row.imgCheck = &check.gameObject();
        // Comes after the text handles are set; earlier, LocalizeQuest would find them empty and
        // write nothing.
        row.Init(id, panel);
        panel.listElementQuest.push_back(&row);
    }

    Button& exit = BuildCloseButton(card, "btnExit");
    exit.onClick.AddListener(panel, [&panel] { panel.OnClickBackHome(); });
    panel.btnExit = &exit;
    // Built inactive. The faces, row positions and box states are not set yet; the Refresh in Show
    // does that.
    frame.root->gameObject().SetActive(false);
    return panel;
}

}  // namespace Quavera::UI::HomeUI
