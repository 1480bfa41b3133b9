/*
 * Advances integer nanosecond clocks and then, when something is due, walks lists of components,
 * tasks, scheduled calls and routines in a fixed order. A component stores its own index in each
 * list, so removing it during a pass only nulls an entry, and the gaps are closed once the frame's
 * passes are over. Component hooks run through Invoke, which turns an exception into a report so
 * that the pass goes on. Hooks may destroy objects that code further up the stack still points to,
 * so stored pointers are paired with life tokens and memory is freed only when the outermost Scope
 * ends.
 */
#include "engine/FrameLoop.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <thread>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/CoreLog.h"
#include "engine/EngineServices.h"
#include "engine/MainThread.h"
#include "engine/SceneObject.h"

namespace engine {

namespace {
// Live loops in construction order; the newest is current.
std::vector<FrameLoop*>& LiveLoops() {
    // Built on first use, so it exists even for a loop constructed during static initialization.
    static std::vector<FrameLoop*> loops;
    return loops;
}

// Closes the gaps in place, keeps the order and rewrites each slot: {A, null, B} becomes {A, B}
// with slots 0 and 1. The slot member must be the one that belongs to this list. Entries move, so
// it must not run while a pass is walking the list.
void CompactList(std::vector<Component*>& list, std::int32_t Component::*slot) {
    std::size_t kept = 0;
    for (Component* c : list) {
        if (!c) continue;
        c->*slot = static_cast<std::int32_t>(kept);
        list[kept++] = c;
    }
    list.resize(kept);
}

// How far ahead of its call a tick pass fetches a component.
constexpr std::size_t kTickAhead = 8;

// A slot of -1 means not listed. A component already in the list is left where it is, so enlisting
// twice cannot make a hook run twice in a pass.
void Push(std::vector<Component*>& list, Component& c, std::int32_t Component::*slot) {
    if (c.*slot >= 0) return;
    c.*slot = static_cast<std::int32_t>(list.size());
    list.push_back(&c);
}

// Nulls the entry instead of erasing it, which keeps the other components' slots valid in the
// middle of a pass. A caller that gets true must set listsDirty_, or the gap stays. If the
// component is pushed again before compaction, it gets a new entry at the end.
bool Drop(std::vector<Component*>& list, Component& c, std::int32_t Component::*slot) {
    std::int32_t at = c.*slot;
    if (at < 0) return false;
    list[static_cast<std::size_t>(at)] = nullptr;
    c.*slot = -1;
    return true;
}
}  // namespace

// Rounds to nearest rather than truncating: 0.02f is slightly below 0.02 and gives 19999999.55,
// which becomes 20000000 ns. The product must fit an int64.
std::int64_t FrameLoop::SecondsToNs(double seconds) { return std::llround(seconds * 1e9); }

// NaN is tested first because it would fail both range comparisons and reach the rounding. With
// nowNs at 1000000000 and a wait of 0.5 s the result is 1500000000.
std::int64_t FrameLoop::DeadlineNs(std::int64_t nowNs, double seconds) {
    constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();
    if (std::isnan(seconds)) return kNever;
    // In double first: the rounded count of a long wait has no int64 to land in, nor has its sum.
    const double until = static_cast<double>(nowNs) + seconds * 1e9;
    // The limit lies a little below the int64 maximum of about 9.22e18, which leaves room for the
    // rounding of the double sum.
    if (until >= 9.2e18) return kNever;
    if (until <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return nowNs + SecondsToNs(seconds);
}

// Hook, Slot and Bit must all describe the list that is passed in, since Slot and Bit are used to
// take a component out of it.
template <void (Component::*Hook)(), std::int32_t Component::*Slot, std::uint8_t Bit>
void FrameLoop::RunTickPass(List& list, const char* where) {
    // Only started components are listed. Entries added during the pass wait
    // for the next frame; removed ones are nulled in place, so indices hold.
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        // Components lie apart on the heap: the ones a few calls ahead are fetched while this one
        // runs, the line of the object's start and the next, where a derived class's state begins.
        if (i + kTickAhead < n) {
            if (const Component* ahead = list[i + kTickAhead]) {
                __builtin_prefetch(ahead);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
            }
        }
        // Read by index on each turn: an earlier hook may have nulled this entry, or grown the
        // vector and moved its storage.
        Component* c = list[i];
        if (!c) continue;
        Invoke(*c, [c] { (c->*Hook)(); }, where);
        // The flag is shared by all components, so one cheap test after each call covers the usual
        // case. When it is set, the overrides of the component just called are looked at again.
        if (!Component::stoppedListening_) [[likely]] continue;
        Component::stoppedListening_ = false;
        // The hook may have unlisted its own component, in which case the entry is already null or
        // no longer its own, and there is nothing to drop.
        if (list[i] == c && !(c->overrides_ & Bit)) {
            Drop(list, *c, Slot);
            listsDirty_ = true;
        }
    }
}

// Both time marks take the same reading, so the first frame's length is counted from construction.
FrameLoop::FrameLoop(Clock& clock) : clock_(&clock), virtualClock_(dynamic_cast<VirtualClock*>(&clock)) {
    startNs_ = clock_->NowNanoseconds();
    lastFrameNs_ = startNs_;
    LiveLoops().push_back(this);
    current_ = this;
    MainThread::Claim();
}

// The delegated constructor only borrows the clock; ownership is taken here. With the cap, a stall
// of two seconds advances the game by about 0.333 s.
FrameLoop::FrameLoop() : FrameLoop(*new RealClock) {
    ownedClock_.reset(clock_);
    time_.maximumDeltaTime = 1.0f / 3.0f;
}

// The objects go first, while this loop is still registered and its lists still work, because
// their hooks may call back into it. Loops may end in any order: this one is erased by value and
// the newest one left becomes current.
FrameLoop::~FrameLoop() {
    DestroyAll();
    routines_.Clear();
    FreeGraveyard();
    std::erase(LiveLoops(), this);
    current_ = LiveLoops().empty() ? nullptr : LiveLoops().back();
}

void FrameLoop::NoLoop() { throw std::logic_error("no engine::FrameLoop is running"); }

// --- the frame -------------------------------------------------------------

void FrameLoop::RunFrame() {
    // A nested frame would move the clocks and walk lists that an outer pass is still walking.
    if (inFrame_) {
        detail::CoreLogError("A frame was started inside a frame; ignored.");
        return;
    }
    RunFrameIfDue();
}

bool FrameLoop::RunFrameIfDue() {
    BeginFrame();
    // Every pass would find nothing to do: the frame is its clocks' arithmetic alone, the same
    // whether or not the passes run, so times and frame counts stay what they would have been.
    if (!AnythingDue()) {
        // Keeps fixedNs_ up with the scaled clock. No FixedUpdate can run here: AnythingDue has
        // just found that the fixed list is empty or that no step fits.
        RunFixedSteps();
        return false;
    }
    // Lives until the function returns, so objects destroyed in the passes are freed after the
    // lists have been compacted.
    Scope scope(*this);
    inFrame_ = true;
    PumpMainThreadServices();
    // A pass over an empty list has nothing to do: it is not entered. Each list is asked when its
    // pass would begin, so what an earlier pass adds is still seen.
    if (!tasks_.empty()) RunTasks(FramePhase::EarlyUpdate);
    if (!start_.empty()) RunStartPass();
    RunFixedSteps();
    RunTickPass<&Component::Update, &Component::updateSlot_, Component::kUpdate>(update_, "Update");
    if (!scheduled_.empty()) RunScheduledCalls();
    // The argument picks the group of routines: false for those that resume before LateUpdate,
    // true for those that wait for the end of the frame.
    routines_.RunPass(false);
    RunTickPass<&Component::LateUpdate, &Component::lateSlot_, Component::kLateUpdate>(late_, "LateUpdate");
    routines_.RunPass(true);
    if (!tasks_.empty()) RunTasks(FramePhase::EndOfFrame);
    if (!pendingDestroy_.empty()) RunDeferredDestroys();
    LoadPendingScene();
    inFrame_ = false;
    // Compaction has to wait until here, where no pass is holding an index into the lists.
    CompactLists();
    routines_.Compact();
    if (scheduledDirty_) {
        std::erase_if(scheduled_, [](const auto& sc) { return sc->cancelled; });
        scheduledDirty_ = false;
    }
    return true;
}

// Has to cover every kind of work RunFrameIfDue does after it; a new pass without a test here
// would be skipped in otherwise idle frames. It runs after BeginFrame and so compares against the
// clocks already advanced.
bool FrameLoop::AnythingDue() {
    if (!start_.empty() || !update_.empty() || !late_.empty()) return true;
    // Fixed-step components are due only in a frame that a fixed step fits.
    if (!fixed_.empty()) {
        const std::int64_t stepNs = FixedStepNs();
        if (stepNs > 0 && fixedNs_ + stepNs <= scaledNs_) return true;
    }
    // A registered task makes every frame due, whichever phase it belongs to. A filled graveyard
    // counts too, since the frame's Scope is what empties it.
    if (!tasks_.empty() || !pendingDestroy_.empty() || sceneLoadPending_ || !graveyard_.empty()) return true;
    if (MainThreadServicesPending()) return true;
    for (const auto& sc : scheduled_) {
        if (sc->cancelled) continue;
        // A dead host's call is dropped by the pass, which then has something to do.
        if (!sc->life->alive || (time_.frameCount >= sc->firstFrame && scaledNs_ >= sc->dueNs)) return true;
    }
    return routines_.AnythingDue(time_.frameCount, scaledNs_, clock_->NowNanoseconds() - startNs_);
}

// The setting is compared by its bits, so a changed value is always noticed and even a NaN equals
// itself and is not converted again each frame.
std::int64_t FrameLoop::FixedStepNs() {
    if (std::bit_cast<std::uint32_t>(time_.fixedDeltaTime) != fixedStepOf_) {
        fixedStepOf_ = std::bit_cast<std::uint32_t>(time_.fixedDeltaTime);
        fixedStepNs_ = SecondsToNs(time_.fixedDeltaTime);
    }
    return fixedStepNs_;
}

// Lets fixedNs_ follow scaledNs_ in whole steps and carries the rest over. With a step of 20 ms
// and scaled time going from 0 to 50 ms, two steps run, fixedNs_ ends at 40 ms and 10 ms wait for
// the next frame.
void FrameLoop::RunFixedSteps() {
    std::int64_t stepNs = FixedStepNs();
    // A zero step would divide by zero below or never end the loop.
    if (stepNs <= 0) return;
    if (fixed_.empty()) {
        // No component takes fixed steps: the steps that fit are counted at once, and the clocks
        // end as the loop below would leave them.
        if (fixedNs_ + stepNs > scaledNs_) return;
        // At least 1, thanks to the test above. With fixedNs_ at 40 ms, scaledNs_ at 110 ms and a
        // step of 20 ms it is 3, which leaves fixedNs_ at 100 ms.
        const std::int64_t steps = (scaledNs_ - fixedNs_) / stepNs;
        fixedNs_ += steps * stepNs;
        time_.fixedTime = static_cast<double>(fixedNs_) / 1e9;
        time_.fixedStepsThisFrame += static_cast<int>(steps);
        return;
    }
    // During the steps deltaTime and time show the fixed clock, so the frame's own values are put
    // aside and restored for Update.
    float frameDelta = time_.deltaTime;
    double frameTime = time_.time;
    // stepNs was read once before the loop, so a hook that changes the fixed step alters the
    // spacing of steps only from the next frame.
    while (fixedNs_ + stepNs <= scaledNs_) {
        fixedNs_ += stepNs;
        time_.fixedTime = static_cast<double>(fixedNs_) / 1e9;
        time_.inFixedTimeStep = true;
        time_.deltaTime = time_.fixedDeltaTime;
        time_.time = time_.fixedTime;
        ++time_.fixedStepsThisFrame;
        RunTickPass<&Component::FixedUpdate, &Component::fixedSlot_, Component::kFixedUpdate>(fixed_, "FixedUpdate");
    }
    time_.inFixedTimeStep = false;
    time_.deltaTime = frameDelta;
    time_.time = frameTime;
}

// The raw length is capped, then scaled, then added to integer totals, from which the seconds are
// derived anew so that rounding does not pile up. A raw 1 s with a cap of 0.25 and a time scale of
// 0.5 adds 250000000 ns unscaled and 125000000 ns scaled.
void FrameLoop::BeginFrame() {
    std::int64_t now = clock_->NowNanoseconds();
    // A clock that went backwards gives a frame of length zero.
    std::int64_t rawNs = std::max<std::int64_t>(0, now - lastFrameNs_);
    // Stores the true reading, not the capped one, so time cut off by the cap is dropped rather
    // than handed to the next frame.
    lastFrameNs_ = now;
    std::int64_t unscaled = rawNs;
    // A cap of 1e9 seconds or more, infinity included, counts as no cap and never reaches the
    // conversion to int64.
    if (time_.maximumDeltaTime < 1e9f) {
        if (std::bit_cast<std::uint32_t>(time_.maximumDeltaTime) != capOf_) {
            capOf_ = std::bit_cast<std::uint32_t>(time_.maximumDeltaTime);
            capNs_ = SecondsToNs(time_.maximumDeltaTime);
        }
        unscaled = std::min(rawNs, capNs_);
    }
    // Frames of one length at one time scale come back to back: the conversion is made once for them.
    if (unscaled != scaledFrom_ || std::bit_cast<std::uint32_t>(time_.timeScale) != scaledAt_) {
        scaledFrom_ = unscaled;
        scaledAt_ = std::bit_cast<std::uint32_t>(time_.timeScale);
        scaledNsOfFrame_ = SecondsToNs(static_cast<double>(unscaled) / 1e9 * static_cast<double>(time_.timeScale));
    }
    std::int64_t scaled = scaledNsOfFrame_;
    unscaledNs_ += unscaled;
    scaledNs_ += scaled;
    ++time_.frameCount;
    time_.fixedStepsThisFrame = 0;
    time_.unscaledDeltaTime = static_cast<float>(static_cast<double>(unscaled) / 1e9);
    time_.deltaTime = static_cast<float>(static_cast<double>(scaled) / 1e9);
    time_.unscaledTime = static_cast<double>(unscaledNs_) / 1e9;
    time_.time = static_cast<double>(scaledNs_) / 1e9;
}

// The count is fixed up front, so a task added by a task waits for a later pass. Tasks are held by
// pointer and stay put when the vector grows. Removed ones, marked by id 0, are erased only after
// the loop, so a task may remove itself while it runs.
void FrameLoop::RunTasks(FramePhase phase) {
    for (std::size_t i = 0, n = tasks_.size(); i < n; ++i) {
        Task* task = tasks_[i].get();
        if (task->id == 0 || task->phase != phase) continue;
        try {
            task->run();
        } catch (...) {
            ReportException(std::current_exception(), "frame task");
        }
    }
    if (tasksDirty_) {
        std::erase_if(tasks_, [](const auto& t) { return t->id == 0; });
        tasksDirty_ = false;
    }
}

void FrameLoop::RunStartPass() {
    for (std::size_t i = 0, n = start_.size(); i < n; ++i) {
        Component* c = start_[i];
        if (!c) continue;
        // The entry is cleared and started_ set before the hook, so a component that is disabled
        // and enabled again inside Start goes to the tick lists instead of being queued for a
        // second Start.
        start_[i] = nullptr;
        c->startSlot_ = -1;
        listsDirty_ = true;
        c->started_ = true;
        Invoke(*c, [c] { c->Start(); }, "Start");
        // Start may have disabled or destroyed the component. Otherwise it joins the tick lists
        // now, ahead of this frame's later passes.
        if (c->enableCalled_ && !c->destroyed_) EnlistTicks(*c);
    }
}

void FrameLoop::RunDeferredDestroys() {
    // Hooks may queue more destructions or call DestroyAll, which clears pendingDestroy_; the swap
    // keeps both away from the vector being walked. What is queued meanwhile waits for the next
    // frame.
    destroying_.swap(pendingDestroy_);
    for (PendingDestroy& p : destroying_) {
        // The token is asked before the raw pointer is touched, as the object may have been
        // destroyed since it was queued.
        if (p.life->alive) p.object->DestroyNow();
    }
    destroying_.clear();
}

void FrameLoop::CompactLists() {
    if (!listsDirty_) return;
    CompactList(start_, &Component::startSlot_);
    CompactList(update_, &Component::updateSlot_);
    CompactList(late_, &Component::lateSlot_);
    CompactList(fixed_, &Component::fixedSlot_);
    listsDirty_ = false;
}

// Destructors may bury further objects, so each batch is moved to a local vector first and the
// loop repeats until nothing new arrives.
void FrameLoop::FreeGraveyard() {
    while (!graveyard_.empty()) {
        std::vector<std::unique_ptr<Object>> dead;
        dead.swap(graveyard_);
        dead.clear();
    }
}

// --- components ------------------------------------------------------------

void FrameLoop::Enlist(Component& c) {
    // A component that has started once goes straight back to the tick lists, so enabling it again
    // does not repeat Start.
    if (c.started_) {
        EnlistTicks(c);
    } else {
        Push(start_, c, &Component::startSlot_);
    }
}

void FrameLoop::EnlistTicks(Component& c) {
    if (c.overrides_ & Component::kUpdate) Push(update_, c, &Component::updateSlot_);
    if (c.overrides_ & Component::kLateUpdate) Push(late_, c, &Component::lateSlot_);
    if (c.overrides_ & Component::kFixedUpdate) Push(fixed_, c, &Component::fixedSlot_);
}

// Includes the start list: a component disabled before its Start is not started until it is
// enabled again. The |= form evaluates each Drop, where || would stop at the first success.
void FrameLoop::Unlist(Component& c) {
    bool dropped = Drop(start_, c, &Component::startSlot_);
    dropped |= Drop(update_, c, &Component::updateSlot_);
    dropped |= Drop(late_, c, &Component::lateSlot_);
    dropped |= Drop(fixed_, c, &Component::fixedSlot_);
    if (dropped) listsDirty_ = true;
}

// The flag is set before Awake so that a nested call does not run it twice. The conditions for
// OnEnable are tested afterwards because Awake may disable or destroy the component or deactivate
// its object.
void FrameLoop::WakeComponent(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        Invoke(c, [&c] { c.Awake(); }, "Awake");
    }
    if (c.enabled_ && !c.enableCalled_ && !c.destroyed_ && c.gameObject_->activeInHierarchy()) EnableComponent(c);
}

