#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

namespace Engine {
class Camera;
}

namespace Quavera::GamePlay {

class PlayerDuet;
class PlayerMoveDuetTrigger;
class SongDuet;

enum class ScreenSide { left = 0, right = 1, both = 2 };

// Steers the duet's two characters. A finger (or the mouse, finger -1) drives the character of the screen
// half it landed on, for its whole gesture, whichever touch index it later has; its side is fixed by its
// finger id when it lands. Each frame's finger movement, in world units, is lengthened by a small boost so
// that short swipes cover the lanes (GetNewPos). On the keyboard D and F move the left character left and
// right, the Left and Right arrows the right one. With AutoPlay each character glides under the next food
// or coin on its side. Nothing moves while the session is paused, and a paused, missed or revived session
// forgets where the fingers were, so no character jumps when play goes on.
class PlayerMoveDuet : public Engine::Component {
public:
    static constexpr Engine::Key kLeftLeft = Engine::Key::D, kLeftRight = Engine::Key::F;
    static constexpr Engine::Key kRightLeft = Engine::Key::Left, kRightRight = Engine::Key::Right;
    static constexpr float kKeySpeed = 7.0f;    // world units a second with a key held
    static constexpr float kAutoSpeed = 14.0f;  // world units a second of the auto-play glide

    Engine::Handle<PlayerMoveDuetTrigger> triggerLeft, triggerRight;
    Engine::Handle<PlayerDuet> player;
    Engine::Handle<SongDuet> song;
    Engine::Handle<Engine::Camera> cam;  // converts screen points; the scene's lane camera
    float maxDistanceShowSusNote = 0.9f;
    float left_1 = -2.3f, left_2 = -0.05f;  // x range of the left character
    float right_1 = 0.05f, right_2 = 2.3f;  // x range of the right character

    // The drag from screen point pos1 to pos2 (pixels, y down) on `side`: moves that side's catcher and
    // returns its new place; (d, y) for `both`, which moves nothing.
    Engine::Vec2 GetNewPos(Engine::Vec2 pos1, Engine::Vec2 pos2, ScreenSide side);
    // Both catchers back where the scene started them; the fingers' last places are forgotten.
    void SetTriggerOriginPos();
    // The fingers keep their sides, but the next frame only records where they are.
    void ClearDrag();

    float offsetMove() const;    // OffsetMoveDuet
    float offsetFlat() const;    // OffsetMoveFlatDuet
    float offsetBeginX() const;  // OffsetChangeScaleDuet
    float abc() const { return abc_; }

    // The side a finger is following, if it is down.
    const ScreenSide* SideOf(int fingerId) const;

    void Start() override;
    void Update() override;

private:
    struct Finger {
        int id = 0;
        ScreenSide side = ScreenSide::left;
        Engine::Vec2 last;
        bool anchored = false;  // `last` is where it was the frame before
    };
    void FollowTouches(const Engine::Input& input);
    void Steer(const Engine::Input& input);
    void AutoSteer();
    // Moves the side's catcher by d world units (clamped to its range) and turns it by the drag `g`.
    float MoveBy(ScreenSide side, float d, float g);
    float ScreenWorldX(Engine::Vec2 screen) const;
    float ScreenWidth() const;

    std::vector<Finger> fingers_;
    Engine::Vec2 originLeftPos_, originRightPos_;
    float abc_ = 0;
};

}  // namespace Quavera::GamePlay
