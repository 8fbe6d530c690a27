/*
 * Turns the shape's settings into triangles on every draw and sends them to the device in output
 * pixels. Draw combines the camera view with the object's matrix, derives the pixel scale from the
 * result and has BuildMesh choose the curve detail from it. LocalBox gives culling, curves and
 * gradients the same local box. Only a polygon's triangulation is kept between draws.
 */
#include "platform/render/ShapeRenderer.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Engine {

void ShapeRenderer::LocalBox(Vec2& lo, Vec2& hi) const {
    if (shape == Shape::Polygon || shape == Shape::Line) {
        Bounds b;
        for (Vec2 p : points) b.Add(p);
        if (shape == Shape::Line) b.Expand(thickness * 2);  // mitres reach up to 4 half-widths out
        lo = b.min;
        hi = b.max;
        return;
    }
    // A size of 2 by 1 with pivot (0.5, 0.5) runs from (-1, -0.5) to (1, 0.5).
    lo = {-pivot.x * size.x, -pivot.y * size.y};
    hi = lo + size;
}

Bounds ShapeRenderer::WorldBounds() const {
    Vec2 lo, hi;
    LocalBox(lo, hi);
    // Written as a negation so that NaN fails it too, along with the inverted box of a negative
    // size.
    if (!(hi.x >= lo.x && hi.y >= lo.y)) return {};
    return Bounds::Transformed(transform().WorldMatrix(), lo, hi);
}

void ShapeRenderer::BuildMesh(ShapeMesh& mesh, float pixelsPerLocalUnit) {
    mesh.Clear();
    mesh.color = color;
    Vec2 lo, hi;
    LocalBox(lo, hi);
    const Vec2 centre = (lo + hi) * 0.5f, radii = (hi - lo) * 0.5f;
    // The larger radius sets the detail, so a stretched ellipse stays smooth along its long axis.
    const float radiusPixels = std::max(radii.x, radii.y) * pixelsPerLocalUnit;
    switch (shape) {
        case Shape::Rectangle:
            mesh.AddRect(lo, hi);
            break;
        case Shape::RoundedRectangle:
            mesh.AddRoundedRect(lo, hi, cornerRadius,
                                std::max(1, ShapeMesh::SegmentsFor(cornerRadius * pixelsPerLocalUnit, 90)));
            break;
        case Shape::Ellipse:
            mesh.AddEllipse(centre, radii, ShapeMesh::SegmentsFor(radiusPixels, sweepAngle), startAngle,
                            sweepAngle);
            break;
        case Shape::Ring:
            mesh.AddRing(centre, radii, thickness, ShapeMesh::SegmentsFor(radiusPixels, sweepAngle),
                         startAngle, sweepAngle);
            break;
        case Shape::Polygon:
            // Ear clipping is costly, so it runs again only when the points differ from the copy
            // it last used. A failed outline is remembered as an empty list and is not retried
            // until it changes.
            if (points != triangulatedFor_) {
                triangulatedFor_ = points;
                triangles_ = ShapeMesh::Triangulate(points);
                if (triangles_.empty() && !badPolygonLogged_) {
                    Log::Warn("shape on ", gameObject().name, ": polygon of ", points.size(),
                              " points cannot be filled (it crosses itself or has no area)");
                    // Never reset, so one renderer warns at most once, even if its points change
                    // to another bad outline.
                    badPolygonLogged_ = true;
                }
            }
            if (triangles_.empty()) break;
            for (Vec2 p : points) mesh.vertices.push_back({p, color, {0, 0}});
            mesh.indices = triangles_;
            break;
        case Shape::Line:
            mesh.AddPolyline(points, thickness, closed);
            break;
    }
    if (gradient != Gradient::None) mesh.ApplyGradient(gradient, color, gradientColor, lo, hi);
}

void ShapeRenderer::Draw(DrawContext& ctx) {
    // With a gradient, either end being visible is enough to draw.
    if (color.a <= 0 && (gradient == Gradient::None || gradientColor.a <= 0)) return;
    const Affine m = ctx.view * transform().WorldMatrix();
    // The determinant is the area scale, so its root averages uneven axes: 2 and 8 pixels per unit
    // give 4.
    const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));  // pixels per local unit, averaged
    BuildMesh(mesh_, scale);
    if (mesh_.indices.empty()) return;
    ctx.vertices.resize(mesh_.vertices.size());
    for (size_t i = 0; i < mesh_.vertices.size(); ++i)
        ctx.vertices[i] = {m.Apply(mesh_.vertices[i].position), mesh_.vertices[i].color, {0, 0}};
    // The mesh was cleared before building, so its indices start at 0 and fit the transformed
    // vertices unchanged.
    ctx.device.DrawTriangles(nullptr, ctx.vertices, mesh_.indices);
}

}  // namespace Engine
