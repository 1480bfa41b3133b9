#pragma once
// The engine's heart: owns the scene (every root object), the tick lists, the
// routines and the clocks, and runs frames. One FrameLoop is current at a
// time (the newest one still alive); SceneObject::Create, Time and
// SceneManager work on it. Main thread only, like everything in the scene.
//
// A frame, in order:
//   1. clocks advance (frameCount, deltaTime, time, unscaled values)
//   2. the engine services' main-thread pump (log entries from other threads,
//      finished web requests), then EarlyUpdate tasks
//   3. Start of every component enabled since the previous frame's start pass
//   4. fixed steps: FixedUpdate as often as the fixed step fits the scaled time
//   5. Update
//   6. scheduled calls (Component::Invoke) that are due, then routines whose
//      wait is over (next frame, seconds, conditions, other routines)
//   7. LateUpdate
//   8. routines waiting for the end of the frame; EndOfFrame tasks
//   9. deferred destruction, then a pending scene load
// Objects created, enabled or destroyed inside a frame get exactly what the
// engine gives them: a new component starts and updates from the next frame;
// one destroyed immediately gets no further call, even later in the same
// pass; one destroyed at the end of the frame still finishes the frame.
// Once warm, the loop's own passes allocate nothing.
//
// Tests:  VirtualClock clock; FrameLoop loop(clock); loop.Step(0.1);  // one frame 0.1 s later

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine {

class Component;
class SceneObject;

enum class FramePhase { EarlyUpdate, EndOfFrame };

class FrameLoop {
public:
    // Runs on a clock the caller keeps alive (tests: a VirtualClock).
    explicit FrameLoop(Clock& clock);
    // Runs on the steady clock, frame times cut to a third of a second.
    FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;
    // Destroys every object (disable and destroy hooks run).
    ~FrameLoop();

    // The current loop, or null.
    static FrameLoop* Current() { return current_; }
    // The current loop; throws std::logic_error when there is none.
    static FrameLoop& Require() {
        if (!current_) NoLoop();
        return *current_;
    }

    // One frame at the clock's present reading.
    void RunFrame();
    // Advances the virtual clock by `seconds` and runs one frame, `frames`
    // times. Throws std::logic_error when the loop is not on a VirtualClock.
    void Step(double seconds, int frames = 1);
    // Steps frames of `seconds` as Step does, up to maxFrames, and stops after the first one in
    // which anything was due: a component to start or tick, a routine or delayed call whose wait
    // ends, a scheduled call, a frame task, a pending destruction or scene load, work for the
    // main-thread services. The frames before it do only the clocks' arithmetic, which is all such
    // a frame does anyway. Returns the frames stepped. For drivers that run frames back to back on
    // a virtual clock and have nothing of their own due in between.
    int FastForward(double seconds, int maxFrames);
    // Frames on the clock until Quit() or until keepRunning says no; sleeps
    // to the target frame rate when one is set.
    void Run(const std::function<bool()>& keepRunning = {});

    // Application state: forwarded to every awoken component on active
    // objects, then raised as the Application's events.
    void SetPause(bool paused);
    void SetFocus(bool focused);
    bool paused() const { return paused_; }
    bool focused() const { return focused_; }
    // Sends OnApplicationQuit, raises Application::quitting and ends Run()
    // after the current frame. Run() also ends this way on Application::Quit().
    void Quit();
    bool quitRequested() const { return quitRequested_; }
    // Destroys every object now; the loop stays usable.
    void DestroyAll();

    // Work other engine services hook into each frame. The id removes it.
    using TaskId = std::uint64_t;
    TaskId AddFrameTask(FramePhase phase, std::function<void()> task);
    void RemoveFrameTask(TaskId id);

    // Where a hook's exception goes. The default writes it to the engine log
    // as an exception, with where it was caught as the stack trace.
    using ExceptionSink = std::function<void(std::exception_ptr, const std::string& where)>;
    void SetExceptionSink(ExceptionSink sink) { exceptionSink_ = std::move(sink); }
    void ReportException(std::exception_ptr error, const std::string& where) const;

    Clock& clock() const { return *clock_; }
    detail::TimeState& timeState() { return time_; }
    detail::RoutineScheduler& routines() { return routines_; }
    bool inFrame() const { return inFrame_; }
    // Exact clocks behind Time, in nanoseconds: scaled game time and real time since start.
    std::int64_t scaledNanoseconds() const { return scaledNs_; }
    std::int64_t realNanosecondsSinceStart() const { return clock_->NowNanoseconds() - startNs_; }
    // A span of seconds on those clocks, to the nearest nanosecond.
    static std::int64_t SecondsToNs(double seconds);
    // The moment `seconds` after `nowNs`. A wait longer than the clock counts, infinite or not a
    // number is never over (the largest count); one of minus infinity is over at once.
    static std::int64_t DeadlineNs(std::int64_t nowNs, double seconds);
    // Components on the per-frame list (for diagnostics and benchmarks).
    std::size_t updateListSize() const { return update_.size(); }

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneManager;

    struct Task {
        TaskId id;
        FramePhase phase;
        std::function<void()> run;
    };
    // Held across every engine operation that may run hooks: objects
    // destroyed meanwhile are freed only when the outermost one ends, so no
    // caller up the stack is left holding freed memory.
    class Scope {
    public:
        explicit Scope(FrameLoop& loop) : loop_(loop) { ++loop_.depth_; }
        ~Scope() {
            if (--loop_.depth_ == 0 && !loop_.graveyard_.empty()) loop_.FreeGraveyard();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FrameLoop& loop_;
    };
    struct ScheduledCall {
        Component* host;
        detail::LifeToken life;
        std::string name;
        std::int64_t dueNs;
        std::int64_t rateNs;  // 0: once
        int firstFrame;
        std::function<void()> call;
        bool cancelled = false;
    };
    struct PendingDestroy {
        Object* object;
        detail::LifeToken life;
    };
    using List = std::vector<Component*>;

    [[noreturn]] static void NoLoop();
    VirtualClock& RequireVirtualClock(const char* who) const;
    // The frame after the clocks advanced; false when nothing was due and only the clocks moved.
    bool RunFrameIfDue();
    bool AnythingDue();
    void BeginFrame();
    void RunFixedSteps();
    // The fixed step in nanoseconds, converted again only when the setting changes.
    std::int64_t FixedStepNs();
    void RunTasks(FramePhase phase);
    void RunStartPass();
    template <void (Component::*Hook)(), std::int32_t Component::*Slot, std::uint8_t Bit>
    void RunTickPass(List& list, const char* where);
    void RunDeferredDestroys();
    void RunScheduledCalls();
    void Schedule(Component& host, std::string name, float delay, float rate, std::function<void()> call);
    void CancelScheduled(const Component& host, const std::string_view* name);
    bool IsScheduled(const Component& host, const std::string_view* name) const;
    void CompactLists();
    void LoadPendingScene();

    // Called by components and objects.
    void WakeComponent(Component& c);      // Awake if due, then OnEnable if due
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void DestroyComponent(Component& c);   // hooks and bookkeeping; the owner frees it
    void Enlist(Component& c);
    void EnlistTicks(Component& c);
    void Unlist(Component& c);
    void AddRoot(std::unique_ptr<SceneObject> root, int index = -1);
    std::unique_ptr<SceneObject> TakeRoot(SceneObject& root);
    void QueueDestroy(Object& object);
    void Bury(std::unique_ptr<Object> dead) { graveyard_.push_back(std::move(dead)); }
    void FreeGraveyard();
    template <class Hook>
    void Invoke(Component& c, Hook&& hook, const char* where) {
        try {
            hook();
        } catch (...) {
            ReportHookException(c, where);
        }
    }
    void ReportHookException(Component& c, const char* where);
    void Broadcast(const std::function<void(Component&)>& send);

    // The newest live loop: read by Time and by every routine wait, so kept where a call finds it.
    inline static FrameLoop* current_ = nullptr;
    Clock* clock_;
    // The clock as a virtual one, or null: looked up once, as every driven frame asks.
    VirtualClock* virtualClock_;
    std::unique_ptr<Clock> ownedClock_;
    detail::TimeState time_;
    std::int64_t startNs_ = 0;
    std::int64_t lastFrameNs_ = 0;
    std::int64_t scaledNs_ = 0;
    std::int64_t unscaledNs_ = 0;
    std::int64_t fixedNs_ = 0;
    // Conversions of the time settings to nanoseconds, kept with the bits of the setting (and the
    // frame length) they were made from; all zero is itself a true conversion (0 s is 0 ns).
    std::uint32_t fixedStepOf_ = 0;
    std::int64_t fixedStepNs_ = 0;
    std::uint32_t capOf_ = 0;
    std::int64_t capNs_ = 0;
    std::int64_t scaledFrom_ = 0;
    std::uint32_t scaledAt_ = 0;
    std::int64_t scaledNsOfFrame_ = 0;
    bool inFrame_ = false;
    bool paused_ = false;
    bool focused_ = true;
    bool quitRequested_ = false;
    bool listsDirty_ = false;

    std::vector<std::unique_ptr<SceneObject>> roots_;
    List start_;
    List update_;
    List late_;
    List fixed_;
    detail::RoutineScheduler routines_{time_.frameCount};
    std::vector<std::unique_ptr<ScheduledCall>> scheduled_;
    bool scheduledDirty_ = false;
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<PendingDestroy> destroying_;
    std::vector<std::unique_ptr<Task>> tasks_;
    bool tasksDirty_ = false;
    int depth_ = 0;
    std::vector<std::unique_ptr<Object>> graveyard_;
    TaskId nextTaskId_ = 1;
    ExceptionSink exceptionSink_;

    std::string sceneName_;
    int sceneIndex_ = -1;
    bool sceneLoadPending_ = false;
    std::string pendingSceneName_;
    struct SceneEntry {
        std::string name;
        std::function<void()> build;
    };
    std::vector<SceneEntry> scenes_;
};

}  // namespace engine
