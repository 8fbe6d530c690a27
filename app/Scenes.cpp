#include "app/Scenes.h"

#include "gameplay/SceneGameplay.h"
#include "ui/home/SceneBegin.h"
#include "ui/home/SceneHome.h"
#include "ui/gameplay/UIGameplayManager.h"

using namespace Engine;

void RegisterScenes(World& world) {
    world.RegisterScene("SceneBegin", 0, [](World& w) { Quavera::UI::BuildSceneBegin(w); });
    world.RegisterScene("SceneHome", 1, [](World& w) { Quavera::UI::BuildSceneHome(w); });
    world.RegisterScene("SceneGameplay", 2, [](World& w) {
        Quavera::GamePlay::BuildSceneGameplay(
            w, [](World& scene, Quavera::GamePlay::Song& song) { Quavera::UI::BuildGameplayOverlay(scene, song); });
    });
}
