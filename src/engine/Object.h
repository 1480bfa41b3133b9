#pragma once
// The root of everything the scene owns. The scene, not the caller, decides
// when an object dies, so callers keep raw pointers for the moment and a
// WeakRef for anything that may outlive a frame: the ref reads as empty once
// the object is destroyed, as a destroyed engine object compares to null.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace engine {

namespace detail {
// Shared between an object and its weak refs; outlives the object. Counted in place, so that the
// object and each ref hold one word for it and a component's per-frame state stays near its start.
struct Life {
    std::atomic<std::uint32_t> refs{1};
    bool alive = true;
};

// One counted hold on a Life, or none.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken& other) noexcept : life_(other.life_) { Hold(); }
    LifeToken(LifeToken&& other) noexcept : life_(other.life_) { other.life_ = nullptr; }
    LifeToken& operator=(const LifeToken& other) noexcept {
        LifeToken copy(other);
        swap(copy);
        return *this;
    }
    LifeToken& operator=(LifeToken&& other) noexcept {
        LifeToken taken(std::move(other));
        swap(taken);
        return *this;
    }
    ~LifeToken() { Release(); }

    // A fresh Life held by this token alone.
    static LifeToken Make() {
        LifeToken t;
        t.life_ = new Life;
        return t;
    }
    const Life* get() const { return life_; }
    Life* get() { return life_; }
    Life* operator->() const { return life_; }
    explicit operator bool() const { return life_ != nullptr; }
    void reset() noexcept {
        Release();
        life_ = nullptr;
    }
    void swap(LifeToken& other) noexcept {
        Life* t = life_;
        life_ = other.life_;
        other.life_ = t;
    }

private:
    void Hold() noexcept {
        if (life_) life_->refs.fetch_add(1, std::memory_order_relaxed);
    }
    void Release() noexcept {
        if (life_ && life_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete life_;
    }
    Life* life_ = nullptr;
};
}  // namespace detail

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique for the run; copies get a new one.
    std::int64_t GetInstanceID() const { return instanceId_; }

    // Destroy: scene objects leave their parent at once and die at the end of
    // the frame; components are removed at the end of the frame.
    // Null is ignored, as is a second request for the same object.
    static void Destroy(Object* object);
    // Destroy now, with the disable and destroy callbacks run before it returns.
    static void DestroyImmediate(Object* object);

    // The token weak refs share; made on first use so unreferenced objects pay nothing.
    detail::LifeToken life() const;

protected:
    friend class FrameLoop;
    Object();
    // Copies get a fresh identity and token.
    struct CopyTag {};
    explicit Object(CopyTag) : Object() {}

    virtual void DestroyDeferred() = 0;
    virtual void DestroyNow() = 0;
    // Called as the object dies; weak refs read empty from here on.
    void MarkDead();

private:
    std::int64_t instanceId_;
    mutable detail::LifeToken life_;
};

// A reference that does not keep its target alive and reads as empty once the
// target is destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}  // NOLINT: implicit, as a null reference is
    WeakRef(T* target) : target_(target) {  // NOLINT: implicit, as a reference is
        if (target_) life_ = target_->life();
    }
    template <class U>
    WeakRef(const WeakRef<U>& other) : WeakRef(static_cast<T*>(other.get())) {}  // NOLINT

    T* get() const { return life_ && life_->alive ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { target_ = nullptr; life_.reset(); }

    friend bool operator==(const WeakRef& a, const WeakRef& b) { return a.get() == b.get(); }
    friend bool operator==(const WeakRef& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const WeakRef& a, const T* b) { return a.get() == b; }

private:
    T* target_ = nullptr;
    detail::LifeToken life_;
};

}  // namespace engine
