#pragma once
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/ShapeMesh.h"

namespace Engine {

// A vector shape in the world, tessellated each time it is drawn at the detail its on-screen size needs,
// drawn untextured with its object's world matrix.
class ShapeRenderer : public Renderer {
public:
    enum class Shape { Rectangle, RoundedRectangle, Ellipse, Ring, Polygon, Line };
    using Gradient = ShapeMesh::Gradient;

    Shape shape = Shape::Rectangle;
    Vec2 size{1, 1};            // world units: the box of a rectangle, ellipse or ring
    Vec2 pivot{0.5f, 0.5f};     // 0..1 of that box, (0, 0) bottom-left at the object's origin
    float cornerRadius = 0.1f;  // rounded rectangle, world units
    float thickness = 0.1f;     // ring band and line width, world units
    float startAngle = 0;       // ellipse slice and ring arc: degrees counter-clockwise from +x
    float sweepAngle = 360;
    std::vector<Vec2> points;  // polygon corners or line points, local units (pivot not used)
    bool closed = false;       // line: joins the last point to the first
    Color color = Color::White();
    Color gradientColor = Color::White();
    Gradient gradient = Gradient::None;  // Vertical: color at the top to gradientColor at the bottom;
                                         // Horizontal: color at the left to gradientColor at the right

    Bounds WorldBounds() const override;
    void Draw(DrawContext& ctx) override;

    // The shape's triangles in local units for a given pixels-per-unit (what Draw puts on screen).
    void BuildMesh(ShapeMesh& mesh, float pixelsPerLocalUnit);

private:
    void LocalBox(Vec2& lo, Vec2& hi) const;

    ShapeMesh mesh_;
    std::vector<Vec2> triangulatedFor_;
    std::vector<int> triangles_;
    bool badPolygonLogged_ = false;
};

}  // namespace Engine
