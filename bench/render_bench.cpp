/*
 * Times whole world steps with the render path attached, to separate what a frame spends on game
 * logic, on the layer's own work and on rasterising. Most benchmarks make an Art, build a Stage on
 * its folder, fill the stage's world and pass it to RunFrames, which warms up before the timed
 * loop. The layer-only case wires the same kind of parts by hand around a device that discards
 * triangles. The random seeds are fixed, so a scene is the same on each run and timings can be
 * compared.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/render/WorldRenderLayer.h"
#include "content/StageConfig.h"
#include "gameplay/StageBackdrop.h"
#include "platform/render/Camera.h"
#include "platform/rig/Rig.h"
#include "platform/rig/RigData.h"
#include "platform/sdl/SdlRenderDevice.h"

namespace {

namespace fs = std::filesystem;

// Turns and bobs its object, so each frame's world matrices are new, as in play.
class Spinner : public Engine::Component {
public:
    explicit Spinner(float speed) : speed_(speed) {}
    void Update() override {
        transform().localRotation += speed_ * Engine::Time::deltaTime;
        phase_ += Engine::Time::deltaTime;
        // Only the fraction of the phase counts: at 1.3 it is 0.3, so the object rises at 0.2
        // units a second, and at 1.7 it sinks at the same speed. It moves about 0.1 unit up and
        // back each second, so it stays close to where it was placed.
        transform().localPosition.y +=
            (phase_ - static_cast<int>(phase_) < 0.5f ? 0.2f : -0.2f) * Engine::Time::deltaTime;
    }

private:
    float speed_;
    float phase_ = 0;
};

// A few of the game's own SVGs when the art is there, else small ones written to a temp folder.
struct Art {
    Art() {
        const fs::path root = Engine::Resources::Root();
        for (const char* p : {"art/arrows/arrow_left.svg", "art/arrows/arrow_up.svg",
                              "art/arrows/receptor.svg", "art/ui/icon_coin.svg", "art/ui/icon_heart.svg"})
            if (fs::exists(root / p)) images.push_back(p);
        // RunFrames' callers cycle through the images, so fewer than three finds are treated as no
        // art at all.
        if (images.size() >= 3) {
            folder = root.string();
            return;
        }
        // The names found so far are relative to the asset root, while the folder is about to
        // point at the temp directory, so keeping them would mix two bases.
        images.clear();
        folder = (fs::temp_directory_path() / "quavera-render-bench").string();
        fs::create_directories(folder);
        const char* fills[] = {"#ff4f9a", "#4fc3ff", "#ffd84f"};
        for (int i = 0; i < 3; ++i) {
            const std::string name = "shape" + std::to_string(i) + ".svg";
            // The stream is a temporary, closed at the end of this statement, so the file is
            // complete before anything loads it.
            std::ofstream(fs::path(folder) / name)
                << "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='120'>"
                   "<circle cx='60' cy='60' r='54' fill='"
                << fills[i]
                << "' stroke='#1a1030' stroke-width='8'/>"
                   "<path d='M60 20 L90 70 L30 70 Z' fill='#ffffff'/></svg>";
            images.push_back(name);
        }
    }
    // The base of the names in images. Stage hands it on as the texture root, so it must be final
    // before a Stage is built.
    std::string folder;
    std::vector<std::string> images;
};

// The app's wiring, headless: the software renderer into a 1080 x 1920 surface.
struct Stage {
    explicit Stage(const Art& art)
        : device(nullptr, 1080, 1920, ""),
          services(world, {.render = &device, .textureRoot = art.folder, .sound = false}) {
        Engine::Log::SetQuiet(true);
        world.Create("Camera").AddComponent<Engine::Camera>();
    }
    // The order of these members matters: services is constructed from the device and the world,
    // and the two references below come from services. Destruction runs the other way, so services
    // goes while both still exist.
    Engine::SdlRenderDevice device;
    Engine::World world;
    GameServices services;
    Engine::WorldRenderLayer& layer = services.worldLayer();
    Engine::RenderPipeline& pipeline = services.pipeline();
};

void AddSprites(Stage& stage, const Art& art, int count) {
    Engine::Random random(5);
    for (int i = 0; i < count; ++i) {
        Engine::GameObject& g = stage.world.Create("Sprite");
        // Spread over the 5.6 x 10 units a size-5 camera shows on 9:16.
        g.transform().localPosition = {random.Range(-2.8f, 2.8f), random.Range(-5.0f, 5.0f)};
        auto& s = g.AddComponent<Engine::SpriteRenderer>();
        // Neighbouring sprites use different images; with three images, sprite 4 takes image 1.
        s.image = art.images[i % art.images.size()];
        // The 1920 px height covers 10 units, so a unit is 192 px and 0.6 of it is 115.2 px.
        s.size = {0.6f, 0.6f};  // 115 px, about a note's size
        // Seven orders, interleaved with creation (sprite 8 gets order 1), so the layer can't rely
        // on creation order and has real sorting to do.
        s.sortingOrder = i % 7;
        g.AddComponent<Spinner>(random.Range(-90.0f, 90.0f));
    }
}

void RunFrames(benchmark::State& state, Stage& stage) {
    for (int i = 0; i < 5; ++i) stage.world.Step(1.0 / 60);  // Starts and first rasterising out of the way
    for (auto _ : state) stage.world.Step(1.0 / 60);
    // This is the count of the last frame, not a sum over the iterations.
    state.counters["drawn"] = static_cast<double>(stage.layer.drawnLastFrame());
}

void BM_Frame1000SpritesDrawn(benchmark::State& state) {
    Art art;
    Stage stage(art);
    AddSprites(stage, art, 1000);
    RunFrames(state, stage);
}
BENCHMARK(BM_Frame1000SpritesDrawn)->Unit(benchmark::kMillisecond);

// The same frame with drawing off, as headless runs go between captured frames.
void BM_Frame1000SpritesLogicOnly(benchmark::State& state) {
    Art art;
    Stage stage(art);
    AddSprites(stage, art, 1000);
    // Set before RunFrames, so the five warm-up steps skip drawing too. The spinners still update
    // in each step.
    stage.pipeline.SetDrawing(false);
    RunFrames(state, stage);
}
BENCHMARK(BM_Frame1000SpritesLogicOnly)->Unit(benchmark::kMillisecond);

// Drawing without the software rasteriser's cost: the layer's own work (sorting, culling, matrices,
// texture look-ups) for 1000 sprites, into a device that drops the triangles.
class NullDevice : public Engine::SdlRenderDevice {
public:
    NullDevice() : SdlRenderDevice(nullptr, 1080, 1920, "") {}
    // The layer has already built its vertices and indices when it calls this, so that work stays
    // in the measured time and only the drawing drops out.
    void DrawTriangles(const Engine::Texture*, std::span<const Engine::Vertex>,
                       std::span<const int>) override {}
    // Left empty so that the base class's start of a frame on the full-size surface isn't timed
    // either.
    void BeginFrame(Engine::Color) override {}
};

void BM_Frame1000SpritesLayerOnly(benchmark::State& state) {
    Art art;
    Engine::Log::SetQuiet(true);
    Engine::Time::Reset();
    // Stage holds a plain SdlRenderDevice by value and can't take this one, hence the wiring by
    // hand. The device, textures, layer and pipeline are declared before the world, so they
    // outlive it and the objects that may refer to them.
    NullDevice device;
    Engine::TextureCache textures(device, art.folder);
    Engine::WorldRenderLayer layer(textures);
    Engine::RenderPipeline pipeline(device);
    pipeline.AddLayer(layer);
    Engine::World world;
    world.SetService<Engine::WorldRenderLayer>(&layer);
    world.AddSystem(pipeline);
    world.Create("Camera").AddComponent<Engine::Camera>();
    Engine::Random random(5);
    for (int i = 0; i < 1000; ++i) {
        Engine::GameObject& g = world.Create("Sprite");
        // Braced values are evaluated left to right, so x takes the first random number and y the
        // second with any compiler.
        g.transform().localPosition = {random.Range(-2.8f, 2.8f), random.Range(-5.0f, 5.0f)};
        auto& s = g.AddComponent<Engine::SpriteRenderer>();
        s.image = art.images[i % art.images.size()];
        s.size = {0.6f, 0.6f};
        g.AddComponent<Spinner>(random.Range(-90.0f, 90.0f));
    }
    for (int i = 0; i < 5; ++i) world.Step(1.0 / 60);
    for (auto _ : state) world.Step(1.0 / 60);
}
BENCHMARK(BM_Frame1000SpritesLayerOnly)->Unit(benchmark::kMillisecond);

// A busier mix as the gameplay screen has it: shapes, sprites and two particle systems.
void BM_FrameMixedSceneDrawn(benchmark::State& state) {
    Art art;
    Stage stage(art);
    AddSprites(stage, art, 300);
    // A seed other than the one in AddSprites; with the same one the first shape would land
    // exactly on the first sprite.
    Engine::Random random(9);
    for (int i = 0; i < 200; ++i) {
        Engine::GameObject& g = stage.world.Create("Shape");
        g.transform().localPosition = {random.Range(-2.8f, 2.8f), random.Range(-5.0f, 5.0f)};
        auto& s = g.AddComponent<Engine::ShapeRenderer>();
        s.shape =
            i % 2 ? Engine::ShapeRenderer::Shape::Ellipse : Engine::ShapeRenderer::Shape::RoundedRectangle;
        s.size = {0.5f, 0.4f};
        s.gradient = Engine::ShapeRenderer::Gradient::Vertical;
        s.gradientColor = Engine::Color::Hex(0x3a1060);
    }
    for (int i = 0; i < 2; ++i) {
        auto& p = stage.world.Create("Sparks").AddComponent<Engine::ParticleSystem>();
        // With lifetimes of 0.5 to 1 s, these settings ask for between 150 and 300 live particles
        // in each system once it has run for a second.
        p.rateOverTime = 300;
        p.startLifetime = {0.5f, 1.0f};
        p.startSpeed = {1, 3};
        p.spread = 120;
        p.look = Engine::ParticleSystem::Look::Circle;
        p.gravity = {0, -4};
    }
    RunFrames(state, stage);
}
BENCHMARK(BM_FrameMixedSceneDrawn)->Unit(benchmark::kMillisecond);

// The gameplay stage as the software renderer draws it: the arcade's five layers and the three singers,
// each in a looping sing pose (every part turns every frame, SDL's slow textured-triangle path).
void BM_FrameStageCastDrawn(benchmark::State& state) {
    Art art;
    // The stage and the rigs are loaded from the asset root even if Art fell back to its temp
    // folder. This has to come before the Stage, which reads the folder in its constructor; the
    // generated images aren't used here.
    art.folder = Engine::Resources::Root().string();
    Stage stage(art);
    const Quavera::Data::StageConfig* arcade = Quavera::Data::StageConfig::Find("arcade");
    if (!arcade) {
        state.SkipWithError("no stage art in the asset folder");
        return;
    }
    // The camera the Stage constructor created; the backdrop is built against it.
    Engine::Camera* camera = Engine::Camera::main(stage.world);
    if (state.range(0) != 1)
        stage.world.Create("Stage").AddComponent<Quavera::GamePlay::StageBackdrop>().Build(*arcade, *camera);
    struct Singer {
        const char* rig;
        const char* pose;
        Engine::Vec2 feet;
        float scale;
    };
    // The girl stands higher and at 0.72 of full size, between the two others, who share a
    // baseline 1.35 units either side of the centre.
    for (const Singer& s : {Singer{"rigs/girl/girl.rig.json", "cheer_up", {0, -1.05f}, 0.72f},
                            Singer{"rigs/bosses/DjVolt.json", "sing_left", {-1.35f, -1.7f}, 1},
                            Singer{"rigs/boy/boy.rig.json", "sing_right", {1.35f, -1.7f}, 1}}) {
        // Arg 0 leaves before the first singer is made, so only the backdrop is drawn.
        if (state.range(0) == 0) break;
        Engine::GameObject& g = stage.world.Create(s.rig);
        g.transform().localPosition = s.feet;
        g.transform().localScale = {s.scale, s.scale};
        auto& rig = g.AddComponent<Engine::Rig>();
        // The data goes in before the animation, which is chosen by a pose name within it. Loading
        // happens here, outside the timed loop.
        rig.SetData(Engine::RigData::Load(s.rig));
        rig.SetAnimation(s.pose, true);
    }
    RunFrames(state, stage);
}
// Arg 0: the stage's layers alone; 1: the singers alone; 2: both.
BENCHMARK(BM_FrameStageCastDrawn)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
