#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Engine {

// RenderDevice on SDL_Renderer: a window's accelerated renderer, or the software renderer drawing into
// an offscreen surface for headless runs and screenshots.
class SdlRenderDevice : public RenderDevice {
public:
    // window nullptr: offscreen target of width x height.
    SdlRenderDevice(SDL_Window* window, int width, int height, std::string fontDir);
    ~SdlRenderDevice() override;
    bool ok() const { return renderer_ != nullptr; }

    int width() const override;
    int height() const override;
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    std::shared_ptr<Texture> LoadImage(const std::string& path, int pixelWidth, int pixelHeight) override;
    bool RasteriseImage(const std::string& path, int pixelWidth, int pixelHeight, Pixels& out) override;
    std::shared_ptr<Texture> RenderText(const std::string& utf8, FontFace face, int pixelSize, Color color,
                                        int outlinePixels, Color outline) override;
    Vec2 MeasureText(const std::string& utf8, FontFace face, int pixelSize) override;
    std::shared_ptr<Texture> CreateTexture(int width, int height, std::span<const uint8_t> rgba) override;
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void SetClip(const Rect* clip) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    bool SavePng(const std::string& path) override;

private:
    TTF_Font* Font(FontFace face, int pixelSize, int outline);
    std::shared_ptr<Texture> FromSurface(SDL_Surface* surface);

    SDL_Window* window_;
    SDL_Surface* target_ = nullptr;     // offscreen only
    SDL_Renderer* renderer_ = nullptr;
    std::string fontDir_;
    std::map<std::tuple<int, int, int>, TTF_Font*> fonts_;
    std::vector<uint8_t> lastFrame_;    // straight RGBA of the last finished frame, when captured
    int lastW_ = 0, lastH_ = 0;
    bool captureWindowFrames_ = false;
};

}  // namespace Engine
