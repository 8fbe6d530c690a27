#pragma once
#include <string>

#include "platform/engine/Math.h"

namespace Engine {
class Button;
class RectTransform;
class Text;
}  // namespace Engine

// The look every popup shares: a dimmed backdrop over the whole screen that swallows taps, a card in the
// middle with a title, and chunky glossy buttons. Sizes are canvas units.
namespace Quavera::UI {

struct PopupFrame {
    Engine::RectTransform* root = nullptr;  // full screen; carries the panel component
    Engine::RectTransform* card = nullptr;  // the card, centred
    Engine::Text* title = nullptr;          // across the card's top
};
PopupFrame BuildPopupFrame(Engine::RectTransform& canvasRoot, std::string name, Engine::Vec2 cardSize,
                           std::string title);

enum class ButtonArt { Green, Pink, Blue };
// A glossy button with a display-face label, pinned in `parent` with AnchorAt(anchor, position, size).
Engine::Button& BuildButton(Engine::RectTransform& parent, std::string name, std::string label, ButtonArt art,
                            Engine::Vec2 anchor, Engine::Vec2 position, Engine::Vec2 size);
// The round close button at the card's top-right corner.
Engine::Button& BuildCloseButton(Engine::RectTransform& card, std::string name);
// The label of a button made by BuildButton.
Engine::Text* ButtonLabel(Engine::Button& button);

}  // namespace Quavera::UI
