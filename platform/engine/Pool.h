#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace Engine {

// Reuses objects that come and go often (notes, hit effects, list rows) instead of creating and
// destroying them. Each instance is a GameObject with a component T; a released instance is only
// deactivated, so its OnDisable runs on release and its OnEnable when it is handed out again.
//
// The pool does not own its objects: their scene does. An instance destroyed elsewhere (its scene
// unloaded, a Destroy call) simply drops out of the pool. The pool must not outlive its world.
// Get and Release take constant time however many instances are out: a hold of a long song puts tens of
// thousands of pieces out at once, and a scan per piece made that one frame last seconds.
template <typename T>
    requires std::is_base_of_v<Component, T>
class Pool {
public:
    // Makes a new instance: creates an object in the world, adds its T, returns the T.
    using Factory = std::function<T&(World& world)>;

    Pool(World& world, Factory factory) : world_(world), factory_(std::move(factory)) {}
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // A released instance, activated; a new one from the factory when none is free. Of the released ones,
    // the one made last is handed out first.
    T& Get() {
        while (!free_.empty()) {
            std::pop_heap(free_.begin(), free_.end());
            Entry& e = entries_[free_.back()];
            free_.pop_back();
            if (!e.free || !Usable(e)) continue;  // destroyed elsewhere while it waited
            e.free = false;
            T& item = *e.item;
            item.gameObject().SetActive(true);  // OnEnable may Get more; no reference to e after this
            return item;
        }
        T& item = Make(false);
        if (!item.gameObject().activeSelf()) item.gameObject().SetActive(true);
        return item;
    }

    // Deactivates an instance and keeps it for the next Get. Releasing a released instance does nothing;
    // an instance from elsewhere is left alone with a warning.
    void Release(T& item) {
        const auto at = index_.find(&item);
        Entry* e = at != index_.end() && entries_[at->second].item.get() == &item ? &entries_[at->second] : nullptr;
        if (!e) {
            Log::Warn("pool: released ", item.gameObject().name, ", which this pool did not hand out");
            return;
        }
        if (e->free) return;
        e->free = true;  // before SetActive: its OnDisable may release it again
        Free(at->second);
        item.gameObject().SetActive(false);
    }

    // Releases every instance handed out.
    void ReleaseAll() {
        std::vector<Handle<T>> inUse;
        for (const Entry& e : entries_)
            if (!e.free && e.item) inUse.push_back(e.item);
        for (const Handle<T>& h : inUse)
            if (T* item = h.get()) Release(*item);
    }

    // Makes instances up front so the first frames that need them do not create objects.
    void Prewarm(size_t count) {
        for (size_t n = freeCount(); n < count; ++n) Make(true).gameObject().SetActive(false);
    }

    size_t activeCount() const { return Count(false); }  // handed out and not released
    size_t freeCount() const { return Count(true); }     // released, waiting for Get
    size_t size() const { return activeCount() + freeCount(); }

private:
    struct Entry {
        Handle<T> item;
        bool free = false;
    };

    static bool Usable(const Entry& e) { return e.item && !e.item->gameObject().destroying(); }

    T& Make(bool free) {
        // Entries of instances destroyed elsewhere are dropped whenever the list has doubled, which keeps
        // the cost of dropping them constant per instance made.
        if (entries_.size() >= 2 * pruned_) Prune();
        T& item = factory_(world_);
        index_[&item] = entries_.size();
        entries_.push_back({Handle<T>(item), free});
        if (free) Free(entries_.size() - 1);
        return item;
    }
    void Free(size_t index) {
        free_.push_back(index);
        std::push_heap(free_.begin(), free_.end());
    }
    void Prune() {
        std::erase_if(entries_, [](const Entry& e) { return !Usable(e); });
        index_.clear();
        free_.clear();
        for (size_t i = 0; i < entries_.size(); ++i) {
            index_[entries_[i].item.get()] = i;
            if (entries_[i].free) free_.push_back(i);
        }
        std::make_heap(free_.begin(), free_.end());
        pruned_ = std::max<size_t>(entries_.size(), 16);
    }
    size_t Count(bool free) const {
        return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [free](const Entry& e) {
            return e.free == free && Usable(e);
        }));
    }

    World& world_;
    Factory factory_;
    std::vector<Entry> entries_;
    std::unordered_map<const T*, size_t> index_;  // where each instance's entry is
    std::vector<size_t> free_;                    // a max-heap of entries released, some since destroyed
    size_t pruned_ = 16;                          // entries after the last prune
};

}  // namespace Engine
