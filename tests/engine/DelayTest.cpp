/*
 * Checks calls that run after some frames or seconds, and the fast-forward that skips idle frames,
 * often by doing the same work two ways and comparing the results. Delayed calls are first held
 * against routines through whole transcripts, then tried for stopping, handles, exceptions and the
 * lifetime of their captures. The clock tests compare values exactly between frames stepped and
 * frames skipped or counted in bulk. The fast-forward tests at the end read the returned frame
 * count, which shows what was treated as due. Time settings go through static calls, so tests that
 * change the time scale put it back to 1.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/EngineLog.h"
#include "engine/Time.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// What a delayed call stands in for: a routine that waits and then calls.
Routine FramesThenCall(int frames, std::function<void()> call) {
    while (frames-- > 0) co_await NextFrame{};
    // With frames at 0 the loop above never suspends, so the call is reached in the routine's
    // first step. The NoFrames case relies on that.
    call();
}
// The callable is taken by value because the coroutine's frame must own it: the caller's lambda is
// gone by the time the wait ends.
Routine SecondsThenCall(float seconds, std::function<void()> call) {
    co_await WaitForSeconds{seconds};
    call();
}

// The id is a value, not a reference. Callers pass a literal, and a reference to the temporary
// string made from it would dangle after the first suspension.
Routine Ticks(Transcript* log, std::string id, int steps) {
    for (int i = 0; i < steps; ++i) {
        log->Add(id + "@" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
    }
}

// timed picks which delay counts: seconds when true, frames when false. The other one is ignored.
struct DelayCase {
    const char* name;
    bool timed;
    int frames;
    float seconds;
    float timeScale;
};

// Comparing whole transcripts checks more than the frame a call lands in: a call that ran in the
// right frame but on the wrong side of a neighbouring routine or pass would change the order of
// the lines.
class DelayedCallTwin : public EngineTest, public ::testing::WithParamInterface<DelayCase> {
protected:
    // The same script twice: delays started as delayed calls, then as routines. Routines that tick
    // every frame stand between them in start order, and a ticking component shows the passes.
    Lines Run(bool asRoutines) {
        // Declared before the loop so that it outlives it: when the loop ends it destroys the
        // recorder, whose last hooks still write here.
        Transcript out;
        const DelayCase c = GetParam();
        VirtualClock ownClock;
        FrameLoop ownLoop(ownClock);
        // The script covers 12 frames of 5/60 s, one second in all, so a fixed step of 1000 s
        // never fits and no fixed pass gets into the transcript.
        Time::SetFixedDeltaTime(1000.0f);
        Time::SetTimeScale(c.timeScale);
        SceneObject* o = SceneObject::Create("H");
        Plain* host = o->AddComponent<Plain>();
        auto* ticker = o->AddComponent<Recorder>(out, "r");
        ticker->onUpdate = [&out](Recorder&) { out.Add("update@" + std::to_string(Time::frameCount())); };
        ticker->onLateUpdate = [&out](Recorder&) { out.Add("late@" + std::to_string(Time::frameCount())); };
        // Starts the same delay in whichever form this run tests. The shift sets d2 one frame or
        // 0.05 s behind d1; 0.05 s is less than one frame of 5/60 s, so it also tries delays that
        // end between frames.
        auto start = [&](const std::string& id, int shift) {
            auto call = [&out, id] { out.Add(id + "@" + std::to_string(Time::frameCount())); };
            if (asRoutines) {
                if (c.timed) host->StartCoroutine(SecondsThenCall(c.seconds + 0.05f * static_cast<float>(shift), call));
                else host->StartCoroutine(FramesThenCall(c.frames + shift, call));
            } else if (c.timed) {
                host->CallAfterSeconds(c.seconds + 0.05f * static_cast<float>(shift), call);
            } else {
                host->CallAfterFrames(c.frames + shift, call);
            }
        };
        // Twelve ticks last for the twelve steps below, so a and b are still in the list around
        // the delays whenever one comes due.
        host->StartCoroutine(Ticks(&out, "a", 12));
        start("d1", 0);
        host->StartCoroutine(Ticks(&out, "b", 12));
        start("d2", 1);
        // One started from inside a frame, after the routines' pass.
        ticker->onLateUpdate = [&out, start](Recorder&) mutable {
            // This hook replaces the earlier one, so it has to write the late line itself. The
            // test for frame 2 starts d3 just once. start is copied in but still refers to locals
            // of Run, which outlive the steps.
            out.Add("late@" + std::to_string(Time::frameCount()));
            if (Time::frameCount() == 2) start("d3", 0);
        };
        // Twelve frames leave room for the slowest delay: d2 at half speed needs 0.30 scaled
        // seconds at about 0.042 a frame, and so ends in the eighth.
        for (int i = 0; i < 12; ++i) ownLoop.Step(1.0 / 60.0 * 5.0);
        Time::SetTimeScale(1.0f);
        return out.Take();
    }
};

TEST_P(DelayedCallTwin, RunsWhereTheRoutineItReplacesWouldHaveRun) {
    const Lines calls = Run(false);
    const Lines routines = Run(true);
    // Two empty or cut-short transcripts would compare equal too, hence the count of three delay
    // lines below. No other id or pass name begins with d.
    EXPECT_EQ(calls, routines);
    // The script ran its delays.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& l) { return l[0] == 'd'; }), 3);
}

// The frame and second counts of 0 cover delays that are due at once. In Seconds, 0.25 s falls
// right on the edge of the third frame (3 × 5/60), where rounding decides, so both forms must
// compare times alike. HalfSpeed needs six frames for the same 0.25 s, which shows that the delay
// follows scaled time.
INSTANTIATE_TEST_SUITE_P(Delays, DelayedCallTwin,
                         ::testing::Values(DelayCase{"OneFrame", false, 1, 0, 1}, DelayCase{"ThreeFrames", false, 3, 0, 1},
                                           DelayCase{"NoFrames", false, 0, 0, 1}, DelayCase{"NoSeconds", true, 0, 0.0f, 1},
                                           DelayCase{"Seconds", true, 0, 0.25f, 1}, DelayCase{"HalfSpeed", true, 0, 0.25f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ran is carried through the whole test: it reaches 1 with the first timed call and 2 only with
// the call that stops itself. Any stopped call that still ran would push it higher.
TEST_F(EngineTest, DelayedCallsKeepTheStopRulesAndHandlesOfRoutines) {
    SceneObject* o = SceneObject::Create("H");
    Plain* host = o->AddComponent<Plain>();
    Plain* other = SceneObject::Create("O")->AddComponent<Plain>();
    int ran = 0;
    RoutineHandle byHandle = host->CallAfterFrames(2, [&] { ++ran; });
    RoutineHandle byOther = host->CallAfterSeconds(0.1f, [&] { ++ran; });
    EXPECT_TRUE(byHandle.IsRunning());
    other->StopCoroutine(byHandle);  // not its call: ignored
    host->StopCoroutine(byHandle);
    EXPECT_FALSE(byHandle.IsRunning());
    Frame();
    Frame();
    // Only the timed call counts here; the one stopped by its own host never ran.
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(byOther.IsRunning());

    host->CallAfterFrames(1, [&] { ++ran; });
    host->CallAfterSeconds(0.05f, [&] { ++ran; });
    // Deactivating the object drops its pending calls for good. Activating it again before the
    // frame does not bring them back, so ran stays at 1.
    o->SetActive(false);
    o->SetActive(true);
    Frame();
    EXPECT_EQ(ran, 1);
    host->CallAfterFrames(1, [&] { ++ran; });
    host->StopAllCoroutines();
    Frame();
    EXPECT_EQ(ran, 1);

    // Nothing starts on an inactive object, as no routine does.
    o->SetActive(false);
    // The returned handle tests false, so a caller can tell that nothing was started.
    EXPECT_FALSE(host->CallAfterFrames(1, [&] { ++ran; }));
    o->SetActive(true);

    // A call that stops itself, and one destroyed with its host.
    RoutineHandle self;
    // The lambda reads self by reference, because the handle is assigned only after
    // CallAfterFrames returns. The call still counts as running during its own body, and stopping
    // it there must neither cut the body short nor free the captures it is using: the increment
    // comes after the stop.
    self = host->CallAfterFrames(1, [&] {
        EXPECT_TRUE(self.IsRunning());
        host->StopCoroutine(self);
        ++ran;
    });
    other->CallAfterFrames(1, [&] { ++ran; });
    Object::DestroyImmediate(&other->gameObject());
    Frame();
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(self.IsRunning());
    // No record may stay live, whether its call ran, was stopped or lost its host.
    EXPECT_EQ(loop.routines().liveCount(), 0u);
}

// A handle has to identify one call, not the record that held it. If it compared by record alone,
// old would equal fresh once the record was taken again, and stopping old would cancel the second
// call.
TEST_F(EngineTest, AnEndedDelayedCallsHandleNamesNothingOnceItsRecordIsReused) {
    Plain* host = SceneObject::Create("H")->AddComponent<Plain>();
    int first = 0, second = 0;
    RoutineHandle old = host->CallAfterFrames(1, [&] { ++first; });
    Frame();
    RoutineHandle fresh = host->CallAfterFrames(1, [&] { ++second; });
    EXPECT_FALSE(old.IsRunning());
    EXPECT_FALSE(old == fresh);
    host->StopCoroutine(old);  // must not stop the call that took its record
    Frame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// The handle may name a delayed call as well as a routine; the waiter only needs it to end.
Routine AwaitHandle(RoutineHandle handle, Transcript* log) {
    co_await handle;
    log->Add("resumed@" + std::to_string(Time::frameCount()));
}

TEST_F(EngineTest, ARoutineAwaitingADelayedCallResumesWhenTheCallHasRun) {
    Plain* host = SceneObject::Create("H")->AddComponent<Plain>();
    RoutineHandle call = host->CallAfterFrames(2, [this] { log.Add("call@" + std::to_string(Time::frameCount())); });
    host->StartCoroutine(AwaitHandle(call, &log));
    for (int i = 0; i < 4; ++i) Frame();
    // The waiter is checked in the pass after the call's (it stands later in the list).
    EXPECT_EQ(log.Take(), (Lines{"call@2", "resumed@2"}));
}

// Both calls are due in the same frame, the throwing one first, so ran shows that the rest of the
// pass goes on after an exception. The sink gets the same kind of label as for a routine, naming
// the host object.
TEST_F(EngineTest, AThrowingDelayedCallIsReportedAndEndsAlone) {
    Plain* host = SceneObject::Create("Thrower")->AddComponent<Plain>();
    std::vector<std::string> where;
    loop.SetExceptionSink([&](std::exception_ptr, const std::string& at) { where.push_back(at); });
    int ran = 0;
    host->CallAfterFrames(1, [] { throw std::runtime_error("boom"); });
    host->CallAfterFrames(1, [&] { ++ran; });
    Frame();
    EXPECT_EQ(where, (std::vector<std::string>{"routine on 'Thrower'"}));
    EXPECT_EQ(ran, 1);
}

TEST_F(EngineTest, WarmDelayedCallsReuseTheirRecords) {
    Plain* host = SceneObject::Create("H")->AddComponent<Plain>();
    int ran = 0;
    for (int round = 0; round < 3; ++round) {
        // Delays cycle through 1, 2 and 3 frames, so the three frames below finish the round and
        // the next one begins with no call pending. A record reused too early would lose or repeat
        // a call and miss the total of 3 × 50 = 150.
        for (int i = 0; i < 50; ++i) host->CallAfterFrames(1 + i % 3, [&ran] { ++ran; });
        for (int i = 0; i < 3; ++i) Frame();
    }
    EXPECT_EQ(ran, 150);
    EXPECT_EQ(loop.routines().liveCount(), 0u);
}

// --- the delayed call's own callable ---------------------------------------------

TEST(DelayedCallRoom, KeepsSmallCallablesInlineAndTheRestOnTheHeap) {
    auto shared = std::make_shared<int>(0);
    auto owned = std::make_unique<int>(0);
    std::function<void()> wrapped = [] {};
    std::array<char, 64> big{};
    // Tiny, but its move may throw. It shows that size is not the only condition: a callable must
    // also move without throwing to be kept inline.
    struct ThrowingMove {
        ThrowingMove() = default;
        ThrowingMove(ThrowingMove&&) noexcept(false) {}
        void operator()() const {}
    };
    auto byShared = [shared] { ++*shared; };
    auto byNumbers = [p = &big, a = 1, b = 2u] { (void)p, (void)a, (void)b; };
    auto byFunction = [wrapped, p = &big] { (void)p; };
    // Move-only, which std::function would refuse to hold.
    auto byOwner = [o = std::move(owned)] { ++*o; };
    auto byArray = [big] { (void)big; };
    EXPECT_TRUE(DelayedCall::FitsInline<decltype(byShared)>());
    EXPECT_TRUE(DelayedCall::FitsInline<decltype(byNumbers)>());
    EXPECT_TRUE(DelayedCall::FitsInline<decltype(byFunction)>());
    EXPECT_TRUE(DelayedCall::FitsInline<decltype(byOwner)>());
    // The 64-byte array is too big for the inline room.
    EXPECT_FALSE(DelayedCall::FitsInline<decltype(byArray)>());
    EXPECT_FALSE(DelayedCall::FitsInline<ThrowingMove>());
}

TEST(DelayedCallRoom, IsEmptyWhereAStdFunctionWouldBe) {
    void (*none)() = nullptr;
    // Empty in four ways: by default, from nullptr, from a null function pointer and from an empty
    // std::function. The last two have a type that could be called, so their value has to be
    // checked when the call is built.
    DelayedCall calls[] = {DelayedCall(), DelayedCall(nullptr), DelayedCall(none), DelayedCall(std::function<void()>())};
    for (DelayedCall& call : calls) {
        EXPECT_FALSE(call);
        EXPECT_THROW(call(), std::bad_function_call);
    }
    EXPECT_TRUE(DelayedCall([] {}));
}

TEST_F(EngineTest, ADelayedCallsCapturesGoOnceWhetherItRunsOrIsStopped) {
    Plain* host = SceneObject::Create("H")->AddComponent<Plain>();
    auto token = std::make_shared<int>(0);
    std::array<char, 64> big{};
    // Inline and on the heap, copyable and move-only; each moved along the chain before it runs.
    host->CallAfterFrames(1, [token] { ++*token; });
    host->CallAfterFrames(1, [token, big] { *token += 10 + big[0]; });
    host->CallAfterFrames(1, [token, owned = std::make_unique<int>(100)] { *token += *owned; });
    RoutineHandle stopped = host->CallAfterFrames(1, [token] { *token += 1000; });
    RoutineHandle stoppedBig = host->CallAfterFrames(1, [token, big] { *token += 1000 + big[0]; });
    // The local token plus five captures. A temporary left holding a copy would make this higher.
    EXPECT_EQ(token.use_count(), 6);
    host->StopCoroutine(stopped);
    host->StopCoroutine(stoppedBig);
    // Stopping releases the captures at once, without waiting for a frame.
    EXPECT_EQ(token.use_count(), 4);
    Frame();
    // 1 + 10 + 100 from the three calls left, as big holds zeros. A stopped call that ran anyway
    // would add 1000.
    EXPECT_EQ(*token, 111);
    EXPECT_EQ(token.use_count(), 1);
}

// --- fast-forward -------------------------------------------------------------

struct Clocks {
    int frameCount;
    float deltaTime, unscaledDeltaTime, fixedDeltaTime;
    float fixedTime;
    double time, unscaledTime, realTime;
    // Compares floating-point values exactly, with no tolerance, so fast-forwarding has to round
    // just as stepping does.
    bool operator==(const Clocks&) const = default;
};

Clocks ReadClocks() {
    // The order must match the members of Clocks, since the values are assigned by position.
    return {Time::frameCount(), Time::deltaTime(), Time::unscaledDeltaTime(), Time::fixedDeltaTime(), Time::fixedTime(),
            Time::timeAsDouble(), Time::unscaledTimeAsDouble(), Time::realtimeSinceStartupAsDouble()};
}

// The clocks after `frames` frames of 1/60 s, stepped one by one or fast-forwarded, with fixed
// steps and a time scale that does not divide the frame evenly.
Clocks AfterFrames(int frames, bool fastForward) {
    VirtualClock clock;
    FrameLoop loop(clock);
    Time::SetFixedDeltaTime(0.02f);
    Time::SetTimeScale(0.7f);
    if (fastForward) {
        // FastForward may stop before the number asked for, so the remainder is requested until
        // the frames add up.
        int stepped = 0;
        while (stepped < frames) stepped += loop.FastForward(1.0 / 60.0, frames - stepped);
    } else {
        loop.Step(1.0 / 60.0, frames);
    }
    Clocks c = ReadClocks();
    Time::SetTimeScale(1.0f);
    return c;
}

// Changes pile up from row to row, and so does time not yet used by fixed steps. The cap applies
// before the scale: in the fourth row 0.125 is cut to 0.03125, then halved to 0.015625, too little
// for a step of 0.03125. The fifth row adds 0.03125 to that remainder, giving 0.046875 and one
// step.
TEST(FrameClocks, TimeSettingsChangedBetweenFramesHoldFromTheNextFrame) {
    VirtualClock clock;
    FrameLoop loop(clock);
    // Binary fractions of a second, so that every step count is exact.
    Time::SetFixedDeltaTime(0.0625f);
    struct Change {
        void (*apply)();
        float deltaTime;
        int fixedSteps;
    };
    const Change changes[] = {
        {[] {}, 0.125f, 2},
        {[] { Time::SetFixedDeltaTime(0.03125f); }, 0.125f, 4},
        {[] { Time::SetTimeScale(0.5f); }, 0.0625f, 2},
        {[] { Time::SetMaximumDeltaTime(0.03125f); }, 0.015625f, 0},
        {[] { Time::SetMaximumDeltaTime(0.0625f); }, 0.03125f, 1},
        {[] { Time::SetTimeScale(1.0f); }, 0.0625f, 2},
    };
    for (const Change& c : changes) {
        c.apply();
        loop.Step(0.125);
        EXPECT_EQ(Time::deltaTime(), c.deltaTime);
        EXPECT_EQ(Time::fixedStepsThisFrame(), c.fixedSteps);
    }
    // Lifts the cap again, as it is set through Time and not on this loop.
    Time::SetMaximumDeltaTime(1e30f);
}

// With no component taking fixed steps, the steps that fit a frame are counted at once: the
// clocks read, frame by frame, what they read with a component stepped through each.
TEST(FrameClocks, FixedStepsCountedAtOnceReadAsStepsTakenOneByOne) {
    // A scaled frame is 0.7/60, about 0.0117 s, against a step of 0.02 s, so some frames hold one
    // step and others none. The pairs catch a step counted in the wrong frame even where the final
    // clocks agree.
    const auto run = [](bool taker) {
        Transcript log;
        VirtualClock clock;
        FrameLoop loop(clock);
        Time::SetFixedDeltaTime(0.02f);
        Time::SetTimeScale(0.7f);
        if (taker) SceneObject::Create("F")->AddComponent<Recorder>(log, "f");
        std::vector<std::pair<int, float>> frames;
        for (int i = 0; i < 50; ++i) {
            loop.Step(1.0 / 60.0);
            frames.emplace_back(Time::fixedStepsThisFrame(), Time::fixedTime());
        }
        Time::SetTimeScale(1.0f);
        return std::make_pair(frames, ReadClocks());
    };
    EXPECT_EQ(run(false), run(true));
}

TEST(FastForward, IdleFramesLeaveTheClocksWhereSteppingLeavesThem) {
    // The long run, over 36 s of unscaled time, gives small rounding differences a chance to build
    // up.
    for (int frames : {1, 7, 2200}) {
        SCOPED_TRACE(frames);
        EXPECT_EQ(AfterFrames(frames, true), AfterFrames(frames, false));
    }
}

Routine WaitScaledThenMark(int* at, float seconds) {
    co_await WaitForSeconds{seconds};
    *at = Time::frameCount();
}

Routine WaitUntilOpen(const bool* open) { co_await WaitUntil{[open] { return *open; }}; }

class Ticker : public Component {
public:
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

// The returned count includes the frame in which the due work ran. Steps are 0.1 s, so a delay of
// n frames returns n and a timed one returns the first frame that reaches its time.
TEST_F(EngineTest, FastForwardStopsAtTheFirstFrameWithSomethingDue) {
    Plain* host = SceneObject::Create("H")->AddComponent<Plain>();
    EXPECT_EQ(loop.FastForward(0.1, 40), 1);  // the new component's start
    EXPECT_EQ(loop.FastForward(0.1, 40), 40);  // then nothing at all is due

    int at = 0;
    host->CallAfterFrames(5, [&] { at = Time::frameCount(); });
    const int base = Time::frameCount();
    EXPECT_EQ(loop.FastForward(0.1, 100), 5);
    EXPECT_EQ(at, base + 5);

    host->CallAfterSeconds(1.0f, [&] { at = Time::frameCount(); });
    EXPECT_EQ(loop.FastForward(0.1, 100), 10);
    EXPECT_EQ(at, base + 15);

    host->Invoke("later", 0.35f, [&] { at = Time::frameCount(); });
    // 0.35 s is not a whole number of frames: three reach only 0.3 s, so the fourth runs it.
    EXPECT_EQ(loop.FastForward(0.1, 100), 4);
    EXPECT_EQ(at, base + 19);

    host->StartCoroutine(WaitScaledThenMark(&at, 0.5f));
    EXPECT_EQ(loop.FastForward(0.1, 100), 5);
    EXPECT_EQ(at, base + 24);

    // Work left for the main thread's services, and a condition, are due at once.
    int delivered = 0;
    EngineLog::MainThreadMessage().Add(Delegate<void(const std::string&, const std::string&, LogType)>{
        [&delivered](const std::string& m, const std::string&, LogType) { delivered += m == "from a worker"; }});
    EXPECT_EQ(loop.FastForward(0.1, 10), 10);  // a listener alone is no work
    // The join makes sure the message is written before the next fast-forward looks for work.
    std::thread([] { EngineLog::Write(LogType::Log, "from a worker", ""); }).join();
    EXPECT_EQ(loop.FastForward(0.1, 100), 1);
    EXPECT_EQ(delivered, 1);
    EngineLog::MainThreadMessage().Clear();
    bool open = false;
    host->StartCoroutine(WaitUntilOpen(&open));
    // A condition can turn true at any time, so its routine has to be checked each frame and
    // nothing can be skipped while it waits.
    EXPECT_EQ(loop.FastForward(0.1, 100), 1);
    open = true;
    EXPECT_EQ(loop.FastForward(0.1, 100), 1);

    // A ticking component makes every frame a whole one.
    auto* ticker = SceneObject::Create("T")->AddComponent<Ticker>();
    EXPECT_EQ(loop.FastForward(0.1, 100), 1);
    EXPECT_EQ(loop.FastForward(0.1, 100), 1);
    EXPECT_EQ(ticker->ticks, 2);
}


Routine FramesThenSeconds(int* at, int frames, float seconds) {
    while (frames-- > 0) co_await NextFrame{};
    // This wait begins in the frame where the last NextFrame resumed, so 3 frames and 1 s make 13
    // frames at 0.1 s.
    co_await WaitForSeconds{seconds};
    *at = Time::frameCount();
}

Routine EndOfFrameThenSeconds(int* at, float seconds) {
    co_await WaitForEndOfFrame{};
    co_await WaitForSeconds{seconds};
    *at = Time::frameCount();
}

Routine StartsAWaitOnItsHost(Component* host, int* at, float seconds) {
    co_await NextFrame{};
    // Started but not awaited: this routine ends here, and the new wait alone decides what is due
    // next.
    host->StartCoroutine(WaitScaledThenMark(at, seconds));
}

// The soonest due time follows the waits as they change: a routine that stops waiting a frame at
// a time, one that leaves the end of the frame for a long wait, one started inside another's step,
// and a stopped routine or delayed call that was the soonest, each let the idle frames run on to
// the next real one.
TEST_F(EngineTest, FastForwardFollowsTheSoonestAsWaitsChange) {
    Plain* host = SceneObject::Create("H")->AddComponent<Plain>();
    EXPECT_EQ(loop.FastForward(0.1, 40), 1);  // the start
    const int base = Time::frameCount();

    int at = 0;
    host->StartCoroutine(FramesThenSeconds(&at, 3, 1.0f));
    // While the routine waits frame by frame, each frame has work and the fast-forward moves one
    // at a time.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(loop.FastForward(0.1, 100), 1);
    EXPECT_EQ(loop.FastForward(0.1, 100), 10);
    EXPECT_EQ(at, base + 13);

    host->StartCoroutine(EndOfFrameThenSeconds(&at, 1.0f));
    EXPECT_EQ(loop.FastForward(0.1, 100), 1);
    // The wait starts at the end of the previous frame, base + 14, and so ends ten frames later,
    // at base + 24.
    EXPECT_EQ(loop.FastForward(0.1, 100), 10);
    EXPECT_EQ(at, base + 24);

    host->StartCoroutine(StartsAWaitOnItsHost(host, &at, 0.5f));
    EXPECT_EQ(loop.FastForward(0.1, 100), 1);
    EXPECT_EQ(loop.FastForward(0.1, 100), 5);
    EXPECT_EQ(at, base + 30);

    int early = 0;
    RoutineHandle soon = host->StartCoroutine(WaitScaledThenMark(&early, 0.2f));
    host->StartCoroutine(WaitScaledThenMark(&at, 1.0f));
    // The stopped routine was due after 2 frames. If its due time were kept, the next fast-forward
    // would stop there instead of after 10.
    host->StopCoroutine(soon);
    EXPECT_EQ(loop.FastForward(0.1, 100), 10);
    EXPECT_EQ(at, base + 40);

    RoutineHandle call = host->CallAfterFrames(2, [&] { early = 1; });
    host->CallAfterFrames(6, [&] { at = Time::frameCount(); });
    host->StopCoroutine(call);
    EXPECT_EQ(loop.FastForward(0.1, 100), 6);
    EXPECT_EQ(at, base + 46);
    EXPECT_EQ(early, 0);
    // The full 100 shows that no ended or stopped wait left a due time behind.
    EXPECT_EQ(loop.FastForward(0.1, 100), 100);  // nothing left
}

}  // namespace
}  // namespace engine::testing
