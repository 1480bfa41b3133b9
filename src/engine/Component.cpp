/*
 * Forwards a component's requests to the frame loop, which runs the hooks, routines and scheduled
 * calls. The component holds the flags that say how far it has come (awoken, enabled, waiting for
 * destruction, destroyed), and the methods here check them so that a request is not carried out
 * twice. Destruction either waits in the loop's queue or happens at once.
 */
#include "engine/Component.h"

#include <string>

#include "engine/CoreLog.h"
#include "engine/FrameLoop.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {

// The tick pass reads a component's table pointer and a small derived state in one line: the
// engine's part must not grow past 56 bytes.
static_assert(sizeof(void*) != 8 || sizeof(Component) <= 56, "the engine's part of a component outgrew 56 bytes");

Component::Component() = default;

// Flags, list slots and the routine count start at their defaults, so the copy goes through its
// own Awake and Start.
Component::Component(const Component& other) : Object(CopyTag{}), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

std::unique_ptr<Component> Component::Clone() const { return nullptr; }

// The setting is stored even with no object attached. Enabling before Awake or on an inactive
// object changes just the flag, and disabling reaches the loop only if OnEnable has run, which
// keeps the two hooks paired.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (destroyed_ || !gameObject_) return;
    FrameLoop& loop = FrameLoop::Require();
    FrameLoop::Scope scope(loop);
    if (enabled) {
        if (awoken_ && gameObject_->activeInHierarchy()) loop.EnableComponent(*this);
    } else if (enableCalled_) {
        loop.DisableComponent(*this);
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    FrameLoop& loop = FrameLoop::Require();
    FrameLoop::Scope scope(loop);
    return loop.routines().Start(*this, std::move(routine));
}

RoutineHandle Component::CallAfterFrames(int frames, DelayedCall&& call, DelayRunner run) {
    FrameLoop& loop = FrameLoop::Require();
    FrameLoop::Scope scope(loop);
    return loop.routines().StartFrameDelay(*this, frames, std::move(call), run);
}

RoutineHandle Component::CallAfterSeconds(float seconds, DelayedCall&& call, DelayRunner run) {
    FrameLoop& loop = FrameLoop::Require();
    FrameLoop::Scope scope(loop);
    return loop.routines().StartTimeDelay(*this, seconds, std::move(call), run);
}

// A handle stands for either a delayed call or a full routine. The live delay is looked for first,
// then the routine state; both are checked for their host before the loop is touched.
void Component::StopCoroutine(const RoutineHandle& handle) {
    if (detail::DelayRecord* delay = detail::RoutineStateAccess::LiveDelay(handle)) {
        if (delay->host != this) return;
        FrameLoop& loop = FrameLoop::Require();
        FrameLoop::Scope scope(loop);
        loop.routines().Stop(*delay);
        return;
    }
    const auto& state = detail::RoutineStateAccess::Get(handle);
    if (!state || state->host != this) return;
    FrameLoop& loop = FrameLoop::Require();
    FrameLoop::Scope scope(loop);
    loop.routines().Stop(*state);
}

void Component::StopAllCoroutines() {
    // With no routines running, this returns without asking for the loop.
    if (routineCount_ == 0) return;
    FrameLoop& loop = FrameLoop::Require();
    FrameLoop::Scope scope(loop);
    loop.routines().StopAll(*this);
}

void Component::Invoke(std::string name, float seconds, std::function<void()> call) {
    // The rate of 0 marks a call that does not repeat, which is why InvokeRepeating refuses such a
    // rate.
    FrameLoop::Require().Schedule(*this, std::move(name), seconds, 0.0f, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delay, float rate, std::function<void()> call) {
    // Written as a negation so that a NaN rate is refused as well.
    if (!(rate > 0.0f)) {
        detail::CoreLogError("InvokeRepeating of '" + name + "' needs a rate above 0; nothing scheduled.");
        return;
    }
    FrameLoop::Require().Schedule(*this, std::move(name), delay, rate, std::move(call));
}

// A null name stands for all of this component's scheduled calls, here and in IsInvoking.
void Component::CancelInvoke() { FrameLoop::Require().CancelScheduled(*this, nullptr); }

void Component::CancelInvoke(std::string_view name) { FrameLoop::Require().CancelScheduled(*this, &name); }

bool Component::IsInvoking() const { return FrameLoop::Require().IsScheduled(*this, nullptr); }

bool Component::IsInvoking(std::string_view name) const { return FrameLoop::Require().IsScheduled(*this, &name); }

namespace {
// An object never goes without its transform; only the object's own end takes it.
bool RefuseIfTransform(const Component& c, const SceneObject* owner) {
    if (!owner || &owner->transform() != &c) return false;
    detail::CoreLogError("The transform of '" + owner->name() + "' stays: an object always has one.");
    return true;
}
}  // namespace

void Component::DestroyDeferred() {
    // The pending flag keeps a component from being queued twice.
    if (destroyPending_ || destroyed_ || RefuseIfTransform(*this, gameObject_)) return;
    destroyPending_ = true;
    FrameLoop::Require().QueueDestroy(*this);
}

// A pending component is still accepted here, so one waiting in the queue can be destroyed early.
void Component::DestroyNow() {
    if (destroyed_ || RefuseIfTransform(*this, gameObject_)) return;
    FrameLoop& loop = FrameLoop::Require();
    FrameLoop::Scope scope(loop);
    // The loop ends the component while its object still holds it; only then does the object take
    // it out.
    loop.DestroyComponent(*this);
    gameObject_->BuryComponent(*this);
}

}  // namespace engine
