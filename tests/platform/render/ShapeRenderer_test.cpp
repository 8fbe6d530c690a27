/*
 * Checks shape meshes mainly by measuring them: the areas of the triangles are summed and compared
 * with the known area of the shape, so the way a shape is cut up may change as long as it covers
 * the same ground. The ShapeMesh tests build meshes directly. The ShapeRenderer tests draw frames
 * through DrawnWorld and look at the calls that reached the device, where positions are in pixels.
 */
#include "platform/render/ShapeRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WorldFixture.h"
#include "platform/engine/Log.h"

using namespace Engine;

namespace {

constexpr float kPi = 3.14159265358979f;

// Twice the signed area of the triangle spanned by a and b, positive when b lies counter-clockwise
// from a.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Each triangle counts as positive, so mixed windings do not cancel and overlapping triangles push
// the sum above the true area.
float MeshArea(const std::vector<Vertex>& v, const std::vector<int>& idx) {
    float area = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
        area += std::fabs(
            Cross(v[idx[i + 1]].position - v[idx[i]].position, v[idx[i + 2]].position - v[idx[i]].position));
    return area * 0.5f;
}

// The shoelace formula, with the last point joined to the first. The absolute value is taken after
// the sum because the signed parts must cancel for hollows to be left out. A unit square sums to
// 2, so its area is 1.
float PolygonArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
    return std::fabs(a) * 0.5f;
}

// Counts the edges crossed by a ray going right from q; an odd number means inside. Comparing both
// ends with the same strict test counts a shared corner once and skips level edges, which would
// otherwise divide by zero.
bool Inside(const std::vector<Vec2>& poly, Vec2 q) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        if ((poly[i].y > q.y) != (poly[j].y > q.y) &&
            q.x < (poly[j].x - poly[i].x) * (q.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    return in;
}

}  // namespace

TEST(ShapeMesh, TriangulatesSimplePolygonsOfEitherWinding) {
    struct Case {
        const char* label;
        std::vector<Vec2> points;
        bool fillable;
    };
    const std::vector<Vec2> ell = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    const std::vector<Vec2> arrow = {{0, 0}, {2, 1}, {4, 0}, {2, 4}};  // a notch at the bottom
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top and turns 36 degrees a point, alternating between tips at radius 1 and
        // notches at 0.4.
        const float a = kPi / 2 + i * kPi / 5, r = i % 2 ? 0.4f : 1.0f;
        star.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    const std::vector<Vec2> comb = {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1},
                                    {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        {"L, counter-clockwise", ell, true},
        {"L, clockwise", {ell.rbegin(), ell.rend()}, true},
        {"arrow head", arrow, true},
        {"star", star, true},
        {"comb", comb, true},
        {"bow tie crosses itself", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, false},
        {"all on one line", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"two points", {{0, 0}, {1, 1}}, false},
    };
    for (const auto& c : cases) {
        const std::vector<int> tri = ShapeMesh::Triangulate(c.points);
        // Outlines that cross themselves, have no area or have too few points give an empty list
        // rather than a partial fill.
        if (!c.fillable) {
            EXPECT_TRUE(tri.empty()) << c.label;
            continue;
        }
        // A simple polygon of n points splits into n - 2 triangles, so the L with 6 points needs 4
        // of them, or 12 indices.
        ASSERT_EQ(tri.size(), (c.points.size() - 2) * 3) << c.label;
        std::vector<Vertex> v;
        for (Vec2 p : c.points) v.push_back({p, {}, {}});
        EXPECT_NEAR(MeshArea(v, tri), PolygonArea(c.points), 1e-4f) << c.label;
        // Equal area alone would let a wrong ear cover the outside while missing a piece inside.
        for (size_t i = 0; i < tri.size(); i += 3) {
            const Vec2 centroid = (c.points[tri[i]] + c.points[tri[i + 1]] + c.points[tri[i + 2]]) / 3.0f;
            EXPECT_TRUE(Inside(c.points, centroid)) << c.label << " triangle " << i / 3;
        }
    }
}

