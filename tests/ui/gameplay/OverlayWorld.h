#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/Song.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/ActionHelper.h"
#include "profile/VariableSystem.h"
#include "tests/gameplay/SessionWorld.h"
#include "ui/gameplay/GameplayPayout.h"
#include "ui/gameplay/UIGameplayManager.h"

namespace OverlayTest {

// Rewarded videos answered by the test, when it chooses; interstitials counted.
class HeldAds : public AdsGateway {
public:
    struct Request {
        std::string where;
        std::function<void(bool)> answer;
    };
    void ShowRewardAds(std::string_view where, int, std::function<void(bool)> answer) override {
        requests->push_back({std::string(where), std::move(answer)});
    }
    void CheckShowInter(std::string_view where, std::string_view) override { inters->push_back(std::string(where)); }
    std::shared_ptr<std::vector<Request>> requests = std::make_shared<std::vector<Request>>();
    std::shared_ptr<std::vector<std::string>> inters = std::make_shared<std::vector<std::string>>();
};

// Counts scene activations: a restart or a replay loads the gameplay scene again.
struct SceneLoads : Engine::FrameSystem {
    int count = 0;
    void OnSceneChanged(Engine::World&) override { ++count; }
};

// The real gameplay scene with its overlay, on the virtual clock, playing a short chart with silent music;
// adverts wait for the test's answer.
class OverlayWorld : public SessionTest::SessionWorld {
public:
    struct Options {
        double musicSeconds = 6;
        bool autoPlay = true;
        NameMode mode = NameMode::FreeMode;
        Engine::RenderDevice* render = nullptr;
        bool duet = false;  // the duet scene and its overlay
    };
    explicit OverlayWorld(Options o)
        : SessionWorld({.chart = SessionTest::ChartJson({{true, {{2600, 0}, {3000, 1}, {3400, 2}, {3800, 3}}}}),
                        .musicSeconds = o.musicSeconds,
                        .autoPlay = o.autoPlay,
                        .overlay = false,
                        .mode = o.mode,
                        .render = o.render,
                        .duet = o.duet}) {
        auto ads = std::make_unique<HeldAds>();
        requests = ads->requests;
        inters = ads->inters;
        ActionHelper::SetAdsGateway(std::move(ads));
        world.AddSystem(loads);
        VariableSystem::ResetRunCounters();
        Quavera::UI::GameplayPayout::SetSkinSkillSource([](SkillType) { return 0.0f; });
    }
    ~OverlayWorld() {
        world.RemoveSystem(loads);
        ActionHelper::SetAdsGateway(nullptr);
        Quavera::UI::GameplayPayout::SetSkinSkillSource({});
        Engine::Time::timeScale = 1;
    }

    Quavera::UI::UIGameplayManager& manager() { return *Quavera::UI::UIGameplayManager::instance; }

    // The one active object named `name` under the panel's object (or anywhere in the overlay).
    template <typename T>
    T* Widget(Engine::GameObject& under, const std::string& name) {
        std::vector<T*> all;
        under.GetComponentsInChildren(all);
        for (T* t : all)
            if (t->gameObject().name == name) return t;
        return nullptr;
    }
    // Frames until `done` holds, at most `seconds` of game time.
    bool StepUntil(const std::function<bool()>& done, double seconds = 30) {
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    void Answer(bool rewarded, size_t index = 0) {
        auto answer = (*requests)[index].answer;
        answer(rewarded);
    }

    SceneLoads loads;
    std::shared_ptr<std::vector<HeldAds::Request>> requests;
    std::shared_ptr<std::vector<std::string>> inters;
};

}  // namespace OverlayTest
