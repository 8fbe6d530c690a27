#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

// A picture on the GPU (or in the software renderer). Sizes in pixels.
class Texture {
public:
    virtual ~Texture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

struct Vertex {
    Vec2 position;   // output pixels, y down
    Color color;     // multiplied with the texture
    Vec2 uv;         // 0..1 across the texture
};

// Straight RGBA8 pixels in memory, rows top to bottom.
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

enum class FontFace { Display, Text, TextBold };  // League Spartan Bold for titles and numbers, DejaVu for text

// Draws triangles in output pixels. The SDL renderer and the offscreen software renderer implement it.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual int width() const = 0;                        // output size in pixels
    virtual int height() const = 0;
    virtual void BeginFrame(Color clear) = 0;             // clears the target
    virtual void EndFrame() = 0;                          // presents (no-op offscreen)

    // An image file rasterised at the given pixel size (SVG at exactly that size; bitmaps scaled);
    // 0 for both keeps the file's own size. nullptr with a logged warning when unreadable.
    virtual std::shared_ptr<Texture> LoadImage(const std::string& path, int pixelWidth, int pixelHeight) = 0;
    // LoadImage's pixels without the texture: safe on any thread, so images can be rasterised off the
    // frame and given to CreateTexture on it. False when unreadable, or when this device cannot.
    virtual bool RasteriseImage(const std::string& path, int pixelWidth, int pixelHeight, Pixels& out) {
        (void)path, (void)pixelWidth, (void)pixelHeight, (void)out;
        return false;
    }
    // A line of text rendered once; outline in pixels around the glyphs (0: none). nullptr for "".
    virtual std::shared_ptr<Texture> RenderText(const std::string& utf8, FontFace face, int pixelSize, Color color,
                                                int outlinePixels = 0, Color outline = Color::Black()) = 0;
    // Size of a line of text in pixels, without rendering it.
    virtual Vec2 MeasureText(const std::string& utf8, FontFace face, int pixelSize) = 0;
    // A texture from straight RGBA8 pixels (width*height*4 bytes), e.g. a procedural gradient.
    virtual std::shared_ptr<Texture> CreateTexture(int width, int height, std::span<const uint8_t> rgba) = 0;

    virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) = 0;      // texture nullptr: plain colour
    virtual void SetClip(const Rect* clip) = 0;           // pixels; nullptr: whole target

    // The last finished frame as straight RGBA8, rows top to bottom.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    virtual bool SavePng(const std::string& path) = 0;   // the last finished frame

    // Draws a textured or plain quad given its four corners (top-left, top-right, bottom-right, bottom-left).
    void DrawQuad(const Texture* texture, const Vec2 (&corners)[4], Color color,
                  Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});
    void FillRect(const Rect& r, Color color);
};

}  // namespace Engine
