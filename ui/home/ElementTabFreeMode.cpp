/*
 * Builds a free-mode tab and keeps its look, its pulse and its song list in step with the chosen
 * tab. VariableSystem holds two ids: IdTabSelected is the stored choice, which Init reads to paint
 * a tab, and IdTabSelecting is the tab whose list is on screen. A tap stores the choice first and
 * then calls ShowTab, which switches the lists and runs Init on the tabs of the strip. In the
 * other order the tabs would be painted for the old choice.
 */
#include "ui/home/ElementTabFreeMode.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/ui/ArtColors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "services/SoundMusicManager.h"
#include "state/FreeMode.h"
#include "state/Localization.h"
#include "profile/VariableSystem.h"
#include "ui/home/PopupListSong.h"
#include "ui/home/PopupListSongFreemode.h"

using namespace Engine;

namespace Quavera::UI::HomeUI {

namespace {

constexpr float kNameSize = 40;     // canvas units, the other tabs' names
// At those scales 30 reads as 39 to 45, around the 40 of the other names.
constexpr float kHotNameSize = 30;  // the hot name pulses between 1.3 and 1.5 times this
constexpr Color kHotResting = Color(0.7f, 0.62f, 0.8f);  // the hot pill while another tab is chosen

}  // namespace

std::string ElementTabFreeMode::ObjectName(int idTab) {
    return "ElementTabFreeMode[" + Data::FreeMode::GetNameTab(idTab) + "]";
}

ElementTabFreeMode& ElementTabFreeMode::Create(RectTransform& strip, int id, PopupListSongFreemode& owner,
                                               RectTransform& listParent) {
    World& world = strip.world();
    constexpr float pitch = PopupListSongFreemode::kTabPitch;
    RectTransform& slot = UiFactory::CreateObject(world, ObjectName(id), &strip);
    // Half a pitch is added because the pivot is the slot's centre: with a pitch of 196, tab 0
    // sits at 98 and tab 2 at 490.
    slot.AnchorAt({0, 0.5f}, {pitch * (static_cast<float>(id) + 0.5f), 0},
                  {pitch, PopupListSongFreemode::kStrip}, {0.5f, 0.5f});
    auto& tab = slot.gameObject().AddComponent<ElementTabFreeMode>();
    tab.idTab = id;
    tab.screen = &owner;
    tab.listParent_ = &listParent;

    Image& glow = UiFactory::CreateImage(slot, "imgHighLight", Color::White(), tab.sprFrameHot);
    // The glow is larger than the button, 260 by 170 against 184 by 106, and would otherwise catch
    // taps meant for the neighbouring tabs.
    glow.raycastTarget = false;
    glow.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 0}, {260, 170}, {0.5f, 0.5f});
    glow.gameObject().SetActive(false);
    tab.imgHighLight = &glow;

    Button& button = UiFactory::CreateButton(slot, "btnTab", "", {kWidth, kHeight}, Color::White(), 0);
    button.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 0}, {kWidth, kHeight}, {0.5f, 0.5f});
    button.onClick.AddListener(tab, [&tab] { tab.OnClickTab(); });
    tab.btnTab = &button;
    tab.imgFrame = button.gameObject().GetComponent<Image>();
    // The label is the button's own child, found by name. If it is not there, txtNameTab stays
    // empty and the text and pulse steps elsewhere are skipped.
    if (Transform* label = button.transform().Find("Text")) {
        if (Text* text = label->gameObject().GetComponent<Text>()) {
            text->wrap = false;
            // With wrapping off, a long name shrinks to stay on one line inside the pill.
            text->bestFit = true;
            text->rectTransform().StretchFill({14, 8, 14, 18});
            tab.txtNameTab = text;
        }
    }
    return tab;
}

bool ElementTabFreeMode::IsHot() const {
    return Data::FreeMode::IsTabHot(idTab);
}

bool ElementTabFreeMode::IsSelected() const {
    return idTab == VariableSystem::IdTabSelected();
}

