#pragma once
#include <span>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/UiPainter.h"

namespace Engine {

// Convex outlines for UI shapes and the cuts that fills make of them. Points run clockwise on screen
// (y down), starting at the top-left.
namespace UiGeometry {

void RectOutline(const Rect& r, std::vector<Vec2>& out);
// Corners rounded with `radius` (clamped to half the shorter side), `segments` straight pieces each.
void RoundedRectOutline(const Rect& r, float radius, int segments, std::vector<Vec2>& out);
// Keeps the part of a convex polygon where dot(p - point, inward) >= 0.
void ClipHalfPlane(std::vector<Vec2>& polygon, Vec2 point, Vec2 inward);
// Appends a convex polygon as a triangle fan; uv follows the position across uvRect (uvMin at its
// top-left, uvMax at its bottom-right), so a cut shape shows the matching part of the texture.
void AppendFan(std::span<const Vec2> polygon, const Rect& uvRect, Vec2 uvMin, Vec2 uvMax, Color color,
               UiMesh& mesh);
float Area(std::span<const Vec2> polygon);
// The axis-aligned box around r's four corners once m has moved, turned and scaled them.
Rect TransformedBounds(const Affine& m, const Rect& r);

}  // namespace UiGeometry
}  // namespace Engine
