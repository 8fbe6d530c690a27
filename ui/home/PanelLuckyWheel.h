#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/engine/Handle.h"
#include "ui/common/PanelBase.h"
#include "ui/common/RewardWait.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Quavera::UI::HomeUI {

enum class TypeGiftLuckyWheel : std::uint8_t { None = 0, Coin = 1, Heart = 2, Skin = 3, Song = 4 };

class PanelLuckyWheel;

// One slot of the wheel: its kind, amount and weight in the draw, with its icon and label.
class ElementLuckyWheel : public Engine::Component {
public:
    Engine::Handle<Engine::Text> txtGift;
    Engine::Handle<Engine::Image> imgGift;
    int id = 0;
    TypeGiftLuckyWheel typeGift = TypeGiftLuckyWheel::Coin;
    std::string keySong = "New Song";  // term of a song slot's label
    int valueGift = 0;                 // coins or hearts; a song slot's coins once every song is unlocked
    float rateGift = 1;
    float baseRate = 1;  // the catalogue weight, before the developer's song setting

    // The slot's look and weight: a song slot turns into a coin slot for good once every song is
    // unlocked; with IsHackSongLuckyWheel only song slots can be drawn.
    void Init(bool isAllSongUnlocked);
};

// The gift the wheel landed on: taken once, or twice after a video; a song hands over to the song gift.
class PopupGiftLuckyWheel : public PanelBase {
public:
    Engine::Handle<Engine::Image> imgGift;
    Engine::Handle<Engine::Text> txtGift;
    Engine::Handle<Engine::RectTransform> obj;  // pops in
    Engine::Handle<Engine::Button> btnClaim, btnClaimX2;
    Engine::Handle<PanelLuckyWheel> panelLuckyWheel;
    int valueGift = 0;

    void ShowPopup(TypeGiftLuckyWheel typeGift, int valueGift);
    void OnClickClam();    // and OnClickClose: once
    void OnClickClamX2();  // after a completed video, twice; a refused one leaves the popup as it was
    void Hide() override;  // drops a video answer still to come
    bool claimed() const { return claimed_; }
    bool waitingForVideo() const { return reward_.waiting(); }

private:
    void SetButtonsUsable(bool on);
    bool claimed_ = true;
    RewardWait reward_;
};

// The lucky wheel: 8 slots drawn by weight; a free spin on its 2-hour timer, else a spin after a video.
// The free spin is taken from AmountFreeSpinLuckyWheel once, when it starts. The drawn slot is stored
// (LuckyWheelGift) with the spin, so a run that ends mid-spin shows the gift at the next opening rather
// than losing it; the claim clears it with the grant, in one durable step.
class PanelLuckyWheel : public PanelBase {
public:
    static constexpr int numberOfGift = 8;
    static constexpr float CIRCLE = 360;
    static constexpr float angleOfOneGift = CIRCLE / numberOfGift;
    static constexpr const char* kGiftKey = "LuckyWheelGift";  // + suffix: the drawn slot not yet claimed

    // Builds the panel, hidden, over the whole of `canvasRoot`.
    static PanelLuckyWheel& Create(Engine::RectTransform& canvasRoot);

    struct Slot {
        TypeGiftLuckyWheel typeGift;
        int valueGift;
        float rateGift;
    };
    // Our wheel, in wheel order (clockwise from the top at rest).
    static constexpr std::array<Slot, numberOfGift> kSlots{{{TypeGiftLuckyWheel::Coin, 100, 25},
                                                            {TypeGiftLuckyWheel::Heart, 1, 15},
                                                            {TypeGiftLuckyWheel::Coin, 200, 16},
                                                            {TypeGiftLuckyWheel::Song, 300, 6},
                                                            {TypeGiftLuckyWheel::Coin, 50, 20},
                                                            {TypeGiftLuckyWheel::Heart, 2, 8},
                                                            {TypeGiftLuckyWheel::Coin, 500, 3},
                                                            {TypeGiftLuckyWheel::Coin, 300, 7}}};

    // The turn of a spin from `startAngle` (0..360) that rests on slot `index` after `turns` full turns.
    static float AngleWant(float startAngle, float turns, int index);
    // Elapsed fraction -> turned fraction: a fast start that slows for the last turns (quartic out), so
    // the ticks spread out as the wheel comes to rest. 0 -> 0, 1 -> 1, never decreasing.
    static float Curve(float t);
    // The slot under the pointer for a wheel angle (degrees, any number of turns).
    static int SlotAt(float angle);
    // "h : m : ss" or "m : ss" for the free-spin countdown (7325 -> "2 : 2 : 05").
    static std::string FormatCountTime(int seconds);
    static int FreeSpins();  // AmountFreeSpinLuckyWheel, a negative stored count read as 0

    Engine::Handle<Engine::RectTransform> objWheel;
    Engine::Handle<PopupGiftLuckyWheel> popupGiftLuckyWheel;
    Engine::Handle<Engine::Button> btnExit, btnSpin;
    Engine::Handle<Engine::GameObject> objVideo;  // the spin button's video badge
    Engine::Handle<Engine::Text> txtSpin, txtCountTime;
    std::array<Engine::Handle<ElementLuckyWheel>, numberOfGift> listElementLucky;
    float timeRotate = 5.0f;       // seconds of a spin
    float numberCircleRotate = 6;  // full turns before the drawn slot
    float timeBeforePopup = 0.3f;  // seconds from rest to the gift popup

    enum class State { Idle, Asking, Spinning, Landed, Popup, Granting };
    State state() const { return state_; }
    float angle() const;
    int indexGiftRandom = -1;
    float currentTime = 0;

    void Show() override;  // clears a stale spin lock, refreshes, and shows a gift a past run left drawn
    void Hide() override;
    void Init();  // buttons, spin face and slots
    void OnClickSpin();
    void OnClickBackHome();
    // Grants the drawn slot times valueIncres (the caller has taken the claim), clears the stored gift and
    // is ready to spin again after `delay` seconds.
    void ShowEffectGift(int valueIncres, float delay);

    void Update() override;

private:
    void StartSpin();
    void SetAngle(float degrees);
    void OpenPopup();
    void RefreshButtons();

    State state_ = State::Idle;
    float startAngle_ = 0;
    float angleWant_ = 0;
    int lastTickSlot_ = 0;
    RewardWait reward_;
};

}  // namespace Quavera::UI::HomeUI
