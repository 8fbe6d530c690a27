#include "app/Game.h"

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/GameAds.h"
#include "app/FrameReport.h"
#include "app/GameServices.h"
#include "app/RunClock.h"
#include "app/OnlineServices.h"
#include "app/Scenes.h"
#include "app/ScriptRunner.h"
#include "app/SongRun.h"
#include "currency/RefillTimer.h"
#include "gameplay/OptionsV2.h"
#include "gameplay/Song.h"
#include "gameplay/SongRequest.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/TextureCache.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "services/SoundMusicManager.h"
#include "state/ActionHelper.h"
#include "state/StoryMode.h"
#include "ui/home/SceneBegin.h"

using namespace Engine;

namespace {

constexpr double kFixedStep = 1.0 / 60.0;  // headless runs and screenshots
constexpr double kLongestFrame = 0.1;      // a hitch longer than this is not played as game time
// Game time a headless run may take. A script or a song ends by itself (every script step is bounded by
// its wait or its timeout, every song by its music), so its cap only stops a run that has gone wrong: four
// hours, four of a script's longest waits (3600 s) and twenty story weeks of three songs. A run with
// neither shows the home screen to nobody, and stops after ten minutes.
constexpr double kLongestScriptedRun = 4 * 3600;
constexpr double kLongestIdleRun = 600;

// Outside a song, a window left alone this long draws at the idle rate: its idle animations go on, and
// the software rasteriser works a third as often (the idle home screen at 540x960 under Xvfb: 1.37 cores
// at 60 frames a second, 0.46 at 20).
constexpr double kIdleAfter = 3.0;
constexpr double kIdleFrame = 1.0 / 20;

// Set by SIGTERM or SIGINT; the frame loops end on it as on a quit, so the profile is saved. SDL turns
// these signals into quit events only for a window that reads its events: a headless run ignored them.
std::atomic<bool> stopSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnStopSignal(int) { stopSignalled.store(true); }

// After SDL has started, which installs its own handlers. A second signal ends the process at once.
void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool PrepareDataDir(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir)) {
        Engine::Log::Error("cannot use the data folder ", dir, ": ", ec.message());
        return false;
    }
    return true;
}

// One run of the game, from the command line's options to its exit status: set up, then one of the two
// loops, then the finish. Members are declared in the order they are needed, so they go in reverse.
class GameRun {
public:
    explicit GameRun(const Options& options) : options_(options) {}
    // The exit status when the game cannot start (2: a script that cannot be read, 1: no display).
    std::optional<int> SetUp();
    int RunHeadless();  // the screenshot's status, 0 without one
    void RunWindow();
    // The exit status: a failed screenshot's, else the song run's; a script's verdict over both. The
    // profile is on disk afterwards.
    int Finish(int status);

private:
    void OpenProfile();
    bool OpenDisplay(bool& noDisplay);
    void WireWorld();
    void StartGame();

    const Options& options_;
    std::string dataDir_;
    bool haveDataDir_ = false;
    std::optional<std::vector<ScriptStep>> steps_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<OnlineServices> online_;
    World world_;
    std::unique_ptr<GameServices> services_;
    std::unique_ptr<RunClock> runClock_;
    std::unique_ptr<ScriptRunner> script_;
    std::unique_ptr<SongRun> run_;
};

std::optional<int> GameRun::SetUp() {
    dataDir_ = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
    haveDataDir_ = PrepareDataDir(dataDir_);
    if (haveDataDir_) Log::OpenFile(dataDir_ + "/quavera.log");
    Log::Info("quavera ", QUAVERA_VERSION, " starting; data folder ", dataDir_);
    if (!options_.script.empty()) {
        std::string error;
        steps_ = ScriptRunner::Load(options_.script, error);
        if (!steps_) {
            std::fprintf(stderr, "quavera: --script: %s\n", error.c_str());
            return 2;
        }
    }
    OpenProfile();
    bool noDisplay = false;
    if (!OpenDisplay(noDisplay)) {
        if (noDisplay)
            std::fprintf(stderr, "quavera: no display found (DISPLAY and WAYLAND_DISPLAY are unset or unusable); "
                                 "run with --headless to play without a window\n");
        else
            std::fprintf(stderr, "quavera: cannot start the display; see %s/quavera.log\n", dataDir_.c_str());
        return 1;
    }
    WireWorld();
    StartGame();
    return std::nullopt;
}

