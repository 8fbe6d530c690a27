#pragma once
#include <functional>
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
class UiRig;
}  // namespace Engine

struct FreeModeConfig;

namespace Quavera::UI {

struct PopupFrame;

// The song offer over the free-mode win sheet: the cheapest locked free-mode song sold for coins, to buy
// and play at once for its price and a heart, or, a little short of the price, to earn the difference
// with a video. It opens every IndexShowOfferSong counted results, only to a player within
// CoinOfferNotEnough coins of the price with a heart left. Nothing changes (the MREC, the holder under it,
// the counter) unless it really opens.
class PanelOfferSong : public PanelBase {
public:
    static PanelOfferSong& Create(Engine::RectTransform& canvasRoot);

    Engine::Handle<Engine::GameObject> objMrec;  // the MREC holder of the screen under it; off while it is up
    Engine::Handle<Engine::UiRig> ske;
    Engine::Handle<Engine::Image> imgDisc;
    Engine::Handle<Engine::Text> txtNameSong, txtOfferCoin, txtCoinAds, txtNotEnough;
    Engine::Handle<Engine::Button> btnBuyCoin, btnWatchAds, btnClose;
    const FreeModeConfig* freeModeConfig = nullptr;
    int price = 0;
    std::string format = "{0}";
    std::string formatNotEnough;

    // The screen's popups: not enough coins; the heart popup with what to run once a heart is got.
    std::function<void()> openNotEnough;
    std::function<void(std::function<void()>)> openGetHeart;

    // Opens the offer when Config passes; otherwise nothing at all happens.
    void Show() override;
    // The offer's choice and its tests; true when it opens. Changes nothing a player sees.
    virtual bool Config();
    // The coin test of the chosen price (and, for a song, the heart).
    virtual bool ConfigNotEnoughCoin();
    // Fills the opened panel and sets its counter back to 0.
    virtual void Fill();
    virtual void OnClickBuyCoin();
    void OnClickCoinAds();
    // Pays, unlocks, spends the heart, all durable, then starts the song. Once, however often tapped.
    virtual void Load();
    virtual std::string WHERE() const { return "PanelOfferSong"; }
    virtual void OnClickClose();

    // The locked free-mode song with the lowest price above 0, the earlier on a tie; nullptr when none.
    static const FreeModeConfig* CheapestLockedSong();
    static std::string Format(const std::string& format, int value);  // {0} replaced by value

    void Awake() override;

protected:
    // The card both offers share; the caller adds its panel component to frame.root first.
    static void BuildCard(PanelOfferSong& panel, PopupFrame& frame);
    RewardWait reward_;
    bool loading_ = false;
};

}  // namespace Quavera::UI