// State and lists are settled before the hook, so an OnEnable that disables its own component has
// its removal stand. Enlisting after the hook would undo it.
void FrameLoop::EnableComponent(Component& c) {
    c.enableCalled_ = true;
    Enlist(c);
    Invoke(c, [&c] { c.OnEnable(); }, "OnEnable");
}

void FrameLoop::DisableComponent(Component& c) {
    c.enableCalled_ = false;
    Unlist(c);
    Invoke(c, [&c] { c.OnDisable(); }, "OnDisable");
}

// destroyed_ is set first, which makes a repeated call from a hook return at once and keeps
// WakeComponent from reviving the component. OnDisable comes before OnDestroy, and a component
// that never awoke gets no OnDestroy. MarkDead follows the last hook.
void FrameLoop::DestroyComponent(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    if (c.routineCount_ > 0) routines_.StopAll(c);
    if (c.enableCalled_) DisableComponent(c);
    Unlist(c);
    if (c.awoken_) Invoke(c, [&c] { c.OnDestroy(); }, "OnDestroy");
    c.MarkDead();
}

void FrameLoop::QueueDestroy(Object& object) { pendingDestroy_.push_back({&object, object.life()}); }

// --- scheduled calls -------------------------------------------------------

void FrameLoop::Schedule(Component& host, std::string name, float delay, float rate, std::function<void()> call) {
    // A negative delay counts as zero. The next frame is the earliest even then: scheduled in
    // frame 10 at 2 s with a delay of 0.5, the call waits for frame 11 or later and for scaled
    // time 2.5 s.
    auto entry = std::make_unique<ScheduledCall>(ScheduledCall{&host, host.life(), std::move(name),
                                                               DeadlineNs(scaledNs_, std::max(0.0f, delay)),
                                                               SecondsToNs(rate), time_.frameCount + 1, std::move(call)});
    scheduled_.push_back(std::move(entry));
}

