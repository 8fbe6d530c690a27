/*
 * Splits quads and axis-aligned rectangles into two triangles each and hands them to the device's
 * own DrawTriangles.
 */
#include "platform/render/RenderDevice.h"

namespace Engine {

void RenderDevice::DrawQuad(const Texture* texture, const Vec2 (&c)[4], Color color, Vec2 uvMin, Vec2 uvMax) {
    const Vertex v[4] = {
        {c[0], color, {uvMin.x, uvMin.y}},
        {c[1], color, {uvMax.x, uvMin.y}},
        {c[2], color, {uvMax.x, uvMax.y}},
        {c[3], color, {uvMin.x, uvMax.y}},
    };
    // Both triangles share the diagonal from corner 0 to corner 2, so the corners must follow the
    // outline.
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    DrawTriangles(texture, v, indices);
}

void RenderDevice::FillRect(const Rect& r, Color color) {
    const Vec2 c[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    DrawQuad(nullptr, c, color);
}

}  // namespace Engine