TEST(ShapeMesh, CurvedShapesCoverTheirArea) {
    struct Case {
        const char* label;
        // The area of the ideal curve. Rounding corners with radius r takes (4 - pi) r^2 from a
        // rectangle, so 4 x 2 with r = 0.5 leaves about 7.785. In the clamped case a radius of 3
        // is cut to 0.5, half of the short side.
        float expected;
        std::function<void(ShapeMesh&)> build;
    };
    const int n = ShapeMesh::SegmentsFor(200);
    const Case cases[] = {
        {"circle", kPi,
         [n](ShapeMesh& m) {
             m.AddEllipse({0, 0}, {1, 1}, n);
         }},
        {"ellipse", kPi * 2 * 0.5f,
         [n](ShapeMesh& m) {
             m.AddEllipse({3, 1}, {2, 0.5f}, n);
         }},
        {"quarter pie", kPi / 4,
         [](ShapeMesh& m) {
             m.AddEllipse({0, 0}, {1, 1}, ShapeMesh::SegmentsFor(200, 90), 0, 90);
         }},
        {"ring", kPi * (1 - 0.64f),
         [n](ShapeMesh& m) {
             m.AddRing({0, 0}, {1, 1}, 0.2f, n);
         }},
        {"half ring arc", kPi * (1 - 0.25f) / 2,
         [](ShapeMesh& m) {
             m.AddRing({0, 0}, {1, 1}, 0.5f, ShapeMesh::SegmentsFor(200, 180), 90, 180);
         }},
        {"rounded rectangle", 4 * 2 - (4 - kPi) * 0.25f,
         [](ShapeMesh& m) {
             m.AddRoundedRect({0, 0}, {4, 2}, 0.5f, 24);
         }},
        {"rounded radius clamps to half the short side", 2 * 1 - (4 - kPi) * 0.25f,
         [](ShapeMesh& m) {
             m.AddRoundedRect({0, 0}, {2, 1}, 3, 24);
         }},
        {"straight line", 5 * 0.2f,
         [](ShapeMesh& m) {
             std::vector<Vec2> p{{0, 0}, {5, 0}};
             m.AddPolyline(p, 0.2f, false);
         }},
        // Mitred joins: the area is the centre line's length times the width.
        {"right-angle polyline", (3 + 2) * 0.2f,
         [](ShapeMesh& m) {
             std::vector<Vec2> p{{0, 0}, {3, 0}, {3, 2}};
             m.AddPolyline(p, 0.2f, false);
         }},
        {"closed square outline", 4 * 2 * 0.1f,
         [](ShapeMesh& m) {
             std::vector<Vec2> p{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
             m.AddPolyline(p, 0.1f, true);
         }},
    };
    for (const auto& c : cases) {
        ShapeMesh m;
        c.build(m);
        ASSERT_FALSE(m.indices.empty()) << c.label;
        // Straight segments cut slightly inside a curve, so the tolerance is relative. Keeping
        // within a quarter pixel at radius 200 takes at least 63 segments, which lose about 0.17
        // percent of a circle.
        EXPECT_NEAR(MeshArea(m.vertices, m.indices), c.expected, c.expected * 0.005f) << c.label;
    }
}

TEST(ShapeMesh, CurvesGetFinerAsTheyGrowOnScreen) {
    int last = 0;
    // Radii in pixels, rising, so that each count can be checked against the one before.
    for (float r : {2.0f, 20.0f, 200.0f, 2000.0f}) {
        const int n = ShapeMesh::SegmentsFor(r);
        EXPECT_GE(n, last) << r;
        // The chord's distance from the arc stays within a quarter pixel.
        EXPECT_LE(r * (1 - std::cos(kPi / n)), 0.25f + 1e-4f) << r;
        last = n;
    }
    EXPECT_LT(ShapeMesh::SegmentsFor(200, 90), ShapeMesh::SegmentsFor(200));
    // The count stops at 256, which bounds the mesh at the cost of the quarter pixel rule for huge
    // radii.
    EXPECT_EQ(ShapeMesh::SegmentsFor(1e6f), 256);
}

TEST(ShapeMesh, GradientsRunTopToBottomOrLeftToRight) {
    const Color top = Color::Hex(0xff0000), bottom = Color::Hex(0x0000ff);
    ShapeMesh m;
    m.AddRect({0, 0}, {2, 4});
    m.ApplyGradient(ShapeMesh::Gradient::Vertical, top, bottom, {0, 0}, {2, 4});
    // The corners of the rectangle lie on the edges of the gradient's box, so each takes one end
    // colour exactly, with no blending.
    for (const auto& v : m.vertices) EXPECT_EQ(v.color, v.position.y > 2 ? top : bottom) << v.position.y;
    // Applying a gradient again replaces the earlier colours.
    m.ApplyGradient(ShapeMesh::Gradient::Horizontal, top, bottom, {0, 0}, {2, 4});
    for (const auto& v : m.vertices) EXPECT_EQ(v.color, v.position.x < 1 ? top : bottom) << v.position.x;
    m.Clear();
    m.AddEllipse({0, 0}, {1, 1}, 16);
    m.ApplyGradient(ShapeMesh::Gradient::Vertical, top, bottom, {-1, -1}, {1, 1});
    // Relies on AddEllipse putting the centre first; y = 0 is halfway between 1 and -1, hence 0.5.
    EXPECT_EQ(m.vertices[0].color, Color::Lerp(top, bottom, 0.5f));  // the centre
}

TEST(ShapeRenderer, DrawsThroughTheObjectMatrixAtScreenDetail) {
    DrawnWorld w;
    Camera& camera = w.world.Create("Camera").AddComponent<Camera>();
    camera.clearBackground = false;
    GameObject& g = w.world.Create("Disc");
    g.transform().localPosition = {1, 0};
    auto& disc = g.AddComponent<ShapeRenderer>();
    disc.shape = ShapeRenderer::Shape::Ellipse;
    disc.size = {1, 1};
    disc.color = Color::Hex(0x00ff00);
    w.Frame();
    ASSERT_EQ(w.device.calls.size(), 1u);
    // A copy, because the next frame replaces the recorded calls and this one is compared with
    // them later.
    const auto far = w.device.calls[0];
    EXPECT_EQ(far.texture, nullptr);
    // 192 px per unit: the disc is 192 px across, centred at (732, 960).
    EXPECT_NEAR(MeshArea(far.vertices, far.indices), kPi * 96 * 96, kPi * 96 * 96 * 0.005f);
    EXPECT_NEAR(far.vertices[0].position.x, 732, 1e-3f);
    EXPECT_NEAR(far.vertices[0].position.y, 960, 1e-3f);

    camera.orthographicSize = 0.5f;  // ten times closer, looking at the disc: more segments
    // At this zoom the view is only about 0.56 units wide, so from the origin the disc, which
    // starts at x = 0.5, would be out of sight.
    camera.transform().localPosition = {1, 0};
    w.Frame();
    ASSERT_EQ(w.device.calls.size(), 1u);
    EXPECT_GT(w.device.calls[0].vertices.size(), far.vertices.size());
}

TEST(ShapeRenderer, ACrossingPolygonWarnsOnceAndDrawsNothing) {
    DrawnWorld w;
    w.world.Create("Camera").AddComponent<Camera>().clearBackground = false;
    auto& s = w.world.Create("Bow tie").AddComponent<ShapeRenderer>();
    s.shape = ShapeRenderer::Shape::Polygon;
    s.points = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    Log::SetQuiet(true);
    // Drops whatever was captured earlier, so the text read below comes from these two frames
    // alone.
    Log::TakeCaptured();
    w.Frame();
    w.Frame();
    const std::string log = Log::TakeCaptured();
    // The quiet setting is static and would otherwise carry over into later tests.
    Log::SetQuiet(false);
    EXPECT_TRUE(w.device.calls.empty());
    EXPECT_NE(log.find("Bow tie"), std::string::npos) << log;
    // The first and last finds agree only when the name appears once, so the second frame added no
    // warning.
    EXPECT_EQ(log.find("Bow tie"), log.rfind("Bow tie")) << log;

    // Assigning new points is enough: the earlier failure must not be held against the new
    // outline.
    s.points = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};  // fixed: drawn at once
    w.Frame();
    EXPECT_EQ(w.device.calls.size(), 1u);
}