// Calls may schedule or cancel others: entries are held by pointer and survive growth, new ones
// lie past n, and cancelled ones are only marked until the end of the frame.
void FrameLoop::RunScheduledCalls() {
    for (std::size_t i = 0, n = scheduled_.size(); i < n; ++i) {
        ScheduledCall* sc = scheduled_[i].get();
        if (sc->cancelled) continue;
        if (!sc->life->alive) {
            sc->cancelled = scheduledDirty_ = true;
            continue;
        }
        if (time_.frameCount < sc->firstFrame || scaledNs_ < sc->dueNs) continue;
        if (sc->rateNs > 0) {
            // Counted from the due time, not from now, so the rhythm does not drift: due at 1.0 s
            // with a rate of 0.1 and run at 1.35 s, it is next due at 1.1 s.
            sc->dueNs += sc->rateNs;  // one call a frame; a long frame catches up over the next ones
        } else {
            // Marked before the call runs, so inside it IsScheduled no longer reports this entry
            // and the call may schedule itself again under the same name.
            sc->cancelled = scheduledDirty_ = true;
        }
        Invoke(*sc->host, [sc] { sc->call(); }, "a scheduled call");
    }
}

// A null name matches every call of the host. Entries are only marked, because this may be called
// from within RunScheduledCalls.
void FrameLoop::CancelScheduled(const Component& host, const std::string_view* name) {
    for (auto& sc : scheduled_) {
        if (sc->host == &host && !sc->cancelled && (!name || sc->name == *name)) sc->cancelled = scheduledDirty_ = true;
    }
}

