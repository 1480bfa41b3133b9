#include "engine/Routine.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>

#include "engine/Component.h"
#include "engine/CoreLog.h"
#include "engine/FrameLoop.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace engine {

namespace {

// The wait a suspending frame enters: its routine's. A frame that no scheduler runs has no
// routine, and what it waits for is kept aside, unread.
detail::Wait& WaitOf(Routine::Handle h, detail::WaitKind kind, int frame) {
    static detail::Wait unread;
    detail::RoutineState* state = h.promise().state;
    detail::Wait& w = state ? state->wait : (unread = detail::Wait{});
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

// The delayed calls' records, shared by every loop of the program and never freed, so that a
// handle outliving its loop still reads its record's generation. Main thread only.
class DelayPool {
public:
    detail::DelayRecord& Take() {
        // The first records come in one batch for the delays most programs keep waiting at once,
        // so that a rare peak of them later on does not grow the list a record at a time.
        if (records_.empty())
            for (std::size_t i = 0; i < kFirstRecords; ++i) Give(records_.emplace_back());
        if (detail::DelayRecord* d = free_) {
            free_ = d->nextFree;
            d->nextFree = nullptr;
            return *d;
        }
        return records_.emplace_back();
    }
    void Give(detail::DelayRecord& d) {
        d.nextFree = free_;
        free_ = &d;
    }

private:
    static constexpr std::size_t kFirstRecords = 256;
    std::deque<detail::DelayRecord> records_;
    detail::DelayRecord* free_ = nullptr;
};

DelayPool& Pool() {
    static DelayPool* pool = new DelayPool;
    return *pool;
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
    inner.frameCount = parent.promise().frameCount;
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

bool RoutineHandle::IsRunning() const {
    if (state_) return state_->top != nullptr;
    return delay_ && delay_->generation == generation_;
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
    if (state) return !state->top;
    return !delay || delay->generation != generation;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) const {
    detail::Wait& w = WaitOf(h, detail::WaitKind::OtherRoutine, Time::frameCount());
    w.other = state;
    w.otherDelay = delay;
    w.otherGeneration = generation;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    FrameLoop& loop = FrameLoop::Require();
    WaitOf(h, detail::WaitKind::ScaledSeconds, NextFrameNumber(h)).untilNs = FrameLoop::DeadlineNs(loop.scaledNanoseconds(), seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    FrameLoop& loop = FrameLoop::Require();
    WaitOf(h, detail::WaitKind::RealSeconds, NextFrameNumber(h)).untilNs =
        FrameLoop::DeadlineNs(loop.realNanosecondsSinceStart(), seconds);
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

// The usual host, on an active object, is let in by the inline test; the refusals and their log
// lines stay out of the starters' way.
inline bool RoutineScheduler::Admit(Component& host) {
    if (host.gameObject_ && !host.destroyed_ && host.gameObject_->activeInHierarchy()) [[likely]] return true;
    return Refuse(host);
}

bool RoutineScheduler::Refuse(Component& host) {
    if (!host.gameObject_) {
        CoreLogError("A routine can't start on a component before it is added to an object.");
        return false;
    }
    if (host.destroyed_ || !host.gameObject().activeInHierarchy()) {
        CoreLogWarning("No routine starts on '" + host.gameObject().name() + "': the object is inactive.");
        return false;
    }
    return true;
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!Admit(host)) {
        h.destroy();
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->top = h;
    state->leaf = h;
    state->scheduler = this;
    state->host = &host;
    h.promise().state = state.get();
    h.promise().frameCount = frameCount_;
    ++host.routineCount_;
    routines_.push_back({state});
    Step(*state, h);
    return RoutineStateAccess::Make(std::move(state));
}

// --- delayed calls ---------------------------------------------------------

inline DelayRecord& RoutineScheduler::Enlist(Component& host, DelayedCall&& call, DelayRecord::Runner run) {
    DelayRecord& d = Pool().Take();
    d.call = std::move(call);
    d.run = run;
    d.host = &host;
    d.running = false;
    ++host.routineCount_;
    if (routines_.capacity() < kRoutinesRoom) routines_.reserve(kRoutinesRoom);
    routines_.push_back({nullptr, &d, d.generation});
    return d;
}

RoutineHandle RoutineScheduler::StartFrameDelay(Component& host, int frames, DelayedCall&& call,
                                                DelayRecord::Runner run) {
    if (!Admit(host)) return {};
    DelayRecord& d = Enlist(host, std::move(call), run);
    // A routine waiting a frame at a time resumes in the frame after each wait began.
    d.timed = false;
    d.frame = frameCount() + frames;
    RoutineHandle handle = RoutineStateAccess::Make(d);
    // Nothing to wait for: the call is the routine's first step, made now.
    if (frames <= 0) {
        RunDelay(d);
    } else {
        Note(d);
    }
    return handle;
}

RoutineHandle RoutineScheduler::StartTimeDelay(Component& host, float seconds, DelayedCall&& call,
                                               DelayRecord::Runner run) {
    if (!Admit(host)) return {};
    DelayRecord& d = Enlist(host, std::move(call), run);
    d.timed = true;
    d.frame = frameCount() + 1;
    d.untilNs = FrameLoop::DeadlineNs(FrameLoop::Require().scaledNanoseconds(), seconds);
    Note(d);
    return RoutineStateAccess::Make(d);
}

void RoutineScheduler::RunDelay(DelayRecord& d) {
    d.running = true;
    try {
        if (d.run) {
            d.run(d.call);
        } else {
            d.call();
        }
    } catch (...) {
        std::string where = "routine";
        if (d.host) where += " on '" + d.host->gameObject().name() + "'";
        if (FrameLoop* loop = FrameLoop::Current()) {
            loop->ReportException(std::current_exception(), where);
        } else {
            CoreLogException(std::current_exception(), where);
        }
    }
    d.running = false;
    if (d.host) --d.host->routineCount_;
    Release(d);
}

void RoutineScheduler::Release(DelayRecord& d) {
    // The call's captures may start or stop other calls as they go: they go after the record is
    // back in the pool, as a routine's locals go with its frame once it has ended.
    // Only a call with something to let go is kept that long; any other is simply dropped.
    DelayedCall call;
    if (d.call.HasCleanup()) {
        call = std::move(d.call);
    } else {
        d.call = nullptr;
    }
    d.host = nullptr;
    ++d.generation;
    needsCompact_ = true;
    Pool().Give(d);
}

void RoutineScheduler::Stop(DelayRecord& d) {
    if (!d.host) return;
    soonestLoose_ = true;
    --d.host->routineCount_;
    d.host = nullptr;
    // Mid-call: the record goes back once the call returns.
    if (!d.running) Release(d);
}

void RoutineScheduler::Step(RoutineState& state, Routine::Handle leaf) {
    state.wait.Reset();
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
    } else if (state.wait.kind == WaitKind::NextFrame) [[likely]] {
        // The common wait costs the soonest one store.
        soonest_.nextFrame = true;
    } else {
        Note(state.wait);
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
    // What the wait held goes with the frames, as it did when each frame kept its own.
    state.wait.Reset();
}

void RoutineScheduler::Stop(RoutineState& state) {
    if (!state.top) return;
    soonestLoose_ = true;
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
        Entry& e = routines_[i];
        if (e.routine) {
            if (e.routine->host == &host) Stop(*e.routine);
        } else if (e.Live() && e.delay->host == &host) {
            Stop(*e.delay);
        }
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
            if (wait.other) return !wait.other->top;
            return !wait.otherDelay || wait.otherDelay->generation != wait.otherGeneration;
        default:
            return true;
    }
}

namespace {
// How far ahead of its step a pass fetches a routine's state, and its frame.
constexpr std::size_t kStateAhead = 8;
constexpr std::size_t kFrameAhead = 4;
}  // namespace

void RoutineScheduler::RunPass(bool endOfFrame) {
    if (endOfFrame) {
        if (endOfFrameWaiters_ == 0) return;
        // Recounted below; waits entered during the pass count themselves.
        endOfFrameWaiters_ = 0;
    }
    inEndOfFramePass_ = endOfFrame;
    // A pass sees every entry: the soonest is made again from what it leaves waiting, and the waits
    // entered meanwhile (by the steps it makes, or by routines and delays started during them)
    // lower it as they come. What was noted of an entry before it steps here goes with the rest.
    // Only while the frame loop reads it: in a frame the loop did not ask (a component ticks, so
    // every frame runs), it is left to be measured once if the loop asks again.
    const int frame = frameCount();
    const bool keep = soonestWantedIn_ == frame;
    if (keep) {
        soonest_ = kNothingDue;
        soonestLoose_ = false;
    }
    soonestStale_ = true;
    for (std::size_t i = 0, n = routines_.size(); i < n; ++i) {
        // A routine's state and its frame lie apart on the heap: the states a few entries ahead are
        // fetched while this one steps, and the frames of those nearer, whose states came in by now.
        if (i + kStateAhead < n) {
            if (const RoutineState* ahead = routines_[i + kStateAhead].routine.get()) __builtin_prefetch(ahead);
        }
        if (i + kFrameAhead < n) {
            if (const RoutineState* ahead = routines_[i + kFrameAhead].routine.get()) {
                if (ahead->leaf) __builtin_prefetch(ahead->leaf.address());
            }
        }
        RoutineState* s = routines_[i].routine.get();
        if (!s) {
            // A delayed call runs in the pass after the updates, as its routine would have resumed.
            DelayRecord* d = routines_[i].delay;
            if (d->generation != routines_[i].generation || d->running) continue;
            if (endOfFrame || frame < d->frame || (d->timed && FrameLoop::Require().scaledNanoseconds() < d->untilNs)) {
                if (keep) Note(*d);
                continue;
            }
            RunDelay(*d);
            continue;
        }
        if (!s->top || s->running) continue;
        const Wait& wait = s->wait;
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
            Step(*s, s->leaf);
            continue;
        }
        if (wait.kind == WaitKind::EndOfFrame) ++endOfFrameWaiters_;
        if (keep) Note(wait);
    }
    inEndOfFramePass_ = false;
    if (keep) soonestStale_ = false;
}

void RoutineScheduler::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    // In order, as a stable erase; most entries are delayed calls, whose empty routine slots need
    // no shared-pointer move.
    const std::size_t n = routines_.size();
    std::size_t kept = 0;
    while (kept < n && routines_[kept].Live()) ++kept;
    for (std::size_t i = kept + 1; i < n; ++i) {
        Entry& from = routines_[i];
        if (!from.Live()) continue;
        Entry& to = routines_[kept++];
        if (from.routine || to.routine) to.routine = std::move(from.routine);
        to.delay = from.delay;
        to.generation = from.generation;
    }
    routines_.resize(kept);
}

void RoutineScheduler::Clear() {
    // The hosts may be gone already: nothing is counted any more.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        Entry& e = routines_[i];
        if (e.routine) {
            e.routine->running = false;
            e.routine->host = nullptr;
            if (e.routine->top) Finish(*e.routine);
        } else if (e.Live()) {
            e.delay->host = nullptr;
            if (!e.delay->running) Release(*e.delay);
        }
    }
    routines_.clear();
    soonest_ = kNothingDue;
    soonestStale_ = false;
    soonestLoose_ = false;
}

std::size_t RoutineScheduler::liveCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const Entry& e) { return e.Live(); }));
}

