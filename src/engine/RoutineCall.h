#pragma once
// The callable a delayed call holds: a call with no arguments and room of its own for the
// callable, so that a lambda holding a few pointers, numbers or a shared pointer goes from the
// caller straight into the delay's record without a block of its own. A callable too big for
// the room, or one whose move may throw, is kept on the heap. Move-only: it takes callables
// that cannot be copied as well.
//
// Empty as a std::function would be: made from nothing, from a null function pointer or from an
// empty std::function. Calling an empty one throws std::bad_function_call, as a std::function does.

#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

class DelayedCall {
public:
    // With the table pointer, one cache line: room for three shared pointers, or a std::function
    // and a list.
    static constexpr std::size_t kRoom = 56;

    DelayedCall() noexcept = default;
    DelayedCall(std::nullptr_t) noexcept {}

    template <class F, class D = std::decay_t<F>>
        requires(!std::is_same_v<D, DelayedCall> && std::is_invocable_v<D&>)
    DelayedCall(F&& f) {
        if (IsNull(f)) return;
        if constexpr (kInline<D>) {
            ::new (static_cast<void*>(room_)) D(std::forward<F>(f));
            ops_ = &kInlineOps<D>;
        } else {
            D* held = new D(std::forward<F>(f));
            std::memcpy(room_, &held, sizeof held);
            ops_ = &kHeapOps<D>;
        }
    }

    DelayedCall(DelayedCall&& other) noexcept { Take(other); }
    DelayedCall& operator=(DelayedCall&& other) noexcept {
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }
    DelayedCall& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    DelayedCall(const DelayedCall&) = delete;
    DelayedCall& operator=(const DelayedCall&) = delete;
    ~DelayedCall() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }
    // Whether letting the callable go runs anything (a capture's destructor, a heap block's release).
    bool HasCleanup() const noexcept { return ops_ && ops_->destroy; }

    void operator()() {
        if (!ops_) throw std::bad_function_call();
        ops_->call(room_);
    }

    // Whether a callable of this type is kept in the room (for tests and for sizing the room).
    template <class F>
    static constexpr bool FitsInline() {
        return kInline<std::decay_t<F>>;
    }

private:
    // A null relocate moves the room's bytes as they are (a fixed copy, cheaper than one sized to
    // the callable); a null destroy has nothing to do.
    struct Ops {
        void (*call)(void* room);
        void (*relocate)(void* from, void* to) noexcept;
        void (*destroy)(void* room) noexcept;
    };

    template <class D>
    static constexpr bool kInline = sizeof(D) <= kRoom && alignof(D) <= alignof(void*) &&
                                    std::is_nothrow_move_constructible_v<D>;

    template <class D>
    static constexpr Ops kInlineOps{
        [](void* room) { (*std::launder(static_cast<D*>(room)))(); },
        std::is_trivially_copyable_v<D> ? nullptr
                                        : +[](void* from, void* to) noexcept {
                                              D* source = std::launder(static_cast<D*>(from));
                                              ::new (to) D(std::move(*source));
                                              source->~D();
                                          },
        std::is_trivially_destructible_v<D> ? nullptr
                                            : +[](void* room) noexcept { std::launder(static_cast<D*>(room))->~D(); },
    };

    template <class D>
    static D* Held(void* room) noexcept {
        D* held;
        std::memcpy(&held, room, sizeof held);
        return held;
    }
    template <class D>
    static constexpr Ops kHeapOps{
        [](void* room) { (*Held<D>(room))(); },
        nullptr,
        [](void* room) noexcept { delete Held<D>(room); },
    };

    template <class D>
    struct IsStdFunction : std::false_type {};
    template <class R, class... A>
    struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

    template <class F>
    static bool IsNull(const F& f) noexcept {
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>) {
            return f == nullptr;
        } else if constexpr (IsStdFunction<D>::value) {
            return !f;
        } else {
            return false;
        }
    }

    void Take(DelayedCall& other) noexcept {
        ops_ = other.ops_;
        if (!ops_) return;
        if (ops_->relocate) {
            ops_->relocate(other.room_, room_);
        } else {
            std::memcpy(room_, other.room_, kRoom);
        }
        other.ops_ = nullptr;
    }
    void Reset() noexcept {
        if (!ops_) return;
        const Ops* ops = ops_;
        ops_ = nullptr;
        if (ops->destroy) ops->destroy(room_);
    }

    const Ops* ops_ = nullptr;
    alignas(void*) unsigned char room_[kRoom];
};

}  // namespace engine
