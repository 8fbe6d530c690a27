/*
 * Lets UI tests run the game's world and services without a window, and look at what would have
 * been drawn. The world helper pushes pointer events in canvas units, steps a frame and leaves the
 * results in the fake device's lists. Events wait in the input until the next frame, so a test
 * that pushes them directly must call Frame itself. Draws cover the latest frame only, while
 * texts, loads and clips grow for the device's whole life.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"

namespace UiTest {

class FakeTexture : public Engine::Texture {
public:
    FakeTexture(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }

private:
    int w_, h_;
};

// Draws nothing; remembers each draw call. Text measures 0.5 x size per byte wide and size tall.
class FakeRenderDevice : public Engine::RenderDevice {
public:
    // Vertices and indices are copied, since the spans passed in need not outlive the call. The
    // texture is a bare pointer that keeps nothing alive.
    struct DrawCall {
        const Engine::Texture* texture;
        std::vector<Engine::Vertex> vertices;
        std::vector<int> indices;
        std::optional<Engine::Rect> clip;
    };
    struct TextCall {
        std::string text;
        int pixelSize;
        int outline;
    };

    FakeRenderDevice(int w, int h) : w_(w), h_(h) {}
    void Resize(int w, int h) {
        w_ = w;
        h_ = h;
    }

    int width() const override { return w_; }
    int height() const override { return h_; }
    // Only draws are cleared. Tests count texts across frames to tell whether a text was rendered
    // again.
    void BeginFrame(Engine::Color) override { draws.clear(); }
    void EndFrame() override {}
    std::shared_ptr<Engine::Texture> LoadImage(const std::string& path, int pw, int ph) override {
        loads.push_back(path);
        // A requested size of 0 falls back to 64 wide or 32 tall, each side on its own.
        return std::make_shared<FakeTexture>(pw ? pw : 64, ph ? ph : 32);
    }
    std::shared_ptr<Engine::Texture> RenderText(const std::string& utf8, Engine::FontFace face, int px,
                                                Engine::Color, int outline, Engine::Color) override {
        // Empty text gives no texture and is not recorded.
        if (utf8.empty()) return nullptr;
        texts.push_back({utf8, px, outline});
        const Engine::Vec2 size = MeasureText(utf8, face, px);
        // The outline adds its width on both sides: "one two" at 40 pixels measures 140 x 40, and
        // with an outline of 3 the texture is 146 x 46.
        return std::make_shared<FakeTexture>(static_cast<int>(size.x) + 2 * outline,
                                             static_cast<int>(size.y) + 2 * outline);
    }
    Engine::Vec2 MeasureText(const std::string& utf8, Engine::FontFace, int px) override {
        // Counts bytes, not characters, so a two-byte UTF-8 letter measures twice as wide as an
        // ASCII one.
        return {0.5f * px * static_cast<float>(utf8.size()), static_cast<float>(px)};
    }
    std::shared_ptr<Engine::Texture> CreateTexture(int w, int h, std::span<const uint8_t>) override {
        return std::make_shared<FakeTexture>(w, h);
    }
    void DrawTriangles(const Engine::Texture* texture, std::span<const Engine::Vertex> v,
                       std::span<const int> i) override {
        // Each draw keeps the clip in force at that moment, so a test can check it later.
        draws.push_back({texture, {v.begin(), v.end()}, {i.begin(), i.end()}, clip_});
    }
    void SetClip(const Engine::Rect* clip) override {
        // The rect is copied, and null lifts the clip. It stays until the next call, even across
        // BeginFrame.
        clip_ = clip ? std::optional<Engine::Rect>(*clip) : std::nullopt;
        clips.push_back(clip_);
    }
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    bool SavePng(const std::string&) override { return false; }

    std::vector<DrawCall> draws;
    std::vector<TextCall> texts;
    std::vector<std::string> loads;
    std::vector<std::optional<Engine::Rect>> clips;

private:
    int w_, h_;
    std::optional<Engine::Rect> clip_;
};

// A world wired as the game's, without sound, drawing to a fake 1080 x 1920 screen, on `profile` when
// given; steps frames at 60 per second.
class UiWorld {
public:
    explicit UiWorld(int width = 1080, int height = 1920, Engine::KeyValueStore* profile = nullptr)
        : device(width, height),
          services(world, {.render = &device, .textureRoot = "assets", .profile = profile, .sound = false}) {
        // Quiet is a global switch, turned off again in the destructor.
        Engine::Log::SetQuiet(true);
        canvas = &Engine::UiFactory::CreateCanvas(world, "Canvas");
    }
    ~UiWorld() { Engine::Log::SetQuiet(false); }

    Engine::RectTransform& root() { return canvas->rectTransform(); }

    void Frame() {
        // Runs after the test has pushed its events and before the world steps.
        input.BeginFrame();
        world.Step(1.0 / 60.0);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Pointer events in canvas units of the default canvas, each followed by a frame.
    void Push(int finger, Engine::TouchPhase phase, Engine::Vec2 at, double stamp = 0) {
        // Converting through the canvas lets the same coordinates serve tests with other screen
        // sizes.
        input.PushPointer({finger, phase, canvas->ToPixels(at), stamp});
    }
    void Down(Engine::Vec2 at, int finger = -1) {
        Push(finger, Engine::TouchPhase::Began, at);
        Frame();
    }
    void MoveTo(Engine::Vec2 at, int finger = -1) {
        Push(finger, Engine::TouchPhase::Moved, at);
        Frame();
    }
    void Up(Engine::Vec2 at, int finger = -1) {
        Push(finger, Engine::TouchPhase::Ended, at);
        Frame();
    }
    // Takes two frames, so the press is handled in a frame of its own before the release.
    void Tap(Engine::Vec2 at, int finger = -1) {
        Down(at, finger);
        Up(at, finger);
    }
    std::string HitName(Engine::Vec2 at) {
        // Raycast works in screen pixels, hence the conversion. A miss comes back as an empty
        // name.
        Engine::GameObject* g = ui->Raycast(canvas->ToPixels(at));
        return g ? g->name : "";
    }

    // Members are built in this order: services is given the device's address and the world, and
    // input and ui are then taken from services. Moving one up would use something not yet built.
    FakeRenderDevice device;
    Engine::World world;
    GameServices services;  // after the world: its objects end before the services go
    Engine::Input& input = services.input();
    Engine::UiSystem* ui = &services.ui();
    Engine::Canvas* canvas = nullptr;
};

}  // namespace UiTest
