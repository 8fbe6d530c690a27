/*
 * Tessellates rectangles, ellipses, rings, polygons and lines into one vertex list and one index
 * list. The Add methods append vertices through AddVertex and build indices from the positions it
 * gave them, so several shapes can share a mesh. Filled curves are fans round a hub vertex, bands
 * are strips of vertex pairs, and polygons go through Triangulate. ApplyGradient recolours what is
 * already there, so it has to follow the Adds.
 */
#include "platform/render/ShapeMesh.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Positive when b lies counter-clockwise of a, negative when clockwise, zero when they are
// parallel.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Inside means the point is never on opposite sides of two edges, which works for either winding.
// A zero counts as neither side, so points on an edge are inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// A zero vector comes back as zero instead of dividing by zero; AddPolyline relies on this when
// two opposite normals cancel.
Vec2 Normalized(Vec2 v) {
    const float len = v.Length();
    return len > 0 ? v / len : Vec2{};
}

}  // namespace

int ShapeMesh::AddVertex(Vec2 p) {
    vertices.push_back({p, color, {0, 0}});
    return static_cast<int>(vertices.size()) - 1;
}

void ShapeMesh::AddRect(Vec2 lo, Vec2 hi) {
    const int a = AddVertex({lo.x, hi.y}), b = AddVertex(hi), c = AddVertex({hi.x, lo.y}), d = AddVertex(lo);
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

void ShapeMesh::AddRoundedRect(Vec2 lo, Vec2 hi, float radius, int cornerSegments) {
    // A box 4 by 2 caps the radius at 1, where the short sides become half circles.
    const float r = std::clamp(radius, 0.0f, std::min(hi.x - lo.x, hi.y - lo.y) * 0.5f);
    if (r <= 0 || cornerSegments < 1) return AddRect(lo, hi);
    // A fan from the centre around the outline: corners counter-clockwise from the top-right.
    const Vec2 centre = (lo + hi) * 0.5f;
    const int hub = AddVertex(centre);
    const Vec2 corners[4] = {
        {hi.x - r, hi.y - r}, {lo.x + r, hi.y - r}, {lo.x + r, lo.y + r}, {hi.x - r, lo.y + r}};
    const int first = static_cast<int>(vertices.size());
    // Each corner emits both ends of its arc, so the straight sides appear as fan edges from one
    // corner's last point to the next one's first. With 4 segments per corner the outline has 4 *
    // 5 = 20 points.
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= cornerSegments; ++i) {
            const float a = (90.0f * k + 90.0f * i / cornerSegments) * kDegToRad;
            AddVertex(corners[k] + Vec2{std::cos(a), std::sin(a)} * r);
        }
    const int count = static_cast<int>(vertices.size()) - first;
    for (int i = 0; i < count; ++i) indices.insert(indices.end(), {hub, first + i, first + (i + 1) % count});
}

void ShapeMesh::AddEllipse(Vec2 centre, Vec2 radii, int segments, float startDegrees, float sweepDegrees) {
    segments = std::max(segments, 3);
    const float sweep = std::clamp(sweepDegrees, -360.0f, 360.0f);
    const bool full = std::fabs(sweep) >= 360.0f;
    const int hub = AddVertex(centre);
    const int first = static_cast<int>(vertices.size());
    // A full turn reuses its first point as its last, while a slice needs its own end point: 8
    // segments take 8 points or 9.
    const int points = full ? segments : segments + 1;
    for (int i = 0; i < points; ++i) {
        const float a = (startDegrees + sweep * i / segments) * kDegToRad;
        AddVertex(centre + Vec2{std::cos(a) * radii.x, std::sin(a) * radii.y});
    }
    for (int i = 0; i < segments; ++i)
        indices.insert(indices.end(), {hub, first + i, first + (full ? (i + 1) % points : i + 1)});
}

void ShapeMesh::AddRing(Vec2 centre, Vec2 radii, float thickness, int segments, float startDegrees,
                        float sweepDegrees) {
    segments = std::max(segments, 3);
    const float sweep = std::clamp(sweepDegrees, -360.0f, 360.0f);
    const bool full = std::fabs(sweep) >= 360.0f;
    // A thickness beyond a radius stops at the centre on that axis, so the inner edge never flips
    // to the other side.
    const Vec2 inner{std::max(0.0f, radii.x - thickness), std::max(0.0f, radii.y - thickness)};
    const int first = static_cast<int>(vertices.size());
    const int points = full ? segments : segments + 1;
    for (int i = 0; i < points; ++i) {
        const float a = (startDegrees + sweep * i / segments) * kDegToRad;
        const Vec2 dir{std::cos(a), std::sin(a)};
        AddVertex(centre + dir.Scaled(radii));
        AddVertex(centre + dir.Scaled(inner));
    }
    for (int i = 0; i < segments; ++i) {
        // Vertices alternate outer, inner. With first = 0, segment 2 joins the pair 4, 5 to the
        // pair 6, 7; in a full ring the modulo leads the last segment back to the first pair.
        const int o0 = first + 2 * i, i0 = o0 + 1;
        const int o1 = first + 2 * ((i + 1) % points), i1 = o1 + 1;
        indices.insert(indices.end(), {o0, o1, i1, o0, i1, i0});
    }
}

