#include "app/Scenes.h"

#include "gameplay/SceneGameplay.h"
#include "ui/home/SceneBegin.h"
#include "ui/home/SceneHome.h"

using namespace Engine;

void RegisterScenes(World& world) {
    world.RegisterScene("SceneBegin", 0, [](World& w) { Quavera::UI::BuildSceneBegin(w); });
    world.RegisterScene("SceneHome", 1, [](World& w) { Quavera::UI::BuildSceneHome(w); });
    world.RegisterScene("SceneGameplay", 2, [](World& w) { Quavera::GamePlay::BuildSceneGameplay(w); });
}
