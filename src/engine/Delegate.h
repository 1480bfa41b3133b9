#pragma once
// A callable that knows who it is: two delegates made from the same object and
// method compare equal, so a handler can be removed by naming it again.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// The identity of a handler: the object it runs on and the code it runs. A
// lambda without an owner gets a fresh serial number, so only its own copies
// equal it (as an anonymous function can only be removed through a copy).
struct DelegateKey {
    const void* object = nullptr;
    std::array<unsigned char, 16> method{};

    friend bool operator==(const DelegateKey&, const DelegateKey&) = default;

    template <class M>
    static DelegateKey Of(const void* object, M method) {
        static_assert(sizeof(M) <= 16, "method pointer wider than the key");
        DelegateKey key;
        key.object = object;
        std::memcpy(key.method.data(), &method, sizeof(M));
        return key;
    }

    static DelegateKey Fresh() {
        static std::atomic<std::uint64_t> serial{0};
        return Of(&serial, serial.fetch_add(1, std::memory_order_relaxed) + 1);
    }
};

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    // A free function: its address is its identity.
    Delegate(R (*function)(Args...))
        : direct_(function ? &CallFunction : nullptr), key_(DelegateKey::Of(nullptr, function)) {}

    // A method on an object. The key already holds both, so the call reads them from it: no
    // wrapped callable, and nothing to allocate for a pointer to member that outgrows a
    // callable's inline room.
    template <class T>
    Delegate(T* object, R (T::*method)(Args...))
        : direct_(&CallMethod<T, R (T::*)(Args...)>), key_(DelegateKey::Of(object, method)) {}

    template <class T>
    Delegate(const T* object, R (T::*method)(Args...) const)
        : direct_(&CallMethod<const T, R (T::*)(Args...) const>), key_(DelegateKey::Of(object, method)) {}

    // Any other callable: unique unless an owner and a tag are given, in which
    // case every delegate built with the same (owner, tag) is the same handler.
    // A callable without captures is a function, and is keyed as one.
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<R, F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Delegate>>>
    Delegate(F&& callable) : key_(KeyOf(callable)) {
        call_ = std::forward<F>(callable);
    }

    template <class F>
    Delegate(const void* owner, std::uintptr_t tag, F&& callable)
        : call_(std::forward<F>(callable)), key_(DelegateKey::Of(owner, tag)) {}

    R operator()(Args... args) const {
        if (direct_) return direct_(key_, std::forward<Args>(args)...);
        return call_(std::forward<Args>(args)...);
    }
    explicit operator bool() const { return direct_ || static_cast<bool>(call_); }

    // The call alone, 32 bytes and no test on the way, for a list that calls its delegates far more
    // often than it changes and keeps these side by side. An empty delegate binds to a call that does
    // nothing; one that holds a callable binds to itself, so it must stay where it is (and bound
    // again once moved) while the bound form is used.
    struct Bound {
        DelegateKey key;
        R (*direct)(const DelegateKey& key, Args&&... args);
        R operator()(Args... args) const { return direct(key, std::forward<Args>(args)...); }
    };
    Bound Bind() const
        requires std::is_void_v<R>
    {
        if (direct_) return {key_, direct_};
        if (call_) return {DelegateKey{this, {}}, &CallHeld};
        return {DelegateKey{}, &CallNothing};
    }

    const DelegateKey& Key() const { return key_; }
    const void* Target() const { return key_.object; }

    friend bool operator==(const Delegate& a, const Delegate& b) { return a.key_ == b.key_; }

private:
    template <class F>
    static DelegateKey KeyOf(const F& callable) {
        if constexpr (std::is_convertible_v<F, R (*)(Args...)>) {
            return DelegateKey::Of(nullptr, static_cast<R (*)(Args...)>(callable));
        } else {
            return DelegateKey::Fresh();
        }
    }

    // Calls what the key names: a free function or a method on its object.
    using Direct = R (*)(const DelegateKey& key, Args&&... args);

    template <class M>
    static M MethodOf(const DelegateKey& key) {
        M method;
        std::memcpy(&method, key.method.data(), sizeof(M));
        return method;
    }
    // Not inlined where a delegate is made and called in one place: the compiler would then check
    // the virtual branch of a method call against the size of the object it sees.
    [[gnu::noinline]] static R CallFunction(const DelegateKey& key, Args&&... args) {
        return MethodOf<R (*)(Args...)>(key)(std::forward<Args>(args)...);
    }
    template <class T, class M>
    [[gnu::noinline]] static R CallMethod(const DelegateKey& key, Args&&... args) {
        T* object = static_cast<T*>(const_cast<void*>(key.object));
        return (object->*MethodOf<M>(key))(std::forward<Args>(args)...);
    }

    [[gnu::noinline]] static R CallHeld(const DelegateKey& key, Args&&... args) {
        return static_cast<const Delegate*>(key.object)->call_(std::forward<Args>(args)...);
    }
    static R CallNothing(const DelegateKey&, Args&&...) {}

    Direct direct_ = nullptr;  // set for a function or a method; else call_ holds the callable
    std::function<R(Args...)> call_;
    DelegateKey key_;
};

}  // namespace engine
