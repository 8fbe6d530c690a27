/*
 * Poses the singers and drives the cameras while a song is played, won or lost. A pose call loads
 * an idle timer; StepIdle runs the timers down, and once one is used up the beat, or StepIdle
 * itself before play, brings the idle back. OnBeat starts a zoom pulse that StepCamera draws and
 * shortens, measured for the lane camera from the size KeepLaneZoom stored, so that call belongs
 * before the first step. Characters and cameras are reached through handles, and those a scene
 * lacks are mostly just skipped.
 */
#include "gameplay/SongStage.h"

#include <string>

#include "content/AsciiLower.h"
#include "gameplay/CameraMovement.h"
#include "gameplay/Characters.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTweens.h"
#include "platform/rig/Rig.h"
#include "profile/VariableSystem.h"
#include "state/ActionHelper.h"

using namespace Engine;

namespace Quavera::GamePlay {

namespace {

constexpr float kDeathCameraRise = 2.95f;  // world units above the player's feet: his face
constexpr float kDeathCameraSeconds = 0.5f;
constexpr float kSwingSeconds = 2.0f;      // the camera's swing between the singers before the first hit
constexpr float kLoseFallback = 1.6f;      // seconds of lose pose when the rig has none

// The sing, miss and cheer poses loop, so a note held over several frames or repeated on one lane keeps
// one pose going; a different lane starts the new pose.
void Pose(SetupAnimation* character, const std::string& name) {
    if (character) character->SetAnimation(name, true);
}

// Poses are compared by name, which lets IdleBeforePlay leave a character alone that is idling
// already.
bool IsIdle(const BaseAnimation& character) {
    return character.CurrentAnimation() == character.idle;
}

}  // namespace

void SongStage::LoadCharacter(int idBoss, NameMode typeMode, const std::string& nameSong) {
    Enemy& enemy = SpawnEnemy(world(), idBoss, enemyScale, boy ? boy->gameObject().layer : 0);
    // Opponents are added, not replaced, and the pose calls go to the whole list.
    listEnemy.push_back(&enemy);
    // Lowering the name makes the match ignore case, so "Tutorial" counts as well.
    if (typeMode == NameMode::FreeMode && Data::AsciiLower(nameSong) == "tutorial" && girlBackground) {
        // The tutorial is sung to the player alone.
        world().Destroy(girlBackground->gameObject());
        // Clearing the handle sends later calls down their path for a stage without a girl.
        girlBackground = nullptr;
    }
    if (CameraMovement* camera = CameraMovement::instance)
        camera->playerTwo = enemy.transform().localPosition;
    // The boy and girl take their equipped skins themselves when they start.
    if (VariableSystem::HideUI()) {
        // Characters out of the picture, for recording the notes alone; a removed girl is skipped.
        if (GirlBackground* girl = girlBackground.get())
            if (Rig* rig = girl->gameObject().GetComponent<Rig>()) rig->SetEnabled(false);
        // Only the rigs are switched off; the characters and their timers stay, so the pose calls
        // need no special case.
        if (Boy* b = boy.get())
            if (Rig* rig = b->gameObject().GetComponent<Rig>()) rig->SetEnabled(false);
        for (const Handle<Enemy>& e : listEnemy)
            if (Enemy* en = e.get())
                if (Rig* rig = en->gameObject().GetComponent<Rig>()) rig->SetEnabled(false);
    }
}

// StepCamera writes laneZoom_ less the pulse back to this camera, so call this at rest: taken at
// the top of a pulse, a size of 5 would be stored as 4.9.
void SongStage::KeepLaneZoom() {
    if (const Camera* camera = gamePlayCamera.get()) laneZoom_ = camera->orthographicSize;
}

float SongStage::LaneAspect(float fallback) const {
    const Camera* camera = gamePlayCamera.get();
    return camera ? camera->aspect() : fallback;
}

// Each side has its own timer, and both start at 0, so the first call makes both dance. After that
// each waits a random 0.5 to 3 seconds.
void SongStage::DanceBeforePlay() {
    Random& random = world().visualRandom();
    boyRandomDance_ -= Time::deltaTime;
    enemyRandomDance_ -= Time::deltaTime;
    if (boyRandomDance_ <= 0) {
        BoyfriendPlayAnimation(random.Range(0, 4), true);
        boyRandomDance_ = random.Range(0.5f, 3.0f);
    }
    if (enemyRandomDance_ <= 0) {
        EnemyPlayAnimation(random.Range(0, 4), false);
        enemyRandomDance_ = random.Range(0.5f, 3.0f);
    }
}

void SongStage::OnBeat(int beat, bool songDone, bool zoom) {
    IdleOnBeat(beat, songDone);
    // A pulse starts on beats 0, 4, 8 and so on, and only when the last one has run out, so a fast
    // song does not restart it halfway.
    if (cameraPulse_ <= 0 && beat % 4 == 0 && zoom) cameraPulse_ = beatZoomTime;
}

void SongStage::StepIdle(bool inPlay, bool musicPlaying) {
    currentEnemyIdle_ -= Time::deltaTime;
    currentBoyfriendIdle_ -= Time::deltaTime;
    // During play the return to idle is left to IdleOnBeat, which keeps it on the beat; this path
    // serves music that runs outside play.
    if (!inPlay && musicPlaying) IdleBeforePlay();
}

void SongStage::StepCamera() {
    // The depth fades in a straight line: with beatZoomTime 0.25 and 0.125 s left it is 0.05, so a
    // size of 5 is drawn as 4.95. The test on beatZoomTime avoids dividing by zero.
    const float zoom =
        cameraPulse_ > 0 && beatZoomTime > 0 ? kCameraPulseDepth * cameraPulse_ / beatZoomTime : 0.0f;
    if (Camera* camera = gamePlayCamera.get()) camera->orthographicSize = laneZoom_ - zoom;
    if (Camera* camera = mainCamera.get()) camera->orthographicSize = defaultGameZoom - zoom;
    // The time is taken off after drawing, so the first frame of a pulse shows its full depth.
    cameraPulse_ -= Time::deltaTime;
}

// isHit matters only for the player's side; the opponent takes the lane's pose either way.
void SongStage::Sing(bool playerSide, int lane, bool isHit) {
    FrameSinger(playerSide);
    if (playerSide)
        BoyfriendPlayAnimation(lane, isHit);
    else
        EnemyPlayAnimation(lane, false);
}

void SongStage::BoyfriendPlayAnimation(int type, bool isHit) {
    // The girl takes the lane's pose on hits and misses alike.
    if (GirlBackground* girl = girlBackground.get(); girl && girl->girlAnim)
        Pose(girl->girlAnim.get(), girl->girlAnim->GetStringAction(type));
    if (Boy* b = boy.get(); b && b->boyAnimation) {
        BoyAnimation& anim = *b->boyAnimation;
        const std::vector<std::string>& poses = isHit ? anim.action : anim.actionMiss;
        // A lane outside the pose list gives an empty name instead of reading past the end.
        Pose(&anim,
             type >= 0 && static_cast<size_t>(type) < poses.size() ? poses[static_cast<size_t>(type)] : "");
    }
    currentBoyfriendIdle_ = boyfriendIdleTimer;
}

void SongStage::EnemyPlayAnimation(int type, bool /*isNoteHold*/) {
    currentEnemyIdle_ = enemyIdleTimer;
    for (const Handle<Enemy>& e : listEnemy)
        if (Enemy* enemy = e.get(); enemy && enemy->enemyAnim)
            Pose(enemy->enemyAnim.get(), enemy->enemyAnim->GetStringAction(type));
}

void SongStage::IdleOnBeat(int beat, bool songDone) {
    if (beat % 2 != 0) return;
    // The idle is one bop: started again on every second beat, the characters bounce with the music at any
    // tempo, where a loop of its own length would drift off the beat.
    const auto bop = [](BaseAnimation* character) {
        if (character) character->ResetAnimation(character->idle, false);
    };
    // The girl shares the player's timer. Once the song is done neither bops, so their win poses
    // are not replaced.
    if (currentBoyfriendIdle_ <= 0 && !songDone) {
        if (Boy* b = boy.get()) bop(b->boyAnimation.get());
        if (GirlBackground* girl = girlBackground.get()) bop(girl->girlAnim.get());
    }
    if (currentEnemyIdle_ <= 0)
        for (const Handle<Enemy>& e : listEnemy)
            if (Enemy* enemy = e.get(); enemy && !enemy->enemyAnim->IsInit()) bop(enemy->enemyAnim.get());
}

void SongStage::IdleBeforePlay() {
    for (const Handle<Enemy>& e : listEnemy) {
        Enemy* enemy = e.get();
        if (!enemy || !enemy->enemyAnim || IsIdle(*enemy->enemyAnim)) continue;
        if (currentEnemyIdle_ <= 0) {
            enemy->enemyAnim->SetAnimation(enemy->enemyAnim->idle, true);
            currentEnemyIdle_ = enemyIdleTimer;
        }
    }
    Boy* b = boy.get();
    // The girl goes back to idle together with the player, so this return skips her as well.
    if (!b || !b->boyAnimation || IsIdle(*b->boyAnimation) || currentBoyfriendIdle_ > 0) return;
    b->boyAnimation->SetAnimation(b->boyAnimation->idle, true);
    if (GirlBackground* girl = girlBackground.get(); girl && girl->girlAnim)
        girl->girlAnim->SetAnimation(girl->girlAnim->idle, true);
    currentBoyfriendIdle_ = boyfriendIdleTimer;
}

void SongStage::CharactersWin() {
    for (const Handle<Enemy>& e : listEnemy)
        if (Enemy* enemy = e.get(); enemy && enemy->enemyAnim)
            enemy->enemyAnim->SetAnimation(enemy->enemyAnim->Idle_Win, true);
    if (Boy* b = boy.get(); b && b->boyAnimation) b->boyAnimation->SetAnimation(b->boyAnimation->win, true);
    if (GirlBackground* girl = girlBackground.get(); girl && girl->girlAnim)
        girl->girlAnim->SetAnimation(girl->girlAnim->win, true);
}

void SongStage::CharactersLose(const Callback& done) {
    for (const Handle<Enemy>& e : listEnemy)
        if (Enemy* enemy = e.get(); enemy && enemy->enemyAnim) enemy->enemyAnim->SetAnimIdle_Win({});
    if (GirlBackground* girl = girlBackground.get(); girl && girl->girlAnim)
        girl->girlAnim->SetLose(false, 0);
    Boy* b = boy.get();
    if (!b || !b->boyAnimation) {
        // With no player to fall, the callback still comes, after the fallback time, so the end of
        // the session is not held up.
        ActionHelper::StartAction(*this, done, kLoseFallback, false);
        return;
    }
    // The lose screen follows the fall, however long the rig's lose pose is; an unknown pose lasts 0 s.
    b->boyAnimation->SetAnimation(b->boyAnimation->lose, false);
    ActionHelper::StartAction(*this, done, b->boyAnimation->AnimDuration(b->boyAnimation->lose), false);
}

void SongStage::SwingCameraBeforePlay() {
    // The lambda captures nothing on purpose: it is gone after this statement while the routine
    // lives on, so a captured value would be read after its end.
    StartRoutine([]() -> Routine {
        while (!VariableSystem::IsStartNote()) {
            co_await Wait(kSwingSeconds);
            // The flag is tested again after the wait; otherwise a note sung during those 2 s
            // would have its framing flipped away.
            if (VariableSystem::IsStartNote()) break;
            if (CameraMovement* camera = CameraMovement::instance)
                camera->focusOnPlayerOne = !camera->focusOnPlayerOne;
        }
    }());
}

void SongStage::FrameSinger(bool playerSide) {
    if (CameraMovement* camera = CameraMovement::instance) camera->focusOnPlayerOne = playerSide;
}

void SongStage::ShowLanes(bool on) {
    if (Camera* camera = gamePlayCamera.get()) camera->SetEnabled(on);
}

void SongStage::HideDeathCamera() {
    if (Camera* dead = deadCamera.get()) dead->SetEnabled(false);
}

void SongStage::ShowDeathCamera() {
    Camera* dead = deadCamera.get();
    const Camera* main = mainCamera.get();
    const Boy* b = boy.get();
    if (!dead || !main) return;
    // Size and position are copied before the camera is switched on, so the picture does not jump
    // and the move starts from the present view.
    dead->orthographicSize = main->orthographicSize;
    dead->transform().localPosition = main->transform().localPosition;
    dead->SetEnabled(true);
    // Feet at (-3, -2) make the camera end at (-3, 0.95). Without a player it rises above the
    // origin.
    const Vec2 feet = b ? b->transform().localPosition : Vec2{};
    Tweens::Move(dead->transform(), {feet.x, feet.y + kDeathCameraRise}, kDeathCameraSeconds)
        .SetEase(Ease::OutCubic);
}

}  // namespace Quavera::GamePlay
