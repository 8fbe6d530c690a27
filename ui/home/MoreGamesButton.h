#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace Quavera::UI {

class PanelHomeUI;

// The home screen's more-games icon: hidden until the cross-promotion feed lists a game, then rotating
// among the feed's icons; a press opens the game shown.
class MoreGamesButton : public Engine::Component {
public:
    Engine::Handle<Engine::Image> icon;

    // The button on `menu` (the home screen places it), its icon as the panel's imgIconGame.
    static MoreGamesButton& Create(Engine::RectTransform& menu, PanelHomeUI& panel);

    void Start() override;
    void OnDestroy() override;

private:
    int subscription_ = 0;
};

}  // namespace Quavera::UI
