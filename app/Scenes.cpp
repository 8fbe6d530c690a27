/*
 * Ties four scenes to their builders: the world gets a name, a SceneIndex number and a builder for
 * each, and the two song scenes also receive a callback that lays a UI overlay over their song.
 */
#include "app/Scenes.h"

#include "gameplay/SceneDuet.h"
#include "gameplay/SceneGameplay.h"
#include "state/SceneIndex.h"
#include "ui/gameplay/UIGameplayManager.h"
#include "ui/home/SceneBegin.h"
#include "ui/home/SceneHome.h"

using namespace Engine;

void RegisterScenes(World& world) {
    using namespace Quavera;
    world.RegisterScene("SceneBegin", SceneIndex::kBegin, [](World& w) { UI::BuildSceneBegin(w); });
    world.RegisterScene("SceneHome", SceneIndex::kHome, [](World& w) { UI::BuildSceneHome(w); });
    // The gameplay scene gets its overlay (pause, win, lose) from here: gameplay does not know the UI.
    world.RegisterScene("SceneGameplay", SceneIndex::kGameplay, [](World& w) {
        GamePlay::BuildSceneGameplay(
            w, [](World& scene, GamePlay::Song& song) { UI::BuildGameplayOverlay(scene, song); });
    });
    // The duet gets its overlay the same way, but its callback takes a SongDuet and ends in
    // BuildDuetOverlay.
    world.RegisterScene("SceneDuet", SceneIndex::kDuet, [](World& w) {
        GamePlay::BuildSceneDuet(
            w, [](World& scene, GamePlay::SongDuet& song) { UI::BuildDuetOverlay(scene, song); });
    });
}
