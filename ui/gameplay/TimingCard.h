#pragma once
#include <optional>
#include <vector>

#include "gameplay/TimingStats.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Quavera::UI {

// The result screen's timing graph: each time-rated press of the song as a dot of its error (up late,
// down early) over song time, the rating bands behind to scale, the median, mean and spread written out,
// and, when the presses make a case for it (GamePlay::SuggestOffset), the audio offset that would centre
// them with one tap to apply it. Fills itself from the session each time it is shown; hidden for a song
// with no time-rated press (the duet catches, it does not time).
class TimingCard : public Engine::Component {
public:
    static constexpr int kMaxDots = 400;  // our densest chart has ~330 head notes on Hard

    static TimingCard& Create(Engine::RectTransform& parent);

    void OnEnable() override;
    void Apply();  // the suggestion, saved: the played offset plus the change

    Engine::Handle<Engine::RectTransform> graph;
    Engine::Handle<Engine::Text> txtStats, txtSuggestion;
    Engine::Handle<Engine::Button> btnApplyOffset;
    std::vector<Engine::Handle<Engine::Image>> bands, dots;

private:
    void Fill();
    std::optional<GamePlay::OffsetSuggestion> suggestion_;
    int playedOffsetMs_ = 0;
};

}  // namespace Quavera::UI
