#pragma once
#include <string>
#include <utility>

#include "platform/ui/ArtColors.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

// What the stand-in ads and the stand-in consent form draw with: the art sheet's colours
// (assets/art/STYLE.md) and two small builders. Only platform/sdk's stand-ins include it.
namespace Engine::TestAdArt {

constexpr Color kNight = Color::Hex(0x07031C, 0.94f);
constexpr Color kYellow = Color::Hex(0xFFD23F);
constexpr Color kPink = Color::Hex(0xFF3EA5);
constexpr Color kPinkDepth = Color::Hex(0xB3145F);
constexpr Color kPanelBody = Color::Hex(0x26105E);
constexpr Color kCyan = Color::Hex(0x2FD8F0);
constexpr Color kCyanDepth = Color::Hex(0x13869A);
constexpr Color kCyanLight = Color::Hex(0x7FF3FF);
constexpr Color kLavender = Color::Hex(0xEBDDFF);
constexpr Color kTeal = Color::Hex(0x0B3B46, 0.97f);

inline Text& Label(RectTransform& parent, const char* name, std::string text, float size, Color color,
                   Vec2 at, Vec2 box) {
    Text& t = UiFactory::CreateText(parent, name, std::move(text), size, FontFace::Display, color);
    t.rectTransform().AnchorAt({0.5f, 0.5f}, at, box);
    t.outlineWidth = size * 0.07f;
    t.outlineColor = kArtOutline;
    t.shadow = true;
    t.bestFit = true;
    t.raycastTarget = false;
    return t;
}

inline Image& Disc(RectTransform& parent, const char* name, Color color, float diameter, Vec2 at) {
    Image& disc = UiFactory::CreatePanel(parent, name, color, diameter * 0.5f);
    disc.rectTransform().AnchorAt({0.5f, 0.5f}, at, {diameter, diameter});
    disc.raycastTarget = false;
    return disc;
}

// The yellow "TEST AD" tag every stand-in carries in a corner, so no screenshot passes for a real advert.
inline void Badge(RectTransform& parent, Vec2 anchor, Vec2 at, std::string text = "TEST AD") {
    Image& tag = UiFactory::CreatePanel(parent, "imgTestBadge", kYellow, 22);
    tag.rectTransform().AnchorAt(anchor, at, {220, 64}, anchor);
    tag.raycastTarget = false;
    Text& t = UiFactory::CreateText(tag.rectTransform(), "txtTestBadge", std::move(text), 36,
                                    FontFace::Display, kArtOutline);
    t.rectTransform().StretchFill({10, 4, 10, 4});
    t.bestFit = true;
    t.raycastTarget = false;
}

}  // namespace Engine::TestAdArt
