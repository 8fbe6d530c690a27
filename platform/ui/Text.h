#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/Graphic.h"

namespace Engine {

// A string drawn in the object's rect: wrapped by words into the rect's width, aligned, optionally
// shrunk to fit, with an outline and a drop shadow. Each line is rendered once by RenderDevice::RenderText
// at the pixel size the canvas scale gives, and kept until the text, its size or the rect change; scale
// tweens on the object scale the rendered lines instead of rendering them again.
class Text : public Graphic {
public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    Text() { raycastTarget = false; }  // labels let presses through to the button they sit on

    FontFace face = FontFace::Text;
    float fontSize = 48;  // canvas units (the pixel size is fontSize * Canvas::scaleFactor)
    HAlign alignment = HAlign::Center;
    VAlign verticalAlignment = VAlign::Middle;
    bool wrap = true;        // break lines at spaces to fit the rect's width; '\n' always breaks
    bool bestFit = false;    // shrink, down to minFontSize, until every line fits the rect
    float minFontSize = 16;  // canvas units
    float lineSpacing = 1;   // times the font's line height
    float outlineWidth = 0;  // canvas units; 0 for none
    Color outlineColor = Color::Black();
    bool shadow = false;
    Vec2 shadowOffset{0, 6};  // canvas units, +y down
    Color shadowColor{0, 0, 0, 0.45f};

    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& text() const { return text_; }

    struct Line {
        std::string text;
        Rect rect;  // local units, where the line's glyphs sit
    };
    // The layout of the last Draw (or Layout call).
    const std::vector<Line>& lines() const { return lines_; }
    float fittedFontSize() const { return fittedSize_; }  // canvas units, after best fit

    // Lays the text out in `rect` (local units) for a canvas scale; Draw calls it. Cheap when nothing
    // changed.
    void Layout(RenderDevice& device, float scaleFactor, const Rect& rect);
    void Draw(UiPainter& painter, const Rect& rect) override;

    // Breaks text into lines at most maxWidth wide by words; a word wider than that is broken between
    // characters. measure gives the width of a line, in the same units as maxWidth.
    static std::vector<std::string> Wrap(const std::string& text, float maxWidth,
                                         const std::function<float(const std::string&)>& measure);

private:
    struct LayoutKey {
        std::string text;
        FontFace face;
        int maxPixels, minPixels;
        float width, height, spacing;
        bool wrap, bestFit;
        HAlign h;
        VAlign v;
        Rect rect;
        bool operator==(const LayoutKey&) const = default;
    };
    struct TextureKey {
        int pixels, outline;
        Color fill, outlineColor;
        bool shadow;
        bool operator==(const TextureKey&) const = default;
    };
    void RenderLines(RenderDevice& device, const TextureKey& key);

    std::string text_;
    LayoutKey layoutKey_{};
    bool laidOut_ = false;
    std::vector<Line> lines_;
    int pixelSize_ = 0;
    float fittedSize_ = 0;

    TextureKey textureKey_{};
    bool rendered_ = false;
    std::vector<std::shared_ptr<Texture>> textures_, shadows_;
};

}  // namespace Engine
