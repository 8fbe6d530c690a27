/*
 * Breaks a string into lines, places them in a rect and draws them as textures with an optional
 * shadow. Draw calls Layout, then RenderLines, then queues the quads. Two keys decide what is
 * redone: LayoutKey covers what moves or breaks lines, TextureKey what changes their pixels, and a
 * new layout also clears rendered_. Measuring and rendering work in pixels, while the stored line
 * rects are in local units, so sizes are converted by the canvas scale on the way in and out.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/ui/UiPainter.h"

namespace Engine {
namespace {

// The high bits of a UTF-8 lead byte give the length of its sequence: 0xC3 is 110 00011, so 2
// bytes.
size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xe) return 3;
    if ((lead >> 3) == 0x1e) return 4;
    return 1;  // a stray continuation byte: step over it alone
}

// Full chunks go to `lines`, and the last one to `rest` so that following words can still join its
// line. With characters 10 wide and maxWidth 30, "abcdefgh" pushes "abc" and "def" and leaves
// "gh".
void BreakLongWord(const std::string& word, float maxWidth,
                   const std::function<float(const std::string&)>& measure, std::vector<std::string>& lines,
                   std::string& rest) {
    std::string chunk;
    for (size_t i = 0; i < word.size();) {
        const size_t n = std::min(CodePointLength(static_cast<unsigned char>(word[i])), word.size() - i);
        const std::string next = chunk + word.substr(i, n);
        // A chunk takes at least one character even if that alone is too wide; otherwise an empty
        // line would be pushed.
        if (!chunk.empty() && measure(next) > maxWidth) {
            lines.push_back(chunk);
            chunk = word.substr(i, n);
        } else {
            chunk = next;
        }
        i += n;
    }
    rest = chunk;
}

}  // namespace

std::vector<std::string> Text::Wrap(const std::string& text, float maxWidth,
                                    const std::function<float(const std::string&)>& measure) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::string line;
        std::istringstream words(paragraph);
        std::string word;
        bool any = false;
        while (words >> word) {
            any = true;
            const std::string candidate = line.empty() ? word : line + " " + word;
            if (measure(candidate) <= maxWidth) {
                line = candidate;
                continue;
            }
            if (!line.empty()) lines.push_back(line);
            if (measure(word) <= maxWidth)
                line = word;
            else
                BreakLongWord(word, maxWidth, measure, lines, line);
        }
        // A paragraph without words still makes an empty line, so blank lines keep their height.
        if (!line.empty() || !any) lines.push_back(line);
    }
    // getline reports no empty line after a final '\n', so it is added here: "a\n" gives "a" and
    // "".
    if (!text.empty() && text.back() == '\n') lines.push_back("");
    return lines;
}

void Text::Layout(RenderDevice& device, float scale, const Rect& rect) {
    const int maxPixels = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    // The upper bound keeps best fit from enlarging text whose minFontSize is above its fontSize.
    const int minPixels =
        bestFit ? std::clamp(static_cast<int>(std::lround(minFontSize * scale)), 1, maxPixels) : maxPixels;
    LayoutKey key{text_,       face, maxPixels, minPixels, rect.w * scale,    rect.h * scale,
                  lineSpacing, wrap, bestFit,   alignment, verticalAlignment, rect};
    if (laidOut_ && key == layoutKey_) return;
    layoutKey_ = key;
    laidOut_ = true;
    // The lines may change while the texture key stays equal, so the textures have to be marked
    // stale here.
    rendered_ = false;

    const float widthPx = key.width, heightPx = key.height;
    std::vector<std::string> lines;
    float lineHeight = 0;
    // Fills `lines` and `lineHeight` for one pixel size and returns whether the result fits. The
    // half pixel of slack keeps rounding in the measured sizes from rejecting a fit.
    auto layoutAt = [&](int px) {
        auto measure = [&](const std::string& s) { return device.MeasureText(s, face, px).x; };
        if (wrap) {
            lines = Wrap(text_, widthPx, measure);
        } else {
            lines.clear();
            std::istringstream in(text_);
            for (std::string l; std::getline(in, l);) lines.push_back(l);
        }
        const float fontHeight = device.MeasureText("Ag", face, px).y;
        lineHeight = (fontHeight > 0 ? fontHeight : static_cast<float>(px)) * lineSpacing;
        if (lines.size() * lineHeight > heightPx + 0.5f) return false;
        return std::all_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return measure(l) <= widthPx + 0.5f; });
    };

    int px = maxPixels;
    if (bestFit && !layoutAt(maxPixels)) {
        // The largest size that fits; fitting only gets easier as the size shrinks.
        int lo = minPixels, hi = maxPixels - 1;
        // The minimum is the fallback when no size fits, and the text then overflows the rect.
        // With 16 to 48 pixels, 48 is tried first, then 31; if 31 fits the search goes on in 32 to
        // 47, otherwise in 16 to 30.
        px = minPixels;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (layoutAt(mid)) {
                px = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    // The last size tried need not be the chosen one, so the lines are built again for px.
    layoutAt(px);
    pixelSize_ = px;
    fittedSize_ = px / scale;

    lines_.clear();
    const float unitsPerPixel = 1.0f / scale;
    const float lineH = lineHeight * unitsPerPixel;
    const float total = lineH * static_cast<float>(lines.size());
    float y = rect.y;
    // Two lines of 30 in a height of 100 start 20 down. Text taller than the rect gets a negative
    // shift and spills equally at both ends.
    if (verticalAlignment == VAlign::Middle) y += (rect.h - total) * 0.5f;
    if (verticalAlignment == VAlign::Bottom) y += rect.h - total;
    for (const std::string& l : lines) {
        const float w = device.MeasureText(l, face, px).x * unitsPerPixel;
        float x = rect.x;
        if (alignment == HAlign::Center) x += (rect.w - w) * 0.5f;
        if (alignment == HAlign::Right) x += rect.w - w;
        lines_.push_back({l, {x, y, w, lineH}});
        y += lineH;
    }
}

// The textures are pushed in the order of lines_, since Draw pairs them by index.
void Text::RenderLines(RenderDevice& device, const TextureKey& key) {
    if (rendered_ && key == textureKey_) return;
    textureKey_ = key;
    rendered_ = true;
    textures_.clear();
    shadows_.clear();
    for (const Line& l : lines_) {
        textures_.push_back(
            device.RenderText(l.text, face, key.pixels, key.fill, key.outline, key.outlineColor));
        // The shadow is the same shape in white, tinted when drawn.
        if (key.shadow)
            shadows_.push_back(
                device.RenderText(l.text, face, key.pixels, Color::White(), key.outline, Color::White()));
    }
}

void Text::Draw(UiPainter& painter, const Rect& rect) {
    const Color tint = drawnColor(painter.alpha());
    if (tint.a <= 0 || text_.empty()) return;
    const float scale = painter.scaleFactor();
    Layout(painter.device(), scale, rect);

    // Without an outline the glyphs are rendered white and tinted, so colour and fade tweens cost nothing.
    // An outline needs both colours baked in; then only the alpha and the state tint are applied.
    const int outline =
        outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
    const Color fill = outline ? Color{color.r, color.g, color.b, 1} : Color::White();
    const Color vertex = outline ? Color{stateTint().r, stateTint().g, stateTint().b, tint.a} : tint;
    RenderLines(painter.device(),
                {pixelSize_, outline, fill, outline ? outlineColor : Color::Black(), shadow});

    const float unitsPerPixel = 1.0f / scale;
    // The outline widens the texture on each side, so the quad moves left by that much and the
    // glyphs stay where Layout put them.
    const float pad = outline * unitsPerPixel;
    auto drawLine = [&](const Texture* t, const Line& l, Vec2 offset, Color c) {
        if (!t) return;
        const float w = t->width() * unitsPerPixel, h = t->height() * unitsPerPixel;
        const Rect at{l.rect.x - pad + offset.x, l.rect.y + (l.rect.h - h) * 0.5f + offset.y, w, h};
        painter.DrawQuad(t, at, c);
    };
    // The shadows are drawn in a pass of their own before the text, so one line's shadow cannot
    // cover the glyphs of another.
    if (shadow) {
        Color c = shadowColor;
        // The shadow fades with the text: 0.45 at a tint alpha of 0.5 is drawn at 0.225.
        c.a *= tint.a;
        for (size_t i = 0; i < lines_.size() && i < shadows_.size(); ++i)
            drawLine(shadows_[i].get(), lines_[i], shadowOffset, c);
    }
    for (size_t i = 0; i < lines_.size() && i < textures_.size(); ++i)
        drawLine(textures_[i].get(), lines_[i], {}, vertex);
}

}  // namespace Engine