bool FrameLoop::IsScheduled(const Component& host, const std::string_view* name) const {
    for (const auto& sc : scheduled_) {
        if (sc->host == &host && !sc->cancelled && sc->life->alive && (!name || sc->name == *name)) return true;
    }
    return false;
}

// --- scene roots -----------------------------------------------------------

void FrameLoop::AddRoot(std::unique_ptr<SceneObject> root, int index) {
    root->parent_ = nullptr;
    // A negative index, or one past the end, appends.
    if (index < 0 || index > static_cast<int>(roots_.size())) {
        roots_.push_back(std::move(root));
    } else {
        roots_.insert(roots_.begin() + index, std::move(root));
    }
}

// Hands ownership to the caller, or returns null when the object is not a root. The pointer is
// moved out before the erase, which would otherwise delete the object.
std::unique_ptr<SceneObject> FrameLoop::TakeRoot(SceneObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&root](const auto& p) { return p.get() == &root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<SceneObject> taken = std::move(*it);
    roots_.erase(it);
    return taken;
}

void FrameLoop::DestroyAll() {
    Scope scope(*this);
    // Hooks may create objects while the scene empties; a few passes settle it.
    for (int pass = 0; pass < 8 && !roots_.empty(); ++pass) {
        // Works on a copy of the pointers because destroying objects may change roots_. The Scope
        // keeps objects buried meanwhile readable for the destroying_ test.
        std::vector<SceneObject*> doomed;
        for (auto& r : roots_) doomed.push_back(r.get());
        for (SceneObject* o : doomed) {
            if (!o->destroying_) o->DestroyNow();
        }
    }
    // Roots still left after eight passes are buried without another DestroyNow, so hooks that
    // keep creating objects cannot hold this up forever.
    for (auto& r : roots_) Bury(std::move(r));
    roots_.clear();
    pendingDestroy_.clear();
}

