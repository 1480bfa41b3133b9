#include "engine/Routine.h"

#include <algorithm>
#include <cmath>

#include "engine/Component.h"
#include "engine/CoreLog.h"
#include "engine/FrameLoop.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace engine {

namespace {
std::int64_t SecondsToNs(float seconds) { return std::llround(static_cast<double>(seconds) * 1e9); }

detail::Wait& WaitOf(Routine::Handle h, detail::WaitKind kind, std::int64_t frame) {
    detail::Wait& w = h.promise().wait;
    w.kind = kind;
    w.frame = frame;
    return w;
}

// The frame after the current one of the loop that runs h, read from its own scheduler rather
// than looked up through the current loop at every wait.
int NextFrameNumber(Routine::Handle h) {
    const detail::RoutineState* state = h.promise().state;
    return (state ? state->scheduler->frameCount() : Time::frameCount()) + 1;
}
}  // namespace

// --- Routine ---------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.release();
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (Handle parent = h.promise().parent) {
        if (detail::RoutineState* state = h.promise().state) state->leaf = parent;
        return parent;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& inner = child.promise();
    inner.parent = parent;
    inner.state = parent.promise().state;
    parent.promise().child = child;
    if (inner.state) inner.state->leaf = child;
    return child;  // the nested routine's first step runs now
}

void Routine::NestedAwaiter::await_resume() {
    if (!child) return;
    promise_type& inner = child.promise();
    if (inner.parent) inner.parent.promise().child = {};
    if (inner.error) std::rethrow_exception(inner.error);
}

Routine::NestedAwaiter::~NestedAwaiter() {
    if (child) child.destroy();
}

// --- handles and waits -----------------------------------------------------

bool RoutineHandle::IsRunning() const { return state_ && state_->top; }

bool RoutineHandle::Awaiter::await_ready() const noexcept { return !state || !state->top; }

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) const {
    WaitOf(h, detail::WaitKind::OtherRoutine, Time::frameCount()).other = state;
}

void NextFrame::await_suspend(Routine::Handle h) const { WaitOf(h, detail::WaitKind::NextFrame, NextFrameNumber(h)); }

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    FrameLoop& loop = FrameLoop::Require();
    WaitOf(h, detail::WaitKind::ScaledSeconds, NextFrameNumber(h)).untilNs = loop.scaledNanoseconds() + SecondsToNs(seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    FrameLoop& loop = FrameLoop::Require();
    WaitOf(h, detail::WaitKind::RealSeconds, NextFrameNumber(h)).untilNs =
        loop.realNanosecondsSinceStart() + SecondsToNs(seconds);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    FrameLoop& loop = FrameLoop::Require();
    // Outside the end-of-frame pass this frame's end is still ahead.
    int frame = loop.routines().inEndOfFramePass() ? NextFrameNumber(h) : Time::frameCount();
    WaitOf(h, detail::WaitKind::EndOfFrame, frame);
    loop.routines().NoteEndOfFrameWaiter();
}

void WaitUntil::await_suspend(Routine::Handle h) {
    WaitOf(h, detail::WaitKind::Until, NextFrameNumber(h)).predicate = std::move(predicate);
}

void WaitWhile::await_suspend(Routine::Handle h) {
    WaitOf(h, detail::WaitKind::While, NextFrameNumber(h)).predicate = std::move(predicate);
}

// --- scheduler -------------------------------------------------------------

namespace detail {

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!host.gameObject_) {
        h.destroy();
        CoreLogError("A routine can't start on a component before it is added to an object.");
        return {};
    }
    if (host.destroyed_ || !host.gameObject().activeInHierarchy()) {
        h.destroy();
        CoreLogWarning("No routine starts on '" + host.gameObject().name() + "': the object is inactive.");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->top = h;
    state->leaf = h;
    state->scheduler = this;
    state->host = &host;
    h.promise().state = state.get();
    ++host.routineCount_;
    routines_.push_back(state);
    Step(*state, h);
    return RoutineStateAccess::Make(std::move(state));
}

