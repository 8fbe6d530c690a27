/*
 * Draws textures, text and triangles through an SDL_Renderer that targets either a window or an
 * offscreen surface. Images and text are first made as SDL surfaces in memory, then FromSurface
 * uploads them and hands back a shared Texture. DrawTriangles puts those textures on screen
 * between BeginFrame and EndFrame. Which target is in use decides how a frame ends and whether its
 * pixels can be read back. Fonts are opened on first use and kept until the device goes.
 */
#include "platform/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "platform/engine/Log.h"

namespace Engine {
namespace {

// Owns one SDL texture and remembers its size. SDL ties a texture to the renderer that made it, so
// release these before the device is destroyed.
class SdlTexture : public Texture {
public:
    SdlTexture(SDL_Texture* t, int w, int h) : texture(t), w_(w), h_(h) {}
    ~SdlTexture() override { SDL_DestroyTexture(texture); }
    int width() const override { return w_; }
    int height() const override { return h_; }
    SDL_Texture* texture;

private:
    int w_, h_;
};

// Clamps first, as converting an out-of-range float to a byte is undefined, then rounds to
// nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Only `s` is lowercased, so the suffix must be given in lower case: "Logo.SVG" matches ".svg".
// The length check keeps s.end() - n inside the string.
bool EndsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    return std::equal(s.end() - n, s.end(), suffix, [](char a, char b) { return std::tolower(a) == b; });
}

// The file's pixels at the size asked for; any thread (SDL_image's SVG rasteriser keeps no shared state).
SDL_Surface* LoadSurface(const std::string& path, int pixelWidth, int pixelHeight) {
    // The caller owns the surface returned, or gets nullptr when the file cannot be read.
    SDL_Surface* surface = nullptr;
    if (EndsWith(path, ".svg")) {
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (rw) {
            // An SVG is drawn at the wanted size instead of being scaled afterwards, so it stays
            // sharp. A 0 for one side lets SDL_image work it out from the other and keep the
            // proportions.
            surface = IMG_LoadSizedSVG_RW(rw, std::max(0, pixelWidth), std::max(0, pixelHeight));
            // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here.
            SDL_RWclose(rw);
        }
    } else {
        surface = IMG_Load(path.c_str());
        // Other formats are scaled only when both sides are given and differ from the file's;
        // otherwise the picture keeps its own size.
        if (surface && pixelWidth > 0 && pixelHeight > 0 && (surface->w != pixelWidth || surface->h != pixelHeight)) {
            SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_RGBA32);
            SDL_Rect dst{0, 0, pixelWidth, pixelHeight};
            SDL_BlitScaled(surface, nullptr, scaled, &dst);
            SDL_FreeSurface(surface);
            surface = scaled;
        }
    }
    return surface;
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Window* window, int width, int height, std::string fontDir)
    : window_(window), fontDir_(std::move(fontDir)) {
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (window_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        // A software renderer on the same window is the fallback when no accelerated one can be
        // made.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    } else {
        // The renderer draws straight into this surface's memory, which is what ReadPixels copies
        // out.
        target_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        if (target_) renderer_ = SDL_CreateSoftwareRenderer(target_);
    }
    if (!renderer_) {
        Log::Error("cannot create a renderer: ", SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (window_) {
        // Which renderer a window got says most about a slow machine's frame rate.
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) == 0)
            Log::Info("renderer: ", info.name ? info.name : "?",
                      (info.flags & SDL_RENDERER_ACCELERATED) ? " (accelerated)" : " (software)");
    }
    // A failure here leaves ok() true: pictures still draw and only text is lost. The check avoids
    // a second TTF_Init, which SdlPlatform's single TTF_Quit would not balance.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) Log::Error("cannot start the font renderer: ", TTF_GetError());
}

// The renderer goes before the surface it draws into. The window is not destroyed here; it belongs
// to whoever passed it in.
SdlRenderDevice::~SdlRenderDevice() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
}

