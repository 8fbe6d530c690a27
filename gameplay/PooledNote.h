#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/SpriteRenderer.h"

namespace Quavera::GamePlay {

// A note for a scene's pool: an inactive object on `layer` with its sprite (hold pieces under taps) and
// its note component `Note` (NoteObject or a mode's variant), the component's sprite set.
template <class Note>
Note& CreatePooledNote(Engine::World& world, const char* name, int layer, bool hold) {
    Engine::GameObject& object = world.Create(name);
    object.layer = layer;
    object.SetActive(false);
    Engine::SpriteRenderer& sprite = object.AddComponent<Engine::SpriteRenderer>();
    sprite.sortingOrder = hold ? 20 : 30;
    sprite.image.reserve(96);  // room for any picture path, so changing a note's picture never allocates
    Note& note = object.AddComponent<Note>();
    note._sprite = &sprite;
    return note;
}

}  // namespace Quavera::GamePlay