void RoutineScheduler::Step(RoutineState& state, Routine::Handle leaf) {
    Wait& wait = leaf.promise().wait;
    wait.kind = WaitKind::None;
    if (wait.predicate) wait.predicate = nullptr;
    if (wait.other) wait.other.reset();
    state.running = true;
    leaf.resume();
    state.running = false;
    if (std::exception_ptr error = state.top.promise().error) {
        std::string where = "routine";
        if (state.host) where += " on '" + state.host->gameObject().name() + "'";
        if (FrameLoop* loop = FrameLoop::Current()) {
            loop->ReportException(error, where);
        } else {
            CoreLogException(error, where);
        }
        Finish(state);
    } else if (state.top.done() || state.stopRequested) {
        Finish(state);
    }
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.host) {
        --state.host->routineCount_;
        state.host = nullptr;
    }
    Routine::Handle top = state.top;
    state.top = {};
    needsCompact_ = true;
    if (top) top.destroy();
}

void RoutineScheduler::Stop(RoutineState& state) {
    if (!state.top) return;
    if (state.running) {
        // Mid-step: the frame is freed once it suspends.
        if (state.host) {
            --state.host->routineCount_;
            state.host = nullptr;
        }
        state.stopRequested = true;
        return;
    }
    Finish(state);
}

void RoutineScheduler::StopAll(Component& host) {
    for (std::size_t i = 0; i < routines_.size() && host.routineCount_ > 0; ++i) {
        RoutineState& s = *routines_[i];
        if (s.host == &host) Stop(s);
    }
}

bool RoutineScheduler::Ready(const Wait& wait, bool endOfFrame, int frame) const {
    if (wait.kind == WaitKind::EndOfFrame) return endOfFrame && frame >= wait.frame;
    if (endOfFrame || frame < wait.frame) return false;
    // The common wait needs nothing more than its frame.
    return wait.kind == WaitKind::NextFrame || wait.kind == WaitKind::None || ReadySlow(wait);
}

bool RoutineScheduler::ReadySlow(const Wait& wait) const {
    switch (wait.kind) {
        case WaitKind::ScaledSeconds:
            return FrameLoop::Require().scaledNanoseconds() >= wait.untilNs;
        case WaitKind::RealSeconds:
            return FrameLoop::Require().realNanosecondsSinceStart() >= wait.untilNs;
        case WaitKind::Until:
            return wait.predicate();
        case WaitKind::While:
            return !wait.predicate();
        case WaitKind::OtherRoutine:
            return !wait.other || !wait.other->top;
        default:
            return true;
    }
}

void RoutineScheduler::RunPass(bool endOfFrame) {
    if (endOfFrame) {
        if (endOfFrameWaiters_ == 0) return;
        // Recounted below; waits entered during the pass count themselves.
        endOfFrameWaiters_ = 0;
    }
    inEndOfFramePass_ = endOfFrame;
    const int frame = frameCount();
    for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
        RoutineState* s = routines_[i].get();
        if (!s->top || s->running) continue;
        Routine::Handle leaf = s->leaf;
        const Wait& wait = leaf.promise().wait;
        bool ready = false;
        try {
            ready = Ready(wait, endOfFrame, frame);
        } catch (...) {
            // A failing condition ends its routine, as a failing step does.
            std::string where = "routine condition";
            if (s->host) where += " on '" + s->host->gameObject().name() + "'";
            FrameLoop::Require().ReportException(std::current_exception(), where);
            Finish(*s);
            continue;
        }
        if (ready) {
            Step(*s, leaf);
        } else if (wait.kind == WaitKind::EndOfFrame) {
            ++endOfFrameWaiters_;
        }
    }
    inEndOfFramePass_ = false;
}

void RoutineScheduler::Compact() {
    if (!needsCompact_) return;
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) { return !s->top; });
    needsCompact_ = false;
}

void RoutineScheduler::Clear() {
    // The hosts may be gone already: nothing is counted any more.
    for (auto& s : routines_) {
        s->running = false;
        s->host = nullptr;
        if (s->top) Finish(*s);
    }
    routines_.clear();
}

std::size_t RoutineScheduler::liveCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& s) { return s->top != nullptr; }));
}

}  // namespace detail
}  // namespace engine