// --- application -----------------------------------------------------------

void FrameLoop::Broadcast(const std::function<void(Component&)>& send) {
    Scope scope(*this);
    // Targets are gathered before the first send, since a hook may change the tree. The weak
    // references drop components destroyed meanwhile, and activity is tested at the moment of
    // sending, so a hook can silence later targets by deactivating them.
    std::vector<WeakRef<Component>> targets;
    for (auto& r : roots_) {
        r->ForEachInTree(
            [&targets](SceneObject& o) {
                for (int i = 0; i < o.componentCount(); ++i) {
                    Component* c = o.GetComponentAt(i);
                    if (c->awoken_ && c != &o.transform()) targets.emplace_back(c);
                }
            },
            false);
    }
    for (auto& t : targets) {
        if (Component* c = t.get(); c && c->gameObject().activeInHierarchy()) send(*c);
    }
}

// The state is stored before the hooks run, so they already read the new value from paused().
// Repeating the same value sends it again.
void FrameLoop::SetPause(bool paused) {
    paused_ = paused;
    Broadcast([this, paused](Component& c) { Invoke(c, [&c, paused] { c.OnApplicationPause(paused); }, "OnApplicationPause"); });
    Application::RaisePause(paused);
}

void FrameLoop::SetFocus(bool focused) {
    focused_ = focused;
    Broadcast([this, focused](Component& c) { Invoke(c, [&c, focused] { c.OnApplicationFocus(focused); }, "OnApplicationFocus"); });
    Application::RaiseFocus(focused);
}

