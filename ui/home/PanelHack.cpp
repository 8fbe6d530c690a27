/*
 * Builds a developer card and wires its controls to the saved variables, coins, hearts and quests.
 * Two tables drive much of it: kFlags for the on/off switches and kNumbers for the decimal fields.
 * Create walks them to build the controls, store each in the panel member its row points to and
 * attach the listener; Refresh walks them again to bring the controls in line with the saved
 * values. A change goes through the row's setter and is read back through its getter, so the panel
 * shows what is stored.
 */
#include "ui/home/PanelHack.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <system_error>

#include "currency/StoreCoin.h"
#include "currency/StoreHeart.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"
#include "state/DataQuest.h"
#include "ui/common/PopupLayout.h"
#include "ui/home/UIHomeManager.h"

using namespace Engine;

namespace Quavera::UI::HomeUI {

namespace {

constexpr float kTop = 300;
constexpr float kStep = 112;
constexpr Vec2 kButton{440, 100};

// One decimal setting, with field naming the panel member that holds its input. Once the panel has
// that member, a new row in kNumbers is enough for Create, Refresh and OnEndEditNumber to handle
// it. OnEndEditNumber finds the row by key, so keys have to be unique.
struct NumberField {
    const char* key;
    Handle<InputField> PanelHack::*field;
    float (*get)();
    void (*set)(float);
};
constexpr NumberField kNumbers[] = {
    {"TimerDuet", &PanelHack::inputTimerDuet, &VariableSystem::TimerDuet, &VariableSystem::SetTimerDuet},
    {"OffsetMoveDuet", &PanelHack::inputOffsetMoveDuet, &VariableSystem::OffsetMoveDuet,
     &VariableSystem::SetOffsetMoveDuet},
    {"OffsetMoveFlatDuet", &PanelHack::inputOffsetMoveFlatDuet, &VariableSystem::OffsetMoveFlatDuet,
     &VariableSystem::SetOffsetMoveFlatDuet},
    {"OffsetChangeScaleDuet", &PanelHack::inputOffsetChangeScaleDuet, &VariableSystem::OffsetChangeScaleDuet,
     &VariableSystem::SetOffsetChangeScaleDuet},
};

// The same idea for a switch. Rows may share a getter and setter, as btnNoDie and btnWriteData do:
// pressing either flips NoDie, and Refresh then tints both.
struct Flag {
    const char* button;
    const char* label;
    Handle<Button> PanelHack::*handle;
    bool (*get)();
    void (*set)(bool);
};
// The write-data button switches no-die as the no-die button does.
constexpr Flag kFlags[] = {
    {"btnShowBtnWin", "WIN BUTTON", &PanelHack::btnShowBtnWin, &VariableSystem::IsShowBtnWin,
     &VariableSystem::SetIsShowBtnWin},
    {"btnAutoPlay", "AUTO PLAY", &PanelHack::btnAutoPlay, &VariableSystem::AutoPlay,
     &VariableSystem::SetAutoPlay},
    {"btnNoDie", "NO DIE", &PanelHack::btnNoDie, &VariableSystem::NoDie, &VariableSystem::SetNoDie},
    {"btnWriteData", "WRITE DATA", &PanelHack::btnWriteData, &VariableSystem::NoDie,
     &VariableSystem::SetNoDie},
    {"btnHackSongLuckyWheel", "WHEEL SONG", &PanelHack::btnHackSongLuckyWheel,
     &VariableSystem::IsHackSongLuckyWheel, &VariableSystem::SetIsHackSongLuckyWheel},
    {"btnMediation", "MEDIATION: ", &PanelHack::btnMediation, &VariableSystem::IsShowMediation,
     &VariableSystem::SetIsShowMediation},
    {"btnInfiniteTime", "INFINITE TIME", &PanelHack::btnInfiniteTime, &VariableSystem::InfiniteTime,
     &VariableSystem::SetInfiniteTime},
    {"btnHideUI", "HIDE UI", &PanelHack::btnHideUI, &VariableSystem::HideUI, &VariableSystem::SetHideUI},
};

// Two columns at x -235 and 235, with two indexes to a row: index 5 lands at x 235, y 300 + 2 *
// 112 = 524.
Vec2 Cell(int index) {
    return {index % 2 == 0 ? -235.0f : 235.0f, kTop + static_cast<float>(index / 2) * kStep};
}

// The button starts out blue and has its picture swapped, so an art that is neither Blue nor Pink
// comes out green.
Button& Action(RectTransform& card, std::string name, std::string label, int cell, ButtonArt art) {
    Button& button =
        BuildButton(card, std::move(name), std::move(label), ButtonArt::Blue, {0.5f, 0}, Cell(cell), kButton);
    if (art != ButtonArt::Blue)
        if (Image* image = button.gameObject().GetComponent<Image>())
            image->sprite = art == ButtonArt::Pink ? "art/ui/button_pink.svg" : "art/ui/button_green.svg";
    if (Text* text = ButtonLabel(button)) {
        text->fontSize = 36;
        text->bestFit = true;
    }
    return button;
}

}  // namespace

// Takes the whole text as one finite decimal or gives nothing. " 1.5 " gives 1.5; "1,5" stops at
// the comma and is refused, as are "+1", an empty field and "1e99", which does not fit a float.
std::optional<float> PanelHack::ParseDecimal(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    float value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // from_chars is content with a valid prefix and also accepts "inf" and "nan", so its success
    // is not enough: the text must be used up and the value finite.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string PanelHack::FormatDecimal(float value) {
    char buffer[32];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string("0");
}

PanelHack& PanelHack::Create(RectTransform& canvasRoot) {
    PopupFrame frame = BuildPopupFrame(canvasRoot, "PanelHack", {1000, 1780}, "DEVELOPER");
    RectTransform& card = *frame.card;
    auto& panel = frame.root->gameObject().AddComponent<PanelHack>();
    panel.objChild = &card;

    Action(card, "btnAddCoin", "+20000 COIN", 0, ButtonArt::Green).onClick.AddListener(panel, [&panel] {
        panel.OnClickAddCoin();
    });
    Action(card, "btnAddHeart", "+5 HEART", 1, ButtonArt::Green).onClick.AddListener(panel, [&panel] {
        panel.OnClickAddHeart();
    });
    Action(card, "btnNextDay", "NEXT DAY", 2, ButtonArt::Green).onClick.AddListener(panel, [&panel] {
        panel.OnClickNextDay();
    });
    Action(card, "btnResetAll", "RESET ALL", 3, ButtonArt::Pink).onClick.AddListener(panel, [&panel] {
        panel.OnClickResetAll();
    });
    Action(card, "btnQuestDone", "QUESTS DONE", 4, ButtonArt::Green).onClick.AddListener(panel, [&panel] {
        panel.OnClickQuests(true);
    });
    Action(card, "btnQuestUndone", "QUESTS UNDONE", 5, ButtonArt::Green).onClick.AddListener(panel, [&panel] {
        panel.OnClickQuests(false);
    });
    // The action buttons above hold cells 0 to 5; the eight flags take 6 to 13.
    int cell = 6;
    for (const Flag& flag : kFlags) {
        Button& button = Action(card, flag.button, flag.label, cell++, ButtonArt::Blue);
        button.onClick.AddListener(panel, [&panel, get = flag.get, set = flag.set] {
            panel.SoundClick();
            set(!get());
            panel.Refresh();
        });
        panel.*flag.handle = &button;
    }

    // cell is now 14, so the fields start at y 300 + 7 * 112 + 10 = 1094 and step by 108 to 1418;
    // y leaves the loop at 1526.
    float y = Cell(cell).y + 10;
    for (const NumberField& number : kNumbers) {
        Text& label = UiFactory::CreateText(card, std::string("txt") + number.key, number.key, 36,
                                            FontFace::TextBold, Color::Hex(0xFFF3FB));
        label.rectTransform().AnchorAt({0.5f, 0}, {-225, y}, {420, 90});
        label.alignment = Text::HAlign::Left;
        label.bestFit = true;
        label.wrap = false;
        InputField& field =
            UiFactory::CreateInputField(card, std::string("input") + number.key, "0", {440, 96});
        field.rectTransform().AnchorAt({0.5f, 0}, {235, y}, {440, 96});
        field.characterLimit = 24;
        // key points to a string literal, so the captured pointer stays valid after the loop.
        field.onEndEdit.AddListener(
            panel, [&panel, key = number.key](const std::string& text) { panel.OnEndEditNumber(key, text); });
        panel.*number.field = &field;
        y += 108;
    }

    // Cell 0 is only a starting place: the next line moves the button past the number fields, off
    // btnAddCoin.
    Button& show = Action(card, "btnShowOffsets", "SHOW OFFSETS", 0, ButtonArt::Blue);
    show.rectTransform().anchoredPosition = {-235, y + 50};
    show.onClick.AddListener(panel, [&panel] { panel.OnClickShowOffsets(); });
    Text& offsets = UiFactory::CreateText(card, "txtOffsets", "", 30, FontFace::Text, Color::Hex(0xE8DCFF));
    offsets.rectTransform().AnchorAt({0.5f, 0}, {235, y + 50}, {440, 150});
    offsets.alignment = Text::HAlign::Left;
    offsets.bestFit = true;
    panel.txtOffsets = &offsets;

    Button& back = BuildCloseButton(card, "btnBack");
    back.onClick.AddListener(panel, [&panel] { panel.OnClickBack(); });

    panel.panelName = "PanelHack";
    frame.root->gameObject().SetActive(false);
    return panel;
}

void PanelHack::Awake() {
    panelName = "PanelHack";
}

void PanelHack::Show() {
    PanelBase::Show();
    // The saved values can change while the panel is hidden, so the controls are brought up to
    // date at each opening.
    Refresh();
}

void PanelHack::Refresh() {
    for (const Flag& flag : kFlags) {
        Button* button = (this->*flag.handle).get();
        if (!button) continue;
        const bool on = flag.get();
        if (Image* image = button->gameObject().GetComponent<Image>())
            image->color = on ? Color{kOnGrey, kOnGrey, kOnGrey, 1} : Color::White();
        // The other switches show their state by tint alone, grey for on and white for off; this
        // one also spells it out, as in "MEDIATION: True".
        if (flag.handle == &PanelHack::btnMediation)
            if (Text* text = ButtonLabel(*button))
                text->SetText(std::string(flag.label) + (on ? "True" : "False"));
    }
    // A focused field is left alone, or pressing a switch could wipe half-typed text. Setting
    // without notifying keeps this write from counting as an edit.
    for (const NumberField& number : kNumbers)
        if (InputField* field = (this->*number.field).get(); field && !field->focused())
            field->SetTextWithoutNotify(FormatDecimal(number.get()));
}

void PanelHack::OnEndEditNumber(std::string_view key, const std::string& text) {
    for (const NumberField& number : kNumbers) {
        if (key != number.key) continue;
        if (const std::optional<float> value = ParseDecimal(text)) {
            number.set(*value);
            Log::Info("developer: ", key, " = ", FormatDecimal(*value));
        } else {
            Log::Warn("developer: '", text, "' is not a decimal number; ", key, " stays ",
                      FormatDecimal(number.get()));
        }
        // Runs for refused text too: the field goes back to the stored value, and an accepted "
        // 1.50 " is rewritten as 1.5.
        if (InputField* field = (this->*number.field).get())
            field->SetTextWithoutNotify(FormatDecimal(number.get()));
    }
}

void PanelHack::OnClickAddCoin() {
    SoundClick();
    Data::StoreCoin::Earn(kCoins, false);
    UIHomeManager* home = UIHomeManager::instance();
    if (Data::StoreCoin* coin = home ? home->coin.get() : nullptr) coin->SetCoin(kCoins, 1);
}

void PanelHack::OnClickAddHeart() {
    SoundClick();
    UIHomeManager* home = UIHomeManager::instance();
    // Just one of the two calls runs: the home screen's heart counter when there is one, otherwise
    // the store directly.
    if (Data::StoreHeart* heart = home ? home->heart.get() : nullptr)
        heart->SetHeart(kHearts, 1);
    else
        Data::StoreHeart::AddHeart(kHearts);
}

// Counts back from the stored values, not from today, so repeated presses keep moving both days
// back. The free spin is set to 1 and not added, so presses do not pile spins up.
void PanelHack::NextDay() {
    VariableSystem::SetDateGift(VariableSystem::DateGift() - 1);
    VariableSystem::SetDayOfYearQuest(VariableSystem::DayOfYearQuest() - 1);
    VariableSystem::SetAmountFreeSpinLuckyWheel(1);
}

void PanelHack::OnClickNextDay() {
    SoundClick();
    NextDay();
}

void PanelHack::OnClickQuests(bool isFinish) {
    SoundClick();
    for (const QuestConfig& quest : Data::DataQuest::GetListQuest())
        Data::DataQuest::SetFinishQuest(quest.idQuest, isFinish);
}

void PanelHack::OnClickResetAll() {
    SoundClick();
    // The wipe comes first, since it would erase what the next lines write. Zero balances and
    // false flags are written out, so they do not rest on the getters' defaults.
    CustomPlayerPrefs::DeleteAll();
    NextDay();
    VariableSystem::SetStoreCoin(0);
    VariableSystem::SetStoreHeart(0);
    for (const Flag& flag : kFlags) flag.set(false);
    UIHomeManager* home = UIHomeManager::instance();
    // The writes above go past the controls on screen, so the home counters and this panel are
    // brought up to date last.
    if (Data::StoreCoin* coin = home ? home->coin.get() : nullptr) coin->InitCoin();
    if (Data::StoreHeart* heart = home ? home->heart.get() : nullptr) heart->InitHeart();
    Refresh();
}

void PanelHack::OnClickShowOffsets() {
    SoundClick();
    // One line for each offset, value first, as in "0.5-OffsetMoveDuet"; TimerDuet is not among
    // them.
    if (Text* text = txtOffsets.get())
        text->SetText(FormatDecimal(VariableSystem::OffsetMoveDuet()) + "-OffsetMoveDuet\n" +
                      FormatDecimal(VariableSystem::OffsetMoveFlatDuet()) + "-OffsetMoveFlatDuet\n" +
                      FormatDecimal(VariableSystem::OffsetChangeScaleDuet()) + "-OffsetChangeScaleDuet\n");
}

void PanelHack::OnClickBack() {
    SoundClickExit();
    Hide();
    if (UIHomeManager* home = UIHomeManager::instance()) home->ShowPanelHomeUI();
}

// Moves the card and not the panel's root, adding each event's delta to where the card already is,
// so successive drags add up.
void PanelHack::OnDrag(const PointerEventData& e) {
    if (RectTransform* card = objChild.get()) card->anchoredPosition += e.delta;
}

}  // namespace Quavera::UI::HomeUI