// The profile: on disk when we can, else in memory for this run only, which the screens' notice and a
// script's result line tell (the store's Health). A second copy of the game on the same profile runs on
// an empty one of its own: both writing it would keep only the last one's rewards.
// A headless song run plays on a fresh profile of its own: the same result every time, and nothing it
// does (auto-play, best scores) reaches the player's profile. A scripted run keeps the data folder's
// profile, so that its checks see what a real session leaves there.
void GameRun::OpenProfile() {
    const bool scratchProfile = options_.songRun() && options_.virtualClock() && options_.script.empty();
    StoreHealth refused{StoreHealth::State::NotSaving, haveDataDir_ ? "" : "the data folder cannot be made"};
    if (haveDataDir_ && !scratchProfile) store_ = SqliteStore::Open(dataDir_ + "/profile.db", &refused);
    if (scratchProfile) store_ = std::make_unique<MemoryStore>();
    if (!store_) {
        Log::Error("the profile cannot be kept on disk; progress of this run will not be saved");
        auto memory = std::make_unique<MemoryStore>();
        memory->SetHealth(std::move(refused));
        store_ = std::move(memory);
    }
    ApplySettings(options_.settings, *store_);
}

bool GameRun::OpenDisplay(bool& noDisplay) {
    const bool virtualClock = options_.virtualClock();
    PlatformOptions po;
    po.headless = virtualClock;
    po.width = options_.width ? options_.width : (virtualClock ? 1080 : 540);
    po.height = options_.height ? options_.height : (virtualClock ? 1920 : 960);
    po.fontDir = (Resources::Root() / "fonts").string();
    platform_ = SdlPlatform::Open(po, &noDisplay);
    return platform_ != nullptr;
}