void FrameLoop::Quit() {
    // The flag is set before the broadcast, so a hook that calls Quit again returns here and the
    // hooks run once.
    if (quitRequested_) return;
    quitRequested_ = true;
    Broadcast([this](Component& c) { Invoke(c, [&c] { c.OnApplicationQuit(); }, "OnApplicationQuit"); });
    Application::RaiseQuit();
}

// --- driving ---------------------------------------------------------------

VirtualClock& FrameLoop::RequireVirtualClock(const char* who) const {
    if (!virtualClock_) throw std::logic_error(std::string(who) + " needs a VirtualClock");
    return *virtualClock_;
}

void FrameLoop::Step(double seconds, int frames) {
    VirtualClock& virtualClock = RequireVirtualClock("FrameLoop::Step");
    for (int i = 0; i < frames; ++i) {
        virtualClock.Advance(seconds);
        RunFrame();
    }
}

// Returns the number of the frame that had work, counted from 1. At time scale 1 and with no cap
// in effect, frames of 0.1 s and a call due in 0.35 s give 4. The nested-frame test is made here
// because RunFrameIfDue has none.
int FrameLoop::FastForward(double seconds, int maxFrames) {
    VirtualClock& virtualClock = RequireVirtualClock("FrameLoop::FastForward");
    if (inFrame_) {
        detail::CoreLogError("A frame was started inside a frame; ignored.");
        return 0;
    }
    for (int i = 1; i <= maxFrames; ++i) {
        virtualClock.Advance(seconds);
        if (RunFrameIfDue()) return i;
    }
    return std::max(maxFrames, 0);
}

