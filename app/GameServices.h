#pragma once
#include <memory>
#include <optional>
#include <string>

#include "gameplay/SongRequest.h"
#include "platform/engine/Input.h"
#include "platform/engine/World.h"

namespace Engine {
class AudioDevice;
class HttpClient;
class KeyValueStore;
class Platform;
class RenderDevice;
class RenderPipeline;
class TweenSystem;
class UiSystem;
class WorldRenderLayer;
}  // namespace Engine

// The world's services and engine systems, for as long as this object lives: input, sound, tweens,
// physics, drawing and the UI, the device, and the profile with its commit at each frame's end. The game,
// the tests and the benchmarks wire their worlds here, so they run the systems in the same order; a world
// without a screen, a sound or a profile leaves those parts out.
class GameServices {
public:
    struct Setup {
        bool headless = true;                      // no window: the game's own sound is the virtual device
        Engine::Platform* platform = nullptr;      // the window: text entry and the world's Platform service
        Engine::RenderDevice* render = nullptr;    // for the pipeline, world sprites and UI; null: no drawing
        std::string textureRoot = {};              // folder the textures are read from
        Engine::KeyValueStore* profile = nullptr;  // CustomPlayerPrefs' store, committed at each frame's end
        bool sound = true;                         // false: no sound device at all
        Engine::AudioDevice* audio = nullptr;      // another device for the sound; null: the game's own
        bool advanceAudio = true;                  // off when the device's owner moves it on itself
        // The clocks presses are stamped on (the window's counter); none: the virtual clock.
        std::optional<Quavera::GamePlay::InputStampClock> stamps = {};
        std::string dataDir = {};  // the device's data folder; empty: no Device service
        Engine::HttpClient* http = nullptr;  // the world's HttpClient, its answers handed back each frame
    };

    // Starts the game clock at 0: the sound's system reads it when it is made.
    GameServices(Engine::World& world, Setup setup);
    // Ends the world's objects first, while the services they reach as they go are still there.
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    Engine::Input& input();
    Engine::TweenSystem& tweens();
    Engine::RenderPipeline& pipeline();      // only with a render device
    Engine::UiSystem& ui();                  // only with a render device
    Engine::WorldRenderLayer& worldLayer();  // only with a render device

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
