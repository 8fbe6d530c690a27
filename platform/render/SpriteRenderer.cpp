#include "platform/render/SpriteRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/render/TextureCache.h"
#include "platform/render/WorldRenderLayer.h"

namespace Engine {

Vec2 SpriteRenderer::drawnSize() const {
    if (size.x > 0 && size.y > 0) return size;
    if (image.empty() || pixelsPerUnit <= 0) return {};
    // Without a layer nothing is remembered, so a later call asks again. An image 300 x 200 units
    // large at pixelsPerUnit 100 gives 3 x 2 world units.
    if (naturalFor_ != image) {
        WorldRenderLayer* l = layer();
        if (!l) return {};
        natural_ = l->textures().NaturalSize(image);
        naturalFor_ = image;
    }
    return natural_ / pixelsPerUnit;
}

void SpriteRenderer::LocalRect(Vec2& lo, Vec2& hi) const {
    const Vec2 s = drawnSize();
    lo = {-pivot.x * s.x, -pivot.y * s.y};
    hi = lo + s;
}

void SpriteRenderer::WorldCorners(Vec2 (&out)[4]) const {
    Vec2 lo, hi;
    LocalRect(lo, hi);
    const Affine m = transform().WorldMatrix();
    out[0] = m.Apply({lo.x, hi.y});
    out[1] = m.Apply(hi);
    out[2] = m.Apply({hi.x, lo.y});
    out[3] = m.Apply(lo);
}

Bounds SpriteRenderer::WorldBounds() const {
    Vec2 lo, hi;
    LocalRect(lo, hi);
    if (hi.x <= lo.x || hi.y <= lo.y) return {};
    return Bounds::Transformed(transform().WorldMatrix(), lo, hi);
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (color.a <= 0 || image.empty()) return;
    Vec2 lo, hi;
    LocalRect(lo, hi);
    const Affine m = ctx.view * transform().WorldMatrix();
    const Vec2 corners[4] = {m.Apply({lo.x, hi.y}), m.Apply(hi), m.Apply({hi.x, lo.y}), m.Apply(lo)};
    const float pixelW = (corners[1] - corners[0]).Length();
    const float pixelH = (corners[3] - corners[0]).Length();
    if (pixelW < 0.5f && pixelH < 0.5f) return;

    // Ask the cache only when the drawn size crosses a step: looking the path up for every sprite every
    // frame took 0.1 of the layer's 0.29 ms a frame at 1000 sprites.
    const int stepW = TextureCache::Bucket(pixelW), stepH = TextureCache::Bucket(pixelH);
    if (stepW != textureStepW_ || stepH != textureStepH_ || textureFor_ != image || !textureExact_) {
        // Until the new size is made, the one held (even of the previous image) stands in.
        if (auto got = ctx.textures.Get(image, std::max(1.0f, pixelW), std::max(1.0f, pixelH), &textureExact_);
            got || textureExact_)
            texture_ = std::move(got);
        textureStepW_ = stepW;
        textureStepH_ = stepH;
        textureFor_ = image;
    }
    if (!texture_) return;
    const Vec2 uvMin{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f};
    const Vec2 uvMax{flipX ? 0.0f : 1.0f, flipY ? 0.0f : 1.0f};
    ctx.device.DrawQuad(texture_.get(), corners, color, uvMin, uvMax);
}

}  // namespace Engine