// A timed wait may end no sooner than the frame after it began, so asked about any later frame,
// its clock reading alone decides.
void RoutineScheduler::Note(const Wait& wait) {
    switch (wait.kind) {
        case WaitKind::NextFrame:
            soonest_.nextFrame = true;
            break;
        case WaitKind::None:
        case WaitKind::EndOfFrame:
            soonest_.frame = std::min<std::int64_t>(soonest_.frame, wait.frame);
            break;
        case WaitKind::ScaledSeconds:
            soonest_.scaledNs = std::min(soonest_.scaledNs, wait.untilNs);
            break;
        case WaitKind::RealSeconds:
            soonest_.realNs = std::min(soonest_.realNs, wait.untilNs);
            break;
        default:
            soonest_.everyFrame = true;
            break;
    }
}

void RoutineScheduler::Note(const DelayRecord& d) {
    if (d.timed) {
        soonest_.scaledNs = std::min(soonest_.scaledNs, d.untilNs);
    } else {
        soonest_.frame = std::min<std::int64_t>(soonest_.frame, d.frame);
    }
}

void RoutineScheduler::Measure() {
    soonest_ = kNothingDue;
    for (const Entry& e : routines_) {
        if (!e.Live()) continue;
        if (!e.routine) {
            Note(*e.delay);
        } else if (!e.routine->running) {
            Note(e.routine->wait);
        }
    }
    soonestStale_ = false;
    soonestLoose_ = false;
}

bool RoutineScheduler::AnythingDue(int frame, std::int64_t scaledNs, std::int64_t realNs) {
    soonestWantedIn_ = frame;
    if (routines_.empty()) return false;
    if (soonestStale_ || soonestLoose_) Measure();
    return soonest_.everyFrame || soonest_.nextFrame || frame >= soonest_.frame || scaledNs >= soonest_.scaledNs || realNs >= soonest_.realNs;
}

}  // namespace detail
}  // namespace engine
