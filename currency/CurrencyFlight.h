#pragma once
#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Tween.h"

namespace Engine {
class Component;
class GameObject;
class RectTransform;
class Text;
class World;
}  // namespace Engine

// What the coin and heart counters share: their look and the pictures that fly to them.
namespace Quavera::Data {

struct CounterParts {
    Engine::RectTransform* root = nullptr;  // the pill, pinned where the layout asked
    Engine::RectTransform* icon = nullptr;  // the coin or heart at its left, where flights end
    Engine::Text* number = nullptr;
    Engine::Text* countdown = nullptr;  // only when asked for: a small label under the pill
};
// `numberName` names the number's object as the counter's field does (txtCoin, txtHeart), so scripts find it.
CounterParts BuildCounter(Engine::RectTransform& parent, std::string name, Engine::Vec2 anchor,
                          Engine::Vec2 position, Engine::Vec2 size, const std::string& iconSprite,
                          std::string numberName, bool withCountdown);

// The counter's pulse during a flight: scale 1 to 0.95 and back, `halfCycle` seconds each way, linear,
// until stopped; stopping puts the scale back to 1.
void StartPulse(std::vector<Engine::Tween>& pulse, Engine::RectTransform* target, float halfCycle);
void StopPulse(std::vector<Engine::Tween>& pulse, Engine::RectTransform* target);

// The layer flights are drawn on: a canvas over the screens of the active scene, made on first use.
// Its units are the screens' canvas units with (0,0) at the top-left.
Engine::RectTransform& FlightLayer(Engine::World& world);

// One picture from `from` (canvas units) at `size` to the icon's centre and size in `flight` seconds; it
// goes when it lands. It is added to `list` so the counter can clear it early.
void FlyStraight(std::vector<Engine::Handle<Engine::GameObject>>& list, Engine::World& world,
                 const std::string& sprite, Engine::Vec2 from, Engine::Vec2 size, Engine::RectTransform& icon,
                 float flight);
// One picture of a burst: appears at `origin`, scatters by `offset` in `flight` seconds (fast, then
// slowing), then gathers at the icon in half that.
void FlyBurst(std::vector<Engine::Handle<Engine::GameObject>>& list, Engine::World& world,
              const std::string& sprite, Engine::Vec2 origin, Engine::Vec2 offset, Engine::Vec2 size,
              Engine::RectTransform& icon, float flight);
// Destroys the pictures still flying and empties the list.
void ClearFlights(std::vector<Engine::Handle<Engine::GameObject>>& list);

}  // namespace Quavera::Data
