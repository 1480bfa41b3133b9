/*
 * Drives the per-frame tick events, the main-thread queue, the background workers and the plain
 * queues, then checks order and failure handling. The frame tests subscribe or queue callbacks
 * that append to a local list, advance time with Frame and compare the list. The thread tests hold
 * workers on a Gate, so a running or blocked state can be observed without sleeping. Thrown
 * callbacks are seen either through EventHelper::OnException or through a LogCapture, depending on
 * which queue ran them. Callbacks capture locals by reference, so whatever they touch must outlive
 * the frame, join or shutdown that runs them.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/SceneObject.h"
#include "foundation/BackgroundTasks.h"
#include "foundation/FoundationFixture.h"
#include "foundation/LogCapture.h"

namespace {
using Strings = std::vector<std::string>;

// A count-down gate on a mutex and condition variable (this standard library's latch can miss a
// wake-up).
class Gate {
public:
    explicit Gate(int count) : count_(count) {}
    void count_down() {
        std::lock_guard lock(m_);
        // Notifying with m_ still held means a waiter cannot leave wait(), and so cannot destroy
        // cv_, while notify_all is running. Calls past zero leave the gate open.
        if (--count_ <= 0) cv_.notify_all();
    }
    void wait() {
        std::unique_lock lock(m_);
        // The predicate is tested before sleeping, so a wait that begins after the count reached
        // zero returns at once, and a spurious wake-up goes back to sleep.
        cv_.wait(lock, [this] { return count_ <= 0; });
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    int count_;
};
}  // namespace

using TickTest = FoundationTest;

TEST_F(TickTest, FixedThenUpdateThenLateWithTheirClocks) {
    engine::Time::SetFixedDeltaTime(0.0625f);  // binary-exact steps: no rounding at the boundary
    auto* timer = RunTimer::Instance();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->gameObject().name(), "GameObject_DontDestroyOnLoad");
    EXPECT_TRUE(timer->gameObject().persistent());
    Strings order;
    std::vector<float> fixedUnscaled, updateNow;
    timer->OnFixedUpdate += [&] {
        order.push_back("fixed");
        fixedUnscaled.push_back(timer->UnscaledTime);
    };
    timer->OnUpdate += [&] {
        order.push_back("update");
        updateNow.push_back(timer->NowTime);
    };
    timer->OnLateUpdate += [&] { order.push_back("late"); };
    // 0.125 s holds two fixed steps of 0.0625 s, hence two "fixed" entries before the single
    // update.
    Frame(0.125);
    EXPECT_EQ(order, (Strings{"fixed", "fixed", "update", "late"}));
    engine::Time::SetTimeScale(0.5f);
    Frame(0.125);
    Frame(0.125);
    // NowTime moves once a frame with the time scale; UnscaledTime only at physics steps.
    ASSERT_EQ(updateNow.size(), 3u);
    // At half scale a 0.125 s frame adds 0.0625 s of game time: 0.125, then 0.1875, then 0.25. It
    // also holds one fixed step instead of two, which makes 2 + 1 + 1 = 4 steps below, while the
    // unscaled clock still gains the full 3 * 0.125 = 0.375.
    EXPECT_EQ(updateNow, (std::vector<float>{0.125f, 0.1875f, 0.25f}));
    EXPECT_EQ(fixedUnscaled.size(), 4u);
    EXPECT_EQ(timer->UnscaledTime, 0.375f);
    // The scale is set through a static call, so it is put back before another test runs in the
    // same process.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(TickTest, AThrowingListenerEndsItsEventForTheTickOnly) {
    auto* timer = RunTimer::Instance();
    int reported = 0, later = 0, late = 0;
    EventHelper::OnException = [&](std::exception_ptr) { ++reported; };
    timer->OnUpdate += [] { throw std::runtime_error("window"); };
    timer->OnUpdate += [&] { ++later; };
    timer->OnLateUpdate += [&] { ++late; };
    Frame();
    Frame();
    // Two frames give two reports, so the throwing listener stays subscribed. The one added after
    // it is skipped both times, yet the late event still fires.
    EXPECT_EQ(reported, 2);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(late, 2);
}

TEST_F(TickTest, TheRootAndTheTimerAreMadeOncePerRun) {
    auto* root = GameObject_DonotDestroyOnLoadScript::Instance();
    EXPECT_EQ(GameObject_DonotDestroyOnLoadScript::Instance(), root);
    auto* timer = RunTimer::Instance();
    // Destroying the root takes the timer with it, and asking again gives null from both accessors
    // rather than a second instance.
    engine::Object::DestroyImmediate(&root->gameObject());
    EXPECT_EQ(GameObject_DonotDestroyOnLoadScript::Instance(), nullptr);
    EXPECT_EQ(RunTimer::Instance(), nullptr);
    (void)timer;
}

// A listener freed without being stopped is off the tick; one whose timer went first stops quietly.
TEST_F(TickTest, ASubscriptionLeavesTheTickWithItsOwnerAndOutlivesItsTimer) {
    struct Walker {
        int steps = 0;
        void Step() { ++steps; }
        // The subscription stores this, so a Walker must stay at one address while started; the
        // test keeps them behind unique_ptr for that reason.
        RunTimer::Subscription tick{&RunTimer::OnLateUpdate, {this, &Walker::Step}};
    };
    auto kept = std::make_unique<Walker>();
    auto freed = std::make_unique<Walker>();
    EXPECT_TRUE(kept->tick.Start());
    EXPECT_TRUE(kept->tick.Start()) << "a second start is the same subscription";
    freed->tick.Start();
    Frame();
    EXPECT_EQ(kept->steps, 1);
    // Destroying the Walker destroys its tick member, which takes the listener off OnLateUpdate.
    // That leaves a count of 1 below.
    freed.reset();
    Frame();
    EXPECT_EQ(kept->steps, 2) << "once";
    EXPECT_EQ(RunTimer::Instance()->OnLateUpdate.Count(), 1u);
    kept->tick.Stop();
    Frame();
    EXPECT_EQ(kept->steps, 2);

    kept->tick.Start();
    // The timer goes while kept is still subscribed. From then on Started reads false and Start
    // refuses, and the final reset must end the subscription without a timer to leave.
    engine::Object::DestroyImmediate(&GameObject_DonotDestroyOnLoadScript::Instance()->gameObject());
    EXPECT_FALSE(kept->tick.Started());
    EXPECT_FALSE(kept->tick.Start()) << "no timer to join";
    kept.reset();
}

using ThreadRunTest = FoundationTest;

TEST_F(ThreadRunTest, ImmediateItemsRunNextFrameInOrderBeforeDueDelayedOnes) {
    ThreadRun::Initialize();
    auto* object = engine::SceneObject::Find("ThreadRun");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->persistent());
    Strings ran;
    // Each callback copies its label but refers to ran, so ran has to outlive the queued items.
    auto note = [&](std::string s) { return [&ran, s] { ran.push_back(s); }; };
    ThreadRun::QueueOnMainThread(note("late 2.0"), 2.0f);
    ThreadRun::QueueOnMainThread(note("early 1.0"), 1.0f);
    ThreadRun::QueueOnMainThread(note("same"), 1.5f);
    ThreadRun::QueueOnMainThread(note("same"), 1.5f);
    // A negative delay is due on the next frame but still counts as delayed: it runs after "a" and
    // "b", although it was queued before them.
    ThreadRun::QueueOnMainThread(note("now"), -1.0f);
    ThreadRun::QueueOnMainThread(note("a"));
    // The parameter travels in a std::any, and the cast must name the stored type exactly or
    // any_cast throws. That is why a std::string is passed and not a literal.
    ThreadRun::QueueOnMainThread([&](const std::any& p) { ran.push_back(std::any_cast<std::string>(p)); }, std::string("b"));
    EXPECT_TRUE(ran.empty());
    Frame(0.1);
    EXPECT_EQ(ran, (Strings{"a", "b", "now"}));
    ran.clear();
    // 0.1 + 2.5 s is past the longest delay of 2.0 s, so all four remaining items fall due in one
    // frame.
    Frame(2.5);
    // Due delayed items run in the order they were queued, not by due time; equal items each run.
    EXPECT_EQ(ran, (Strings{"late 2.0", "early 1.0", "same", "same"}));
}

TEST_F(ThreadRunTest, WorkFromOtherThreadsArrivesAndAThrowingItemDropsNothing) {
    ThreadRun::Initialize();
    std::atomic<int> sum{0};
    int reported = 0;
    EventHelper::OnException = [&](std::exception_ptr) { ++reported; };
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t)
        producers.emplace_back([&sum, t] {
            for (int i = 0; i < 250; ++i) ThreadRun::QueueOnMainThread([&sum] { ++sum; });
            if (t == 0) ThreadRun::QueueOnMainThread([] { throw std::runtime_error("bad item"); });
        });
    // Joining first puts all 4 * 250 counting items and the throwing one in the queue before the
    // single frame that must run them.
    for (auto& p : producers) p.join();
    Frame();
    EXPECT_EQ(sum.load(), 1000);
    EXPECT_EQ(reported, 1);
}

// Destroying the queue's object shuts the queue down, which runs what is queued: from inside a
// callback of the batch being run, that must leave the running batch whole.
TEST_F(ThreadRunTest, AnItemThatDestroysTheQueueLetsItsBatchFinish) {
    for (const float delay : {0.0f, 1.0f}) {
        // The previous pass destroyed its queue object, so each pass resets and initializes to get
        // a new one. One pass uses no delay and the other a delay of one second, and the 2 s frame
        // covers both.
        ThreadRun::ResetRun();
        ThreadRun::Initialize();
        Strings ran;
        ThreadRun::QueueOnMainThread([&] {
            ran.push_back("destroys");
            engine::Object::DestroyImmediate(engine::SceneObject::Find("ThreadRun"));
        }, delay);
        ThreadRun::QueueOnMainThread([&] { ran.push_back("after"); }, delay);
        Frame(2.0);
        EXPECT_EQ(ran, (Strings{"destroys", "after"})) << delay;
        EXPECT_EQ(ThreadRun::Current(), nullptr);
    }
}

TEST_F(ThreadRunTest, RunAsyncHoldsAFourthCallerUntilASlotFrees) {
    Gate started(3), release(1);
    for (int i = 0; i < 3; ++i)
        ThreadRun::RunAsync([&] {
            started.count_down();
            release.wait();
        });
    // Waiting here proves that three workers are running and holding their slots, not merely that
    // three calls returned.
    started.wait();
    EXPECT_EQ(ThreadRun::numThreads(), 3);
    std::atomic<bool> fourthQueued{false};
    // The fourth call is expected to block, so it needs its own thread; made here, it would keep
    // this thread from ever opening release.
    std::thread caller([&] {
        ThreadRun::RunAsync([] {});
        fourthQueued = true;
    });
    // This does not depend on timing: no slot can free before release opens, so the caller cannot
    // have got past RunAsync yet.
    EXPECT_FALSE(fourthQueued.load());
    release.count_down();
    caller.join();
    EXPECT_TRUE(fourthQueued.load());
    // The workers may still be leaving the gates' waits: the gates must outlive them.
    ThreadRun::Shutdown();
}

TEST_F(ThreadRunTest, ShutdownWaitsForBackgroundWorkAndRunsWhatItQueued) {
    LogCapture log;
    std::atomic<bool> landed{false};
    ThreadRun::RunAsync([] { throw std::runtime_error("disk full"); });
    // The item is queued from a worker, possibly after Shutdown has begun. It lands because
    // Shutdown waits for the workers before it runs what they queued.
    ThreadRun::RunAsync([&] { ThreadRun::QueueOnMainThread([&] { landed = true; }); });
    ThreadRun::QueueOnMainThread([] {}, 100.0f);  // not due before quit: dropped
    ThreadRun::Shutdown();
    EXPECT_TRUE(landed.load());
    EXPECT_EQ(ThreadRun::numThreads(), 0);
    EXPECT_EQ(log.Count("异步执行出错：std::runtime_error: disk full"), 1);
}

TEST(BackgroundTasks, RunsInOrderSurvivesAThrowAndDrainsOnDispose) {
    LogCapture log;
    Strings ran;
    std::mutex m;
    {
        BackgroundTasks tasks;
        Gate gate(1);
        // The first callback blocks on the gate, so the callbacks below are added while it is
        // unfinished.
        tasks.Add([&] { gate.wait(); });
        for (int i = 0; i < 3; ++i) {
            tasks.Add([&, i] {
                std::lock_guard lock(m);
                ran.push_back(std::to_string(i));
            });
            if (i == 0) tasks.Add([] { throw std::runtime_error("save failed"); });
        }
        // Add does not wait for the running callback.
        tasks.Add(nullptr);
        // The gate must open before Dispose, which waits for the queued callbacks; the first of
        // them is waiting on this gate, so the other order would hang.
        gate.count_down();
        tasks.Dispose();
        EXPECT_EQ(tasks.Count(), 0u);
        // After Dispose a callback is still accepted and counted but does not run, not even when
        // tasks is destroyed: "after" is absent from ran below.
        tasks.Add([&] { ran.push_back("after"); });
        EXPECT_EQ(tasks.Count(), 1u);
    }
    EXPECT_EQ(ran, (Strings{"0", "1", "2"}));
    EXPECT_EQ(log.Count("异步执行出错：std::runtime_error: save failed"), 1);
    // The null callback passes Add and fails when it is called, where it is logged like any other
    // throw.
    EXPECT_EQ(log.Count("异步执行出错：std::bad_function_call: bad_function_call"), 1);
}

TEST(ThreadSafeQueue, FifoWithAFailingPeekOnEmpty) {
    auto q = Utils::ThreadSafeQueue<int>::InitFromArray(std::vector<int>{1, 2});
    q.Enqueue(3);
    EXPECT_EQ(q.Count(), 3u);
    EXPECT_EQ(q.Peek(), 1);
    int v = -1;
    EXPECT_TRUE(q.Dequeue(v));
    EXPECT_EQ(v, 1);
    EXPECT_EQ(q.CopyToArray(), (std::vector<int>{2, 3}));
    q.Clear();
    EXPECT_FALSE(q.Dequeue(v));
    // A failed Dequeue overwrites its output with 0; v held 1 until then.
    EXPECT_EQ(v, 0);
    EXPECT_THROW(q.Peek(), std::out_of_range);
}

TEST(ThreadMainFuns, RunsEverythingIncludingWhatIsAddedMeanwhile) {
    Strings ran;
    auto& funs = ThreadMainFuns::Instance();
    funs.AddAbilityFun([&] {
        ran.push_back("1");
        funs.AddAbilityFun([&] { ran.push_back("3"); });
    });
    funs.AddAbilityFun([] { throw std::runtime_error("x"); });
    funs.AddAbilityFun([&] { ran.push_back("2"); });
    funs.RunAbilityFun();
    // "3" is added while the first run is under way and must come out once, after "2", whichever
    // of the two runs takes it. The throw between "1" and "2" stops neither.
    funs.RunAbilityFun();
    EXPECT_EQ(ran, (Strings{"1", "2", "3"}));
}
