#include "platform/render/TextureCache.h"

#include <cmath>

#include "platform/engine/Log.h"

namespace Engine {

int TextureCache::Bucket(float pixels) {
    if (pixels <= 0) return 0;
    if (pixels <= 16) return 16;
    // Steps of 2^(1/6), about 12 %, capped at 4096 pixels.
    const double steps = std::ceil(std::log2(pixels / 16.0) * 6.0 - 1e-9);
    return static_cast<int>(std::min(4096.0, std::ceil(16.0 * std::pow(2.0, steps / 6.0))));
}

std::shared_ptr<Texture> TextureCache::Get(const std::string& path, float pixelWidth, float pixelHeight) {
    if (path.empty()) return nullptr;
    int w = 0, h = 0;
    if (pixelWidth > 0 && pixelHeight > 0) {
        // Keep the drawn aspect ratio: bucket the larger side, scale the other with it.
        const float big = std::max(pixelWidth, pixelHeight);
        const float scale = Bucket(big) / big;
        w = std::max(1, static_cast<int>(std::ceil(pixelWidth * scale)));
        h = std::max(1, static_cast<int>(std::ceil(pixelHeight * scale)));
    }
    const auto key = std::make_tuple(path, w, h);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    auto texture = device_.LoadImage(path.front() == '/' ? path : root_ + "/" + path, w, h);
    textures_[key] = texture;  // a failed load is remembered too, so it is tried and logged once
    return texture;
}

Vec2 TextureCache::NaturalSize(const std::string& path) {
    if (auto it = natural_.find(path); it != natural_.end()) return it->second;
    auto t = Get(path);
    const Vec2 size = t ? Vec2{static_cast<float>(t->width()), static_cast<float>(t->height())} : Vec2{};
    natural_[path] = size;
    return size;
}

}  // namespace Engine
