#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "profile/GameEnums.h"

namespace Engine {
class Camera;
}

namespace Quavera::GamePlay {

class Boy;
class Enemy;
class GirlBackground;

// The session's stage: the characters it dresses and poses, and the cameras that frame them. It sits on the
// session's object and keeps no rules of its own: the session tells it what happened (a note sung or missed,
// a beat, the win, the death) and steps it at the end of each frame, after the notes.
class SongStage : public Engine::Component {
public:
    using Callback = std::function<void()>;
    static constexpr float kCameraPulseDepth = 0.1f;  // orthographic size off at the start of a beat zoom

    // Scene data: set by the scene layout.
    Engine::Handle<Engine::Camera> mainCamera, gamePlayCamera, deadCamera;
    float beatZoomTime = 0.25f;  // seconds
    float defaultGameZoom = 5;   // rest orthographic size of mainCamera
    Engine::Handle<Boy> boy;
    Engine::Handle<GirlBackground> girlBackground;  // empty when the scene has none (the free-mode tutorial)
    std::vector<Engine::Handle<Enemy>> listEnemy;
    float enemyScale = 1;                                    // the opponents' drawn size, times the rig's
    float enemyIdleTimer = 0.3f, boyfriendIdleTimer = 0.3f;  // seconds a pose holds before the idle returns

    // Set-up.
    void LoadCharacter(int idBoss, NameMode mode,
                       const std::string& nameSong);  // the opponent; dresses the rest
    void KeepLaneZoom();                              // the lane camera's zoom now is the one it rests at
    float LaneAspect(float fallback) const;           // the lane camera's width / height
    float LaneZoom() const { return laneZoom_; }
    void SwingCameraBeforePlay();  // every 2 s between the singers until the first note is sung

    // Per frame, in the order the session calls them.
    void DanceBeforePlay();  // random dances while the countdown runs
    void OnBeat(int beat, bool songDone,
                bool zoom);                         // the idle bop every second beat; zoom: the 4-beat pulse
    void StepIdle(bool inPlay, bool musicPlaying);  // poses fall back to idle once their time is up
    void StepCamera();                              // the beat zoom

    // Judging: the singer is framed and takes the lane's pose (its miss pose when !isHit).
    void Sing(bool playerSide, int lane, bool isHit);
    void BoyfriendPlayAnimation(int type, bool isHit);
    void EnemyPlayAnimation(int type, bool isNoteHold);

    // End.
    void ShowLanes(bool on);  // the lanes' camera
    void HideDeathCamera();
    void ShowDeathCamera();  // the close-up on the player's face as he falls
    void CharactersWin();
    void CharactersLose(const Callback& done);  // `done` when the player's lose pose has played

private:
    void FrameSinger(bool playerSide);
    void IdleOnBeat(int beat, bool songDone);
    void IdleBeforePlay();

    float laneZoom_ = 5;
    float cameraPulse_ = 0;  // seconds left of the cameras' beat zoom
    float currentEnemyIdle_ = 0, currentBoyfriendIdle_ = 0;
    float boyRandomDance_ = 0, enemyRandomDance_ = 0;
};

}  // namespace Quavera::GamePlay
