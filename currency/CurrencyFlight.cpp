/*
 * Builds the counter widget and animates the pictures that fly to its icon. Both flights put a
 * picture on a shared canvas found by name, record it in the caller's list and let tweens carry it
 * to the icon, where the last step destroys it. Callbacks hold handles rather than references,
 * because a picture or icon can be gone before a tween ends. ClearFlights ends whatever is still
 * under way, and the pulse functions keep their running tween in a vector that the caller owns.
 */
#include "currency/CurrencyFlight.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"

using namespace Engine;

namespace Quavera::Data {

namespace {

constexpr const char* kFlightLayer = "CanvasFlights";
constexpr int kFlightOrder = 80;  // over every screen and popup, under the ads overlay (200)

// Anchored to the layer's corner with a centred pivot, so `at` is the picture's middle in canvas
// units and a move can aim straight at a rectangle's centre. It takes no raycasts, so it does not
// block the buttons it passes over.
Image& MakePicture(RectTransform& layer, const std::string& sprite, Vec2 at, Vec2 size) {
    Image& image = UiFactory::CreateImage(layer, "imgFlight", Color::White(), sprite);
    image.raycastTarget = false;
    image.preserveAspect = true;
    image.rectTransform().AnchorAt({0, 0}, at, size, {0.5f, 0.5f});
    return image;
}

// Drops entries whose picture has landed before adding the new one, so the list does not grow with
// every flight.
void Track(std::vector<Handle<GameObject>>& list, GameObject& picture) {
    std::erase_if(list, [](const Handle<GameObject>& h) { return !h || h->destroying(); });
    list.emplace_back(&picture);
}

// Does nothing for a picture that is gone or on its way out, since two tweens, or a tween and
// ClearFlights, may both ask for the same one.
void DestroyLater(const Handle<GameObject>& picture) {
    if (GameObject* g = picture.get(); g && !g->destroying()) g->world().Destroy(*g);
}

}  // namespace

CounterParts BuildCounter(RectTransform& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                          const std::string& iconSprite, std::string numberName, bool withCountdown) {
    CounterParts parts;
    RectTransform& root = UiFactory::CreateObject(parent.world(), std::move(name), &parent);
    root.AnchorAt(anchor, position, size, {0.5f, 0.5f});
    parts.root = &root;

    // The plate starts under the icon's middle so the icon sits on its left end, half over it.
    const float iconSize = size.y * 1.25f;
    RectTransform& plateRect = UiFactory::CreateObject(parent.world(), "imgPlate", &root);
    plateRect.StretchFill({iconSize * 0.45f, 0, 0, 0});
    Image& plate =
        UiFactory::CreateImage(plateRect, "imgPlateArt", Color::White(), "art/ui/counter_plate.svg");
    plate.raycastTarget = false;

    // The two left insets add up to one icon width, so the digits begin where the icon ends. For a
    // height of 80 the icon is 100 wide, the plate starts at 45 and the number 55 further in, at
    // 100.
    Text& number =
        UiFactory::CreateText(plateRect, std::move(numberName), "0", size.y * 0.56f, FontFace::Display);
    number.rectTransform().StretchFill({iconSize * 0.55f, 0, size.y * 0.25f, size.y * 0.02f});
    number.outlineWidth = 4;
    number.outlineColor = Color::Hex(0x2B0B4A);
    number.bestFit = true;
    number.wrap = false;
    parts.number = &number;

    RectTransform& icon = UiFactory::CreateObject(parent.world(), "imgIcon", &root);
    icon.AnchorAt({0, 0.5f}, {iconSize * 0.5f, 0}, {iconSize, iconSize}, {0.5f, 0.5f});
    Image& iconImage = UiFactory::CreateImage(icon, "imgIconArt", Color::White(), iconSprite);
    iconImage.raycastTarget = false;
    iconImage.preserveAspect = true;
    parts.icon = &icon;

    // Without a countdown parts.countdown stays null, so users of the parts must test it.
    if (withCountdown) {
        Text& countdown = UiFactory::CreateText(root, "txtCountTime", "", size.y * 0.36f, FontFace::Display,
                                                Color::Hex(0xFFE3F3));
        countdown.rectTransform().AnchorAt({0.5f, 1}, {iconSize * 0.25f, size.y * 0.36f},
                                           {size.x, size.y * 0.5f}, {0.5f, 0.5f});
        countdown.outlineWidth = 3;
        countdown.outlineColor = Color::Hex(0x2B0B4A);
        countdown.wrap = false;
        parts.countdown = &countdown;
    }
    return parts;
}

// Stopping first keeps two tweens from driving the same scale and makes the new swing start from
// 1. A null target just stops the old pulse.
void StartPulse(std::vector<Tween>& pulse, RectTransform* target, float halfCycle) {
    StopPulse(pulse, target);
    if (!target) return;
    // -1 loops without end, so the tween is kept in `pulse` for StopPulse to kill.
    pulse.push_back(
        UiTweens::Scale(*target, 0.95f, halfCycle).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo));
}

