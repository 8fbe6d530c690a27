#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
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
template <typename T>
    requires std::is_base_of_v<Component, T>
class Pool {
public:
    // Makes a new instance: creates an object in the world, adds its T, returns the T.
    using Factory = std::function<T&(World& world)>;

    Pool(World& world, Factory factory) : world_(world), factory_(std::move(factory)) {}
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // A released instance, activated; a new one from the factory when none is free.
    T& Get() {
        Prune();
        for (size_t i = entries_.size(); i-- > 0;) {
            Entry& e = entries_[i];
            if (!e.free) continue;
            e.free = false;
            T& item = *e.item;
            item.gameObject().SetActive(true);  // OnEnable may Get more; no reference to e after this
            return item;
        }
        T& item = factory_(world_);
        entries_.push_back({Handle<T>(item), false});
        if (!item.gameObject().activeSelf()) item.gameObject().SetActive(true);
        return item;
    }

    // Deactivates an instance and keeps it for the next Get. Releasing a released instance does nothing;
    // an instance from elsewhere is left alone with a warning.
    void Release(T& item) {
        Entry* e = Find(item);
        if (!e) {
            Log::Warn("pool: released ", item.gameObject().name, ", which this pool did not hand out");
            return;
        }
        if (e->free) return;
        e->free = true;  // before SetActive: its OnDisable may release it again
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
        for (size_t n = freeCount(); n < count; ++n) {
            T& item = factory_(world_);
            entries_.push_back({Handle<T>(item), true});
            item.gameObject().SetActive(false);
        }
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
    void Prune() {
        std::erase_if(entries_, [](const Entry& e) { return !Usable(e); });
    }
    Entry* Find(const T& item) {
        for (Entry& e : entries_)
            if (e.item.get() == &item) return &e;
        return nullptr;
    }
    size_t Count(bool free) const {
        return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [free](const Entry& e) {
            return e.free == free && Usable(e);
        }));
    }

    World& world_;
    Factory factory_;
    std::vector<Entry> entries_;
};

}  // namespace Engine
