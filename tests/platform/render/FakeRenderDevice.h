/*
 * Stands in for a real render device so that tests can inspect what was asked of it. Drawing
 * copies the geometry into a list of calls, loading notes the path and requested size, and
 * textures are bare sizes with a path. Tests fill the natural sizes and missing paths first, run a
 * frame, then read the records. BeginFrame empties the draw calls, while loads and clears pile up
 * for the device's whole life.
 */
#pragma once
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderDevice.h"

// A RenderDevice that keeps every draw call instead of drawing, for tests of what the world sends down.
class FakeRenderDevice : public Engine::RenderDevice {
public:
    class FakeTexture : public Engine::Texture {
    public:
        FakeTexture(std::string path_, int w, int h) : path(std::move(path_)), w_(w), h_(h) {}
        int width() const override { return w_; }
        int height() const override { return h_; }
        std::string path;

    private:
        int w_, h_;
    };
    struct Call {
        // Not owned: path() looks into the texture, so it must still be alive when the test asks.
        const Engine::Texture* texture;
        std::vector<Engine::Vertex> vertices;
        std::vector<int> indices;
        std::string path() const {  // "" for untextured draws and made textures
            // The cast gives null for a null texture too, so untextured draws need no check of
            // their own.
            auto* t = dynamic_cast<const FakeTexture*>(texture);
            return t ? t->path : "";
        }
    };
    // The size as requested, before any fallback to the natural one, so it can be 0 here while the
    // texture is not.
    struct Load {
        std::string path;
        int width, height;
    };

    FakeRenderDevice(int width = 1080, int height = 1920) : w_(width), h_(height) {}

    std::map<std::string, Engine::Vec2> natural;  // own size of an image by full path; others are 200 x 100
    std::vector<std::string> missing;             // full paths that fail to load
    std::vector<Call> calls;
    std::vector<Load> loads;
    std::vector<Engine::Color> clears;

    void Resize(int width, int height) {
        w_ = width;
        h_ = height;
    }
    // The draws that carry a texture from a file (sprites, textured particles).
    std::vector<Call> ImageCalls() const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (!c.path().empty()) out.push_back(c);
        return out;
    }

    int width() const override { return w_; }
    int height() const override { return h_; }
    void BeginFrame(Engine::Color clear) override {
        // A test therefore sees only the draws made since the latest BeginFrame.
        calls.clear();
        clears.push_back(clear);
    }
    void EndFrame() override {}
    std::shared_ptr<Engine::Texture> LoadImage(const std::string& path, int pixelWidth,
                                               int pixelHeight) override {
        // Noted before the missing check, so failed attempts count as loads too and a test can
        // tell whether a failure was retried.
        loads.push_back({path, pixelWidth, pixelHeight});
        for (const auto& m : missing)
            if (m == path) return nullptr;
        // Both sides must be positive. A request of 300 x 0 falls through to the natural size, 200
        // x 100 unless the test set another.
        if (pixelWidth > 0 && pixelHeight > 0)
            return std::make_shared<FakeTexture>(path, pixelWidth, pixelHeight);
        const auto it = natural.find(path);
        const Engine::Vec2 size = it != natural.end() ? it->second : Engine::Vec2{200, 100};
        return std::make_shared<FakeTexture>(path, static_cast<int>(size.x), static_cast<int>(size.y));
    }
    // Off the frame: touches nothing the test reads meanwhile (no record kept); a missing file fails.
    bool RasteriseImage(const std::string& path, int pixelWidth, int pixelHeight, Engine::Pixels& out) override {
        for (const auto& m : missing)
            if (m == path) return false;
        // A zero or negative side becomes 1, so the buffer is never empty.
        out.width = std::max(1, pixelWidth);
        out.height = std::max(1, pixelHeight);
        // Opaque white, four bytes a pixel: 2 x 3 gives 24 bytes. The cast comes first so that the
        // product is worked out in size_t and not in int.
        out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 255);
        return true;
    }
    std::shared_ptr<Engine::Texture> RenderText(const std::string&, Engine::FontFace, int, Engine::Color, int,
                                                Engine::Color) override {
        return nullptr;
    }
    Engine::Vec2 MeasureText(const std::string&, Engine::FontFace, int) override { return {}; }
    std::shared_ptr<Engine::Texture> CreateTexture(int width, int height, std::span<const uint8_t>) override {
        // The empty path is what keeps made textures out of ImageCalls.
        return std::make_shared<FakeTexture>("", width, height);
    }
    void DrawTriangles(const Engine::Texture* texture, std::span<const Engine::Vertex> vertices,
                       std::span<const int> indices) override {
        // The spans only borrow the caller's buffers, so the vertices and indices are copied to
        // outlast the call.
        calls.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
    }
    void SetClip(const Engine::Rect*) override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    bool SavePng(const std::string&) override { return false; }

private:
    int w_, h_;
};
