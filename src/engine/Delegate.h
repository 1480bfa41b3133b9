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
    Delegate(R (*function)(Args...)) : call_(function), key_(DelegateKey::Of(nullptr, function)) {}

    template <class T>
    Delegate(T* object, R (T::*method)(Args...))
        : call_([object, method](Args... args) -> R { return (object->*method)(std::forward<Args>(args)...); }),
          key_(DelegateKey::Of(object, method)) {}

    template <class T>
    Delegate(const T* object, R (T::*method)(Args...) const)
        : call_([object, method](Args... args) -> R { return (object->*method)(std::forward<Args>(args)...); }),
          key_(DelegateKey::Of(object, method)) {}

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

    R operator()(Args... args) const { return call_(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(call_); }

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

    std::function<R(Args...)> call_;
    DelegateKey key_;
};

}  // namespace engine