// Output pixels, not window units, asked of SDL each time so that a resize shows at once; 0
// without a renderer.
int SdlRenderDevice::width() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderDevice::height() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderDevice::BeginFrame(Color clear) {
    // A clip left over from the last frame would otherwise cut this frame's drawing.
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color c = ToSdl(clear);
    // The clear colour's alpha is ignored; the frame always starts opaque.
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::EndFrame() {
    // There is nothing to present offscreen. SDL batches its draw calls, so the flush is what gets
    // them into target_.
    if (target_) {
        SDL_RenderFlush(renderer_);
        return;
    }
    SDL_RenderPresent(renderer_);
}

// Takes over the surface and frees it on success and failure alike, so callers must not touch it
// afterwards. A null surface simply gives nullptr.
std::shared_ptr<Texture> SdlRenderDevice::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    // Read before the surface is freed, as the texture object needs the size afterwards.
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!t) {
        Log::Warn("cannot make a texture: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return std::make_shared<SdlTexture>(t, w, h);
}

// Uploads through the renderer, so it belongs on the thread that draws. RasteriseImage does the
// file work alone.
std::shared_ptr<Texture> SdlRenderDevice::LoadImage(const std::string& path, int pixelWidth, int pixelHeight) {
    SDL_Surface* surface = LoadSurface(path, pixelWidth, pixelHeight);
    if (!surface) {
        Log::Warn("cannot read image ", path, ": ", IMG_GetError());
        return nullptr;
    }
    return FromSurface(surface);
}

// Needs no renderer and logs nothing, so the slow part of loading can run elsewhere and
// CreateTexture can upload the result later. `out` is written only once loading and conversion
// have both worked.
bool SdlRenderDevice::RasteriseImage(const std::string& path, int pixelWidth, int pixelHeight, Pixels& out) {
    SDL_Surface* loaded = LoadSurface(path, pixelWidth, pixelHeight);
    if (!loaded) return false;
    // RGBA32 means the bytes R, G, B, A in that order on any machine, whatever format the file
    // had.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    // Copied row by row because a surface's pitch may be wider than its pixels, while `out` has no
    // padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return true;
}

TTF_Font* SdlRenderDevice::Font(FontFace face, int pixelSize, int outline) {
    // The outline width is a setting of the open font, so each width needs a font of its own.
    // Sharing one would change text already using it.
    const auto key = std::make_tuple(static_cast<int>(face), pixelSize, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const char* file = face == FontFace::Display ? "LeagueSpartan-Bold.otf"
                       : face == FontFace::TextBold ? "DejaVuSans-Bold.ttf"
                                                    : "DejaVuSans.ttf";
    const std::string path = fontDir_ + "/" + file;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        Log::Warn("cannot open font ", path, ": ", TTF_GetError());
        // The failure is remembered too, so a missing font is looked for and logged once per face,
        // size and outline, not on every draw.
        fonts_[key] = nullptr;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_[key] = font;
    return font;
}

// Outlined text is two renderings: the wider outline below, the plain text on top. The texture is
// therefore bigger than MeasureText says by the outline on each side.
std::shared_ptr<Texture> SdlRenderDevice::RenderText(const std::string& utf8, FontFace face, int pixelSize,
                                                     Color color, int outlinePixels, Color outline) {
    if (utf8.empty() || pixelSize <= 0) return nullptr;
    TTF_Font* font = Font(face, pixelSize, 0);
    if (!font) return nullptr;
    SDL_Surface* inner = TTF_RenderUTF8_Blended(font, utf8.c_str(), ToSdl(color));
    if (!inner) return nullptr;
    if (outlinePixels <= 0) return FromSurface(inner);

    TTF_Font* outer = Font(face, pixelSize, outlinePixels);
    SDL_Surface* ring = outer ? TTF_RenderUTF8_Blended(outer, utf8.c_str(), ToSdl(outline)) : nullptr;
    // Without the outline the plain text is still worth showing.
    if (!ring) return FromSurface(inner);
    SDL_Surface* both = SDL_ConvertSurfaceFormat(ring, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(ring);
    SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
    // The outlined rendering grows by outlinePixels on every side, so the inner text moves in by
    // the same amount. With an outline of 3, 40 x 20 text sits at (3, 3) in a 46 x 26 picture.
    SDL_Rect at{outlinePixels, outlinePixels, inner->w, inner->h};
    SDL_BlitSurface(inner, nullptr, both, &at);
    SDL_FreeSurface(inner);
    return FromSurface(both);
}

Vec2 SdlRenderDevice::MeasureText(const std::string& utf8, FontFace face, int pixelSize) {
    TTF_Font* font = Font(face, pixelSize, 0);
    int w = 0, h = 0;
    if (font && !utf8.empty()) TTF_SizeUTF8(font, utf8.c_str(), &w, &h);
    else if (font) h = TTF_FontHeight(font);
    return {static_cast<float>(w), static_cast<float>(h)};
}

std::shared_ptr<Texture> SdlRenderDevice::CreateTexture(int width, int height, std::span<const uint8_t> rgba) {
    // The size is checked before any copying: 2 x 2 needs 16 bytes. Extra bytes are ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba.data() + static_cast<size_t>(y) * width * 4,
                    static_cast<size_t>(width) * 4);
    return FromSurface(s);
}

void SdlRenderDevice::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices) {
    if (vertices.empty()) return;
    std::vector<SDL_Vertex> v(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        v[i].position = {vertices[i].position.x, vertices[i].position.y};
        v[i].color = ToSdl(vertices[i].color);
        v[i].tex_coord = {vertices[i].uv.x, vertices[i].uv.y};
    }
    // The cast is unchecked, so the texture must be one this device made. Null draws plain vertex
    // colours.
    SDL_Texture* t = texture ? static_cast<const SdlTexture*>(texture)->texture : nullptr;
    // With no indices SDL takes the vertices in order, three to a triangle.
    SDL_RenderGeometry(renderer_, t, v.data(), static_cast<int>(v.size()), indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
}

// Null lifts the clip. Otherwise it holds until the next SetClip or BeginFrame.
void SdlRenderDevice::SetClip(const Rect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // The position is cut down to a whole pixel and the size rounded: x 10.7 with w 20.5 becomes
    // 10 and 21.
    SDL_Rect r{static_cast<int>(clip->x), static_cast<int>(clip->y), static_cast<int>(clip->w + 0.5f),
               static_cast<int>(clip->h + 0.5f)};
    SDL_RenderSetClipRect(renderer_, &r);
}

// Works only offscreen; with a window it returns false and leaves the arguments as they were.
bool SdlRenderDevice::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!target_) return false;
    // Draw calls still waiting in SDL's batch would be missing from the copy.
    SDL_RenderFlush(renderer_);
    width = target_->w;
    height = target_->h;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(y) * width * 4,
                    static_cast<const uint8_t*>(target_->pixels) + y * target_->pitch, static_cast<size_t>(width) * 4);
    return true;
}

bool SdlRenderDevice::SavePng(const std::string& path) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        Log::Warn("screenshots need the offscreen renderer");
        return false;
    }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the frame is opaque; keep viewers from showing holes
    // This surface borrows rgba's memory instead of copying it, so rgba has to live until the PNG
    // is written, and freeing the surface does not free the pixels. The rows are packed, hence a
    // pitch of w * 4.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Warn("cannot write ", path, ": ", IMG_GetError());
    if (s) SDL_FreeSurface(s);
    return ok;
}

}  // namespace Engine
