#pragma once
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/RenderDevice.h"

namespace Engine {

class Button;
class Canvas;
class Dropdown;
class Image;
class InputField;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Toggle;
class World;

// Builds UI objects with their usual parts and our default look, so a screen's layout code says only
// what differs. Every call returns the main component; parts are children with the names given below.
// Sizes are canvas units; each widget starts centred in its parent (images and texts fill it).
class UiFactory {
public:
    static constexpr Color kPanel = Color::Hex(0x2a1a55);
    static constexpr Color kButton = Color::Hex(0x7b4dff);
    static constexpr Color kTrack = Color::Hex(0x3b2a6b);
    static constexpr Color kFill = Color::Hex(0xffc83d);
    static constexpr Color kText = Color::White();

    // An object with a RectTransform; parent nullptr puts it at the root of the scene being built.
    static RectTransform& CreateObject(World& world, std::string name, RectTransform* parent);
    static Canvas& CreateCanvas(World& world, std::string name, int sortingOrder = 0);

    static Image& CreateImage(RectTransform& parent, std::string name, Color color, std::string sprite = {});
    static Image& CreatePanel(RectTransform& parent, std::string name, Color color = kPanel,
                              float cornerRadius = 32);
    static Text& CreateText(RectTransform& parent, std::string name, std::string text, float fontSize = 48,
                            FontFace face = FontFace::Text, Color color = kText);
    // Image + Button, label "Text" (Display face) filling it.
    static Button& CreateButton(RectTransform& parent, std::string name, std::string label, Vec2 size,
                                Color color = kButton, float cornerRadius = 28);
    // Box "Background" with "Checkmark" at the left, "Label" to its right.
    static Toggle& CreateToggle(RectTransform& parent, std::string name, std::string label, bool isOn,
                                Vec2 size = {600, 100});
    // Track "Background", "Fill Area/Fill", "Handle Slide Area/Handle".
    static Slider& CreateSlider(RectTransform& parent, std::string name, float minValue, float maxValue,
                                float value, Vec2 size = {700, 80});
    // Background image, "Viewport" (clipping) and "Content" pinned to its top (vertical) or left edge.
    static ScrollRect& CreateScrollRect(RectTransform& parent, std::string name, bool vertical,
                                        Color color = kPanel, float cornerRadius = 0);
    // Image + Dropdown with "Label" and "Arrow".
    static Dropdown& CreateDropdown(RectTransform& parent, std::string name, std::vector<std::string> options,
                                    Vec2 size = {600, 110});
    // Image + InputField with "Text Area" holding "Placeholder", "Text" and the text's "Caret".
    static InputField& CreateInputField(RectTransform& parent, std::string name, std::string placeholder,
                                        Vec2 size = {700, 120});

    // Lays the active children of a list's content one under the other from its top (or side by side
    // from its left), with `spacing` between them and `padding` at both ends, and sizes the content to
    // hold them. Each child keeps its size and horizontal (vertical) anchoring.
    static void StackVertically(RectTransform& content, float spacing, float padding);
    static void StackHorizontally(RectTransform& content, float spacing, float padding);
};

}  // namespace Engine
