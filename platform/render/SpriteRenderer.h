#pragma once
#include <memory>
#include <string>

#include "platform/render/Renderer.h"

namespace Engine {

// An image in the world, drawn with its object's world matrix. SVG images are rasterised at the size they
// cover on screen (through the TextureCache's size steps), so they stay sharp at any zoom.
class SpriteRenderer : public Renderer {
public:
    std::string image;          // path under the asset folder, e.g. "art/arrows/arrow_up.svg"
    Vec2 size{0, 0};            // world units; 0 x 0: the image's natural size / pixelsPerUnit
    float pixelsPerUnit = 100;  // image units per world unit when size is 0 x 0
    Vec2 pivot{0.5f, 0.5f};     // 0..1 of the size; (0, 0) is the bottom-left corner, at the object's origin
    Color color = Color::White();  // tint, multiplied with the image; alpha 0 draws nothing
    bool flipX = false;            // mirrors the image inside its rectangle; the pivot stays put
    bool flipY = false;

    // The size drawn, in world units (natural size only once a render layer can read the image).
    Vec2 drawnSize() const;
    // Corners in world units: top-left, top-right, bottom-right, bottom-left of the image as seen unflipped.
    void WorldCorners(Vec2 (&out)[4]) const;

    Bounds WorldBounds() const override;
    void Draw(DrawContext& ctx) override;

private:
    void LocalRect(Vec2& lo, Vec2& hi) const;

    mutable std::string naturalFor_;  // image whose natural size is remembered
    mutable Vec2 natural_;
    std::string textureFor_;  // image and size steps of the texture held
    int textureStepW_ = -1, textureStepH_ = -1;
    bool textureExact_ = true;  // false: a stand-in while the cache makes this size
    std::shared_ptr<Texture> texture_;
};

}  // namespace Engine