std::vector<int> ShapeMesh::Triangulate(std::span<const Vec2> points) {
    const int n = static_cast<int>(points.size());
    std::vector<int> out;
    if (n < 3) return out;
    // The sum is twice the signed area, so its sign tells the winding.
    float area = 0;
    for (int i = 0; i < n; ++i) area += Cross(points[i], points[(i + 1) % n]);
    if (area == 0) return out;
    // Work counter-clockwise so that a convex corner always has a positive cross product.
    std::vector<int> ring(n);
    // Only the visiting order is reversed; the entries still index the caller's points. Four
    // clockwise corners become 3, 2, 1, 0.
    for (int i = 0; i < n; ++i) ring[i] = area > 0 ? i : n - 1 - i;
    out.reserve(static_cast<size_t>(n - 2) * 3);
    int guard = 0;
    size_t i = 0;
    // Each cut removes one corner until three are left: five points take two cuts plus the final
    // triangle.
    while (ring.size() > 3) {
        const size_t m = ring.size();
        const int ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
        const Vec2 a = points[ia], b = points[ib], c = points[ic];
        // An ear is a strictly convex corner whose triangle holds no other remaining corner;
        // reflex and straight corners fail here at once.
        bool ear = Cross(b - a, c - b) > 0;
        for (size_t k = 0; ear && k < m; ++k) {
            const int j = ring[k];
            if (j == ia || j == ib || j == ic) continue;
            if (InTriangle(points[j], a, b, c)) ear = false;
        }
        if (ear) {
            out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i % m));
            guard = 0;
            // Cutting the last entry leaves i past the end, so the search wraps to the start.
            if (i >= ring.size()) i = 0;
        } else {
            i = (i + 1) % m;
            // A full lap without an ear: the outline crosses itself.
            if (++guard > static_cast<int>(m)) return {};
        }
    }
    out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

bool ShapeMesh::AddPolygon(std::span<const Vec2> points) {
    const std::vector<int> tri = Triangulate(points);
    if (tri.empty()) return false;
    // Triangulate numbers its points from 0, so its indices are shifted past the vertices already
    // in the mesh.
    const int first = static_cast<int>(vertices.size());
    for (Vec2 p : points) AddVertex(p);
    for (int t : tri) indices.push_back(first + t);
    return true;
}

void ShapeMesh::AddPolyline(std::span<const Vec2> points, float thickness, bool closed) {
    const int n = static_cast<int>(points.size());
    if (n < 2 || thickness <= 0) return;
    const float half = thickness * 0.5f;
    const int first = static_cast<int>(vertices.size());
    for (int i = 0; i < n; ++i) {
        const bool hasPrev = closed || i > 0, hasNext = closed || i < n - 1;
        const Vec2 p = points[i];
        const Vec2 dirIn = hasPrev ? Normalized(p - points[(i + n - 1) % n]) : Vec2{};
        const Vec2 dirOut = hasNext ? Normalized(points[(i + 1) % n] - p) : Vec2{};
        // Directions turned a quarter left, so p + offset is the left edge of the line and p -
        // offset the right.
        const Vec2 nIn{-dirIn.y, dirIn.x}, nOut{-dirOut.y, dirOut.x};
        Vec2 offset;
        if (!hasPrev)
            offset = nOut * half;
        else if (!hasNext)
            offset = nIn * half;
        else {
            const Vec2 miter = Normalized(nIn + nOut);
            // Cosine of half the turn. Dividing by it keeps the band's width through the join: a
            // right angle gives about 0.707, so the offset grows to 1.41 * half. Below 0.25 the 4x
            // limit takes over.
            const float cosHalf = miter.x * nOut.x + miter.y * nOut.y;
            // A turn back on itself has no miter; fall back to the outgoing normal.
            offset = cosHalf > 1e-4f ? miter * std::min(half / cosHalf, half * 4.0f) : nOut * half;
        }
        AddVertex(p + offset);
        AddVertex(p - offset);
    }
    // A closed line has one more segment, from the last point back to the first.
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const int a = first + 2 * i, b = first + 2 * ((i + 1) % n);
        indices.insert(indices.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
}

void ShapeMesh::ApplyGradient(Gradient gradient, Color first, Color second, Vec2 lo, Vec2 hi) {
    for (Vertex& v : vertices) {
        // Stays 0 when the box has no extent along the gradient, which gives every vertex the
        // first colour.
        float t = 0;
        if (gradient == Gradient::Vertical && hi.y > lo.y)
            t = (hi.y - v.position.y) / (hi.y - lo.y);
        else if (gradient == Gradient::Horizontal && hi.x > lo.x)
            t = (v.position.x - lo.x) / (hi.x - lo.x);
        v.color = gradient == Gradient::None ? first : Color::Lerp(first, second, Clamp01(t));
    }
}

int ShapeMesh::SegmentsFor(float radiusPixels, float sweepDegrees) {
    const float fraction = std::clamp(std::fabs(sweepDegrees) / 360.0f, 0.0f, 1.0f);
    if (radiusPixels <= 1) return std::max(3, static_cast<int>(std::ceil(8 * fraction)));
    // The angle whose chord bows 0.25 pixels from the arc, from radius * (1 - cos(step / 2)) =
    // 0.25. A radius of 50 gives about 0.2 radians, so 32 segments for a full turn and 8 for 90
    // degrees.
    const float step = 2 * std::acos(std::max(-1.0f, 1.0f - 0.25f / radiusPixels));
    const int full = static_cast<int>(std::ceil(2 * 3.14159265358979f / step));
    const int least = std::max(3, static_cast<int>(std::ceil(8 * fraction)));
    // The cap of 256 wins over the quarter-pixel goal for full circles beyond a radius of roughly
    // 3300 pixels.
    return std::clamp(static_cast<int>(std::ceil(full * fraction)), least, 256);
}

}  // namespace Engine
