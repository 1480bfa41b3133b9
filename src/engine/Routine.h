#pragma once
// Routines are C++20 coroutines hosted by a component: work spread over
// frames without threads. A routine is a function returning Routine that
// co_awaits the waits below; Component::StartCoroutine runs its first step at
// once and the frame loop resumes it when its wait is over. A routine dies
// with its host: deactivating or destroying the host's object drops it
// without running the rest (its locals are destroyed normally).
//
//   engine::Routine Blink(Image* img) {
//       for (;;) { img->Toggle(); co_await engine::WaitForSeconds{0.5f}; }
//   }
//   handle = StartCoroutine(Blink(img));
//
// Waits never finish in the frame they were entered, except the end of the
// frame (reached later in the same frame) and a condition that already holds.
// An exception leaving a routine is reported to the engine log and ends that
// routine only.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/RoutineCall.h"

namespace engine {

class Component;
class Routine;

namespace detail {

struct RoutineState;
struct DelayRecord;
class RoutineStateAccess;
class RoutineScheduler;

enum class WaitKind : std::uint8_t {
    None,           // just started or running
    NextFrame,
    ScaledSeconds,
    RealSeconds,
    EndOfFrame,
    Until,          // resumes when the predicate is true
    While,          // resumes when the predicate is false
    OtherRoutine,   // resumes when that routine has ended
    // The kinds from Until on hold a condition or a routine (Wait::Reset goes by this order).
};

// What a routine waits for. Only the innermost frame of a routine ever waits, so a routine has
// one, kept in its state beside what the scheduler reads for every routine of a pass. The kind and
// frame lead, which is all the common waits need; the rest is read only for the kinds that use it.
struct Wait {
    WaitKind kind = WaitKind::None;
    int frame = 0;            // first frame in which the wait may end
    std::int64_t untilNs = 0; // clock reading (scaled or real) at which it ends
    // The delayed call waited on instead of a routine, while its generation stands.
    DelayRecord* otherDelay = nullptr;
    std::uint32_t otherGeneration = 0;
    std::function<bool()> predicate;
    std::shared_ptr<RoutineState> other;

    // Before the next step: a wait that held a condition or another routine lets them go.
    void Reset() {
        if (kind >= WaitKind::Until) {
            predicate = nullptr;
            other.reset();
            otherDelay = nullptr;
        }
        kind = WaitKind::None;
    }
};

}  // namespace detail

// The coroutine type. Move-only; owns its frame until started or awaited.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    // Small, so that a routine's frame and its first locals share the line the resume reads.
    struct promise_type {
        detail::RoutineState* state = nullptr;  // the top-level routine this belongs to
        // Its loop's frame count, which the next-frame wait reads at every suspension: found from
        // the coroutine's own frame, not through the state and then the scheduler.
        const int* frameCount = nullptr;
        std::exception_ptr error;
        Handle parent;                          // set while nested inside another routine
        Handle child;                           // the nested routine this one waits on

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    // co_await on a Routine runs it nested: its first step now, and the
    // awaiting routine goes on in the same step the nested one ends.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
        ~NestedAwaiter();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }
    Handle release() noexcept {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{release()}; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// What StartCoroutine (or a delayed call) returns: names a started routine
// for stopping or waiting on it. Empty when nothing was started. Copies name
// the same routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit operator bool() const { return state_ || delay_; }
    // True until the routine ends, fails or is stopped.
    bool IsRunning() const;

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return a.state_ == b.state_ && a.delay_ == b.delay_ && a.generation_ == b.generation_;
    }

    struct Awaiter {
        std::shared_ptr<detail::RoutineState> state;
        detail::DelayRecord* delay = nullptr;
        std::uint32_t generation = 0;
        bool await_ready() const noexcept;
        void await_suspend(Routine::Handle h) const;
        void await_resume() const noexcept {}
    };
    // co_await a handle: wait until that routine has ended.
    Awaiter operator co_await() const noexcept { return Awaiter{state_, delay_, generation_}; }

private:
    friend class detail::RoutineStateAccess;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    RoutineHandle(detail::DelayRecord* delay, std::uint32_t generation) : delay_(delay), generation_(generation) {}
    std::shared_ptr<detail::RoutineState> state_;
    // A delayed call is named by its pooled record and the record's generation when it started.
    detail::DelayRecord* delay_ = nullptr;
    std::uint32_t generation_ = 0;
};

// The waits. Each may be co_awaited only inside a Routine.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Seconds of scaled game time: at time scale 0 it never ends.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// After every late update of this frame (of the next one when already there).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Checked now, then once a frame after the updates.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

