#include "app/GameServices.h"

#include <malloc.h>

#include <utility>

#include "currency/RefillTimer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Device.h"
#include "platform/device/Platform.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/TextureCache.h"
#include "platform/render/WorldRenderLayer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreSystem.h"
#include "platform/ui/TextInputHost.h"
#include "platform/ui/UiSystem.h"
#include "platform/web/HttpSystem.h"
#include "profile/CustomPlayerPrefs.h"

using namespace Engine;

namespace {

// Text entry for input fields goes through the platform (the on-screen keyboard on a phone).
class PlatformTextInput : public TextInputHost {
public:
    explicit PlatformTextInput(Platform* platform) : platform_(platform) {}
    void StartTextInput() override {
        if (platform_) platform_->StartTextInput();
    }
    void StopTextInput() override {
        if (platform_) platform_->StopTextInput();
    }

private:
    Platform* platform_;
};

// While the window is away, as a phone's game in the background: the sound holds, and the refill timers
// note the moment so the time away is paid out on return or at the next launch.
class FocusAudio : public FrameSystem {
public:
    explicit FocusAudio(AudioDevice& device) : device_(device) {}
    void OnInput(World& world) override {
        const Input* input = world.service<Input>();
        if (!input) return;
        if (input->focusLostThisFrame()) {
            device_.SetPaused(true);
            Quavera::Currency::RefillTimer::SaveTimeEndGame();
        }
        if (input->focusGainedThisFrame()) device_.SetPaused(false);
    }

private:
    AudioDevice& device_;
};

// The old scene's textures, sounds and objects are freed when a scene ends, but the C library keeps the
// freed pages for itself: RSS stayed at a song's peak on the home screen. Giving them back there takes a
// few milliseconds, on a frame that loads a scene anyway.
class HeapTrim : public FrameSystem {
public:
    void OnSceneChanged(World&) override { malloc_trim(0); }
};

}  // namespace

struct GameServices::Impl {
    Impl(World& w, Setup s) : world(w), setup(std::move(s)), textInput(setup.platform) {}

    void AddServices() {
        world.SetService<Input>(&input);
        if (setup.platform) world.SetService<Platform>(setup.platform);
        if (setup.render) {
            textures = std::make_unique<TextureCache>(*setup.render, setup.textureRoot);
            pipeline = std::make_unique<RenderPipeline>(*setup.render);
            world.SetService<RenderDevice>(setup.render);
            world.SetService<TextureCache>(textures.get());
            world.SetService<RenderPipeline>(pipeline.get());
        }
        if (setup.profile) {
            CustomPlayerPrefs::SetStore(setup.profile);
            world.SetService<KeyValueStore>(setup.profile);
            storeSystem = std::make_unique<StoreSystem>(*setup.profile, &input);
        }
        if (!setup.dataDir.empty()) {
            device = std::make_unique<Device>(setup.dataDir);
            world.SetService<Device>(device.get());
        }
        if (setup.stamps) world.SetService<Quavera::GamePlay::InputStampClock>(&*setup.stamps);
        if (setup.http) {
            world.SetService<HttpClient>(setup.http);
            httpSystem = std::make_unique<HttpSystem>(*setup.http, setup.headless);
        }
    }

    // The order is the frame's: the sound first, as it moves the virtual device on before anything reads
    // a position this frame (the UI's input step included); the profile's commit last, at the frame's end.
    void AddSystems() {
        if (setup.sound) {
            if (!setup.audio) ownAudio = OpenAudioDevice(setup.headless);
            AudioDevice& sound = setup.audio ? *setup.audio : *ownAudio;
            if (setup.advanceAudio) {
                audioSystem = std::make_unique<AudioSystem>(sound);
                world.AddSystem(*audioSystem);
            }
            focusAudio = std::make_unique<FocusAudio>(sound);
            world.AddSystem(*focusAudio);
            world.SetService<AudioDevice>(&sound);
        }
        if (setup.render) {
            world.SetService<TextInputHost>(&textInput);
            ui = std::make_unique<UiSystem>(world, *textures, pipeline.get());
        }
        world.AddSystem(tweens);
        world.AddSystem(physics);
        world.SetService<TweenSystem>(&tweens);
        world.SetService<PhysicsSystem>(&physics);
        if (setup.render) {
            worldLayer = std::make_unique<WorldRenderLayer>(*textures);
            world.SetService<WorldRenderLayer>(worldLayer.get());
            pipeline->AddLayer(*worldLayer);
            world.AddSystem(*pipeline);
            // Headless runs make every image at once, so that they draw the same every time.
            textures->SetBackground(!setup.headless);
            world.AddSystem(*textures);
        }
        if (storeSystem) world.AddSystem(*storeSystem);
        if (httpSystem) world.AddSystem(*httpSystem);
        world.AddSystem(heapTrim);
    }

    ~Impl() {
        world.Shutdown();
        world.RemoveSystem(heapTrim);
        if (storeSystem) world.RemoveSystem(*storeSystem);
        if (httpSystem) world.RemoveSystem(*httpSystem);
        if (pipeline) world.RemoveSystem(*pipeline);
        if (textures) world.RemoveSystem(*textures);
        ui.reset();
        if (worldLayer) pipeline->RemoveLayer(*worldLayer);
        world.RemoveSystem(physics);
        world.RemoveSystem(tweens);
        if (focusAudio) world.RemoveSystem(*focusAudio);
        if (audioSystem) world.RemoveSystem(*audioSystem);
        if (setup.profile) CustomPlayerPrefs::SetStore(nullptr);
    }

    World& world;
    Setup setup;
    Input input;
    std::unique_ptr<Device> device;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<RenderPipeline> pipeline;
    std::unique_ptr<StoreSystem> storeSystem;
    std::unique_ptr<HttpSystem> httpSystem;
    std::unique_ptr<AudioDevice> ownAudio;
    std::unique_ptr<AudioSystem> audioSystem;
    std::unique_ptr<FocusAudio> focusAudio;
    PlatformTextInput textInput;
    std::unique_ptr<UiSystem> ui;
    TweenSystem tweens;
    PhysicsSystem physics;
    HeapTrim heapTrim;
    std::unique_ptr<WorldRenderLayer> worldLayer;
};

GameServices::GameServices(World& world, Setup setup)
    : impl_(std::make_unique<Impl>(world, std::move(setup))) {
    Time::Reset();
    impl_->AddServices();
    impl_->AddSystems();
}

GameServices::~GameServices() = default;

Input& GameServices::input() {
    return impl_->input;
}
TweenSystem& GameServices::tweens() {
    return impl_->tweens;
}
RenderPipeline& GameServices::pipeline() {
    return *impl_->pipeline;
}
UiSystem& GameServices::ui() {
    return *impl_->ui;
}
WorldRenderLayer& GameServices::worldLayer() {
    return *impl_->worldLayer;
}
