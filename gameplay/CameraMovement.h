#pragma once
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace Engine {
class Camera;
}

namespace Quavera::GamePlay {

// Swings the stage camera towards whoever sings. Every frame of play it starts a new one-second glide to
// the singer's side, so it eases continuously towards a moving goal; before and after play it glides back
// to where it started, at its rest zoom. Who is framed is set by the session: every judged note sets
// focusOnPlayerOne from its side, and before the first hit the camera swings every 2 s.
class CameraMovement : public Engine::Component {
public:
    static constexpr float kGlideSeconds = 1.0f;
    static constexpr float kRestSize = 5.0f;

    static inline CameraMovement* instance = nullptr;

    bool focusOnPlayerOne = true;
    Engine::Vec2 playerOne;
    std::optional<Engine::Vec2> playerTwo;  // set when the opponent is spawned
    Engine::Vec2 playerOneOffset, playerTwoOffset;
    // World units right of the player's feet his widest pose reaches; framing him keeps that in view.
    float playerOneReach = 0;
    float speed = 1;
    Engine::Vec2 _defaultPos;
    Engine::Handle<Engine::Camera> _camera;
    int posBoss = 0;  // 1: the opponent stands well to the left, so the camera only swings sideways

    // Where the camera heads for this frame, by the rules above (it updates posBoss); nullopt when it
    // stays put: the duet scene, HideUI, no session, or no opponent yet.
    std::optional<Engine::Vec2> Goal();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Quavera::GamePlay
