#pragma once

// Single-instance bases of the client's managers and models. Plain singletons are created on first
// access and live to the end of the process; nothing resets them, so state that a re-login must
// clear is cleared by the owning manager itself.
template <class T>
class Singleton {
public:
    static T& Instance() {
        // Never destroyed: managers may still be reached by other statics while the process exits.
        static T* instance = new T();
        return *instance;
    }

protected:
    Singleton() = default;
};

namespace SGLib {
template <class T>
using Singleton = ::Singleton<T>;
}

namespace Framework::Util {
// The same lifetime as Singleton<T>, reached through `Singleton()`; creation is safe under
// concurrent first access.
template <class T>
class SingletonProvider {
public:
    static T& Singleton() { return ::Singleton<T>::Instance(); }

private:
    SingletonProvider() = default;
};
}  // namespace Framework::Util
