#pragma once
#include <memory>
#include <string>

#include "app/GameServices.h"
#include "net/LogManager.h"
#include "net/NetManager.h"
#include "net/NetMonobehavior.h"
#include "net/RemoteConfigData.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/store/MemoryStore.h"
#include "profile/VariableSystem.h"
#include "tests/net/NetFixture.h"
#include "tests/platform/ui/UiTestWorld.h"

namespace NetTest {

// A headless world with a profile in memory, a data folder, the client and the test server: frames
// wait for the network (as a headless run does), so each answer lands in a known frame.
class NetWorld {
public:
    explicit NetWorld(const std::string& certName = "server", bool render = false)
        : local(certName), dir("quavera-net"), client({TestCa()}), render_(render) {
        Engine::Log::SetQuiet(true);
        Engine::Log::TakeCaptured();
        Wire();
    }
    ~NetWorld() {
        Unwire();
        Engine::Log::SetQuiet(false);
    }

    void Wire() {
        GameServices::Setup setup;
        setup.profile = &store;
        setup.sound = false;
        setup.dataDir = dir.str();
        setup.http = &client;
        if (render_) {
            setup.render = &device;
            setup.textureRoot = "assets";
        }
        services = std::make_unique<GameServices>(world, std::move(setup));
    }
    void Unwire() {
        services.reset();
        Quavera::TavNetWork::LogManager::Disconnect();
        Quavera::TavNetWork::NetManager::Destroy();
        Quavera::TavNetWork::RemoteConfigManager::Forget();
        VariableSystem::SetRemoteTimeGetHeartMinutes(1);
    }
    // The game's network side as the app starts it.
    Quavera::TavNetWork::NetMonobehavior& StartNet(Quavera::TavNetWork::ServiceSettings settings) {
        Quavera::TavNetWork::LogManager::Connect();
        return Quavera::TavNetWork::CreateNetMonobehavior(world, std::move(settings), dir.str());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            services->input().BeginFrame();
            world.Step(1.0 / 60.0);
        }
    }

    Local local;
    TempDir dir;
    Engine::CurlHttpClient client;
    Engine::MemoryStore store;
    UiTest::FakeRenderDevice device{1080, 1920};
    Engine::World world;
    std::unique_ptr<GameServices> services;

private:
    bool render_;
};

}  // namespace NetTest