void FrameLoop::Run(const std::function<bool()>& keepRunning) {
    // On a virtual clock the loop does not sleep, since sleeping would not advance it.
    bool real = dynamic_cast<VirtualClock*>(clock_) == nullptr;
    while (!quitRequested_ && (!keepRunning || keepRunning())) {
        std::int64_t begin = clock_->NowNanoseconds();
        RunFrame();
        // Application::Quit asks from anywhere; the loop ends after the frame it was asked in.
        if (Application::isQuitRequested()) Quit();
        if (real && time_.targetFrameRate > 0) {
            std::int64_t budget = 1000000000LL / time_.targetFrameRate;
            // The frame's own work is taken off the sleep: at a target of 60 the budget is
            // 16666666 ns, so a frame of 5 ms leaves 11666666. A frame over budget is followed by
            // the next at once.
            std::int64_t left = begin + budget - clock_->NowNanoseconds();
            if (left > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(left));
        }
    }
}

// --- services --------------------------------------------------------------

FrameLoop::TaskId FrameLoop::AddFrameTask(FramePhase phase, std::function<void()> task) {
    // Ids start at 1, which leaves 0 free as the mark of a removed task.
    TaskId id = nextTaskId_++;
    tasks_.push_back(std::make_unique<Task>(Task{id, phase, std::move(task)}));
    return id;
}

void FrameLoop::RemoveFrameTask(TaskId id) {
    for (auto& t : tasks_) {
        if (t->id == id) {
            t->id = 0;
            tasksDirty_ = true;
        }
    }
    // Inside a frame RunTasks may be walking the vector, or running this very task, so the erase
    // is left to it.
    if (!inFrame_ && tasksDirty_) {
        std::erase_if(tasks_, [](const auto& t) { return t->id == 0; });
        tasksDirty_ = false;
    }
}

void FrameLoop::ReportException(std::exception_ptr error, const std::string& where) const {
    if (exceptionSink_) {
        exceptionSink_(error, where);
    } else {
        detail::CoreLogException(error, where);
    }
}

// Must be called from within a catch block, as it picks up the exception in flight. The place
// reads like "Update of a component on 'Door'", with an empty name when the component has no
// object.
void FrameLoop::ReportHookException(Component& c, const char* where) {
    std::string place = std::string(where) + " of a component on '" + (c.gameObject_ ? c.gameObject_->name() : std::string()) + "'";
    ReportException(std::current_exception(), place);
}

}  // namespace engine
