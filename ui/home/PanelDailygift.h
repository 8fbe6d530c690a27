#pragma once
#include <array>
#include <string>

#include "platform/engine/Handle.h"
#include "profile/GameEnums.h"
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

class PanelDailygift;
class PopupOfferClaimX2;

// One day of the gift row.
class ElementDailyGift : public Engine::Component {
public:
    enum class Look { Taken, Today, ToCome };

    int idGift = 0;  // 0 for day 1
    int valueGift = 0;
    TypeGift typeGift = TypeGift::Coin;
    std::string keySong = "New Song";
    Engine::Handle<Engine::GameObject> imgCheck, imgSelect;
    Engine::Handle<Engine::Image> imgGift, imgCard;
    Engine::Handle<Engine::Text> txtGift, txtDay;
    Engine::Handle<Engine::Button> button;
    Engine::Handle<PanelDailygift> panel;

    // What the day gives now: a song day with no song of its mode left gives its coins.
    TypeGift GiftNow() const;
    Look LookNow() const;
    void Init();
    void OnClickButton();
};

// The daily gift: seven days taken one a calendar day (GameDay), coins and hearts through the claim popup
// (twice after a video), songs through the song gift. DateGift is the first day the next gift may be
// taken and Date (1..8) the next day of the cycle; both move in the same durable step as the grant.
class PanelDailygift : public PanelBase {
public:
    static constexpr int kDays = 7;
    struct Day {
        TypeGift typeGift;
        int valueGift;  // coins or hearts; a song day's coins once no song of its mode is left
    };
    static constexpr std::array<Day, kDays> kCycle{{{TypeGift::Coin, 100},
                                                    {TypeGift::Heart, 2},
                                                    {TypeGift::Coin, 200},
                                                    {TypeGift::Song, 300},
                                                    {TypeGift::Coin, 300},
                                                    {TypeGift::Heart, 3},
                                                    {TypeGift::SongDuet, 500}}};

    static PanelDailygift& Create(Engine::RectTransform& canvasRoot);

    std::array<Engine::Handle<ElementDailyGift>, kDays> listElementDailyGifts;
    Engine::Handle<Engine::Button> btnExit, btnNextDayADS;
    Engine::Handle<PopupOfferClaimX2> popupClaim;
    float timeRefresh = 1.5f;  // seconds from a coin or heart grant to the refreshed row

    static bool IsAvailable();        // today (GameDay) >= DateGift
    static void RestartCycleIfDue();  // Date 8 and a new gift due: Date 1
    // Takes today's gift `day` (0-based) times `multiplier`: DateGift, Date and the balance in one durable
    // step, then the flight from `from`. False, changing nothing, when it is not today's gift.
    bool TakeGift(int day, int multiplier, const Engine::RectTransform* from);

    void Show() override;
    void Hide() override;
    void Init();
    void OnClickBackHome();
    void OnOffBtnBackHome(bool isOn);
    void OnClickNextDayADS();

    bool busy() const { return busy_; }

private:
    bool busy_ = false;  // a gift is being taken: no other day, no exit
    RewardWait reward_;
};

}  // namespace Quavera::UI::HomeUI
