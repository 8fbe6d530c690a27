#pragma once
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

namespace Quavera::Data {

// The heart balance rules and the heart counter: the number and, below the refill ceiling, the countdown to
// the next heart. Hearts given through the counter are added to the balance at once; only the number
// animates, so leaving the screen mid-animation keeps them. Every spend and gift is durable
// (VariableSystem::SaveDurably) before it returns; the refill timer's hearts reach the disk with the frame.
//
// Positions are canvas units (Canvas.h); times seconds.
class StoreHeart : public Engine::Component {
public:
    // The refill timer sets this bare key to 1 when it adds a heart; the first counter to see it redraws.
    static constexpr const char* kInitHeartKey = "InitHeart";

    // Balance rules.
    // Takes one heart to play (free and story songs, a replay after a loss, a restart, a song offer): true
    // and StoreHeart - 1 when the balance is above 0; false and nothing changes otherwise (open the heart
    // popup then). The balance never goes below 0.
    static bool SpendHeart();
    // Adds `amount` hearts at once (adverts, gifts); gifts may go above MaxHeart. Negative amounts are
    // ignored.
    static void AddHeart(int amount);

    // The countdown label for `seconds` left: "(m : ss)", minutes wrapping at 60 ((0 : 59), (1 : 01),
    // 3600 -> (0 : 00)). A negative count shows (0 : 00).
    static std::string FormatCountTime(int seconds);

    // Builds a counter: a pill with the heart icon, the number and under it the countdown, `size` canvas
    // units, pinned with RectTransform::AnchorAt(anchor, position, size) in `parent`. Its object is `name`.
    static StoreHeart& Create(Engine::RectTransform& parent, std::string name, Engine::Vec2 anchor,
                              Engine::Vec2 position, Engine::Vec2 size = {300, 96});

    // Fields (the layout fills them; Create does).
    Engine::Handle<Engine::Text> txtHeart;      // the number
    Engine::Handle<Engine::Text> txtCountTime;  // the countdown, hidden at or above MaxHeart
    Engine::Ease curve = Engine::Ease::OutCubic;
    float timeInit = 0.6f;
    std::string coinSpawn = "art/ui/icon_heart.svg";    // the picture of one flying heart
    Engine::Handle<Engine::RectTransform> parentSpawn;  // the counter's heart icon
    Engine::Handle<Engine::RectTransform> pulseTarget;
    int amountHeart = 0;
    float timeSpawnHeart = 0.1f;
    float timeMoveHeart = 0.5f;
    int amountHeartSpawn = 10;
    Engine::Vec2 positionSpawn;
    Engine::Vec2 sizeDeltaOrigin{70, 70};
    float timeCurrent = 0;  // elapsed time of the running count
    std::vector<Engine::Handle<Engine::GameObject>> listHeart;

    void InitHeart();  // shows the balance; also run at creation
    // Adds amountHeart * isIncress hearts to the balance now (never below 0) and counts the number from the
    // old balance to the new one over timeInit.
    void SetHeart(int amountHeart, int isIncress);
    // Flight of amountHeartSpawn hearts from positionSpawn (canvas units) to the icon; grants amountHeart
    // hearts at once; with isChangeTextHeart the number counts up meanwhile (timeInit = interval x count).
    void EffectHeart(Engine::Vec2 positionSpawn, Engine::Vec2 sizeDeltaOrigin, int amountHeart,
                     int amountHeartSpawn, float timeMoveHeart, float timeSpawnHeart, bool isChangeTextHeart);
    // Stops the count and the flight, destroys the flying hearts, shows the balance.
    void KillAllTween();

    bool animating() const { return counting_; }
    int shown() const { return shown_; }

    void Awake() override;
    void Update() override;  // the refresh: number, "InitHeart" signal, countdown label
    void OnDisable() override;

private:
    Engine::Routine Count(int from, int to, float duration);
    Engine::Routine SpawnStraight(int count, float interval, float flight);
    void Show(int value);

    bool counting_ = false;
    int shown_ = 0;
    std::vector<Engine::Tween> pulse_;
};

}  // namespace Quavera::Data
