#include "platform/render/TextureCache.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/engine/Log.h"

namespace Engine {

TextureCache::~TextureCache() {
    SetBackground(false);
}

int TextureCache::Bucket(float pixels) {
    if (pixels <= 0) return 0;
    if (pixels <= 16) return 16;
    // Steps of 2^(1/6), about 12 %, capped at 4096 pixels.
    const double steps = std::ceil(std::log2(pixels / 16.0) * 6.0 - 1e-9);
    return static_cast<int>(std::min(4096.0, std::ceil(16.0 * std::pow(2.0, steps / 6.0))));
}

TextureCache::Key TextureCache::KeyFor(const std::string& path, float pixelWidth, float pixelHeight) {
    // Each side on its own step: a part squashed and stretched by an animation keeps its texture. Keying
    // the smaller side by its exact pixels made 1,639 textures in one 73 s song (every squash a new one,
    // each rasterised mid-song and never freed).
    const bool sized = pixelWidth > 0 && pixelHeight > 0;
    return {path, sized ? Bucket(pixelWidth) : 0, sized ? Bucket(pixelHeight) : 0};
}

std::shared_ptr<Texture> TextureCache::LoadNow(const Key& key) {
    ++loads_;
    auto texture = device_.LoadImage(FullPath(std::get<0>(key)), std::get<1>(key), std::get<2>(key));
    textures_[key] = texture;  // a failed load is remembered too, so it is tried and logged once
    return texture;
}

std::shared_ptr<Texture> TextureCache::Get(const std::string& path, float pixelWidth, float pixelHeight,
                                           bool* exact) {
    if (exact) *exact = true;
    if (path.empty()) return nullptr;
    const Key key = KeyFor(path, pixelWidth, pixelHeight);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    if (!background_ || !exact) return LoadNow(key);
    Request(key);
    *exact = false;
    return Nearest(key);
}

void TextureCache::Prepare(const std::string& path, float pixelWidth, float pixelHeight) {
    if (path.empty()) return;
    const Key key = KeyFor(path, pixelWidth, pixelHeight);
    if (textures_.contains(key)) return;
    if (background_)
        Request(key);
    else
        LoadNow(key);
}

// Of the sizes made of the same image, the smallest at least as wide, else the widest.
std::shared_ptr<Texture> TextureCache::Nearest(const Key& key) const {
    const std::string& path = std::get<0>(key);
    std::shared_ptr<Texture> best;
    for (auto it = textures_.lower_bound({path, INT_MIN, INT_MIN});
         it != textures_.end() && std::get<0>(it->first) == path; ++it) {
        const std::shared_ptr<Texture>& t = it->second;
        if (!t) continue;
        const bool fits = t->width() >= std::get<1>(key),
                   bestFits = best && best->width() >= std::get<1>(key);
        if (!best || (fits && (!bestFits || t->width() < best->width())) ||
            (!fits && !bestFits && t->width() > best->width()))
            best = t;
    }
    return best;
}

namespace {

// The width and height attributes of an SVG's root element, in pixels; {0,0} without them. Rasterising the
// file at its own size to learn them cost up to 20 ms on the frame that first showed a hit's splash.
Vec2 SvgSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(2048, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    const size_t root = head.find("<svg");
    const size_t end = root == std::string::npos ? root : head.find('>', root);
    if (end == std::string::npos) return {};
    const std::string tag = head.substr(root, end - root);
    const auto attribute = [&](const char* name) -> float {
        const std::string key = std::string(" ") + name + "=";
        const size_t at = tag.find(key);
        if (at == std::string::npos || at + key.size() >= tag.size()) return 0;
        const char quote = tag[at + key.size()];
        if (quote != '"' && quote != '\'') return 0;
        const char* text = tag.c_str() + at + key.size() + 1;
        char* stop = nullptr;
        const float value = std::strtof(text, &stop);
        // A unit other than pixels (cm, %) is left to the rasteriser.
        const bool pixels = *stop == quote || (std::strncmp(stop, "px", 2) == 0 && stop[2] == quote);
        return stop != text && pixels && std::isfinite(value) ? value : 0;
    };
    const float w = attribute("width"), h = attribute("height");
    return w > 0 && h > 0 ? Vec2{w, h} : Vec2{};
}

}  // namespace

Vec2 TextureCache::NaturalSize(const std::string& path) {
    if (auto it = natural_.find(path); it != natural_.end()) return it->second;
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0)
        if (const Vec2 size = SvgSize(FullPath(path)); size.x > 0) return natural_[path] = size;
    auto t = Get(path);
    const Vec2 size = t ? Vec2{static_cast<float>(t->width()), static_cast<float>(t->height())} : Vec2{};
    natural_[path] = size;
    return size;
}

void TextureCache::ReleaseUnused() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second && entry.second.use_count() == 1; });
}

void TextureCache::SetBackground(bool on) {
    if (on == background_) return;
    if (on) {
        stop_ = false;
        worker_ = std::thread([this] { Work(); });
    } else {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
            queue_.clear();
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
        done_.clear();
        pending_.clear();
    }
    background_ = on;
}

void TextureCache::Request(const Key& key) {
    if (!pending_.insert(key).second) return;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(key);
    }
    wake_.notify_one();
}

void TextureCache::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        Done done;
        done.key = std::move(queue_.front());
        queue_.pop_front();
        working_ = true;
        lock.unlock();
        done.ok = device_.RasteriseImage(FullPath(std::get<0>(done.key)), std::get<1>(done.key),
                                         std::get<2>(done.key), done.pixels);
        lock.lock();
        working_ = false;
        done_.push_back(std::move(done));
        idle_.notify_all();
    }
}

void TextureCache::Upload() {
    std::vector<Done> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(done_);
    }
    for (Done& d : done) {
        pending_.erase(d.key);
        if (textures_.contains(d.key)) continue;
        // A device that cannot rasterise off the frame, or a file that failed there: made here, which
        // also logs why it cannot be read.
        if (!d.ok) {
            LoadNow(d.key);
            continue;
        }
        textures_[d.key] = device_.CreateTexture(d.pixels.width, d.pixels.height, d.pixels.rgba);
    }
}

void TextureCache::Finish() {
    if (background_) {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !working_; });
    }
    Upload();
}

void TextureCache::OnEndFrame(World&) {
    if (background_) Upload();
}

size_t TextureCache::bytes() const {
    size_t sum = 0;
    for (const auto& [key, t] : textures_)
        if (t) sum += static_cast<size_t>(t->width()) * t->height() * 4;
    return sum;
}

void TextureCache::OnSceneChanged(World&) {
    const size_t count = textures_.size(), held = bytes();
    ReleaseUnused();
    Log::Info("textures at the scene change: ", count, " (", held >> 20, " MiB), ", textures_.size(), " kept (",
              bytes() >> 20, " MiB)");
}

}  // namespace Engine
