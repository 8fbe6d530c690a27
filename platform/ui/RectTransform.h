#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"

namespace Engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;

// Insets from a parent's edges, canvas units.
struct UiMargins {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// The place of a UI object inside its parent's rect, in canvas units (conventions in Canvas.h):
//   anchorMin, anchorMax  fractions of the parent's rect, (0,0) top-left, (1,1) bottom-right; equal
//                         anchors pin the object to a point, different ones stretch it with the parent
//   pivot                 fraction of the object's own rect that anchoredPosition places, and the
//                         point the Transform's localScale and localRotation turn and scale around
//   anchoredPosition      pivot offset from the anchor point (the pivot's spot between the anchors), +y down
//   sizeDelta             size minus the distance between the anchors (the size itself for equal anchors)
// Scale and rotation propagate to children, as the Transform's do for world objects.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    // Multiplies localScale when drawing only: a held button shrinks with it but keeps its hit area,
    // and it does not fight a scale tween on the Transform.
    float drawScale = 1;

    using Margins = UiMargins;
    void StretchFill(Margins margins = {});  // fills the parent, inset by the margins
    // Pins the object at a point of the parent (pivot there too): AnchorAt({0.5f, 1}, {0, -60}, {600, 160})
    // is a button 60 units above the bottom edge.
    void AnchorAt(Vec2 anchor, Vec2 position, Vec2 size);
    void AnchorAt(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot);
    // Full-width bars: height units tall, offset units in from the top (or bottom) edge.
    void StretchTop(float height, float offset = 0, float left = 0, float right = 0);
    void StretchBottom(float height, float offset = 0, float left = 0, float right = 0);
    // Corner offsets from the anchors: offsetMin for the top-left corner, offsetMax for the bottom-right.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsets(Vec2 min, Vec2 max);

    // Layout, computed from the parents on each call (the UiSystem walks the tree once a frame instead).
    Rect rect() const;             // own rect in local units; (0,0) is the pivot
    Affine localToCanvas() const;  // local units -> canvas units, scales and rotations included
    Rect canvasRect() const;       // the rect's bounding box in canvas units
    Vec2 CanvasToLocal(Vec2 canvasPoint) const;
    bool ContainsCanvasPoint(Vec2 canvasPoint) const;

    RectTransform* parentRect() const;  // the parent's RectTransform, nullptr at the top
    Canvas* canvas() const;             // the canvas above this object (or on it), nullptr if none

    // Where this object sits given its parent's rect (parent local units).
    struct Placement {
        Rect rect;        // own local rect
        Affine toParent;  // own local units -> parent local units
    };
    Placement Place(const Rect& parentRect, bool withDrawScale) const;

    // Children that are UI objects, in sibling order. Cached; checked against the Transform each call.
    const std::vector<RectTransform*>& uiChildren();

    Graphic* graphic() const { return graphic_; }
    CanvasGroup* group() const { return group_; }
    RectMask* mask() const { return mask_; }
    Canvas* canvasHere() const { return canvas_; }  // the Canvas on this object, if it is a canvas root

private:
    friend class Graphic;
    friend class CanvasGroup;
    friend class RectMask;
    friend class Canvas;
    void Resolve(Rect& rect, Affine& toCanvas) const;

    // Slots filled by the enabled components of this object, so drawing finds them without a search.
    Graphic* graphic_ = nullptr;
    CanvasGroup* group_ = nullptr;
    RectMask* mask_ = nullptr;
    Canvas* canvas_ = nullptr;

    std::vector<const Transform*> seenChildren_;
    std::vector<Handle<RectTransform>> childRects_;
    std::vector<RectTransform*> uiChildren_;
    std::vector<RectTransform*> scratch_;
};

}  // namespace Engine
