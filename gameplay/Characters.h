#pragma once
#include <string>

#include "content/DataBoss.h"
#include "gameplay/CharacterAnimation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Quavera::GamePlay {

// The player's character on the stage.
class Boy : public Engine::Component {
public:
    Engine::Handle<BoyAnimation> boyAnimation;
};

// The companion cheering from her speaker behind the singers.
class GirlBackground : public Engine::Component {
public:
    Engine::Handle<GirlAnimation> girlAnim;
};

// The opponent, spawned from the boss catalogue.
class Enemy : public Engine::Component {
public:
    Engine::Handle<EnemyAnimation> enemyAnim;
    Data::NameBoss nameBoss = Data::NameBoss::DjVolt;
};

// A character object on the stage: an Engine::Rig showing the rig file at `rigPath` (a missing or bad
// file is logged and draws nothing) on `layer`, its feet at `feet`, drawn `scale` times the rig's size.
// The animation component T goes on the same object.
template <class T>
T& SpawnCharacter(Engine::World& world, const std::string& name, const std::string& rigPath,
                  Engine::Vec2 feet, float scale, int layer, int sortingOrder);

Boy& SpawnBoy(Engine::World& world, Engine::Vec2 feet, float scale, int layer);
GirlBackground& SpawnGirl(Engine::World& world, Engine::Vec2 feet, float scale, int layer);
// The boss `idBoss` of the catalogue (its rig and skin), at its stage position.
Enemy& SpawnEnemy(Engine::World& world, int idBoss, float scale, int layer);

}  // namespace Quavera::GamePlay