void ElementTabFreeMode::Init(bool isInitBegin) {
    const std::string name = Data::FreeMode::GetNameTab(idTab);
    const bool hot = IsHot();
    const bool selected = IsSelected();
    if (Text* text = txtNameTab.get()) {
        text->SetText(Localization::GetUpper(name));
        // Only the hot tab while chosen pulses; it takes the smaller font because the pulse
        // enlarges it.
        if (hot && selected) {
            text->fontSize = kHotNameSize;
            text->color = Color::White();
            text->outlineColor = kArtOutline;
            text->outlineWidth = 5;
            StartPulse();
        } else {
            // The pulse has to stop before the scale returns to 1, or a running tween would go on
            // changing it.
            StopPulse();
            text->fontSize = kNameSize;
            text->transform().localScale = {1, 1};
            text->color = hot ? Color::White() : kArtOutline;
            text->outlineColor = hot ? kArtOutline : Color::White();
            text->outlineWidth = 4;
        }
    }
    // The chosen tab is the one lit: raised, gold and glowing. The hot tab keeps its flame when another is
    // chosen, but dimmed and still, so it never outshines the choice.
    if (Image* glow = imgHighLight.get()) {
        glow->gameObject().SetActive(selected);
        glow->sprite = sprHotChoose;
    }
    if (Image* frame = imgFrame.get()) {
        frame->color = hot && !selected ? kHotResting : Color::White();
        frame->sprite = selected ? sprChoose : (hot ? sprHot : sprNormal);
        // Negative y is up here, so the chosen pill stands at -15 and the others return to 0.
        frame->rectTransform().anchoredPosition = {0, selected ? -kRaise : 0};
        frame->rectTransform().sizeDelta = {kWidth, kHeight};
    }
    // The hot pill carries a flame at its right; its name keeps clear of it.
    if (Text* text = txtNameTab.get())
        text->rectTransform().StretchFill({14, 8, hot && !selected ? 46.0f : 14.0f, 18});
    // The list is made once: a further Init(true) keeps the one there is. Init(false) redraws an
    // existing list and never makes one.
    if (isInitBegin) {
        if (!popupListSong) {
            if (RectTransform* parent = listParent_.get())
                popupListSong = &PopupListSong::Create(*parent, idTab, screen.get());
        }
    } else if (PopupListSong* list = popupListSong.get()) {
        list->InitPopupSong();
    }
}

// Repeats by calling itself when the tween completes. Each round snaps back to 1.3, waits 1 s and
// grows to 1.5 in 0.3 s, so one takes about 1.3 s.
void ElementTabFreeMode::StartPulse() {
    Text* text = txtNameTab.get();
    if (!text) return;
    StopPulse();
    RectTransform& rect = text->rectTransform();
    rect.transform().localScale = {kPulseFrom, kPulseFrom};
    // The tween may complete after the tab is gone; the handle then ends the loop.
    Handle<ElementTabFreeMode> self(this);
    UiTweens::Scale(rect, kPulseTo, kPulseSeconds)
        .SetDelay(kPulseDelay)
        .SetEase(Ease::InBack)
        .OnComplete([self] {
            if (ElementTabFreeMode* tab = self.get()) tab->StartPulse();
        });
}

void ElementTabFreeMode::StopPulse() {
    // A scale tween's target is the object, not its rect.
    if (Text* text = txtNameTab.get()) Tweens::Kill(text->gameObject());
}

void ElementTabFreeMode::OnClickTab() {
    const PopupListSongFreemode* owner = screen.get();
    // The tab cannot change while the song screen is in the middle of an unlock.
    if (owner && owner->isUnlocking()) return;
    // Compared with the tab on screen, not the stored choice, so a tab that is stored but not yet
    // shown still opens.
    if (idTab == VariableSystem::IdTabSelecting()) return;
    Services::SoundMusicManager::Cue(Services::SoundCue::ClickButton);
    VariableSystem::SetIdTabSelected(idTab);
    ShowTab();
}

// Can be called without a tap: it leaves the stored IdTabSelected as it is and only copies it to
// the screen. Without an owner nothing changes at all.
void ElementTabFreeMode::ShowTab() {
    PopupListSongFreemode* owner = screen.get();
    if (!owner) return;
    // Every other list goes, not only the one thought shown, so two lists never stand together.
    for (const Handle<ElementTabFreeMode>& other : owner->listElementTabFreeMode)
        if (ElementTabFreeMode* t = other.get())
            if (PopupListSong* list = t->popupListSong.get()) list->gameObject().SetActive(t == this);
    if (PopupListSong* list = popupListSong.get()) list->ScrollToTop();
    // The whole strip is redrawn because the tab that was chosen before must lose its glow and
    // height too.
    for (const Handle<ElementTabFreeMode>& other : owner->listElementTabFreeMode)
        if (ElementTabFreeMode* t = other.get()) t->Init(false);
    owner->InitAnchosPos();
    VariableSystem::SetIdTabSelecting(idTab);
    owner->idTabSelected = VariableSystem::IdTabSelected();
    owner->idTabSelecting = idTab;
}

// Ends the pulse on the label along with the tab.
void ElementTabFreeMode::OnDestroy() {
    StopPulse();
}

}  // namespace Quavera::UI::HomeUI
