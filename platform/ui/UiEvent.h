#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Handle.h"

namespace Engine {

// A list of callbacks a widget calls when something happens to it (a click, a new value). A listener
// added with an owner is skipped once that owner is destroyed, so a closed panel's callbacks never run.
template <typename... Args>
class UiEvent {
public:
    using Id = unsigned;

    Id AddListener(std::function<void(Args...)> callback) { return Add({}, false, std::move(callback)); }
    Id AddListener(const Object& owner, std::function<void(Args...)> callback) {
        return Add(owner.Token(), true, std::move(callback));
    }
    void RemoveListener(Id id) {
        std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // Calls every listener in the order they were added. A listener may add or remove listeners; the
    // ones present when Invoke began are the ones called.
    void Invoke(Args... args) {
        std::erase_if(listeners_, [](const Listener& l) { return l.owned && l.owner.expired(); });
        const std::vector<Listener> now = listeners_;
        for (const Listener& l : now)
            if (!l.owned || !l.owner.expired()) l.callback(args...);
    }

private:
    struct Listener {
        Id id;
        std::weak_ptr<const void> owner;
        bool owned;
        std::function<void(Args...)> callback;
    };
    Id Add(std::weak_ptr<const void> owner, bool owned, std::function<void(Args...)> callback) {
        listeners_.push_back({nextId_, std::move(owner), owned, std::move(callback)});
        return nextId_++;
    }
    std::vector<Listener> listeners_;
    Id nextId_ = 1;
};

}  // namespace Engine
