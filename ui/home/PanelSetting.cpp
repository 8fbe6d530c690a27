/*
 * Builds the settings card hidden and keeps its controls in step with the stored settings. Create
 * wires each control to a handler; a toggle handler passes the lock in Toggle, flips the stored
 * value and calls Init. Init reads the settings again, rewrites the texts and sends the four knobs
 * through Slide, which counts running slides in sliding_ and opens the lock, isChange, when the
 * last one ends. Show and the drop-down both go through SelectLanguage, which also finishes in
 * Init. OnClickBackHome compares the language with the one noted by Show to choose between
 * reloading the scene and showing the menu.
 */
#include "ui/home/PanelSetting.h"

#include <algorithm>

#include "ads/AppOpenAdManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/ui/ArtColors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "profile/VariableSystem.h"
#include "services/SoundMusicManager.h"
#include "state/Localization.h"
#include "ui/common/PopupLayout.h"
#include "ui/common/ScaleButtonClick.h"
#include "ui/home/PanelHomeUI.h"

using namespace Engine;

namespace Quavera::UI::HomeUI {

namespace {

// Rows go down from here by kRowStep: the switches at 300, 450, 600 and 750, the language at 900.
constexpr float kRowTop = 300;
constexpr float kRowStep = 150;
// Half the track is 110 wide. A 96-wide knob centred 60 from the middle reaches 108, so it stays
// inside with 2 units to spare; change this together with kKnobX and the knob's size.
constexpr Vec2 kTrack{220, 96};

// The text starts empty because Init fills it in the current language. A long translation has to
// shrink to fit, as it may not wrap into the next row.
Text& RowName(RectTransform& card, std::string name, float y) {
    Text& text =
        UiFactory::CreateText(card, std::move(name), "", 50, FontFace::Display, Color::Hex(0xFFF3FB));
    text.rectTransform().AnchorAt({0.5f, 0}, {-150, y}, {520, 100});
    text.alignment = Text::HAlign::Left;
    text.outlineWidth = 4;
    text.outlineColor = kArtOutline;
    text.bestFit = true;
    text.wrap = false;
    return text;
}

// A row's switch: the track is the button, the knob slides in it, the ON/OFF label sits opposite the knob.
Button& Switch(RectTransform& card, std::string name, float y, Handle<RectTransform>& knobOut,
               Handle<Text>& labelOut) {
    Button& button = UiFactory::CreateButton(card, std::move(name), "", kTrack, Color::White(), 0);
    button.rectTransform().AnchorAt({0.5f, 0}, {260, y + 2}, kTrack);
    if (Image* track = button.gameObject().GetComponent<Image>()) track->sprite = "art/ui/toggle_track.svg";
    // Without a label labelOut stays an empty handle, which Slide accepts: the knob still moves
    // and only the wording is skipped.
    if (Text* label = ButtonLabel(button)) {
        label->fontSize = 34;
        label->face = FontFace::Display;
        label->rectTransform().AnchorAt({0.5f, 0.5f}, {-40, 0}, {110, 60});
        labelOut = label;
    }
    button.gameObject().AddComponent<ScaleButtonClick>();
    RectTransform& knob = UiFactory::CreateObject(card.world(), "imgKnob", &button.rectTransform());
    knob.AnchorAt({0.5f, 0.5f}, {PanelSetting::kKnobX, 0}, {96, 96});
    // The art is a child of the knob, and it must stay the first one: Slide swaps the on and off
    // pictures through GetChild(0).
    Image& art = UiFactory::CreateImage(knob, "imgKnobArt", Color::White(), "art/ui/knob_on.svg");
    // The knob covers part of the track, so its art lets taps through to the button beneath.
    art.raycastTarget = false;
    art.preserveAspect = true;
    knobOut = &knob;
    return button;
}

}  // namespace

// The result holds indexes into kLanguages, not places in the drop-down. If the table has texts
// for languages 0 and 2, the result is {0, 2}, and the drop-down's entry 1 means language 2. It is
// never empty, which SelectLanguage relies on when it clamps and indexes.
std::vector<int> PanelSetting::OfferedLanguages() {
    const TermTable& table = Localization::asset.Value();
    std::vector<int> offered;
    for (size_t i = 0; i < Localization::kLanguages.size(); ++i)
        if (std::find(table.languages.begin(), table.languages.end(), Localization::kLanguages[i]) !=
            table.languages.end())
            offered.push_back(static_cast<int>(i));
    if (offered.empty()) offered.push_back(0);  // English texts are the fallback of every term
    return offered;
}

PanelSetting& PanelSetting::Create(RectTransform& canvasRoot) {
    PopupFrame frame =
        BuildPopupFrame(canvasRoot, "PanelSetting", {960, 1480}, Localization::GetUpper("Setting"));
    RectTransform& card = *frame.card;
    auto& panel = frame.root->gameObject().AddComponent<PanelSetting>();
    panel.txtSetting = frame.title;

    // Ties one switch's object names to the panel handles it fills and to the member function its
    // click runs, so that the loop below can build the four alike.
    struct Row {
        const char* button;
        const char* name;
        Handle<Button>* btn;
        Handle<RectTransform>* knob;
        Handle<Text>* label;
        Handle<Text>* title;
        void (PanelSetting::*click)();
    };
    const Row rows[] = {
        {"btnSound", "txtNameSound", &panel.btnSound, &panel.objSound, &panel.txtSound, &panel.txtNameSound,
         &PanelSetting::ClickChangeSound},
        {"btnMusic", "txtNameMusic", &panel.btnMusic, &panel.objMusic, &panel.txtMusic, &panel.txtNameMusic,
         &PanelSetting::ClickChangeMusic},
        {"btnVibration", "txtNameVibration", &panel.btnVibration, &panel.objVibration, &panel.txtVibration,
         &panel.txtNameVibration, &PanelSetting::ClickChangeVibration},
        {"btnOpponentNote", "txtNameOpponentNote", &panel.btnOpponentNote, &panel.objOpponentNote,
         &panel.txtOpponentNote, &panel.txtNameOpponentNote, &PanelSetting::ClickChangeOpponentNote},
    };
    float y = kRowTop;
    for (const Row& row : rows) {
        *row.title = &RowName(card, row.name, y);
        Button& button = Switch(card, row.button, y, *row.knob, *row.label);
        // The member pointer is copied into the listener because the rows array is gone once
        // Create returns; the panel itself lives on as a component.
        button.onClick.AddListener(panel, [&panel, click = row.click] { (panel.*click)(); });
        *row.btn = &button;
        y += kRowStep;
    }

    // After four rows y has reached 300 + 4 * 150 = 900.
    panel.Language = &RowName(card, "Language", y);
    std::vector<std::string> names;
    // The names go in the order of OfferedLanguages, so a drop-down position can be used directly
    // as an index into offered_.
    for (int index : OfferedLanguages()) names.emplace_back(Localization::LanguageName(index));
    Dropdown& drop = UiFactory::CreateDropdown(card, "drop", std::move(names), {400, 110});
    drop.rectTransform().AnchorAt({0.5f, 0}, {200, y - 5}, {400, 110});
    // The new index is ignored here, since SelectLanguage reads the value from the drop-down
    // itself.
    drop.onValueChanged.AddListener(panel, [&panel](int) { panel.SelectLanguage(false); });
    panel.drop = &drop;

    // Both lower buttons hang from the card's bottom edge, where a negative y goes up. They are
    // 180 apart and 150 high, which leaves a gap of 30.
    Button& options = BuildButton(card, "btnOptions", "", ButtonArt::Blue, {0.5f, 1}, {0, -330}, {620, 150});
    options.onClick.AddListener(panel, [&panel] { panel.OnClickOptions(); });
    options.gameObject().AddComponent<ScaleButtonClick>();
    panel.btnOptions = &options;
    Button& privacy = BuildButton(card, "btnPrivacy", "", ButtonArt::Pink, {0.5f, 1}, {0, -150}, {620, 150});
    privacy.onClick.AddListener(panel, [&panel] { panel.OnClickPrivacy(); });
    privacy.gameObject().AddComponent<ScaleButtonClick>();
    panel.btnPrivacy = &privacy;

    Button& back = BuildCloseButton(card, "btnBackHome");
    back.onClick.AddListener(panel, [&panel] { panel.OnClickBackHome(); });

    panel.panelName = "PanelSetting";
    frame.root->gameObject().SetActive(false);
    return panel;
}

void PanelSetting::Awake() {
    panelName = "PanelSetting";
}

void PanelSetting::Show() {
    // Noted before SelectLanguage runs, because that call sets a language too: a stored one that
    // is not offered gives way to the first offered.
    languageAtShow_ = VariableSystem::IndexLanguageSelected();
    PanelBase::Show();
    SelectLanguage(true);
}

// Works in drop-down positions and turns them into a language at the end. With offered_ {0, 2, 5}
// and language 2 stored, the opening call finds position 1 and shows it; if the player then picks
// entry 2, language 5 is set.
void PanelSetting::SelectLanguage(bool isInit) {
    offered_ = OfferedLanguages();
    Dropdown* dropdown = drop.get();
    int at = 0;
    if (isInit) {
        const auto it = std::find(offered_.begin(), offered_.end(), VariableSystem::IndexLanguageSelected());
        at = it == offered_.end() ? 0 : static_cast<int>(it - offered_.begin());
        // Set without notifying, or the listener would call SelectLanguage(false) from inside this
        // call.
        if (dropdown) dropdown->SetValueWithoutNotify(at);
    } else if (dropdown) {
        at = std::clamp(dropdown->value(), 0, static_cast<int>(offered_.size()) - 1);
    }
    Localization::SetCurrentLanguage(Localization::LanguageName(offered_[static_cast<size_t>(at)]));
    Init();
}

// Can be called at any time to redraw the panel. Empty handles are skipped.
void PanelSetting::Init() {
    const auto set = [](const Handle<Text>& h, const std::string& text) {
        if (Text* t = h.get()) t->SetText(text);
    };
    set(txtSetting, Localization::GetUpper("Setting"));
    set(Language, Localization::GetUpper("LANGUAGE"));
    set(txtNameSound, Localization::GetTranslation("Sound"));
    set(txtNameMusic, Localization::GetTranslation("Music"));
    set(txtNameVibration, Localization::GetTranslation("Vibration"));
    set(txtNameOpponentNote, Localization::GetTranslation("Opponent Notes"));
    if (Button* options = btnOptions.get()) {
        // Decided at each Init, so a callback assigned after Create shows the button at the next
        // showing.
        options->gameObject().SetActive(static_cast<bool>(openOptions));
        if (Text* label = ButtonLabel(*options)) label->SetText(Localization::GetUpper("Options"));
    }
    if (Button* privacy = btnPrivacy.get()) {
        privacy->gameObject().SetActive(Ads::AppOpenAdManager::Instance != nullptr);
        if (Text* label = ButtonLabel(*privacy)) label->SetText(Localization::GetUpper("Privacy"));
    }
    // Every knob slides, even if one setting changed, so the lock opens when the last of the four
    // is done.
    Slide(objSound.get(), txtSound.get(), Services::SoundMusicManager::GetSound());
    Slide(objMusic.get(), txtMusic.get(), Services::SoundMusicManager::GetMusic());
    Slide(objVibration.get(), txtVibration.get(), VariableSystem::Vibration());
    Slide(objOpponentNote.get(), txtOpponentNote.get(), VariableSystem::OnNoteEnemy());
}

// Moves one knob to +60 for on or -60 for off and holds the toggle lock meanwhile. Wording and art
// change at the end of the slide, not at its start.
void PanelSetting::Slide(RectTransform* knob, Text* label, bool isOn) {
    if (!knob) return;
    // A slide still under way ends first, with its count, so the lock is never left on.
    Tweens::Kill(*knob, true);
    // Must come after the Kill: finishing the old slide can bring sliding_ from 1 to 0 and set
    // isChange to true, which would leave the new slide unlocked.
    isChange = false;
    ++sliding_;
    // The end of the slide may come after the objects are gone, so it looks them up again through
    // handles.
    Handle<PanelSetting> self(this);
    Handle<RectTransform> knobHandle(knob);
    Handle<Text> labelHandle(label);
    const float x = isOn ? kKnobX : -kKnobX;
    const auto done = [self, knobHandle, labelHandle, isOn] {
        PanelSetting* panel = self.get();
        if (!panel) return;
        if (Text* t = labelHandle.get()) {
            t->SetText(Localization::GetUpper(isOn ? "ON" : "OFF"));
            // The label sits opposite the knob: at -40 when the knob is at 60, at 40 when it is at
            // -60.
            t->rectTransform().anchoredPosition.x = isOn ? -40 : 40;
        }
        if (RectTransform* k = knobHandle.get(); k && k->transform().childCount() > 0)
            if (Image* art = k->transform().GetChild(0)->gameObject().GetComponent<Image>())
                art->sprite = isOn ? panel->sprOn : panel->sprOFF;
        panel->sliding_ = std::max(0, panel->sliding_ - 1);
        panel->isChange = panel->sliding_ == 0;
    };
    Tween tween = Tweens::To(
        *knob, [knob] { return knob->anchoredPosition.x; }, [knob](float v) { knob->anchoredPosition.x = v; },
        x, kSlideSeconds);
    // With no tween running nothing would call done later, so the knob is placed and the count
    // given back right here.
    if (!tween.active()) {
        knob->anchoredPosition.x = x;
        done();
        return;
    }
    tween.SetEase(Ease::OutCubic).OnComplete(done);
}

// A caller that gets true must go on to Init: the lock closed here is opened again by the end of
// the slides Init starts. A refused tap makes no sound.
bool PanelSetting::Toggle() {
    if (!isChange) return false;
    SoundClick();
    isChange = false;
    return true;
}

void PanelSetting::ClickChangeSound() {
    if (!Toggle()) return;
    Services::SoundMusicManager::SetSound(!Services::SoundMusicManager::GetSound());
    Init();
}

void PanelSetting::ClickChangeMusic() {
    if (!Toggle()) return;
    Services::SoundMusicManager::SetMusic(!Services::SoundMusicManager::GetMusic());
    // Called after the new value is stored, and for both directions of the switch.
    Services::SoundMusicManager::MusicHome(true);
    Init();
}

void PanelSetting::ClickChangeVibration() {
    if (!Toggle()) return;
    VariableSystem::SetVibration(!VariableSystem::Vibration());
    Init();
}

void PanelSetting::ClickChangeOpponentNote() {
    if (!Toggle()) return;
    VariableSystem::SetOnNoteEnemy(!VariableSystem::OnNoteEnemy());
    Init();
}

void PanelSetting::OnClickOptions() {
    SoundClick();
    if (openOptions) openOptions();
}

void PanelSetting::OnClickPrivacy() {
    SoundClick();
    // The button's visibility dates from the last Init, so the manager is looked up again at the
    // tap.
    if (Ads::AppOpenAdManager* ads = Ads::AppOpenAdManager::Instance)
        ads->ShowPrivacyOptions();
    else
        Log::Warn("settings: no ads manager, so no privacy options to show");
}

// The test is on the language at closing, not on whether it was touched: going from 0 to 2 and
// back to 0 keeps the scene and just shows the menu.
void PanelSetting::OnClickBackHome() {
    SoundClickExit();
    Hide();
    // The menu's texts were made in the old language: the home is built again in the new one.
    if (VariableSystem::IndexLanguageSelected() != languageAtShow_) {
        // The menu is not shown on this path, since the scene that holds it is being loaded anew.
        world().LoadScene("SceneHome");
        return;
    }
    if (PanelHomeUI* menu = panelHomeUI.get()) menu->ShowPanel();
}

}  // namespace Quavera::UI::HomeUI
