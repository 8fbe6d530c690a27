#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/render/RenderDevice.h"

namespace Engine {

// Images by asset path, rasterised at the size they are drawn. Sizes are rounded up to steps of about
// 12 % so a scale tween does not rasterise an SVG again every frame, and a texture is never drawn more
// than one step larger than it was rasterised (which would blur it).
class TextureCache {
public:
    TextureCache(RenderDevice& device, std::string assetRoot) : device_(device), root_(std::move(assetRoot)) {}

    // The image at `path` (relative to the asset folder, or absolute: a downloaded icon) for drawing at about pixelWidth x pixelHeight;
    // 0 x 0 for the file's own size. nullptr when unreadable (logged once per path).
    std::shared_ptr<Texture> Get(const std::string& path, float pixelWidth = 0, float pixelHeight = 0);
    // Natural size of an image in its own units (an SVG's width and height), {0,0} when unreadable.
    Vec2 NaturalSize(const std::string& path);
    void Clear() { textures_.clear(); }
    size_t size() const { return textures_.size(); }
    RenderDevice& device() { return device_; }
    const std::string& assetRoot() const { return root_; }

    static int Bucket(float pixels);   // the rasterised size used for a drawn size

private:
    RenderDevice& device_;
    std::string root_;
    std::map<std::tuple<std::string, int, int>, std::shared_ptr<Texture>> textures_;
    std::map<std::string, Vec2> natural_;
};

}  // namespace Engine
