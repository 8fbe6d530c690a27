#include "app/Game.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "ads/AdsService.h"
#include "app/Scenes.h"
#include "app/ScriptRunner.h"
#include "app/SongRun.h"
#include "currency/RefillTimer.h"
#include "gameplay/Song.h"
#include "gameplay/SongRequest.h"
#include "platform/audio/AudioDevice.h"
#include "platform/device/Device.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/TextureCache.h"
#include "platform/sdk/TestAdNetwork.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreSystem.h"
#include "services/SoundMusicManager.h"
#include "state/ActionHelper.h"
#include "profile/CustomPlayerPrefs.h"
#include "state/StoryMode.h"

namespace {

constexpr double kFixedStep = 1.0 / 60.0;   // headless runs and screenshots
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

// The work of the window's frames (update and draw, not the wait), for the log at quit: a machine that
// cannot keep up shows here first.
class FrameStats {
public:
    void Add(double seconds) {
        ++frames_;
        total_ += seconds;
        if (seconds > worst_) worst_ = seconds;
        if (seconds > budget_) ++over_;
    }
    void Report(double frameTarget) const {
        if (frames_ == 0) return;
        Engine::Log::Info("frames: ", frames_, ", work ", total_ / frames_ * 1000, " ms a frame on average, worst ",
                  worst_ * 1000, " ms; ", over_, " over the ", frameTarget * 1000, " ms budget");
    }
    void SetBudget(double seconds) { budget_ = seconds; }

private:
    long long frames_ = 0, over_ = 0;
    double total_ = 0, worst_ = 0, budget_ = 1.0 / 60;
};

}  // namespace

int RunGame(const Options& options) {
    using namespace Engine;
    const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    const bool haveDataDir = PrepareDataDir(dataDir);
    if (haveDataDir) Log::OpenFile(dataDir + "/quavera.log");
    Log::Info("quavera ", QUAVERA_VERSION, " starting; data folder ", dataDir);
    std::optional<std::vector<ScriptStep>> steps;
    if (!options.script.empty()) {
        std::string error;
        steps = ScriptRunner::Load(options.script, error);
        if (!steps) {
            std::fprintf(stderr, "quavera: --script: %s\n", error.c_str());
            return 2;
        }
    }

    // The profile: on disk when we can, else in memory for this run only (said once, loudly).
    // A headless song run plays on a fresh profile of its own: the same result every time, and nothing it
    // does (auto-play, best scores) reaches the player's profile. A scripted run keeps the data folder's
    // profile, so that its checks see what a real session leaves there.
    std::unique_ptr<KeyValueStore> store;
    const bool scratchProfile = options.songRun() && options.virtualClock() && options.script.empty();
    if (haveDataDir && !scratchProfile) store = SqliteStore::Open(dataDir + "/profile.db");
    if (scratchProfile) store = std::make_unique<MemoryStore>();
    if (!store) {
        Log::Error("the profile cannot be kept on disk; progress of this run will not be saved");
        store = std::make_unique<MemoryStore>();
    }
    ApplySettings(options.settings, *store);
    CustomPlayerPrefs::SetStore(store.get());
    Quavera::Data::StoryMode::ConnectWeekOrder();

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

    // Presses in a window are stamped on the platform's counter; headless runs stamp on the virtual clock.
    Quavera::GamePlay::InputStampClock stamps{[p = platform.get()] { return p->Now(); }, {}};
    if (!virtualClock) world.SetService<Quavera::GamePlay::InputStampClock>(&stamps);

    RegisterScenes(world);
    // Hearts and free spins refill for the whole run, and catch up the time the game was closed.
    Quavera::Currency::CreateRefillTimer(world);
    // Music, cues and the song preview for the whole run.
    Quavera::Services::CreateSoundMusicManager(world);
    // The test ads close themselves headless (a script may say otherwise); in a window the player closes them.
    const auto adMode = TestAdNetwork::ParseMode(options.ads).value_or(
        virtualClock ? TestAdNetwork::Mode::Complete : TestAdNetwork::Mode::Manual);
    Handle<TestAdNetwork> ads = &TestAdNetwork::Create(world, adMode);
    ActionHelper::SetAdsGateway(std::make_unique<Quavera::Ads::AdsService>(
        world, [ads] { return static_cast<AdNetwork*>(ads.get()); }, &Quavera::GamePlay::Song::Playing));
    std::unique_ptr<ScriptRunner> script;
    if (steps) script = std::make_unique<ScriptRunner>(world, std::move(*steps));
    std::unique_ptr<SongRun> run;
    if (options.songRun()) run = std::make_unique<SongRun>(options, world, *world.service<AudioDevice>());
    if (!run) world.LoadScene("SceneBegin");
    else if (!run->finished()) world.LoadScene("SceneGameplay");

    int status = 0;
    if (virtualClock) {
        // Fixed steps: the same run gives the same frames. Headless runs draw only what they capture.
        // A song run goes on to its end after its screenshot; other runs end with it.
        const bool shooting = !options.screenshot.empty();
        const long long lastFrame = shooting ? std::max(1LL, std::llround(options.at / kFixedStep)) : -1;
        bool shot = false;
        for (long long frame = 1; !world.quitRequested() && !input.quitRequested(); ++frame) {
            if (run && run->finished() && !script && (!shooting || shot)) break;
            if (run) run->FeedInput(input, Time::unscaledTime + kFixedStep);
            input.BeginFrame();
            pipeline.SetDrawing(frame == lastFrame);
            world.Step(kFixedStep);
            if (frame == lastFrame) {
                shot = true;
                status = platform->render().SavePng(options.screenshot) ? 0 : 1;
                if (status == 0) Log::Info("wrote ", options.screenshot, " at ", Time::unscaledTime, " s");
                if (!run) break;
            }
            if ((!shooting || run) && Time::unscaledTime > 600) {
                Log::Info("headless run stopped after 600 s of game time");
                break;
            }
        }
    } else {
        // Frames are paced to the display without vsync, so events can be read (and stamped) between them.
        const double frameTarget = 1.0 / platform->RefreshRate();
        double last = platform->Now();
        double next = last;
        // A song run ends when the scene goes back to the song list (or quits, with no home screen yet).
        FrameStats stats;
        stats.SetBudget(frameTarget);
        while (!world.quitRequested() && !(run && run->finished() && Time::frameCount == 0)) {
            platform->PumpEvents(input);
            if (run) run->FeedInput(input, platform->Now());
            input.BeginFrame();
            if (input.quitRequested()) break;
            const double now = platform->Now();
            world.Step(std::clamp(now - last, 0.0, kLongestFrame));
            stats.Add(platform->Now() - now);
            last = now;
            next = std::max(next + frameTarget, platform->Now());
            platform->WaitUntil(next, input);
        }
        stats.Report(frameTarget);
    }

    if (run) {
        const int runStatus = run->Finish();
        status = status != 0 ? status : runStatus;
    }
    if (script) status = script->Finish();
    Quavera::Currency::RefillTimer::SaveTimeEndGame();
    world.Shutdown();
    script.reset();
    ActionHelper::SetAdsGateway(nullptr);
    run.reset();
    store->Save();
    store->Checkpoint();
    Log::Info("quavera stopped");
    return status;
}
