#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/Component.h"
#include "engine/EngineLog.h"
#include "engine/SceneObject.h"

// The persistent component singleton: the one T in the scene, made on a persistent object of its own
// when there is none. Once it has been destroyed it is not made again and Instance answers null.
template <class T>
class SingletonDontDestroy : public engine::Component {
public:
    static T* Instance() {
        if (applicationIsQuitting) {
            engine::EngineLog::Error("[Singleton] Instance '" + typeName() +
                                     "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard guard(lock());
        if (!instance_) {
            auto found = engine::SceneObject::FindObjectsOfType<T>(true);
            if (found.size() > 1) {
                engine::EngineLog::Error(
                    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
                    "the scene might fix it.");
                instance_ = found.front();
                return instance_.get();
            }
            if (found.empty()) {
                auto* object = engine::SceneObject::Create("(singleton) " + typeName());
                instance_ = object->AddComponent<T>();
                engine::SceneObject::DontDestroyOnLoad(object);
                engine::EngineLog::Log("[Singleton] An instance of " + typeName() + " is needed in the scene, so '" +
                                       object->name() + "' was created with DontDestroyOnLoad.");
            } else {
                instance_ = found.front();
                engine::EngineLog::Log("[Singleton] Using instance already created: " + instance_->gameObject().name());
            }
        }
        return instance_.get();
    }

    // Forgets the instance and the quit mark, for a new engine run (tests, tools).
    static void ResetRun() {
        instance_.reset();
        applicationIsQuitting = false;
    }

protected:
    void OnDestroy() override { applicationIsQuitting = true; }

private:
    static std::string typeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                    std::free);
        return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
    }
    static std::mutex& lock() {
        static std::mutex m;
        return m;
    }
    inline static engine::WeakRef<T> instance_;
    inline static bool applicationIsQuitting = false;
};
