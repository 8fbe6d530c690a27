#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/UiTestWorld.h"

using Engine::Text;
using Engine::UiFactory;
using UiTest::UiWorld;

namespace {

// A text in a 200 x 400 box at the top-left; the fake font is 20 units a character at size 40.
Text& Label(UiWorld& ui, const std::string& s, Engine::Vec2 size = {200, 400}) {
    Text& t = UiFactory::CreateText(ui.root(), "Label", s, 40);
    t.rectTransform().AnchorAt({0, 0}, {0, 0}, size);
    return t;
}

std::vector<std::string> LineTexts(const Text& t) {
    std::vector<std::string> out;
    for (const auto& l : t.lines()) out.push_back(l.text);
    return out;
}

}  // namespace

TEST(UiText, WrapsByWordsIntoTheRectWidth) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"the quick brown fox jumps", {"the quick", "brown fox", "jumps"}},
        {"one two", {"one two"}},
        {"supercalifragilistic", {"supercalif", "ragilistic"}},  // too long for a line: broken
        {"short then supercalifragilistic", {"short then", "supercalif", "ragilistic"}},
        {"a\nb c", {"a", "b c"}},
        {"spaced    out", {"spaced out"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        UiWorld ui;
        Text& t = Label(ui, c.text);
        ui.Frame();
        EXPECT_EQ(LineTexts(t), c.lines) << c.text;
    }
}

TEST(UiText, LinesAreAlignedInTheRect) {
    UiWorld ui;
    Text& t = Label(ui, "the quick brown fox jumps");
    t.alignment = Text::HAlign::Right;
    t.verticalAlignment = Text::VAlign::Bottom;
    ui.Frame();
    ASSERT_EQ(t.lines().size(), 3u);
    // Local units with the pivot at the top-left: the box spans x 0..200, y 0..400.
    const Engine::Rect last = t.lines().back().rect;
    EXPECT_FLOAT_EQ(last.x, 100);  // "jumps" is 100 wide, flush right
    EXPECT_FLOAT_EQ(last.y, 360);  // the last of three 40-unit lines ends at the bottom
    EXPECT_FLOAT_EQ(t.lines().front().rect.y, 280);
}

TEST(UiText, BestFitShrinksUntilTheTextFits) {
    UiWorld ui;
    Text& t = Label(ui, "hello world again", {200, 80});
    t.bestFit = true;
    t.minFontSize = 10;
    ui.Frame();
    // At 36, "hello world" fits a line and two lines fit the height; at 37 it needs three.
    EXPECT_FLOAT_EQ(t.fittedFontSize(), 36);
    EXPECT_EQ(LineTexts(t), (std::vector<std::string>{"hello world", "again"}));

    t.bestFit = false;
    ui.Frame();
    EXPECT_FLOAT_EQ(t.fittedFontSize(), 40);
    EXPECT_EQ(LineTexts(t).size(), 3u);
}

TEST(UiText, RenderedOnceUntilTheTextOrSizeChanges) {
    UiWorld ui(540, 960);  // half scale: size 40 renders at 20 pixels
    Text& t = Label(ui, "the quick brown fox jumps");
    ui.Frame();
    ASSERT_EQ(ui.device.texts.size(), 3u);
    EXPECT_EQ(ui.device.texts[0].pixelSize, 20);
    EXPECT_EQ(ui.device.draws.size(), 3u);

    ui.Frame();
    t.color = Engine::Color(1, 0, 0, 0.5f);  // a tint, applied when drawing
    t.transform().localScale = {2, 2};       // a pop, drawn scaled
    ui.Frame();
    EXPECT_EQ(ui.device.texts.size(), 3u);
    EXPECT_EQ(ui.device.draws[0].vertices[0].color, Engine::Color(1, 0, 0, 0.5f));

    t.SetText("jumps");
    ui.Frame();
    EXPECT_EQ(ui.device.texts.size(), 4u);
    t.fontSize = 30;
    ui.Frame();
    EXPECT_EQ(ui.device.texts.size(), 5u);
    EXPECT_EQ(ui.device.texts.back().pixelSize, 15);
}

TEST(UiText, OutlineAndShadowAreRenderedWithTheText) {
    UiWorld ui;
    Text& t = Label(ui, "one two");
    t.outlineWidth = 3;
    t.shadow = true;
    ui.Frame();
    ASSERT_EQ(ui.device.texts.size(), 2u);  // the line and its shadow
    EXPECT_EQ(ui.device.texts[0].outline, 3);
    ASSERT_EQ(ui.device.draws.size(), 2u);  // shadow first, under the text
    EXPECT_EQ(ui.device.draws[0].vertices[0].color, t.shadowColor);
    // The outlined texture is 3 pixels larger each side and drawn that much further out.
    const auto& text = ui.device.draws[1].vertices;
    EXPECT_FLOAT_EQ(text[1].position.x - text[0].position.x, 7 * 20 + 6);

    t.color = Engine::Color(1, 0, 0);  // baked into the outlined texture: rendered again
    ui.Frame();
    EXPECT_EQ(ui.device.texts.size(), 4u);
}
