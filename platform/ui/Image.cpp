#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/render/TextureCache.h"
#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiPainter.h"

namespace Engine {

Rect Image::DrawnRect(const Rect& rect, Vec2 natural) const {
    if (!preserveAspect || natural.x <= 0 || natural.y <= 0 || rect.w <= 0 || rect.h <= 0) return rect;
    const float scale = std::min(rect.w / natural.x, rect.h / natural.y);
    const Vec2 size = natural * scale;
    return {rect.x + (rect.w - size.x) * 0.5f, rect.y + (rect.h - size.y) * 0.5f, size.x, size.y};
}

void Image::BuildMesh(const Rect& r, float pixelsPerUnit, Color tint, UiMesh& mesh) const {
    const float fill = fillMethod == FillMethod::None ? 1.0f : Clamp01(fillAmount);
    if (fill <= 0 || r.w <= 0 || r.h <= 0) return;
    // Corners get about one segment per 3 pixels of radius: smooth at any size, few triangles when small.
    const float radiusPixels = cornerRadius * pixelsPerUnit;
    const int segments = std::clamp(static_cast<int>(std::ceil(radiusPixels / 3.0f)), 2, 16);
    std::vector<Vec2>& shape = outline_;
    std::vector<Vec2>& piece = piece_;
    if (sprite.empty() && cornerRadius > 0)
        UiGeometry::RoundedRectOutline(r, cornerRadius, segments, shape);
    else
        UiGeometry::RectOutline(r, shape);

    if (fillMethod == FillMethod::Horizontal && fill < 1) {
        if (fillOrigin == FillOrigin::Left)
            UiGeometry::ClipHalfPlane(shape, {r.x + r.w * fill, 0}, {-1, 0});
        else
            UiGeometry::ClipHalfPlane(shape, {r.x + r.w * (1 - fill), 0}, {1, 0});
    }
    if (fillMethod != FillMethod::Radial360 || fill >= 1) {
        UiGeometry::AppendFan(shape, r, {0, 0}, {1, 1}, tint, mesh);
        return;
    }
    // The sweep is cut into pieces of at most a quarter turn: each is the shape inside a cone of two
    // half-planes, which stays convex and becomes one fan.
    const Vec2 centre = r.Center();
    const float sweep = fill * 360.0f;
    for (float from = 0; from < sweep; from += 90.0f) {
        const float to = std::min(sweep, from + 90.0f);
        const float a0 = from * 3.14159265f / 180.0f, a1 = to * 3.14159265f / 180.0f;
        const Vec2 d0{std::sin(a0), -std::cos(a0)}, d1{std::sin(a1), -std::cos(a1)};
        piece = shape;
        UiGeometry::ClipHalfPlane(piece, centre, {-d0.y, d0.x});  // clockwise of the start ray
        UiGeometry::ClipHalfPlane(piece, centre, {d1.y, -d1.x});  // anticlockwise of the end ray
        UiGeometry::AppendFan(piece, r, {0, 0}, {1, 1}, tint, mesh);
    }
}

void Image::Draw(UiPainter& painter, const Rect& rect) {
    const Color tint = drawnColor(painter.alpha());
    if (tint.a <= 0) return;
    const Texture* texture = nullptr;
    Rect drawn = rect;
    if (!sprite.empty()) {
        TextureCache* textures = painter.textures();
        if (!textures) return;
        drawn = DrawnRect(rect, preserveAspect ? textures->NaturalSize(sprite) : Vec2{});
        const Vec2 ppu = painter.pixelsPerUnit();
        // A new size (a scale tween) is made in the background while the nearest one stands in. A picture
        // new to the cache is made at once when the image first shows (the screen is being built), and in
        // the background when it swaps pictures (a portrait, a combo digit mid-song: a frame or two blank).
        bool exact = true;
        texture = textures->Get(sprite, drawn.w * ppu.x, drawn.h * ppu.y, &exact).get();
        if (!texture && !exact && !drawnPicture_) texture = textures->Get(sprite, drawn.w * ppu.x, drawn.h * ppu.y).get();
        if (!texture) return;  // the cache has logged why; a missing picture draws nothing, not a box
        drawnPicture_ = true;
    }
    const Vec2 ppu = painter.pixelsPerUnit();
    BuildMesh(drawn, std::max(ppu.x, ppu.y), tint, painter.BeginMesh());
    painter.DrawMesh(texture);
}

}  // namespace Engine
