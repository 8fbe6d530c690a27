#pragma once
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/Graphic.h"

namespace Engine {

struct UiMesh;

// A picture (an SVG or bitmap asset) stretched over the object's rect, or a plain colour shape. The
// picture is rasterised at the size it is drawn, through the TextureCache.
class Image : public Graphic {
public:
    enum class FillMethod {
        None,        // the whole shape
        Horizontal,  // a bar: fillAmount of the width from fillOrigin; the picture is cut, not squashed
        Radial360,   // a clock hand sweep from 12 o'clock, clockwise
    };
    enum class FillOrigin { Left, Right };  // for Horizontal

    std::string sprite;           // asset path; empty draws the plain shape in `color`
    bool preserveAspect = false;  // fit the picture's own aspect ratio inside the rect, centred
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1;    // 0..1
    float cornerRadius = 0;  // canvas units; rounds the corners of the plain shape (panels)

    // The rect the picture covers inside `rect`: all of it, or the centred fit for preserveAspect.
    Rect DrawnRect(const Rect& rect, Vec2 naturalSize) const;
    // The shape as triangles in local units, with uvs (0..1 across the drawn rect) and `tint`.
    // pixelsPerUnit picks how finely rounded corners are cut.
    void BuildMesh(const Rect& drawn, float pixelsPerUnit, Color tint, UiMesh& mesh) const;

    void Draw(UiPainter& painter, const Rect& rect) override;

private:
    mutable std::vector<Vec2> outline_, piece_;  // scratch, kept to save allocations
    bool drawnPicture_ = false;                  // has drawn a picture since it was made
};

}  // namespace Engine
