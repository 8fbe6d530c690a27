#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/ActionHelper.h"
#include "state/SceneIndex.h"
#include "profile/VariableSystem.h"
#include "tests/platform/ui/UiTestWorld.h"
#include "ui/common/PanelBase.h"
#include "ui/home/SceneHome.h"

namespace HomeTest {

// Rewarded videos answered by the test, when it chooses.
class HeldAds : public AdsGateway {
public:
    struct Request {
        std::string where;
        int level = 0;
        std::function<void(bool)> answer;
    };
    void ShowRewardAds(std::string_view where, int level, std::function<void(bool)> answer) override {
        requests->push_back({std::string(where), level, std::move(answer)});
    }
    void CheckShowInter(std::string_view, std::string_view) override {}
    std::shared_ptr<std::vector<Request>> requests = std::make_shared<std::vector<Request>>();
};

// The profile of a home world: a base of its own, so that it is made before the world is wired to it.
struct HomeProfile {
    Engine::MemoryStore store;
};

// A UI world with a fresh profile in memory and adverts the test answers.
class HomeWorld : public HomeProfile, public UiTest::UiWorld {
public:
    explicit HomeWorld(int width = 1080, int height = 1920) : UiWorld(width, height, &store) {
        auto ads = std::make_unique<HeldAds>();
        requests = ads->requests;
        ActionHelper::SetAdsGateway(std::move(ads));
        VariableSystem::ResetRunCounters();
    }
    ~HomeWorld() {
        world.Shutdown();
        ActionHelper::SetAdsGateway(nullptr);
    }

    // The real home scene and an empty stand-in for the gameplay scene, at the game's build indices.
    void RegisterHomeScenes() {
        world.RegisterScene("SceneHome", Quavera::SceneIndex::kHome,
                            [](Engine::World& w) { Quavera::UI::BuildSceneHome(w); });
        world.RegisterScene("SceneGameplay", Quavera::SceneIndex::kGameplay, [](Engine::World&) {});
        world.RegisterScene("SceneDuet", Quavera::SceneIndex::kDuet, [](Engine::World&) {});
    }

    // Frames of game time, 60 a second.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // The one active object of that name anywhere in the world, with its component T.
    template <typename T>
    T* Find(const std::string& name) {
        Engine::GameObject* g = Engine::UiSystem::FindByPath(world, name);
        return g && g->activeInHierarchy() ? g->GetComponent<T>() : nullptr;
    }
    std::string TextOf(const std::string& name) {
        Engine::Text* t = Find<Engine::Text>(name);
        return t ? t->text() : "<none>";
    }
    // The names of the open panels, oldest first, space-separated.
    std::string OpenPanels() {
        std::string out;
        for (auto* p : Quavera::UI::PanelBase::OpenPanels(world))
            out += (out.empty() ? "" : " ") + p->panelName;
        return out;
    }

    std::shared_ptr<std::vector<HeldAds::Request>> requests;
};

}  // namespace HomeTest
