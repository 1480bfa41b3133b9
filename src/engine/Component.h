#pragma once
// A component is behaviour attached to a scene object. The frame loop calls
// its hooks in the engine's order:
//   Awake       once, when its object is first active in the hierarchy
//   OnEnable    each time it becomes enabled on an active object
//   Start       once, at the start of the frame after it was first enabled
//   FixedUpdate each fixed step, Update each frame, LateUpdate after every Update
//   OnDisable   each time it stops being enabled on an active object
//   OnDestroy   once, when it or its object is destroyed (only if it was awoken)
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit
// A component added or enabled on an inactive object gets nothing until the
// object becomes active. Ticking goes through flat lists kept by the frame
// loop; a component that does not override Update, LateUpdate or FixedUpdate
// leaves that list after its first call, so idle components cost nothing.
// An exception thrown by a hook is reported to the engine log; the frame goes on.
//
// Copying a tree (SceneObject::Instantiate) copies each component through
// Clone(); derive from Copyable<Self> to get it from the copy constructor.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class FrameLoop;

class Component : public Object {
public:
    ~Component() override;

    SceneObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and awoken.
    bool isActiveAndEnabled() const { return enableCalled_; }

    // A copy for a copied tree, or null when the component cannot be copied
    // (the copy then lacks it and the engine log says so).
    virtual std::unique_ptr<Component> Clone() const;

    // Runs the routine's first step now. Nothing starts (empty handle, one
    // log line) when the object is inactive.
    RoutineHandle StartCoroutine(Routine routine);
    // A call `frames` frames from now (made at once for 0 or less), or after
    // `seconds` of scaled time (never within this call): what a routine that
    // waits for them and then calls would do, in the same frame, pass and
    // order among routines, with its start and stop rules and handle, at a
    // fraction of its cost. `run` makes the call (the starter's guard); null
    // makes it plainly. The callable goes straight from the caller into the
    // delay's record, and is taken over only when the delay starts.
    using DelayRunner = detail::DelayRecord::Runner;
    RoutineHandle CallAfterFrames(int frames, DelayedCall&& call, DelayRunner run = nullptr);
    RoutineHandle CallAfterSeconds(float seconds, DelayedCall&& call, DelayRunner run = nullptr);
    // Stops a routine or delayed call this component hosts; others' and empty handles are ignored.
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();

    // Scheduled calls, named so they can be cancelled: after `seconds` of
    // scaled time (never in the calling frame), or first after `delay` and
    // then every `rate` seconds. They run after the frame's updates and keep
    // running while the object is inactive or the component disabled; they
    // end with the component or when cancelled.
    void Invoke(std::string name, float seconds, std::function<void()> call);
    void InvokeRepeating(std::string name, float delay, float rate, std::function<void()> call);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

protected:
    Component();
    // Copies the settings only: the copy belongs to no object yet and has run no hook.
    Component(const Component& other);

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions tell the loop nobody listens, which drops the component from that list.
    virtual void Update() { StopListening(kUpdate); }
    virtual void LateUpdate() { StopListening(kLateUpdate); }
    virtual void FixedUpdate() { StopListening(kFixedUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    void DestroyDeferred() override;
    void DestroyNow() override;

private:
    friend class SceneObject;
    friend class FrameLoop;
    friend class detail::RoutineScheduler;
    friend class Transform;

    static constexpr std::uint8_t kUpdate = 1;
    static constexpr std::uint8_t kLateUpdate = 2;
    static constexpr std::uint8_t kFixedUpdate = 4;

    // Raised with the bit, so that a tick pass looks at a component's bits again only after a
    // base hook ran, not after every call.
    void StopListening(std::uint8_t bit) {
        overrides_ &= static_cast<std::uint8_t>(~bit);
        stoppedListening_ = true;
    }
    inline static bool stoppedListening_ = false;

    // The engine's part of a component is 52 bytes of a 56-byte object (with the table pointer,
    // the instance id and the weak-ref token before it), so the state of a small derived
    // component starts in the last four, near what the tick pass reads anyway, and a component
    // with a word of its own is a 64-byte heap block: the flags and the routine count share one
    // word.
    SceneObject* gameObject_ = nullptr;
    bool enabled_ : 1 = true;
    bool awoken_ : 1 = false;
    bool enableCalled_ : 1 = false;  // OnEnable ran and OnDisable has not
    bool started_ : 1 = false;
    bool destroyPending_ : 1 = false;
    bool destroyed_ : 1 = false;
    std::uint32_t overrides_ : 3 = kUpdate | kLateUpdate | kFixedUpdate;
    std::uint32_t routineCount_ : 23 = 0;
    // Slots in the frame loop's lists, -1 when absent.
    std::int32_t startSlot_ = -1;
    std::int32_t updateSlot_ = -1;
    std::int32_t lateSlot_ = -1;
    std::int32_t fixedSlot_ = -1;
};

// Gives a component Clone() from its copy constructor:
//   class Spinner : public engine::Copyable<Spinner> { ... };
template <class Derived, class Base = Component>
class Copyable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::unique_ptr<Component>(new Derived(static_cast<const Derived&>(*this)));
    }
};

}  // namespace engine

#include "engine/SceneObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
