#include "app/Game.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/Scenes.h"
#include "platform/device/Device.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/TextureCache.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreSystem.h"
#include "state/CustomPlayerPrefs.h"

namespace {

constexpr double kFixedStep = 1.0 / 60.0;   // headless runs and screenshots
constexpr double kFrameTarget = 1.0 / 60.0; // the window's frame pacing
constexpr double kLongestFrame = 0.1;       // a hitch longer than this is not played as game time

bool PrepareDataDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        Engine::Log::Error("cannot use the data folder ", dir, ": ", ec.message());
        return false;
    }
    return true;
}

}  // namespace

int RunGame(const Options& options) {
    using namespace Engine;
    const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    const bool haveDataDir = PrepareDataDir(dataDir);
    if (haveDataDir) Log::OpenFile(dataDir + "/quavera.log");
    Log::Info("quavera ", QUAVERA_VERSION, " starting; data folder ", dataDir);

    // The profile: on disk when we can, else in memory for this run only (said once, loudly).
    std::unique_ptr<KeyValueStore> store;
    if (haveDataDir) store = SqliteStore::Open(dataDir + "/profile.db");
    if (!store) {
        Log::Error("the profile cannot be kept on disk; progress of this run will not be saved");
        store = std::make_unique<MemoryStore>();
    }
    CustomPlayerPrefs::SetStore(store.get());

    const bool virtualClock = options.virtualClock();
    PlatformOptions po;
    po.headless = virtualClock;
    po.width = options.width ? options.width : (virtualClock ? 1080 : 540);
    po.height = options.height ? options.height : (virtualClock ? 1920 : 960);
    po.fontDir = (Resources::Root() / "fonts").string();
    auto platform = Platform::Create(po);
    if (!platform) {
        std::fprintf(stderr, "quavera: cannot start the display; see %s/quavera.log\n", dataDir.c_str());
        return 1;
    }

    Time::Reset();
    World world;
    const uint64_t seed = options.seed.value_or(
        virtualClock ? 1 : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    world.Seed(seed);

    Input input;
    Device device(haveDataDir ? dataDir : std::string("."));
    TextureCache textures(platform->render(), Resources::Root().string());
    RenderPipeline pipeline(platform->render());
    StoreSystem storeSystem(*store, &input);
    world.SetService<Input>(&input);
    world.SetService<Platform>(platform.get());
    world.SetService<RenderDevice>(&platform->render());
    world.SetService<TextureCache>(&textures);
    world.SetService<RenderPipeline>(&pipeline);
    world.SetService<KeyValueStore>(store.get());
    world.SetService<Device>(&device);

    GameSystems systems(world, pipeline, virtualClock);
    world.AddSystem(pipeline);
    world.AddSystem(storeSystem);

    RegisterScenes(world);
    world.LoadScene("SceneBegin");

    int status = 0;
    if (virtualClock) {
        // Fixed steps: the same run gives the same frames. Headless runs draw only what they capture.
        const bool shooting = !options.screenshot.empty();
        const long long lastFrame = shooting ? std::max(1LL, std::llround(options.at / kFixedStep)) : -1;
        for (long long frame = 1; !world.quitRequested() && !input.quitRequested(); ++frame) {
            input.BeginFrame();
            pipeline.SetDrawing(frame == lastFrame);
            world.Step(kFixedStep);
            if (frame == lastFrame) {
                status = platform->render().SavePng(options.screenshot) ? 0 : 1;
                if (status == 0) Log::Info("wrote ", options.screenshot, " at ", Time::unscaledTime, " s");
                break;
            }
            if (!shooting && Time::unscaledTime > 600) {
                Log::Info("headless run stopped after 600 s of game time");
                break;
            }
        }
    } else {
        double last = platform->Now();
        double next = last;
        while (!world.quitRequested()) {
            platform->PumpEvents(input);
            input.BeginFrame();
            if (input.quitRequested()) break;
            const double now = platform->Now();
            world.Step(std::clamp(now - last, 0.0, kLongestFrame));
            last = now;
            next = std::max(next + kFrameTarget, platform->Now());
            platform->WaitUntil(next, input);
        }
    }

    world.Shutdown();
    store->Save();
    store->Checkpoint();
    Log::Info("quavera stopped");
    return status;
}
