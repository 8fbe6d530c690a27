#pragma once
#include <cstdint>

#include "platform/engine/Math.h"
#include "platform/ui/UiBehaviour.h"

// Coordinate conventions of the UI (every file in platform/ui/ follows them):
//
// - Canvas units. A canvas spans (0,0) at its top-left corner to size() at its bottom-right; x runs
//   right and y runs DOWN, as in output pixels. The reference resolution is 1080 x 1920 (9:16), and the
//   canvas "expands": it always holds the whole reference, so one side is the reference's and the other
//   grows with the screen. 1080x1920 pixels -> 1080 x 1920 units; 1080x2340 and 540x1170 (9:19.5) ->
//   1080 x 2340; 1536x2048 (3:4) -> 1440 x 1920. Layouts anchored to edges and centres therefore fit
//   phones and tablets alike, and nothing drawn inside the reference area is ever cut off.
// - Output pixels = canvas units * scaleFactor(), scaleFactor = min(width / 1080, height / 1920), with no
//   offset: the canvas covers the output exactly.
// - Anchors and pivots are fractions of a rect: (0,0) top-left, (1,1) bottom-right. anchoredPosition and
//   sizeDelta are canvas units (before the scales of the object's parents). See RectTransform.h.
// - A RectTransform's local units have their origin at its pivot. Transform::localScale scales around the
//   pivot and Transform::localRotation turns around it, counter-clockwise on screen in degrees; both
//   apply to the children too. Transform::localPosition is not used by UI objects.
// - Draw order: parents before their children, earlier siblings before later ones; what is drawn last
//   is on top and catches the pointer first. Canvases draw after the world, by sortingOrder and then by
//   creation. A canvas is the root object of its tree; UI objects below it need a RectTransform each
//   (children without one are not drawn).

namespace Engine {

class UiSystem;

// A screen-space root for UI objects. Its own RectTransform is forced to the whole canvas.
class Canvas : public UiBehaviour {
public:
    static constexpr Vec2 kReference{1080, 1920};

    Canvas();
    ~Canvas() override;

    Vec2 referenceResolution = kReference;
    int sortingOrder = 0;  // higher draws later, over lower ones

    // The output size in pixels; the UiSystem sets it every frame from the render device.
    void SetOutputSize(Vec2 pixels) { output_ = pixels; }
    Vec2 outputSize() const { return output_; }
    float scaleFactor() const;  // output pixels per canvas unit
    Vec2 size() const;          // canvas units
    Vec2 ToCanvas(Vec2 pixels) const { return pixels / scaleFactor(); }
    Vec2 ToPixels(Vec2 units) const { return units * scaleFactor(); }
    uint64_t creationIndex() const { return sequence_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    static inline uint64_t nextSequence_ = 0;
    Vec2 output_ = kReference;
    UiSystem* system_ = nullptr;  // listed there while enabled
    uint64_t sequence_;
};

}  // namespace Engine