void GameRun::WireWorld() {
    const bool virtualClock = options_.virtualClock();
    const uint64_t seed = options_.seed.value_or(
        virtualClock ? 1
                     : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    world_.Seed(seed);
    GameServices::Setup setup;
    setup.headless = virtualClock;
    setup.platform = platform_.get();
    setup.render = &platform_->render();
    setup.textureRoot = Resources::Root().string();
    setup.profile = store_.get();
    setup.dataDir = haveDataDir_ ? dataDir_ : std::string(".");
    online_ = std::make_unique<OnlineServices>(options_.services, setup.dataDir);
    setup.http = online_->http();
    // Presses in a window are stamped on the platform's counter; headless runs stamp on the virtual clock.
    if (!virtualClock)
        setup.stamps = Quavera::GamePlay::InputStampClock{[p = platform_.get()] { return p->Now(); }, {}};
    services_ = std::make_unique<GameServices>(world_, std::move(setup));
}

void GameRun::StartGame() {
    // The player's gameplay options hold from the first song, not only once an options screen opened.
    Quavera::GamePlay::OptionsV2::LoadStored();
    Quavera::Data::StoryMode::ConnectWeekOrder();
    RegisterScenes(world_);
    // Days, gifts and refills read the run's own clock when one is asked for; a script gets one so its
    // clock steps can move it on.
    if (options_.clock || steps_) {
        runClock_ = std::make_unique<RunClock>(
            options_.clock.value_or(ClockStart{Clock::Current().NowUtc(), Clock::Current().UtcOffsetSeconds()}));
        runClock_->Install();
    }
    // Hearts and free spins refill for the whole run, and catch up the time the game was closed.
    Quavera::Currency::CreateRefillTimer(world_);
    // Music, cues and the song preview for the whole run.
    Quavera::Services::CreateSoundMusicManager(world_);
    // Telemetry, remote configuration, the more-games feed and analytics.
    online_->Start(world_);
    Quavera::WireAds(world_, options_.ads, options_.virtualClock(), haveDataDir_ ? dataDir_ : std::string());
    if (steps_) script_ = std::make_unique<ScriptRunner>(world_, std::move(*steps_));
    if (options_.songRun())
        run_ = std::make_unique<SongRun>(options_, world_, *world_.service<AudioDevice>());
    if (!run_)
        world_.LoadScene("SceneBegin");
    else if (!run_->finished())
        world_.LoadScene(run_->scene());
}

// Fixed steps: the same run gives the same frames. Headless runs draw only what they capture.
// A song run goes on to its end after its screenshot; other runs end with it.
int GameRun::RunHeadless() {
    Input& input = services_->input();
    const bool shooting = !options_.screenshot.empty();
    const long long lastFrame = shooting ? std::max(1LL, std::llround(options_.at / kFixedStep)) : -1;
    bool shot = false;
    int status = 0;
    for (long long frame = 1; !world_.quitRequested() && !input.quitRequested() && !stopSignalled; ++frame) {
        if (run_ && run_->finished() && !script_ && (!shooting || shot)) break;
        if (run_) run_->FeedInput(input, Time::unscaledTime + kFixedStep);
        input.BeginFrame();
        services_->pipeline().SetDrawing(frame == lastFrame);
        world_.Step(kFixedStep);
        if (frame == lastFrame) {
            shot = true;
            status = platform_->render().SavePng(options_.screenshot) ? 0 : 1;
            if (status == 0) Log::Info("wrote ", options_.screenshot, " at ", Time::unscaledTime, " s");
            if (!run_) break;
        }
        const double cap = run_ || script_ ? kLongestScriptedRun : kLongestIdleRun;
        if ((!shooting || run_) && Time::unscaledTime > cap) {
            Log::Info("headless run stopped after ", cap, " s of game time");
            break;
        }
    }
    return status;
}

// Frames are paced to the display without vsync, so events can be read (and stamped) between them.
// A song run ends when the scene goes back to the song list (or quits, with no home screen yet).
void GameRun::RunWindow() {
    Input& input = services_->input();
    const double frameTarget = 1.0 / platform_->RefreshRate();
    double last = platform_->Now();
    double next = last;
    // Events are read at each phase of the frame too: a press made during a long frame is then stamped
    // within one phase of its time, not one frame (half of 16 ms, against 1 ms between frames).
    FrameReport report([p = platform_.get()] { return p->Now(); }, frameTarget,
                       [p = platform_.get(), &input] { p->PumpEvents(input); });
    world_.SetPhaseObserver(&report);
    double lastInput = last;
    Vec2 mouse = input.mousePosition();
    const TextureCache* textures = world_.service<TextureCache>();
    long long loads = textures ? textures->loads() : 0;
    while (!world_.quitRequested() && !stopSignalled && !(run_ && run_->finished() && Time::frameCount == 0)) {
        report.BeginFrame();
        platform_->PumpEvents(input);
        if (run_) run_->FeedInput(input, platform_->Now());
        input.BeginFrame();
        if (input.quitRequested()) break;
        const double now = platform_->Now();
        world_.Step(std::clamp(now - last, 0.0, kLongestFrame));
        const long long loaded = textures ? textures->loads() - std::exchange(loads, textures->loads()) : 0;
        report.EndFrame(world_.activeScene().name(), FrameReport::SongNow(), {loaded});
        last = now;
        if (!input.pointerEvents().empty() || !input.keyEvents().empty() || !input.text().empty() ||
            input.wheel() != Vec2{} || input.mousePosition() != mouse)
            lastInput = now;
        mouse = input.mousePosition();
        const bool idle = !Quavera::GamePlay::Song::instance && now - lastInput > kIdleAfter;
        next = std::max(next + (idle ? kIdleFrame : frameTarget), platform_->Now());
        platform_->WaitUntil(next, input);
    }
    world_.SetPhaseObserver(nullptr);
    report.Report();
}

int GameRun::Finish(int status) {
    if (run_) {
        const int runStatus = run_->Finish();
        status = status != 0 ? status : runStatus;
    }
    if (script_) status = script_->Finish();
    Quavera::Currency::RefillTimer::SaveTimeEndGame();
    world_.Shutdown();
    script_.reset();
    ActionHelper::SetAdsGateway(nullptr);
    Quavera::UI::PanelLoadingStartGame::requestAppOpenAd = nullptr;
    run_.reset();
    store_->Save();
    store_->Checkpoint();
    Log::Info("quavera stopped");
    return status;
}

}  // namespace

int RunGame(const Options& options) {
    GameRun game(options);
    if (const std::optional<int> failed = game.SetUp()) return *failed;
    CatchStopSignals();
    int status = 0;
    if (options.virtualClock())
        status = game.RunHeadless();
    else
        game.RunWindow();
    return game.Finish(status);
}
