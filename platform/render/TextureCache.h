#pragma once
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/engine/World.h"
#include "platform/render/RenderDevice.h"

namespace Engine {

// Images by asset path, rasterised at the size they are drawn. Each side is rounded up to steps of about
// 12 % so a scale tween does not rasterise an SVG again every frame, and a texture is never drawn more
// than one step larger than it was rasterised (which would blur it).
//
// With rasterising in the background on (the window), a size not made yet is rasterised on a worker and
// uploaded at the end of a later frame, and Get answers meanwhile with the nearest size of the same image
// it has (nothing, the first time): an SVG of a character's part took 2-30 ms, more than a frame's budget
// mid-song. Off (headless runs, tests), every image is made at once, so a run draws the same every time.
// As a frame system, it uploads at each frame's end and lets go of what no one holds when a scene ends.
class TextureCache : public FrameSystem {
public:
    TextureCache(RenderDevice& device, std::string assetRoot)
        : device_(device), root_(std::move(assetRoot)) {}
    ~TextureCache() override;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The image at `path` (relative to the asset folder, or absolute: a downloaded icon) for drawing at about pixelWidth x pixelHeight;
    // 0 x 0 for the file's own size. nullptr when unreadable (logged once per path). A caller that gives
    // `exact` takes a stand-in while its size is made in the background (and *exact false: ask again next
    // frame); without it, the image is made at once.
    std::shared_ptr<Texture> Get(const std::string& path, float pixelWidth = 0, float pixelHeight = 0,
                                 bool* exact = nullptr);
    // Natural size of an image in its own units (an SVG's width and height), {0,0} when unreadable.
    Vec2 NaturalSize(const std::string& path);
    // Asks for the image at that size in the background (at once when the background is off), so that it
    // is there when first drawn.
    void Prepare(const std::string& path, float pixelWidth, float pixelHeight);
    void Clear() { textures_.clear(); }
    // Drops the textures no one but the cache holds; failed loads stay remembered.
    void ReleaseUnused();
    size_t size() const { return textures_.size(); }
    size_t bytes() const;                       // of the pixels held, at 4 bytes a pixel
    long long loads() const { return loads_; }  // images rasterised on the frame so far
    RenderDevice& device() { return device_; }
    const std::string& assetRoot() const { return root_; }
    void SetBackground(bool on);
    // Waits for the worker, then uploads what it made (tests, and a scene that must show everything).
    void Finish();

    void OnEndFrame(World& world) override;
    void OnSceneChanged(World& world) override;

    static int Bucket(float pixels);  // the rasterised size used for a drawn size

private:
    using Key = std::tuple<std::string, int, int>;
    struct Done {
        Key key;
        bool ok = false;
        Pixels pixels;
    };
    static Key KeyFor(const std::string& path, float pixelWidth, float pixelHeight);
    std::shared_ptr<Texture> LoadNow(const Key& key);
    std::shared_ptr<Texture> Nearest(const Key& key) const;
    void Request(const Key& key);
    void Upload();
    void Work();
    // A path relative to the asset folder, or an absolute one (a downloaded icon) as it is.
    std::string FullPath(const std::string& path) const {
        return !path.empty() && path.front() == '/' ? path : root_ + "/" + path;
    }

    RenderDevice& device_;
    std::string root_;
    std::map<Key, std::shared_ptr<Texture>> textures_;
    std::map<std::string, Vec2> natural_;
    long long loads_ = 0;

    bool background_ = false;
    std::set<Key> pending_;  // asked of the worker, not uploaded yet (main thread only)
    std::mutex mutex_;       // guards the queues and stop_
    std::condition_variable wake_, idle_;
    std::deque<Key> queue_;
    std::vector<Done> done_;
    bool working_ = false, stop_ = false;
    std::thread worker_;
};

}  // namespace Engine
