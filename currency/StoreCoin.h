#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Tween.h"

namespace Engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace Engine

// What ran short, for the not-enough popup.
enum class TypeNotEnough { Coin = 0, Heart = 1 };

namespace Quavera::Data {

// The coin balance rules every screen follows, and the coin counter that shows the balance.
//
// The balance (VariableSystem::StoreCoin) changes at the moment of the earn or spend, before any animation,
// so closing the game mid-animation loses nothing; an earn, and the grant that follows a spend, are made
// durable (VariableSystem::SaveDurably) before then, so not even a power cut does. The counter only draws:
// a count from the old number to the balance and, for rewards, coins flying from the reward to the
// counter's icon.
//
// Positions are canvas units (Canvas.h: (0,0) top-left, +y down); sizes canvas units; times seconds.
class StoreCoin : public Engine::Component {
public:
    // Balance rules.
    // Adds `amount` coins at once, durably. `countsAsEarned` also adds them to TotalCoinEarn: quests, the
    // wheel, the lucky coin, the daily gift and its doubled claim, the skin-shop advert; not the special
    // quests, win rewards, the song offer's advert nor the not-enough advert. Negative amounts are ignored
    // (logged).
    static void Earn(int amount, bool countsAsEarned);
    // Takes `price` when the balance holds it (balance -= price, TotalCoinSpent += price) and returns true;
    // otherwise returns false and nothing changes: the caller then opens the not-enough popup with kind Coin.
    // After a true, grant the item, call VariableSystem::SaveDurably() once for the spend and the grant
    // together (not here: the coins must not reach the disk without what they bought), then
    // SetCoin(price, -1) on the screen's counter.
    static bool Spend(int price);

    // Builds a counter: a pill with the coin icon at its left and the number, `size` canvas units, pinned
    // with RectTransform::AnchorAt(anchor, position, size) in `parent`. Its object is named `name`.
    static StoreCoin& Create(Engine::RectTransform& parent, std::string name, Engine::Vec2 anchor,
                             Engine::Vec2 position, Engine::Vec2 size = {300, 96});

    // Fields (the layout fills them; Create does).
    Engine::Handle<Engine::Text> txtCoin;               // shows the number
    Engine::Ease curve = Engine::Ease::OutCubic;        // elapsed fraction -> fraction of the amount shown
    float timeInit = 0.6f;                              // count duration; each flight overwrites it
    std::string coinSpawn = "art/ui/icon_coin.svg";     // the picture of one flying coin
    Engine::Handle<Engine::RectTransform> parentSpawn;  // the counter's coin icon: where flights end
    Engine::Handle<Engine::RectTransform> pulseTarget;  // what pulses during a flight (the counter)
    int amountCoin = 0;
    float timeSpawnCoin = 0.1f;
    float timeMoveCoin = 0.5f;
    int amountCoinSpawn = 10;
    Engine::Vec2 positionSpawn;
    Engine::Vec2 sizeDeltaOrigin{70, 70};
    Engine::Handle<Engine::RectTransform> parentSpawnBegin;
    Engine::Vec2 rangeRandom{40, 40};  // burst scatter: left/down reach, right/up reach
    bool isChaneText = false;
    int storeCoin = 0;  // the number the running count started from
    std::vector<Engine::Handle<Engine::GameObject>> listCoin;

    // Shows the balance as a plain decimal number. Also run at creation and at the end of every count.
    void InitCoin();
    // Counts the number from balance - amountCoin * isIncress to the balance over timeInit. isIncress is +1
    // for a gain and -1 for a loss; the balance already holds the new value. `callback` runs at the end.
    void SetCoin(int amountCoin, int isIncress, std::function<void()> callback = {});
    // Straight flight: amountCoinSpawn coins from positionSpawn (canvas units) at sizeDeltaOrigin to the
    // icon, one every timeSpawnCoin, each taking timeMoveCoin; with isChangeTextCoin the number counts up by
    // amountCoin meanwhile. Plays the AddCoin cue. The balance must already hold the reward.
    void EffectCoin(Engine::Vec2 positionSpawn, Engine::Vec2 sizeDeltaOrigin, int amountCoin,
                    int amountCoinSpawn, float timeMoveCoin, float timeSpawnCoin, bool isChangeTextCoin);
    // The straight flight from a reward's icon: its centre and size, 10 coins, flight timeMove, interval 0.1.
    void EffectCoinFrom(const Engine::RectTransform& icon, int amountCoin, float timeMove = 0.5f);
    // Burst flight: coins appear at `positionSpawn` (anchored position under parentSpawnBegin), scatter by
    // rangeRandom, then gather at the icon; afterwards, with isChaneText, the number counts up by amountCoin
    // and callbackComplete runs at its end (never without isChaneText). The AddCoin cue plays once the
    // coins arrive; with an interval of at least 0.1 s each coin also ticks (the Total cue).
    void SpawnCoinRandomPosition(Engine::Vec2 positionSpawn, Engine::RectTransform* parentSpawnBegin,
                                 Engine::Vec2 rangeRandom, Engine::Vec2 sizeDeltaOrigin, int amountCoin,
                                 int amountCoinSpawn, float timeMoveCoin, float timeSpawnCoin,
                                 bool isChaneText, std::function<void()> callbackComplete = {});
    // Stops every count and flight of this counter, destroys its flying coins and shows the balance. Panels
    // call it when the player leaves them.
    void KillAllTween();
    void SetSoundAddCoin();  // the AddCoin cue

    bool animating() const { return counts_ > 0; }  // a count is running
    int shown() const { return shown_; }            // the number on the label now

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    Engine::Routine Count(int from, int to, float duration, std::function<void()> callback);
    Engine::Routine SpawnStraight(int count, float interval, float flight);
    Engine::Routine SpawnBurst(std::function<void()> callbackComplete);
    void Show(int value);

    int counts_ = 0;  // counts running
    int holds_ = 0;   // bursts whose coins are still flying before their count
    int shown_ = 0;
    std::vector<Engine::Tween> pulse_;
};

}  // namespace Quavera::Data
