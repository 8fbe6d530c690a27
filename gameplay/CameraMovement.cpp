#include "gameplay/CameraMovement.h"

#include <algorithm>

#include "gameplay/OptionsV2.h"
#include "gameplay/Song.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "profile/VariableSystem.h"
#include "state/SceneIndex.h"

using namespace Engine;

namespace Quavera::GamePlay {

void CameraMovement::Awake() {
    instance = this;
    _camera = gameObject().GetComponent<Camera>();
}

void CameraMovement::Start() {
    _defaultPos = transform().localPosition;
}

void CameraMovement::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::optional<Vec2> CameraMovement::Goal() {
    const Song* song = Song::instance;
    if (world().activeScene().buildIndex() == SceneIndex::kDuet || VariableSystem::HideUI() || !song ||
        !playerTwo)
        return std::nullopt;
    // Lite mode and middlescroll keep the stage still, so nothing moves behind the lanes.
    if (!song->songStarted || OptionsV2::LiteMode || OptionsV2::Middlescroll) return _defaultPos;
    const Vec2 target = focusOnPlayerOne ? playerOne : *playerTwo;
    const Vec2 offset = focusOnPlayerOne ? playerOneOffset : playerTwoOffset;
    if (playerTwo->y > 0) posBoss = 0;
    Vec2 goal{target.x + offset.x, 0};
    if (const Camera* camera = _camera.get(); camera && focusOnPlayerOne) {
        // A narrow screen (9:19.5 shows 4.6 units across at rest) would cut his widest pose: swing in
        // far enough to keep it.
        goal.x = std::max(goal.x, target.x + playerOneReach - kRestSize * camera->aspect());
    }
    // An opponent standing well to the side is framed by swinging only; one in the middle (above the
    // player, a flying boss) is framed by rising to it.
    if (playerTwo->x < -0.5f)
        posBoss = 1;
    else if (posBoss == 0 && !focusOnPlayerOne)
        goal = {0, target.y + offset.y};
    return goal;
}

void CameraMovement::Update() {
    const std::optional<Vec2> goal = Goal();
    if (!goal) return;
    const Song* song = Song::instance;
    if (!song->songStarted)
        if (Camera* camera = _camera.get()) camera->orthographicSize = kRestSize;
    // A fresh one-second ease-out glide every frame, from where the camera is: each frame moves it by the
    // first frame's share of such a glide, 1 - (1 - dt)^2, so it eases towards a goal that may move.
    const float t = std::clamp(Time::deltaTime / kGlideSeconds, 0.0f, 1.0f);
    const float share = 1.0f - (1.0f - t) * (1.0f - t);
    Vec2& position = transform().localPosition;
    position = position + (*goal - position) * share;
}

}  // namespace Quavera::GamePlay
