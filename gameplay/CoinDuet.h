#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace Quavera::GamePlay {

class SongDuet;

// One coin of the duet's end-of-song shower: it falls from its wave's spawn point until a catcher takes it
// (one coin credited) or it drops below the bottom; either way it resolves exactly once, and its end
// notification tells the session. A coin two catchers touch in the same physics step, or one caught in the
// frame it would have fallen out, still counts once.
class CoinDuet : public Engine::Component {
public:
    using Done = std::function<void(CoinDuet&)>;

    float speed = 3.2f;          // world units a second
    float posMaxBottom = -2.0f;  // world height of the bottom limit; the coin is lost 1 unit below it

    // Activates the coin at `pos` and arms it; `onDisable` hears once when it ends.
    void Config(Engine::Vec2 pos, Done onDisable, SongDuet* song);
    // A catcher took it: one coin for the player (through the overlay), then it ends. Nothing when it has
    // already ended; true when this call took it.
    bool OnAddScore();
    // Deactivation ends the coin (and tells the session) once; activation only shows it.
    void SetActive(bool isActive);

    bool isReady() const { return isReady_; }
    bool caught() const { return caught_; }

    void Update() override;

private:
    void End(bool caught);

    Done onDisable_;
    Engine::Handle<SongDuet> song_;
    bool isReady_ = false;  // falling: neither caught nor lost yet
    bool caught_ = false;
};

}  // namespace Quavera::GamePlay
