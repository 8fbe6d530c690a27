/*
 * Builds the stage characters. SpawnCharacter makes an object with a rig and an animation
 * component, and the three spawn functions then add the component the rest of the game holds,
 * pointing it at that animation. The player and the girl stand where the caller says, while the
 * opponent takes its rig, skin and position from the boss catalogue.
 */
#include "gameplay/Characters.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/rig/Rig.h"
#include "platform/rig/RigData.h"

using namespace Engine;

namespace Quavera::GamePlay {

namespace {

constexpr const char* kBoyRig = "rigs/boy/boy.rig.json";
constexpr const char* kGirlRig = "rigs/girl/girl.rig.json";
// Back to front: the girl on her speaker, then the opponent, then the player, who is nearest.
constexpr int kGirlOrder = 10, kEnemyOrder = 20, kBoyOrder = 30;

}  // namespace

template <class T>
T& SpawnCharacter(World& world, const std::string& name, const std::string& rigPath, Vec2 feet, float scale,
                  int layer, int sortingOrder) {
    GameObject& object = world.Create(name);
    object.layer = layer;
    object.transform().localPosition = feet;
    object.transform().localScale = {scale, scale};
    object.SetActive(false);  // the rig is in place before the animation component wakes
    Rig& rig = object.AddComponent<Rig>();
    rig.sortingOrder = sortingOrder;
    rig.SetData(RigData::Load(rigPath));
    T& animation = object.AddComponent<T>();
    object.SetActive(true);
    return animation;
}

// The template's body is in this source file, so other files can link only against the types
// instantiated here; a new animation type needs its own line.
template BoyAnimation& SpawnCharacter<BoyAnimation>(World&, const std::string&, const std::string&, Vec2,
                                                    float, int, int);
template GirlAnimation& SpawnCharacter<GirlAnimation>(World&, const std::string&, const std::string&, Vec2,
                                                      float, int, int);
template EnemyAnimation& SpawnCharacter<EnemyAnimation>(World&, const std::string&, const std::string&, Vec2,
                                                        float, int, int);

Boy& SpawnBoy(World& world, Vec2 feet, float scale, int layer) {
    BoyAnimation& animation =
        SpawnCharacter<BoyAnimation>(world, "Boy", kBoyRig, feet, scale, layer, kBoyOrder);
    // Added after SpawnCharacter has switched the object on, so the animation component is already
    // in place to be pointed at.
    Boy& boy = animation.gameObject().AddComponent<Boy>();
    boy.boyAnimation = &animation;
    return boy;
}

GirlBackground& SpawnGirl(World& world, Vec2 feet, float scale, int layer) {
    GirlAnimation& animation =
        SpawnCharacter<GirlAnimation>(world, "GirlBackground", kGirlRig, feet, scale, layer, kGirlOrder);
    GirlBackground& girl = animation.gameObject().AddComponent<GirlBackground>();
    girl.girlAnim = &animation;
    return girl;
}

Enemy& SpawnEnemy(World& world, int idBoss, float scale, int layer) {
    const Data::BossConfig& config = Data::DataBoss::GetBossConfig(idBoss);
    const Vec2 feet{config.posLoadInGame.x, config.posLoadInGame.y};
    EnemyAnimation& animation =
        SpawnCharacter<EnemyAnimation>(world, "Enemy", config.objEnemy, feet, scale, layer, kEnemyOrder);
    // EnemyAnimation::Start sets no skin, unlike the boy's and girl's, which put on the equipped
    // one, so the catalogue's skin has to be given here.
    animation.SetSkin(config.skinBoss);
    Enemy& enemy = animation.gameObject().AddComponent<Enemy>();
    enemy.enemyAnim = &animation;
    enemy.nameBoss = config.nameBoss;
    return enemy;
}

}  // namespace Quavera::GamePlay
