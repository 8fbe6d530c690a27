/*
 * Maps between world units and output pixels for an orthographic view, and keeps the camera listed
 * with the render layer while it is enabled. The conversions all start from the viewport's pixel
 * rectangle, which follows the output size, so a resize needs no update here. The layer sets
 * layer_, which also supplies the device size.
 */
#include "platform/render/Camera.h"

#include "platform/engine/World.h"
#include "platform/render/WorldRenderLayer.h"

namespace Engine {

Camera::~Camera() {
    if (layer_) layer_->Remove(*this);
}

Camera* Camera::main(World& world) {
    if (auto* layer = world.service<WorldRenderLayer>()) return layer->MainCamera();
    // Without a layer nothing lists the cameras; this scan is for tools and tests only.
    return world.FindObjectOfType<Camera>();
}

Vec2 Camera::outputSize() const {
    if (layer_) {
        RenderDevice& device = layer_->device();
        if (device.width() > 0 && device.height() > 0)
            return {static_cast<float>(device.width()), static_cast<float>(device.height())};
    }
    return screenSize;
}

Rect Camera::pixelRect() const {
    const Vec2 out = outputSize();
    return {viewport.x * out.x, viewport.y * out.y, viewport.w * out.x, viewport.h * out.y};
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.h > 0 ? r.w / r.h : 1.0f;
}

float Camera::pixelsPerUnit() const {
    const Rect r = pixelRect();
    // The height sets the scale: 1920 pixels with orthographicSize 5 give 1920 / 10 = 192.
    return orthographicSize > 0 ? r.h / (2 * orthographicSize) : 0.0f;
}

Affine Camera::WorldToScreenMatrix() const {
    const Rect r = pixelRect();
    const float ppu = pixelsPerUnit();
    const Vec2 eye = transform().position();
    const Vec2 centre = r.Center();
    // The eye lands on the viewport centre, and the negative scale turns y over: at 192 pixels per
    // unit, a point one unit above the eye appears 192 pixels higher.
    return {ppu, 0, 0, -ppu, centre.x - eye.x * ppu, centre.y + eye.y * ppu};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    return WorldToScreenMatrix().Apply(world);
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const float ppu = pixelsPerUnit();
    // A matrix with zero scale has no inverse.
    if (ppu <= 0) return transform().position();
    return WorldToScreenMatrix().Inverse().Apply(screen);
}

Bounds Camera::VisibleWorldBounds() const {
    const Vec2 eye = transform().position();
    const Vec2 half{orthographicSize * aspect(), orthographicSize};
    return Bounds::FromMinMax(eye - half, eye + half);
}

void Camera::OnEnable() {
    if (auto* layer = world().service<WorldRenderLayer>()) layer->Add(*this);
}

void Camera::OnDisable() {
    if (layer_) layer_->Remove(*this);
}

}  // namespace Engine
