/*
 * Maps shapes from a graphic's local units to output pixels, passes them to the render device and
 * keeps the stack of clip rects. All draws share one scratch mesh, so its contents last only until
 * the next BeginMesh.
 */
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Vec2 UiPainter::pixelsPerUnit() const {
    return {std::hypot(matrix_.a, matrix_.b), std::hypot(matrix_.c, matrix_.d)};
}

void UiPainter::DrawMesh(const Texture* texture) {
    if (mesh_.indices.empty()) return;
    // Converts in place: a second DrawMesh without refilling the mesh would apply the matrix
    // twice.
    for (Vertex& v : mesh_.vertices) v.position = matrix_.Apply(v.position);
    device_.DrawTriangles(texture, mesh_.vertices, mesh_.indices);
}

void UiPainter::DrawQuad(const Texture* texture, const Rect& r, Color color, Vec2 uvMin, Vec2 uvMax) {
    UiMesh& m = BeginMesh();
    m.vertices = {{{r.x, r.y}, color, uvMin},
                  {{r.x + r.w, r.y}, color, {uvMax.x, uvMin.y}},
                  {{r.x + r.w, r.y + r.h}, color, uvMax},
                  {{r.x, r.y + r.h}, color, {uvMin.x, uvMax.y}}};
    m.indices = {0, 1, 2, 0, 2, 3};
    DrawMesh(texture);
}

void UiPainter::PushClip(const Rect& r) {
    const Vec2 corners[4] = {matrix_.Apply({r.x, r.y}), matrix_.Apply({r.x + r.w, r.y}),
                             matrix_.Apply({r.x + r.w, r.y + r.h}), matrix_.Apply({r.x, r.y + r.h})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    Rect clip{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    // Each entry already includes the ones below it, so PopClip only has to go back to the
    // previous entry.
    if (!clips_.empty()) clip = clip.Intersect(clips_.back());
    clips_.push_back(clip);
    // Set after push_back, which may move the stored rects to new memory.
    device_.SetClip(&clips_.back());
}

void UiPainter::PopClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    device_.SetClip(clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace Engine
