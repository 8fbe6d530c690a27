/*
 * Runs the prize wheel: a draw, a turn that plays it out, and a popup that pays it. state_ steers
 * the flow from Idle, through Asking when a reward request is needed, to Spinning, Landed, Popup,
 * Granting and back to Idle. StartSpin stores the drawn slot before the wheel moves; Update merely
 * animates towards it, and ShowEffectGift pays from the stored index and clears it. Show goes
 * straight to the popup when an index is still stored. The popup reports a claim back to the panel
 * with a multiplier of 1 or 2.
 */
#include "ui/home/PanelLuckyWheel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/ArtColors.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "profile/CustomPlayerPrefs.h"
#include "profile/VariableSystem.h"
#include "services/SoundMusicManager.h"
#include "state/ActionHelper.h"
#include "state/DataQuest.h"
#include "state/FreeMode.h"
#include "state/Localization.h"
#include "state/RandomByWeight.h"
#include "ui/common/PopupLayout.h"
#include "ui/home/HomeGrant.h"
#include "ui/home/PanelHomeUI.h"
#include "ui/home/UIHomeManager.h"

using namespace Engine;
using Quavera::Services::SoundCue;
using Quavera::Services::SoundMusicManager;

namespace Quavera::UI::HomeUI {

namespace {

constexpr float kWheelSize = 860;
constexpr float kSlotReach = 290;                 // canvas units from the wheel's centre to a slot's icon
constexpr float kWheelScale = kWheelSize / 1000;  // canvas units per unit of the wheel's art
// Scaled by 0.86, a slice covers about 292 by 375 canvas units.
constexpr Vec2 kSliceSize{340, 436};              // a slice's art, tip at its bottom middle
constexpr const char* kSlices[] = {"art/daily/wheel_slice_pink.svg", "art/daily/wheel_slice_gold.svg",
                                   "art/daily/wheel_slice_blue.svg", "art/daily/wheel_slice_violet.svg"};

// PanelHomeUI::HasLuckyWheelGift builds the same key for its badge, so the two must change
// together.
std::string GiftKey() {
    return VariableSystem::SuffixedKey(PanelLuckyWheel::kGiftKey);
}

// An index outside the wheel reads as -1, no gift, so callers can index listElementLucky with a
// result that is not negative.
int StoredGift() {
    const int index = CustomPlayerPrefs::GetInt(GiftKey(), -1);
    return index >= 0 && index < PanelLuckyWheel::numberOfGift ? index : -1;
}

std::string Plus(int value) {
    std::string text = "+";
    text += std::to_string(value);
    return text;
}

// A type without its own case shows a coin, which matches ShowEffectGift, where the last branch
// pays coins.
const char* IconOf(TypeGiftLuckyWheel type) {
    switch (type) {
        case TypeGiftLuckyWheel::Heart:
            return "art/ui/icon_heart.svg";
        case TypeGiftLuckyWheel::Song:
            return "art/daily/icon_song.svg";
        default:
            return "art/ui/icon_coin.svg";
    }
}

}  // namespace

// The rate is rebuilt from baseRate on each call, so switching the developer flag off brings the
// normal odds back. With the flag on, song slots weigh 100 and the others 0. Once no song is left
// to unlock, a song slot becomes a coin slot and its valueGift is then the number of coins; this
// method does not turn it back.
void ElementLuckyWheel::Init(bool isAllSongUnlocked) {
    rateGift = baseRate;
    if (VariableSystem::IsHackSongLuckyWheel())
        rateGift = typeGift == TypeGiftLuckyWheel::Song ? 100.0f : 0.0f;
    if (typeGift == TypeGiftLuckyWheel::Song && isAllSongUnlocked) typeGift = TypeGiftLuckyWheel::Coin;
    if (Text* label = txtGift.get())
        label->SetText(typeGift == TypeGiftLuckyWheel::Song ? Localization::GetUpper(keySong)
                                                            : Plus(valueGift));
    if (Image* icon = imgGift.get()) icon->sprite = IconOf(typeGift);
}

// Returns the distance to travel, not the final angle. From 90 degrees with 5 turns to slot 3 it
// is 1800 + 135 - 90 = 1845; the wheel ends at 1935, which is 135 after whole circles, exactly
// slot 3. The number of turns must be whole, or the wheel stops off the drawn slot.
float PanelLuckyWheel::AngleWant(float startAngle, float turns, int index) {
    return turns * CIRCLE + angleOfOneGift * static_cast<float>(index) - startAngle;
}

// Fast at first, then a long slow finish: at half the time the wheel has covered 1 - 0.5^4 =
// 0.9375 of its way. The clamp keeps a late frame from overshooting the end.
float PanelLuckyWheel::Curve(float t) {
    const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - u * u * u * u;
}

int PanelLuckyWheel::SlotAt(float angle) {
    // At angle a, slot i points at a - 45 i degrees from the top: the pointer reads the nearest slot.
    const float turned = std::fmod(angle, CIRCLE);
    // Adding 0.5 before the floor rounds to the nearest slot: 100 degrees gives 2.72 and slot 2,
    // while -30 becomes 330 and slot 7. Just short of a full circle the rounding yields one slot
    // too many, as 350 does with 8, and the modulo brings that back to slot 0.
    const int index =
        static_cast<int>(std::floor((turned < 0 ? turned + CIRCLE : turned) / angleOfOneGift + 0.5f));
    return index % numberOfGift;
}

// Hours appear only when there are some, and only the seconds are padded: 3725 gives "1 : 2 : 05",
// 65 gives "1 : 05", and a negative count gives "0 : 00".
std::string PanelLuckyWheel::FormatCountTime(int seconds) {
    const int c = std::max(0, seconds);
    const int s = c % 60, m = c / 60 % 60, h = c / 3600 % 60;
    std::string text = h != 0 ? std::to_string(h) + " : " : std::string();
    text += std::to_string(m);
    text += s < 10 ? " : 0" : " : ";
    text += std::to_string(s);
    return text;
}

int PanelLuckyWheel::FreeSpins() {
    return std::max(0, VariableSystem::AmountFreeSpinLuckyWheel());
}

float PanelLuckyWheel::angle() const {
    const RectTransform* wheel = objWheel.get();
    return wheel ? wheel->transform().localRotation : 0.0f;
}

void PanelLuckyWheel::SetAngle(float degrees) {
    if (RectTransform* wheel = objWheel.get()) wheel->transform().localRotation = degrees;
}

void PanelLuckyWheel::Show() {
    PanelBase::Show();
    // A lock a past run left set has no request behind it any more.
    VariableSystem::SetIsClickRotate(false);
    reward_.Cancel();
    state_ = State::Idle;
    // The slots are set up before a waiting gift is looked at, because the popup takes its type
    // and value from the slot, and Init may just have turned a song slot into coins.
    Init();
    indexGiftRandom = StoredGift();
    if (indexGiftRandom >= 0) {
        // A spin a past run drew but did not pay: its gift comes first.
        SetAngle(angleOfOneGift * static_cast<float>(indexGiftRandom));
        OpenPopup();
    }
}

void PanelLuckyWheel::Hide() {
    reward_.Cancel();
    // Leaving during a request undoes both things OnClickSpin set for it, the state and the shared
    // lock.
    if (state_ == State::Asking) {
        state_ = State::Idle;
        VariableSystem::SetIsClickRotate(false);
    }
    if (PopupGiftLuckyWheel* popup = popupGiftLuckyWheel.get()) popup->Hide();
    PanelBase::Hide();
}

void PanelLuckyWheel::Init() {
    const bool allUnlocked = Data::FreeMode::IsAllSongUnlocked();
    for (const Handle<ElementLuckyWheel>& slot : listElementLucky)
        if (ElementLuckyWheel* element = slot.get()) element->Init(allUnlocked);
    RefreshButtons();
}

void PanelLuckyWheel::RefreshButtons() {
    const bool free = FreeSpins() > 0;
    if (Button* spin = btnSpin.get()) spin->interactable = state_ == State::Idle;
    // Leaving is allowed while a request runs, since Hide cancels it, but not from the start of
    // the turn until the gift has been granted.
    if (Button* exit = btnExit.get()) exit->interactable = state_ == State::Idle || state_ == State::Asking;
    if (GameObject* video = objVideo.get()) video->SetActive(!free);
    if (Text* label = txtSpin.get())
        label->SetText(free ? Localization::GetUpper("Free") : Localization::GetUpper("Spin"));
}

void PanelLuckyWheel::Update() {
    if (Text* count = txtCountTime.get()) {
        const bool full = VariableSystem::AmountFreeSpinLuckyWheel() >= VariableSystem::MaxSpinFree();
        count->gameObject().SetActive(!full);
        if (!full)
            count->SetText(Localization::GetTranslation("Free spin in") + " " +
                           FormatCountTime(VariableSystem::CountTimeGetSpinFree()));
    }
    // Outside a turn the buttons are refreshed every frame, so a free spin that arrives while the
    // panel is open changes the label and the video icon without any event.
    if (state_ != State::Spinning) {
        RefreshButtons();
        return;
    }
    currentTime += Time::deltaTime;
    // The floor of 0.01 s keeps a timeRotate of zero from dividing by zero; the turn then ends
    // almost at once.
    const float fraction = std::min(1.0f, currentTime / std::max(0.01f, timeRotate));
    const float now = startAngle_ + angleWant_ * Curve(fraction);
    SetAngle(now);
    // One tick a frame at most: early on the pointer passes several studs a frame.
    const int turnedSlots = static_cast<int>(std::floor((now - startAngle_) / angleOfOneGift + 0.5f));
    if (turnedSlots != lastTickSlot_) {
        lastTickSlot_ = turnedSlots;
        // The stud the wheel stops on gets the landing instead of a tick.
        if (fraction < 1.0f) SoundMusicManager::Cue(SoundCue::WheelTick);
    }
    if (fraction < 1.0f) return;
    // The full turns are dropped, so the resting angle stays within one circle and does not grow
    // with each spin.
    SetAngle(std::fmod(startAngle_ + angleWant_, CIRCLE));
    state_ = State::Landed;
    SoundMusicManager::Cue(SoundCue::WheelLand);
    // The result stays in view for timeBeforePopup first. The state is checked again when the wait
    // ends, because Show may have reset the panel meanwhile and opened the popup itself.
    ActionHelper::StartAction(
        *this,
        [this] {
            if (state_ == State::Landed) OpenPopup();
        },
        timeBeforePopup, false);
}

void PanelLuckyWheel::OnClickSpin() {
    // The state guards against a second press on this panel, the lock against a request already
    // running. Neither check spends anything.
    if (state_ != State::Idle || VariableSystem::IsClickRotate()) return;
    if (FreeSpins() > 0) {
        // The free spin is spent here, once; the gift does not spend another.
        VariableSystem::SetAmountFreeSpinLuckyWheel(FreeSpins() - 1);
        StartSpin();
        return;
    }
    state_ = State::Asking;
    VariableSystem::SetIsClickRotate(true);
    RefreshButtons();
    // The lock and the state are released before the answer is looked at, so a refused or failed
    // request leaves the wheel ready for another try. A completed one starts the turn without
    // touching the free spins.
    reward_.Ask(*this, "Lucky_Wheel_Spin", 0, [this](bool complete) {
        VariableSystem::SetIsClickRotate(false);
        state_ = State::Idle;
        if (!complete) {
            RefreshButtons();
            return;
        }
        ActionHelper::LogRewardShow("Reward_Spin_Lucky_Wheel", "");
        StartSpin();
    });
}

void PanelLuckyWheel::StartSpin() {
    std::vector<float> weights;
    // A missing slot still adds a weight of 0, so that positions in weights stay equal to slot
    // indices.
    for (const Handle<ElementLuckyWheel>& slot : listElementLucky)
        weights.push_back(slot.get() ? slot.get()->rateGift : 0.0f);
    indexGiftRandom = RandomByWeight::SpawnByWeight(weights, world().rulesRandom());
    // A negative draw falls back to slot 0, since the index is used on the array right below.
    if (indexGiftRandom < 0) indexGiftRandom = 0;
    const ElementLuckyWheel* drawn = listElementLucky[static_cast<std::size_t>(indexGiftRandom)].get();
    Log::Info("lucky wheel drew slot ", indexGiftRandom, ": ", drawn ? static_cast<int>(drawn->typeGift) : 0,
              " x ", drawn ? drawn->valueGift : 0);
    // The draw is the player's from here: stored with the spent spin, so a run ended mid-spin shows it next.
    CustomPlayerPrefs::SetInt(GiftKey(), indexGiftRandom);
    Data::DataQuest::SetAmountQuest(Data::QuestEvent::SpinWheel, 1);
    // One save covers the spent spin, the stored gift and the quest step, and it comes before any
    // animation. If the spin were saved without the gift, a run that ended here would lose the
    // prize.
    VariableSystem::SaveDurably();
    SoundMusicManager::Cue(SoundCue::ShowPopup);
    // fmod keeps the sign of its input, so a negative angle needs one circle added to land in 0 to
    // 360.
    float start = std::fmod(angle(), CIRCLE);
    if (start < 0) start += CIRCLE;
    startAngle_ = start;
    SetAngle(start);
    angleWant_ = AngleWant(start, numberCircleRotate, indexGiftRandom);
    currentTime = 0;
    lastTickSlot_ = 0;
    state_ = State::Spinning;
    RefreshButtons();
}

void PanelLuckyWheel::OpenPopup() {
    // The state has to change before the popup opens: ShowEffectGift ignores calls in any other
    // state, and for a song ShowPopup calls it straight away.
    state_ = State::Popup;
    RefreshButtons();
    const ElementLuckyWheel* drawn =
        indexGiftRandom >= 0 ? listElementLucky[static_cast<std::size_t>(indexGiftRandom)].get() : nullptr;
    PopupGiftLuckyWheel* popup = popupGiftLuckyWheel.get();
    // Without a slot or a popup there is nothing to press, so the grant runs at once; otherwise
    // the panel would stay in Popup with its buttons off.
    if (!drawn || !popup) {
        ShowEffectGift(1, 0);
        return;
    }
    popup->ShowPopup(drawn->typeGift, drawn->valueGift);
}

// Pays the stored gift once: the first call moves the state on to Granting, so a second one
// returns at the top. The index comes from storage, not from indexGiftRandom, and is read before
// the key is cleared. valueIncres multiplies coins and hearts, so a slot worth 200 pays 400 after
// a doubled claim; a song ignores it.
void PanelLuckyWheel::ShowEffectGift(int valueIncres, float delay) {
    if (state_ != State::Popup) return;
    state_ = State::Granting;
    const int index = StoredGift();
    CustomPlayerPrefs::SetInt(GiftKey(), -1);
    const ElementLuckyWheel* drawn =
        index >= 0 ? listElementLucky[static_cast<std::size_t>(index)].get() : nullptr;
    const RectTransform* from =
        drawn && drawn->imgGift.get() ? &drawn->imgGift.get()->rectTransform() : nullptr;
    const int amount = drawn ? drawn->valueGift * valueIncres : 0;
    if (!drawn) {
        VariableSystem::SaveDurably();
    } else if (drawn->typeGift == TypeGiftLuckyWheel::Heart) {
        HomeGrant::Hearts(amount, from);
    } else if (drawn->typeGift == TypeGiftLuckyWheel::Song) {
        VariableSystem::SaveDurably();
        if (UIHomeManager* home = UIHomeManager::instance()) home->ShowPanelGetSong(false, nullptr);
    } else {
        HomeGrant::Coins(amount, true, from);
    }
    // Granting lasts for the delay and keeps spin and exit disabled meanwhile. Init then runs
    // again because the gift may have changed which slots can still offer a song.
    ActionHelper::StartAction(
        *this,
        [this] {
            if (state_ != State::Granting) return;
            state_ = State::Idle;
            Init();
        },
        delay, false);
}

void PanelLuckyWheel::OnClickBackHome() {
    if (state_ != State::Idle && state_ != State::Asking) return;
    SoundClickExit();
    Hide();
    if (UIHomeManager* home = UIHomeManager::instance()) home->ShowPanelHomeUI();
}

void PopupGiftLuckyWheel::ShowPopup(TypeGiftLuckyWheel typeGift, int value) {
    PanelBase::Show();
    claimed_ = false;
    // A request left over from an earlier gift is dropped, so its answer cannot double this one.
    reward_.Cancel();
    valueGift = value;
    SoundShowPopup();
    if (RectTransform* pop = obj.get()) {
        pop->transform().localScale = {0, 0};
        UiTweens::Scale(*pop, 1, 0.5f).SetEase(Ease::OutBounce);
    }
    if (Text* label = txtGift.get()) label->SetText(Plus(value));
    if (Image* icon = imgGift.get()) icon->sprite = IconOf(typeGift);
    SetButtonsUsable(true);
    // A song has nothing to claim or double here, so the popup closes at once and the grant opens
    // the song panel instead. claimed_ is set first, so a press that still gets through does
    // nothing.
    if (typeGift == TypeGiftLuckyWheel::Song) {
        claimed_ = true;
        SetButtonsUsable(false);
        PanelBase::Hide();
        if (PanelLuckyWheel* wheel = panelLuckyWheel.get()) wheel->ShowEffectGift(1, 1);
    }
}

void PopupGiftLuckyWheel::SetButtonsUsable(bool on) {
    if (Button* claim = btnClaim.get()) claim->interactable = on;
    if (Button* twice = btnClaimX2.get()) twice->interactable = on;
}

void PopupGiftLuckyWheel::OnClickClam() {
    // The close button also comes here and is not disabled by SetButtonsUsable, so this check is
    // what stops a second claim, or a plain claim while the doubling request waits.
    if (claimed_ || reward_.waiting()) return;
    claimed_ = true;
    SetButtonsUsable(false);
    SoundMusicManager::Cue(SoundCue::Claim);
    if (PanelLuckyWheel* wheel = panelLuckyWheel.get()) wheel->ShowEffectGift(1, 1);
    Hide();
}

void PopupGiftLuckyWheel::OnClickClamX2() {
    if (claimed_ || reward_.waiting()) return;
    SoundClick();
    SetButtonsUsable(false);
    // claimed_ stays false until the request completes. If it fails, both buttons come back and
    // the player can still take the single gift or ask again.
    reward_.Ask(*this, "Lucky_Wheel", 0, [this](bool complete) {
        if (claimed_) return;
        if (!complete) {
            SetButtonsUsable(true);
            return;
        }
        claimed_ = true;
        ActionHelper::LogRewardShow("Reward_X2_Coin_Lucky_Wheel", "");
        SoundMusicManager::Cue(SoundCue::Claim);
        if (PanelLuckyWheel* wheel = panelLuckyWheel.get()) wheel->ShowEffectGift(2, 1);
        Hide();
    });
}

void PopupGiftLuckyWheel::Hide() {
    // Cancelling with the popup means a late answer has no closed popup to act on.
    reward_.Cancel();
    PanelBase::Hide();
}

// Builds the panel and its popup once and leaves both inactive until they are shown. Positions are
// offsets from their anchors with y growing downwards, so the title at -720 is above the middle
// and the spin button at 480 below it.
PanelLuckyWheel& PanelLuckyWheel::Create(RectTransform& canvasRoot) {
    World& world = canvasRoot.world();
    RectTransform& root = UiFactory::CreateObject(world, "PanelLuckyWheel", &canvasRoot);
    root.StretchFill();
    UiFactory::CreateImage(root, "imgShade", Color::Hex(0x07031C, 0.72f));
    auto& panel = root.gameObject().AddComponent<PanelLuckyWheel>();
    panel.panelName = "PanelLuckyWheel";

    Text& title = UiFactory::CreateText(root, "txtTitle", Localization::GetUpper("Lucky Wheel"), 96,
                                        FontFace::Display, Color::Hex(0xFFE27A));
    title.rectTransform().AnchorAt({0.5f, 0.5f}, {0, -720}, {1000, 140});
    title.outlineWidth = 8;
    title.outlineColor = kArtOutline;
    title.shadow = true;

    // The wheel sits a little above the middle; the pointer over its top, the hub over its centre.
    RectTransform& stand = UiFactory::CreateObject(world, "objStand", &root);
    stand.AnchorAt({0.5f, 0.5f}, {0, -140}, {kWheelSize, kWheelSize});
    UiFactory::CreateImage(stand, "imgWheel", Color::White(), "art/daily/wheel.svg").raycastTarget = false;
    RectTransform& wheel = UiFactory::CreateObject(world, "objWheel", &stand);
    wheel.StretchFill();
    panel.objWheel = &wheel;
    for (int i = 0; i < numberOfGift; ++i) {
        const Slot& def = kSlots[static_cast<std::size_t>(i)];
        RectTransform& slotRect = UiFactory::CreateObject(world, "Slot[" + std::to_string(i) + "]", &wheel);
        slotRect.StretchFill();
        // The whole slot is turned about the wheel's centre, so its slice, icon and label are
        // placed as if it stood at the top. Slot 2 starts at -90 degrees, and turning the wheel to
        // 90 brings it upright under the pointer, the angle AngleWant aims for.
        slotRect.transform().localRotation = -angleOfOneGift * static_cast<float>(i);
        // The slices are drawn apart: the renderer keeps small turned pictures sharper than one big one.
        Image& slice = UiFactory::CreateImage(slotRect, "imgSlice", Color::White(), kSlices[i % 4]);
        slice.raycastTarget = false;
        // The pivot is the slice's tip, set about 3.4 units below the centre; the hub, created
        // later, covers where the tips meet.
        slice.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 4 * kWheelScale}, kSliceSize * kWheelScale,
                                       {0.5f, 1});
        auto& slot = slotRect.gameObject().AddComponent<ElementLuckyWheel>();
        slot.id = i;
        slot.typeGift = def.typeGift;
        slot.valueGift = def.valueGift;
        // baseRate keeps the configured odds, while rateGift is the working copy that Init
        // rewrites and StartSpin reads.
        slot.baseRate = slot.rateGift = def.rateGift;
        Image& icon = UiFactory::CreateImage(slotRect, "imgGift", Color::White(), IconOf(def.typeGift));
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        icon.rectTransform().AnchorAt({0.5f, 0.5f}, {0, -kSlotReach}, {130, 130});
        slot.imgGift = &icon;
        // The slice is about 150 wide where its label sits, 190 from the centre.
        Text& label = UiFactory::CreateText(slotRect, "txtGift", "", 44, FontFace::Display, Color::White());
        label.rectTransform().AnchorAt({0.5f, 0.5f}, {0, -kSlotReach + 100}, {150, 60});
        label.outlineWidth = 5;
        label.outlineColor = kArtOutline;
        label.bestFit = true;
        label.wrap = false;
        slot.txtGift = &label;
        panel.listElementLucky[static_cast<std::size_t>(i)] = &slot;
    }
    Image& hub = UiFactory::CreateImage(stand, "imgHub", Color::White(), "art/daily/wheel_hub.svg");
    hub.raycastTarget = false;
    hub.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 0}, {200, 200});
    // The pointer and the hub hang on the stand, not on objWheel, so they stay still while the
    // slots turn.
    Image& pointer =
        UiFactory::CreateImage(stand, "imgPointer", Color::White(), "art/daily/wheel_pointer.svg");
    pointer.raycastTarget = false;
    pointer.preserveAspect = true;
    pointer.rectTransform().AnchorAt({0.5f, 0}, {0, 10}, {120, 150}, {0.5f, 0.5f});

    Button& spin = BuildButton(root, "btnSpin", Localization::GetUpper("Spin"), ButtonArt::Green,
                               {0.5f, 0.5f}, {0, 480}, {560, 180});
    spin.onClick.AddListener(panel, [&panel] { panel.OnClickSpin(); });
    panel.btnSpin = &spin;
    panel.txtSpin = ButtonLabel(spin);
    Image& video =
        UiFactory::CreateImage(spin.rectTransform(), "imgVideo", Color::White(), "art/ui/icon_video.svg");
    video.preserveAspect = true;
    video.raycastTarget = false;
    video.rectTransform().AnchorAt({0, 0.5f}, {90, -8}, {96, 76}, {0.5f, 0.5f});
    panel.objVideo = &video.gameObject();

    Text& count = UiFactory::CreateText(root, "txtCountTime", "", 44, FontFace::TextBold, Color::White());
    count.rectTransform().AnchorAt({0.5f, 0.5f}, {0, 620}, {900, 70});
    count.shadow = true;
    panel.txtCountTime = &count;

    Button& exit = BuildCloseButton(root, "btnExit");
    exit.rectTransform().AnchorAt({1, 0}, {-100, 330}, {130, 130}, {0.5f, 0.5f});
    exit.onClick.AddListener(panel, [&panel] { panel.OnClickBackHome(); });
    panel.btnExit = &exit;

    // The gift popup, over the wheel.
    PopupFrame frame =
        BuildPopupFrame(root, "PopupGiftLuckyWheel", {860, 860}, Localization::GetUpper("Gift"));
    auto& popup = frame.root->gameObject().AddComponent<PopupGiftLuckyWheel>();
    popup.panelName = "PopupGiftLuckyWheel";
    // The popup needs this link to pay: without it a claim would close the popup and never reach
    // ShowEffectGift.
    popup.panelLuckyWheel = &panel;
    popup.obj = frame.card;
    Image& rays = UiFactory::CreateImage(*frame.card, "imgRays", Color::White(), "art/ui/gift_rays.svg");
    rays.raycastTarget = false;
    rays.rectTransform().AnchorAt({0.5f, 0}, {0, 330}, {560, 560}, {0.5f, 0.5f});
    Image& gift = UiFactory::CreateImage(*frame.card, "imgGift", Color::White(), "art/ui/icon_coin.svg");
    gift.preserveAspect = true;
    gift.raycastTarget = false;
    gift.rectTransform().AnchorAt({0.5f, 0}, {0, 330}, {220, 220}, {0.5f, 0.5f});
    popup.imgGift = &gift;
    Text& amount = UiFactory::CreateText(*frame.card, "txtGift", "", 84, FontFace::Display, Color::White());
    amount.rectTransform().AnchorAt({0.5f, 0}, {0, 500}, {700, 110});
    amount.outlineWidth = 7;
    amount.outlineColor = kArtOutline;
    amount.shadow = true;
    popup.txtGift = &amount;
    Button& claim = BuildButton(*frame.card, "btnClaim", Localization::GetUpper("Claim"), ButtonArt::Blue,
                                {0.5f, 1}, {-200, -110}, {340, 150});
    claim.onClick.AddListener(popup, [&popup] { popup.OnClickClam(); });
    popup.btnClaim = &claim;
    Button& twice =
        BuildButton(*frame.card, "btnClaimX2", "X2", ButtonArt::Green, {0.5f, 1}, {200, -110}, {340, 150});
    twice.onClick.AddListener(popup, [&popup] { popup.OnClickClamX2(); });
    Image& twiceVideo =
        UiFactory::CreateImage(twice.rectTransform(), "imgVideo", Color::White(), "art/ui/icon_video.svg");
    twiceVideo.preserveAspect = true;
    twiceVideo.raycastTarget = false;
    twiceVideo.rectTransform().AnchorAt({0, 0.5f}, {70, -6}, {84, 66}, {0.5f, 0.5f});
    popup.btnClaimX2 = &twice;
    Button& close = BuildCloseButton(*frame.card, "btnClose");
    // Closing counts as a plain claim, so the gift is not lost by dismissing the popup.
    close.onClick.AddListener(popup, [&popup] { popup.OnClickClam(); });
    frame.root->gameObject().SetActive(false);
    panel.popupGiftLuckyWheel = &popup;

    root.gameObject().SetActive(false);
    return panel;
}

}  // namespace Quavera::UI::HomeUI
