#pragma once
#include <span>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace Engine {

// Triangles of vector shapes in local units, y up, ready to be put through a matrix and drawn untextured.
// Each Add appends to the mesh with the current colour; angles are degrees counter-clockwise from +x.
class ShapeMesh {
public:
    enum class Gradient { None, Vertical, Horizontal };

    std::vector<Vertex> vertices;  // positions in local units
    std::vector<int> indices;
    Color color = Color::White();

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void AddRect(Vec2 lo, Vec2 hi);
    // Corner radius is clamped to half the shorter side; each corner gets `cornerSegments` steps.
    void AddRoundedRect(Vec2 lo, Vec2 hi, float radius, int cornerSegments);
    // A full ellipse, or a pie slice when the sweep is under 360.
    void AddEllipse(Vec2 centre, Vec2 radii, int segments, float startDegrees = 0, float sweepDegrees = 360);
    // A band `thickness` wide inside the ellipse `radii`; an arc when the sweep is under 360.
    void AddRing(Vec2 centre, Vec2 radii, float thickness, int segments, float startDegrees = 0,
                 float sweepDegrees = 360);
    // A simple polygon (convex or concave, either winding). False, adding nothing, when it has fewer than
    // three corners or cannot be cut into triangles (it crosses itself).
    bool AddPolygon(std::span<const Vec2> points);
    // A line `thickness` wide through the points, mitred at the joins (limited to 4x the half width).
    void AddPolyline(std::span<const Vec2> points, float thickness, bool closed);

    // Recolours every vertex: `top` (or left) to `bottom` (or right) across the box [lo, hi].
    void ApplyGradient(Gradient gradient, Color first, Color second, Vec2 lo, Vec2 hi);

    // Segments for a curve of this radius in pixels so that no chord strays more than a quarter pixel.
    static int SegmentsFor(float radiusPixels, float sweepDegrees = 360);
    // Ear clipping: triangle indices into points (n - 2 triangles), empty when it cannot be cut.
    static std::vector<int> Triangulate(std::span<const Vec2> points);

private:
    int AddVertex(Vec2 p);
};

}  // namespace Engine
