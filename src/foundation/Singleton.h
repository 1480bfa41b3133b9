#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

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

// A component that registers itself as the single instance when it is created; the accessor never
// creates one and answers null until then. The registration is never cleared: a destroyed
// instance reads as null through its weak reference.
template <class T>
class SingletonMonoBehaviour : public engine::Component {
public:
    static T* Instance() { return _instance.get(); }

protected:
    SingletonMonoBehaviour() = default;
    void Awake() override { _instance = gameObject().template GetComponent<T>(); }

private:
    inline static engine::WeakRef<T> _instance;
};

namespace SGLib {
template <class T>
class MonoSingleton : public SingletonMonoBehaviour<T> {
public:
    static T* Inst() { return SingletonMonoBehaviour<T>::Instance(); }
};
}  // namespace SGLib

namespace orbex_util {
// A component single instance that forgets itself when destroyed.
template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() { return m_instance; }

protected:
    Singleton() = default;
    void Awake() override { m_instance = static_cast<T*>(this); }
    void OnDestroy() override {
        if (m_instance == this) m_instance = nullptr;
    }

private:
    inline static T* m_instance = nullptr;
};
}  // namespace orbex_util
