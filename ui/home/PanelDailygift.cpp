/*
 * Builds the seven-day gift row and runs the taking of a gift. The cards work out their look and
 * their gift from the saved Date and DateGift each time Init runs, so no day state is stored in
 * them. A press goes straight to TakeGift for a song, or first through the claim popup; TakeGift
 * checks everything again, moves both saved values on, pays out and redraws. busy_ blocks presses
 * and exit from then until a delayed action clears it. A completed video sets DateGift to today,
 * which opens the next day early.
 */
#include "ui/home/PanelDailygift.h"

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
#include "state/ActionHelper.h"
#include "state/DuetMode.h"
#include "state/FreeMode.h"
#include "state/GameDay.h"
#include "state/Localization.h"
#include "ui/common/PopupLayout.h"
#include "ui/home/HomeGrant.h"
#include "ui/home/PopupOfferClaimX2.h"
#include "ui/home/UIHomeManager.h"

using namespace Engine;

namespace Quavera::UI::HomeUI {

namespace {


const char* IconOf(TypeGift type) {
    switch (type) {
        case TypeGift::Heart:
            return "art/ui/icon_heart.svg";
        case TypeGift::Song:
        case TypeGift::SongDuet:
            return "art/daily/icon_song.svg";
        default:
            return "art/ui/icon_coin_pile.svg";
    }
}

}  // namespace

// A song day looks only at its own mode: day 7 pays 500 coins once the duet songs are all
// unlocked, even with free-mode songs still locked. The answer can change as songs are unlocked.
TypeGift ElementDailyGift::GiftNow() const {
    if (typeGift == TypeGift::Song && Data::FreeMode::IsAllSongUnlocked()) return TypeGift::Coin;
    if (typeGift == TypeGift::SongDuet && Data::DuetMode::IsAllSongUnlocked()) return TypeGift::Coin;
    return typeGift;
}

// Date is one ahead of the 0-based idGift of the day due. With Date 3, idGift 0 and 1 are taken,
// idGift 2 is today's or, until DateGift is reached, still to come, and 3 to 6 are to come.
ElementDailyGift::Look ElementDailyGift::LookNow() const {
    const int date = VariableSystem::Date();
    if (idGift < date - 1) return Look::Taken;
    if (date == idGift + 1 && PanelDailygift::IsAvailable()) return Look::Today;
    return Look::ToCome;
}

void ElementDailyGift::Init() {
    const Look look = LookNow();
    const TypeGift gift = GiftNow();
    if (GameObject* check = imgCheck.get()) check->SetActive(look == Look::Taken);
    if (GameObject* frame = imgSelect.get()) frame->SetActive(look == Look::Today);
    if (Image* card = imgCard.get())
        card->sprite = look == Look::Today   ? "art/daily/gift_day_today.svg"
                       : look == Look::Taken ? "art/daily/gift_day_taken.svg"
                                             : "art/daily/gift_day.svg";
    if (Image* icon = imgGift.get()) {
        icon->sprite = IconOf(gift);
        icon->gameObject().SetActive(look != Look::Taken);
    }
    if (Text* label = txtGift.get()) {
        std::string text = "+";
        text += std::to_string(valueGift);
        label->SetText(gift == TypeGift::Coin || gift == TypeGift::Heart ? text
                                                                         : Localization::GetUpper(keySong));
        label->gameObject().SetActive(look != Look::Taken);
    }
    if (Text* day = txtDay.get())
        day->SetText(Localization::GetUpper("DAY") + " " + std::to_string(idGift + 1));
    if (Button* b = button.get()) b->interactable = look == Look::Today;
}

void ElementDailyGift::OnClickButton() {
    PanelDailygift* owner = panel.get();
    // The look is worked out afresh, because the row may have been drawn before the calendar day
    // changed.
    if (!owner || owner->busy() || LookNow() != Look::Today) return;
    Services::SoundMusicManager::Cue(Services::SoundCue::ClickButton);
    const TypeGift gift = GiftNow();
    // Songs are given once, with no doubling offer, so they skip the popup. A song day that has
    // fallen back to coins does not come in here and can be doubled.
    if (gift == TypeGift::Song || gift == TypeGift::SongDuet) {
        owner->TakeGift(idGift, 1, nullptr);
        return;
    }
    PopupOfferClaimX2* popup = owner->popupClaim.get();
    if (!popup) {
        owner->TakeGift(idGift, 1, imgGift.get() ? &imgGift.get()->rectTransform() : nullptr);
        return;
    }
    const int day = idGift;
    // The popup answers later, so its callback keeps the day number and a handle that is checked
    // again, not a raw pointer to the panel.
    Handle<PanelDailygift> panelHandle(owner);
    popup->placement = "Daily_Gift";
    popup->ShowPopup(IconOf(gift), valueGift, 2,
                     [panelHandle, day](int multiplier, const RectTransform* from) {
                         if (PanelDailygift* p = panelHandle.get()) p->TakeGift(day, multiplier, from);
                     });
}

// At or after, not equal: missing some days loses neither the gift nor the place in the cycle,
// since skipped days leave Date as it was.
bool PanelDailygift::IsAvailable() {
    return GameDay::Today() >= VariableSystem::DateGift();
}

// Waits until the new gift is due: after day 7 Date is 8 and all seven cards stay taken until
// DateGift is reached, then the row starts again at day 1.
void PanelDailygift::RestartCycleIfDue() {
    if (VariableSystem::Date() >= kDays + 1 && IsAvailable()) VariableSystem::SetDate(1);
}

bool PanelDailygift::TakeGift(int day, int multiplier, const RectTransform* from) {
    // Has to come before the check, or day 1 would be refused at the start of a new cycle: Date 8
    // does not equal 0 + 1.
    RestartCycleIfDue();
    if (busy_ || !IsAvailable() || VariableSystem::Date() != day + 1 || day < 0 || day >= kDays) return false;
    const ElementDailyGift* element = listElementDailyGifts[static_cast<std::size_t>(day)].get();
    if (!element) return false;
    busy_ = true;
    OnOffBtnBackHome(false);
    // Read before the grant: unlocking the last locked song would turn this day's answer into
    // coins.
    const TypeGift gift = element->GiftNow();
    // Day 2 with multiplier 2 gives 2 * 2 = 4 hearts; a multiplier of 0 or less still counts as 1.
    // Songs do not use the amount.
    const int amount = element->valueGift * std::max(1, multiplier);
    // The day is taken in the same durable step as its gift: a kill after it keeps both.
    VariableSystem::SetDateGift(GameDay::Next(GameDay::Today()));
    VariableSystem::SetDate(VariableSystem::Date() + 1);
    float delay = timeRefresh;
    switch (gift) {
        case TypeGift::Heart:
            HomeGrant::Hearts(amount, from);
            break;
        case TypeGift::Song:
        case TypeGift::SongDuet:
            // No coins or hearts fly here, so the row is freed without the timeRefresh pause.
            delay = 0;
            VariableSystem::SaveDurably();
            if (UIHomeManager* home = UIHomeManager::instance())
                home->ShowPanelGetSong(gift == TypeGift::SongDuet, nullptr);
            break;
        default:
            HomeGrant::Coins(amount, true, from);
            break;
    }
    // Date and DateGift have moved, so the card shows as taken right away, while busy_ still
    // blocks further presses.
    Init();
    ActionHelper::StartAction(
        *this,
        [this] {
            busy_ = false;
            Init();
            OnOffBtnBackHome(true);
        },
        delay, false);
    return true;
}

// A busy_ or a video wait left over from the last opening would keep the cards, the exit or the
// video button dead, so both are reset before Init draws the row.
void PanelDailygift::Show() {
    PanelBase::Show();
    busy_ = false;
    reward_.Cancel();
    Init();
    OnOffBtnBackHome(true);
}

// Neither a video answer nor the claim popup may act on a closed panel, so both are ended before
// the base hides it.
void PanelDailygift::Hide() {
    reward_.Cancel();
    if (PopupOfferClaimX2* popup = popupClaim.get()) popup->Hide();
    PanelBase::Hide();
}

void PanelDailygift::Init() {
    // Comes before the loop so that the cards read the restarted Date.
    RestartCycleIfDue();
    for (int i = 0; i < kDays; ++i)
        if (ElementDailyGift* day = listElementDailyGifts[static_cast<std::size_t>(i)].get()) {
            day->idGift = i;
            day->Init();
        }
    if (Button* next = btnNextDayADS.get()) {
        // The video is offered only while the next gift is not yet due; with a gift waiting there
        // is nothing to bring forward.
        next->gameObject().SetActive(!IsAvailable());
        next->interactable = !reward_.waiting();
    }
}

void PanelDailygift::OnOffBtnBackHome(bool isOn) {
    if (Button* exit = btnExit.get()) exit->interactable = isOn;
}

void PanelDailygift::OnClickBackHome() {
    if (busy_) return;
    SoundClickExit();
    Hide();
    if (UIHomeManager* home = UIHomeManager::instance()) home->ShowPanelHomeUI();
}

void PanelDailygift::OnClickNextDayADS() {
    if (busy_ || reward_.waiting() || IsAvailable()) return;
    SoundClick();
    if (Button* next = btnNextDayADS.get()) next->interactable = false;
    reward_.Ask(*this, "NextDay_DailyGift", VariableSystem::LevelCurrent(), [this](bool complete) {
        if (complete) {
            ActionHelper::LogRewardShow("Reward_NextDay_DailyGift", "");
            // The next day, at once and always: today's gift is due, and the quests start a new day at
            // their next check.
            const int today = GameDay::Today();
            VariableSystem::SetDateGift(today);
            // The min leaves an older quest day alone: a stored day of today becomes yesterday,
            // while one from three days ago stays.
            VariableSystem::SetDayOfYearQuest(
                std::min(VariableSystem::DayOfYearQuest(), GameDay::Previous(today)));
            VariableSystem::SaveDurably();
        }
        // Runs for an incomplete video too, so that the button is set again after the press turned
        // it off.
        Init();
    });
}

PanelDailygift& PanelDailygift::Create(RectTransform& canvasRoot) {
    PopupFrame frame =
        BuildPopupFrame(canvasRoot, "PanelDailygift", {1000, 1560}, Localization::GetUpper("Daily Gift"));
    RectTransform& card = *frame.card;
    auto& panel = frame.root->gameObject().AddComponent<PanelDailygift>();
    panel.panelName = "PanelDailygift";

    for (int i = 0; i < kDays; ++i) {
        const Day& def = kCycle[static_cast<std::size_t>(i)];
        const bool last = i == kDays - 1;
        // Days 1 to 6 fill two rows of three at x -300, 0 and 300, y 200 and 580; day 7 (i = 6)
        // stands alone, centred at y 960 and 880 wide.
        const float x = last ? 0 : static_cast<float>(i % 3 - 1) * 300;
        const float y = 200 + static_cast<float>(i / 3) * 380;
        const Vec2 size = last ? Vec2{880, 330} : Vec2{280, 350};
        Button& dayButton =
            UiFactory::CreateButton(card, "Day[" + std::to_string(i + 1) + "]", "", size, Color::White(), 0);
        dayButton.rectTransform().AnchorAt({0.5f, 0}, {x, y}, size, {0.5f, 0});
        auto& day = dayButton.gameObject().AddComponent<ElementDailyGift>();
        day.idGift = i;
        day.typeGift = def.typeGift;
        day.valueGift = def.valueGift;
        day.panel = &panel;
        day.button = &dayButton;
        day.imgCard = dayButton.gameObject().GetComponent<Image>();
        if (Image* face = day.imgCard.get()) face->sprite = "art/daily/gift_day.svg";
        RectTransform& rect = dayButton.rectTransform();

        Image& glow = UiFactory::CreateImage(rect, "imgSelect", Color::Hex(0xFFF27A, 0.22f));
        glow.raycastTarget = false;
        glow.rectTransform().StretchFill({10, 10, 10, 10});
        day.imgSelect = &glow.gameObject();
        Text& label = UiFactory::CreateText(rect, "txtDay", "", 40, FontFace::Display, Color::White());
        label.rectTransform().AnchorAt({0.5f, 0}, {0, 50}, {size.x - 40, 56});
        label.outlineWidth = 5;
        label.outlineColor = kArtOutline;
        day.txtDay = &label;
        Image& icon = UiFactory::CreateImage(rect, "imgGift", Color::White(), IconOf(def.typeGift));
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        icon.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 10},
                                      {last ? 170.0f : 150.0f, last ? 170.0f : 150.0f});
        day.imgGift = &icon;
        Text& value = UiFactory::CreateText(rect, "txtGift", "", 48, FontFace::Display, Color::Hex(0xFFE27A));
        value.rectTransform().AnchorAt({0.5f, 1}, {0, -50}, {size.x - 30, 64});
        value.outlineWidth = 5;
        value.outlineColor = kArtOutline;
        value.bestFit = true;
        value.wrap = false;
        day.txtGift = &value;
        Image& check = UiFactory::CreateImage(rect, "imgCheck", Color::White(), "art/daily/check.svg");
        check.preserveAspect = true;
        check.raycastTarget = false;
        check.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 10}, {150, 150});
        day.imgCheck = &check.gameObject();
        dayButton.onClick.AddListener(day, [&day] { day.OnClickButton(); });
        panel.listElementDailyGifts[static_cast<std::size_t>(i)] = &day;
    }

    Button& next = BuildButton(card, "btnNextDayADS", Localization::GetUpper("Next Day"), ButtonArt::Green,
                               {0.5f, 1}, {0, -170}, {600, 160});
    next.onClick.AddListener(panel, [&panel] { panel.OnClickNextDayADS(); });
    Image& video =
        UiFactory::CreateImage(next.rectTransform(), "imgVideo", Color::White(), "art/ui/icon_video.svg");
    video.preserveAspect = true;
    video.raycastTarget = false;
    video.rectTransform().AnchorAt({0, 0.5f}, {90, -8}, {96, 76}, {0.5f, 0.5f});
    panel.btnNextDayADS = &next;
    Button& exit = BuildCloseButton(card, "btnExit");
    exit.onClick.AddListener(panel, [&panel] { panel.OnClickBackHome(); });
    panel.btnExit = &exit;

    panel.popupClaim = &PopupOfferClaimX2::Create(*frame.root);
    // Built hidden and with empty texts; the first Show runs Init, which fills them.
    frame.root->gameObject().SetActive(false);
    return panel;
}

}  // namespace Quavera::UI::HomeUI
