#pragma once
#include <memory>

namespace Engine {

// Base of everything a Handle can point at. The token dies with the object, which is how handles know.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<const void> Token() const { return alive_; }
    bool IsAlive() const { return alive_ != nullptr; }

protected:
    void Kill() { alive_.reset(); }  // from now on every handle to this object reads as empty

private:
    std::shared_ptr<const void> alive_ = std::make_shared<char>();
};

// A weak reference to a scene object or component: reads as empty once its target is destroyed,
// so no callback or routine can reach a dead object.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target) {
        if (target) token_ = static_cast<const Object*>(target)->Token();
    }
    Handle(T& target) : Handle(&target) {}
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : Handle(other.get()) {}

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    void reset() { *this = Handle(); }

private:
    std::weak_ptr<const void> token_;
    T* ptr_ = nullptr;
};

}  // namespace Engine
