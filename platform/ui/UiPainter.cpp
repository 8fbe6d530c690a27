/*
 * Maps shapes from a graphic's local units to pixels and hands them to the device, together with
 * the current clip. SetPlace has to come before drawing or clipping, since both use its matrix.
 */
#include "platform/ui/UiPainter.h"

#include <cmath>

#include "platform/ui/UiGeometry.h"

namespace Engine {

Vec2 UiPainter::pixelsPerUnit() const {
    return {std::hypot(matrix_.a, matrix_.b), std::hypot(matrix_.c, matrix_.d)};
}

void UiPainter::DrawMesh(const Texture* texture) {
    if (mesh_.indices.empty()) return;
    // Converts the scratch mesh in place, so each mesh needs its own BeginMesh; drawing it twice
    // would apply the matrix twice.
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
    Rect clip = UiGeometry::TransformedBounds(matrix_, r);
    if (!clips_.empty()) clip = clip.Intersect(clips_.back());
    clips_.push_back(clip);
    // Passed again on each push, because growing the vector can move its elements.
    device_.SetClip(&clips_.back());
}

void UiPainter::PopClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    device_.SetClip(clips_.empty() ? nullptr : &clips_.back());
}

}  // namespace Engine