namespace detail {

struct RoutineState {
    Routine::Handle top;      // null once ended
    Routine::Handle leaf;     // the innermost frame: the one that waits
    RoutineScheduler* scheduler = nullptr;
    bool running = false;     // inside a step: stopping must wait until it suspends
    bool stopRequested = false;
    Wait wait;                // the leaf's
    Component* host = nullptr;
};

// A call after some frames or some seconds of scaled time, kept in the
// scheduler's list where a routine waiting for the same would be and run
// where that routine would have run it (same frame, same pass, same place
// among the routines), without a coroutine frame or a shared state. Records
// are pooled and never freed: a record that goes back to the pool moves to
// its next generation, so a handle to the call it held reads as ended.
struct DelayRecord {
    using Runner = void (*)(DelayedCall& call);
    DelayedCall call;
    Runner run = nullptr;          // calls `call` with the starter's guard; null calls it plainly
    Component* host = nullptr;     // null once stopped
    std::int64_t untilNs = 0;      // timed: the scaled clock reading at which it ends
    int frame = 0;                 // the first frame in which it may run
    bool timed = false;
    bool running = false;
    std::uint32_t generation = 1;
    DelayRecord* nextFree = nullptr;
};

class RoutineStateAccess {
public:
    static RoutineHandle Make(std::shared_ptr<RoutineState> s) { return RoutineHandle(std::move(s)); }
    static RoutineHandle Make(DelayRecord& d) { return RoutineHandle(&d, d.generation); }
    static const std::shared_ptr<RoutineState>& Get(const RoutineHandle& h) { return h.state_; }
    // The delayed call a handle names while it has not ended, else null.
    static DelayRecord* LiveDelay(const RoutineHandle& h) {
        return h.delay_ && h.delay_->generation == h.generation_ ? h.delay_ : nullptr;
    }
};

// Every live routine and delayed call of one frame loop, in start order.
// Ended and stopped entries are dropped in the compaction at the end of the
// frame, so a pass never shifts what it walks.
class RoutineScheduler {
public:
    // frameCount is the owning loop's frame counter, read by the waits entered in its routines.
    explicit RoutineScheduler(const int& frameCount) : frameCount_(&frameCount) {}
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle Start(Component& host, Routine routine);
    // A call `frames` frames from now (run at once for 0 or less), or after `seconds` of scaled
    // time (never within this call), with the host rules of a routine.
    // The call is taken over (moved from) only when the delay starts.
    RoutineHandle StartFrameDelay(Component& host, int frames, DelayedCall&& call, DelayRecord::Runner run);
    RoutineHandle StartTimeDelay(Component& host, float seconds, DelayedCall&& call, DelayRecord::Runner run);
    void Stop(RoutineState& state);
    void Stop(DelayRecord& delay);
    void StopAll(Component& host);
    // Resumes every routine whose wait is over; endOfFrame picks that pass.
    void RunPass(bool endOfFrame);
    bool inEndOfFramePass() const { return inEndOfFramePass_; }
    // Lets the end-of-frame pass skip the walk when nobody waits for it.
    void NoteEndOfFrameWaiter() { ++endOfFrameWaiters_; }
    void Compact();
    void Clear();
    std::size_t liveCount() const;
    int frameCount() const { return *frameCount_; }
    // Whether a pass of a later frame than the last one run, with these clock readings, may resume a
    // routine or run a delayed call. False only when none can; it may say true for a frame in which
    // nothing runs.
    bool AnythingDue(int frame, std::int64_t scaledNs, std::int64_t realNs);

private:
    // A routine or a delayed call, in start order.
    struct Entry {
        std::shared_ptr<RoutineState> routine;
        DelayRecord* delay = nullptr;
        std::uint32_t generation = 0;
        bool Live() const { return routine ? routine->top != nullptr : delay->generation == generation; }
    };
    // The soonest any entry may be due. Each wait a routine enters and each delay that starts
    // lowers it; each pass of a frame the loop asked about, which looks at every entry, sets it
    // afresh from what it finds, so that entries that stepped or ended let it rise. A stop leaves
    // the stopped entry's part in it until it is measured again.
    struct Soonest {
        std::int64_t frame;
        std::int64_t scaledNs;
        std::int64_t realNs;
        bool everyFrame;  // a condition or another routine: checked every frame
        // A routine waits for the next frame: entered in this frame or an earlier one, it is due in
        // any frame that AnythingDue is asked about.
        bool nextFrame;
    };
    static constexpr Soonest kNothingDue{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max(),
                                         std::numeric_limits<std::int64_t>::max(), false, false};

    bool Admit(Component& host);
    // Logs why a host takes no routine; false.
    bool Refuse(Component& host);
    DelayRecord& Enlist(Component& host, DelayedCall&& call, DelayRecord::Runner run);
    void RunDelay(DelayRecord& delay);
    void Release(DelayRecord& delay);
    void Step(RoutineState& state, Routine::Handle leaf);
    void Finish(RoutineState& state);
    bool Ready(const Wait& wait, bool endOfFrame, int frame) const;
    bool ReadySlow(const Wait& wait) const;
    void Note(const Wait& wait);
    void Note(const DelayRecord& delay);
    void Measure();

    const int* frameCount_;
    // The list's first room: what a frame loop holds at its peaks, taken at once.
    static constexpr std::size_t kRoutinesRoom = 256;
    std::vector<Entry> routines_;
    bool inEndOfFramePass_ = false;
    bool needsCompact_ = false;
    // Set while a pass that sets the soonest afresh is under way: one left by an exception is
    // measured again by a walk of every entry.
    bool soonestStale_ = false;
    // Set by a stop: a stopped entry may be what the soonest stands for.
    bool soonestLoose_ = false;
    // The last frame the loop asked AnythingDue about: the passes of that frame keep the soonest.
    int soonestWantedIn_ = -1;
    Soonest soonest_ = kNothingDue;
    // At least the routines waiting for the end of the frame (recounted by each such pass).
    std::size_t endOfFrameWaiters_ = 0;
};

}  // namespace detail

// The wait nearly every routine enters every frame, made where the routine suspends. A frame that
// no scheduler runs has no routine, and no one would read its wait.
inline void NextFrame::await_suspend(Routine::Handle h) const {
    Routine::promise_type& promise = h.promise();
    if (detail::RoutineState* state = promise.state) [[likely]] {
        state->wait.kind = detail::WaitKind::NextFrame;
        state->wait.frame = *promise.frameCount + 1;
    }
}

}  // namespace engine
