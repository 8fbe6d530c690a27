#pragma once
#include <span>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/RenderDevice.h"

namespace Engine {

class TextureCache;

// Triangles being built by a graphic, in its local units until the painter draws them.
struct UiMesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

// What a graphic draws with: the device, the images, and the mapping from the graphic's local units to
// output pixels. The UiSystem sets the graphic's place before each Draw and keeps the clip stack.
class UiPainter {
public:
    UiPainter(RenderDevice& device, TextureCache* textures, float scaleFactor)
        : device_(device), textures_(textures), scale_(scaleFactor) {}

    RenderDevice& device() const { return device_; }
    TextureCache* textures() const { return textures_; }  // nullptr: images are not drawn
    float scaleFactor() const { return scale_; }          // output pixels per canvas unit
    const Affine& matrix() const { return matrix_; }      // local units -> output pixels
    float alpha() const { return alpha_; }                // product of the CanvasGroup alphas above
    Vec2 pixelsPerUnit() const;                           // along the local x and y axes

    // Scratch mesh, emptied; fill it in local units, then DrawMesh.
    UiMesh& BeginMesh() {
        mesh_.Clear();
        return mesh_;
    }
    void DrawMesh(const Texture* texture);  // maps the scratch mesh to pixels and draws it
    void DrawQuad(const Texture* texture, const Rect& local, Color color, Vec2 uvMin = {0, 0},
                  Vec2 uvMax = {1, 1});

    void SetPlace(const Affine& localToPixels, float alpha) {
        matrix_ = localToPixels;
        alpha_ = alpha;
    }
    // Narrows the clip to the pixel bounding box of a local rect; PopClip restores the one before.
    void PushClip(const Rect& local);
    void PopClip();
    bool clipped() const { return !clips_.empty(); }

private:
    RenderDevice& device_;
    TextureCache* textures_;
    float scale_;
    Affine matrix_;
    float alpha_ = 1;
    UiMesh mesh_;
    std::vector<Rect> clips_;
};

}  // namespace Engine
