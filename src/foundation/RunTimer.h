#pragma once
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

// The per-frame tick source on the persistent root, and the two clocks features read. Physics steps
// raise OnFixedUpdate, the frame update OnUpdate, the late update OnLateUpdate, each guarded: a
// throwing listener ends that event for the tick and is reported to the exception sink.
class RunTimer : public engine::Component {
public:
    engine::Event<void()> OnUpdate;
    engine::Event<void()> OnLateUpdate;
    engine::Event<void()> OnFixedUpdate;

    // Seconds of scaled game time, taken at the start of each frame's update.
    float NowTime = 0.0f;
    // Seconds of real time, taken at each physics step.
    float UnscaledTime = 0.0f;

    // Attaches the component to the persistent root on the first call; made at most once per run,
    // so after its destruction this answers null.
    static RunTimer* Instance();

    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedRunTime();
    static float FixedDeltaTime();

    // Forgets the component and the created-once flag, for a new engine run (tests, tools).
    static void ResetRun() {
        instance().reset();
        isInit = false;
    }

    // One handler on one of the timer's events for as long as its owner holds it: it leaves the event
    // when stopped and when it is destroyed with its owner, so a view or manager freed without being
    // closed (its navigator dropped, a second login) is never called again; a timer already gone
    // (the run torn down first) is not touched.
    class Subscription {
    public:
        using Which = engine::Event<void()> RunTimer::*;
        Subscription(Which which, engine::Delegate<void()> handler) : which_(which), handler_(std::move(handler)) {}
        ~Subscription() { Stop(); }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;

        // True when the handler is on the event now; false while there is no timer to join.
        bool Start();
        void Stop();
        bool Started() const { return timer_.get() != nullptr; }

    private:
        Which which_;
        engine::Delegate<void()> handler_;
        engine::WeakRef<RunTimer> timer_;
    };

protected:
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

private:
    // Never destroyed: windows that close at exit ask for the timer while the statics go down,
    // whatever order they were made in.
    static engine::WeakRef<RunTimer>& instance() {
        static auto* ref = new engine::WeakRef<RunTimer>();
        return *ref;
    }
    inline static bool isInit = false;
};
