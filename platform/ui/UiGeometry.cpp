/*
 * Makes outlines as point lists, cuts them and turns them into triangles. A shape usually starts
 * as a rect or rounded outline, passes through ClipHalfPlane once per cut, and ends in AppendFan,
 * which relies on it still being convex. The functions keep no state: results go to the caller's
 * vector or mesh, or are returned.
 */
#include "platform/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace Engine::UiGeometry {

void RectOutline(const Rect& r, std::vector<Vec2>& out) {
    out = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
}

void RoundedRectOutline(const Rect& r, float radius, int segments, std::vector<Vec2>& out) {
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    // Square corners need only four points; arcs of zero radius would stack several on each
    // corner.
    if (radius <= 0 || segments < 1) return RectOutline(r, out);
    out.clear();
    constexpr float kQuarter = 1.57079632679f;
    // Corner centres in clockwise order with the angle each arc starts at (y down: -90 degrees is up).
    const Vec2 centres[4] = {{r.x + radius, r.y + radius},
                             {r.x + r.w - radius, r.y + radius},
                             {r.x + r.w - radius, r.y + r.h - radius},
                             {r.x + radius, r.y + r.h - radius}};
    for (int corner = 0; corner < 4; ++corner) {
        // The first arc starts at 180 degrees, the left end of the top-left corner, and turns a
        // quarter clockwise to its top.
        const float start = kQuarter * static_cast<float>(corner + 2);
        // Both ends of the arc are included, giving segments + 1 points per corner: 4 segments
        // make 20 in all. The straight sides are the gaps between one arc's end and the next one's
        // start.
        for (int i = 0; i <= segments; ++i) {
            const float a = start + kQuarter * static_cast<float>(i) / static_cast<float>(segments);
            out.push_back(centres[corner] + Vec2{std::cos(a), std::sin(a)} * radius);
        }
    }
}

void ClipHalfPlane(std::vector<Vec2>& polygon, Vec2 point, Vec2 inward) {
    if (polygon.empty()) return;
    std::vector<Vec2> kept;
    // A straight cut through a convex polygon adds at most one corner overall.
    kept.reserve(polygon.size() + 1);
    auto side = [&](Vec2 p) { return (p.x - point.x) * inward.x + (p.y - point.y) * inward.y; };
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const float sa = side(a), sb = side(b);
        if (sa >= 0) kept.push_back(a);
        // The signs differ here, so the divisor is never zero. Distances 3 and -1 put the crossing
        // at 0.75 of the way from a to b. Only their ratio counts, so inward need not have unit
        // length.
        if ((sa >= 0) != (sb >= 0)) kept.push_back(Vec2::Lerp(a, b, sa / (sa - sb)));
    }
    polygon = std::move(kept);
}

void AppendFan(std::span<const Vec2> polygon, const Rect& uvRect, Vec2 uvMin, Vec2 uvMax, Color color,
               UiMesh& mesh) {
    if (polygon.size() < 3) return;
    // The mesh may already hold other shapes, so the indices start after their vertices.
    const int base = static_cast<int>(mesh.vertices.size());
    const Vec2 uvSpan = uvMax - uvMin;
    for (const Vec2& p : polygon) {
        // A rect without width or height maps to uvMin instead of dividing by zero.
        const float u = uvRect.w > 0 ? (p.x - uvRect.x) / uvRect.w : 0;
        const float v = uvRect.h > 0 ? (p.y - uvRect.y) / uvRect.h : 0;
        mesh.vertices.push_back({p, color, {uvMin.x + u * uvSpan.x, uvMin.y + v * uvSpan.y}});
    }
    // Five points with base 4 give the triangles 4 5 6, 4 6 7 and 4 7 8.
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i) {
        mesh.indices.push_back(base);
        mesh.indices.push_back(base + i);
        mesh.indices.push_back(base + i + 1);
    }
}

float Area(std::span<const Vec2> polygon) {
    float twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    // The sum's sign depends on the winding, so it is dropped.
    return std::fabs(twice) * 0.5f;
}

Rect TransformedBounds(const Affine& m, const Rect& r) {
    const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}),
                             m.Apply({r.x, r.y + r.h})};
    Vec2 lo = corners[0], hi = corners[0];
    // After a turn any corner can be the outermost, so all four are compared.
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace Engine::UiGeometry
