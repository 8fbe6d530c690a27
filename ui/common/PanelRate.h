#pragma once
#include <array>
#include <functional>
#include <vector>

#include "platform/engine/Handle.h"
#include "ui/common/PanelBase.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Quavera::UI {

// One star of the rating prompt: gray until lit, with sparkles of which a tap shows one.
class ElementRate : public Engine::Component {
public:
    Engine::Handle<Engine::Image> imgStar;   // the star's image
    Engine::Handle<Engine::Button> btnStar;  // the tap
    std::vector<Engine::Handle<Engine::Image>> listParticleClickRate;
    static constexpr const char* kStarGray = "art/ui/star_gray.svg";
    static constexpr const char* kStarYellow = "art/ui/star_yellow.svg";

    void Init();                        // gray, every sparkle hidden
    void SetActiveStar(bool isActive);  // yellow or gray
    void SetParticleClickRate();        // one sparkle at random bursts
};

// The rating prompt: five stars; the first tap lights the stars up to the one tapped and locks them, and a
// second later the prompt closes. The fifth star marks the game as rated and opens its store page (the
// https address of Ads::CC_Interface::StorePageUrl); a lower rating stores nothing, so the pacing after
// wins may ask again.
class PanelRate : public PanelBase {
public:
    static constexpr int kStars = 5;
    static constexpr float kCloseSeconds = 1;

    static PanelRate& Create(Engine::RectTransform& canvasRoot);  // hidden, over the whole screen

    std::vector<Engine::Handle<ElementRate>> listElementRate;
    Engine::Handle<Engine::Button> btnBackHome;
    Engine::Handle<Engine::Text> txtContent;
    // Runs after the prompt closed (the home shows its menu again); may be empty.
    std::function<void()> onClosed;

    void Show() override;                     // back button on, stars reset and unlocked, popup cue
    void CheckAmountStarRate(int indexStar);  // a star tapped, from 0; the first tap only
    void OnClickBackHome();                   // exit cue, onClosed, hide
    bool locked() const { return locked_; }

    // The pacing after a win, by the remote Rate_levelStartShow and Rate_indexShow (their defaults 3 and 2
    // without a remote copy): never once rated; the first prompt on the song whose id is
    // Rate_levelStartShow; then every Rate_indexShow wins. True when the prompt is to open now, with the
    // counters stored.
    static bool CheckRate();

    void Awake() override;

private:
    bool locked_ = false;
    int shows_ = 0;  // which showing a pending close belongs to
};

}  // namespace Quavera::UI