// The scale is put back by hand because a tween killed in mid-swing can leave it at, say, 0.97.
void StopPulse(std::vector<Tween>& pulse, RectTransform* target) {
    for (Tween& t : pulse) t.Kill();
    pulse.clear();
    if (target) target->transform().localScale = {1, 1};
}

// A layer that is already being destroyed is passed over, as pictures placed on it would go with
// it; a new canvas is made instead.
RectTransform& FlightLayer(World& world) {
    if (GameObject* found = world.Find(kFlightLayer))
        if (auto* rect = found->GetComponent<RectTransform>(); rect && !found->destroying()) return *rect;
    Canvas& canvas = UiFactory::CreateCanvas(world, kFlightLayer, kFlightOrder);
    return canvas.rectTransform();
}

void FlyStraight(std::vector<Handle<GameObject>>& list, World& world, const std::string& sprite, Vec2 from,
                 Vec2 size, RectTransform& icon, float flight) {
    // Measured once at launch, so the picture flies to where the icon was then even if the icon
    // moves later.
    const Rect target = icon.canvasRect();
    Image& picture = MakePicture(FlightLayer(world), sprite, from, size);
    RectTransform& rect = picture.rectTransform();
    Track(list, picture.gameObject());
    const Handle<GameObject> handle(&picture.gameObject());
    // Both tweens last equally long and either may finish first. The second call to DestroyLater
    // finds the picture already going and does nothing.
    UiTweens::Move(rect, target.Center(), flight).OnComplete([handle] { DestroyLater(handle); });
    UiTweens::Size(rect, target.Size(), flight).OnComplete([handle] { DestroyLater(handle); });
}

void FlyBurst(std::vector<Handle<GameObject>>& list, World& world, const std::string& sprite, Vec2 origin,
              Vec2 offset, Vec2 size, RectTransform& icon, float flight) {
    Image& picture = MakePicture(FlightLayer(world), sprite, origin, size);
    RectTransform& rect = picture.rectTransform();
    Track(list, picture.gameObject());
    const Handle<GameObject> handle(&picture.gameObject());
    // The second leg starts only after `flight` seconds, and by then the picture or the icon may
    // no longer exist.
    const Handle<RectTransform> rectHandle(&rect);
    const Handle<RectTransform> iconHandle(&icon);
    UiTweens::Move(rect, origin + offset, flight).SetEase(Ease::OutCubic).OnComplete([=] {
        RectTransform* r = rectHandle.get();
        RectTransform* target = iconHandle.get();
        // With no icon left there is nowhere to gather, so the picture is removed where it stands.
        if (!r || !target) {
            DestroyLater(handle);
            return;
        }
        // Measured after the scatter, so an icon that moved meanwhile is still hit. With a flight
        // of 0.4 s the gathering takes 0.2 s, 0.6 s in all.
        const Rect to = target->canvasRect();
        UiTweens::Move(*r, to.Center(), flight * 0.5f);
        UiTweens::Size(*r, to.Size(), flight * 0.5f).OnComplete([handle] { DestroyLater(handle); });
    });
}

// Entries that have already landed are skipped by DestroyLater, so the list needs no pruning
// first.
void ClearFlights(std::vector<Handle<GameObject>>& list) {
    for (const Handle<GameObject>& h : list) DestroyLater(h);
    list.clear();
}

}  // namespace Quavera::Data
