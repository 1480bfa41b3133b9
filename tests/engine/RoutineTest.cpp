/*
 * Drives coroutines and scheduled calls through simulated frames and checks in which frame, and
 * where within it, each one resumes. Small routines write tagged frame numbers to the shared
 * transcript or to an int owned by the test. A test starts them on a host component, steps time
 * with Frame, then compares the whole transcript in order. Taking the transcript also empties it,
 * so each comparison covers just what was logged since the last one. Frame 0 is the time before
 * the first Frame call, and a routine's first step runs there, inside StartCoroutine.
 */
#include <stdexcept>

#include "EngineFixture.h"

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// Logs frame numbers: "<id>@<frame>" at every resumption.
Routine Mark(Transcript* log, std::string id, int steps) {
    // Runs steps + 1 times in all: with steps = 2, started in frame 0, it logs at 0 and 1 and
    // writes "done" at 2.
    for (int i = 0; i < steps; ++i) {
        log->Add(id + "@" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
    }
    log->Add(id + " done@" + std::to_string(Time::frameCount()));
}

// The result goes through a pointer, so the int must outlive the routine. It stays untouched until
// the wait ends, which lets a test tell "not yet" from a frame number.
Routine WaitScaled(int* resumedAt, float seconds) {
    co_await WaitForSeconds{seconds};
    *resumedAt = Time::frameCount();
}

Routine WaitReal(int* resumedAt, float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    *resumedAt = Time::frameCount();
}

struct ScaleCase {
    float scale;
    int scaledFrame;  // frame in which WaitForSeconds(1) ends; 0 = never
    // The same in every row, since real time ignores the scale: 1 s at 0.1 s a frame is 10 frames.
    int realFrame;
};

class RoutineTimeScale : public EngineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineTimeScale, ScaledSecondsFollowTheScaleRealSecondsDoNot) {
    const ScaleCase c = GetParam();
    Plain* host = SceneObject::Create("H")->AddComponent<Plain>();
    // Set before the first frame, so all thirty frames run at this scale.
    Time::SetTimeScale(c.scale);
    int scaledAt = 0;
    int realAt = 0;
    host->StartCoroutine(WaitScaled(&scaledAt, 1.0f));
    host->StartCoroutine(WaitReal(&realAt, 1.0f));
    // 3 s of real time, well past both waits, so a result still at 0 means the wait never ended.
    for (int i = 0; i < 30; ++i) Frame(0.1);
    EXPECT_EQ(scaledAt, c.scaledFrame);
    EXPECT_EQ(realAt, c.realFrame);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f * c.scale);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // Sums of thirty steps gather rounding error, hence a tolerance here and the tighter
    // comparison for the single deltas above.
    EXPECT_NEAR(Time::time(), 3.0f * c.scale, 1e-5);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 3.0f, 1e-5);
}

// At scale 2 each frame adds 0.2 s, so 1 s is reached in frame 5; at scale 0 nothing is added and
// scaledAt keeps its initial 0.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScale,
                         ::testing::Values(ScaleCase{0.0f, 0, 10}, ScaleCase{1.0f, 10, 10}, ScaleCase{2.0f, 5, 10}));

TEST_F(EngineTest, FirstStepRunsInsideStartThenAfterUpdateBeforeLateUpdate) {
    SceneObject* o = SceneObject::Create("H");
    o->AddComponent<Recorder>(log, "r");
    Plain* host = o->AddComponent<Plain>();
    // Drops whatever setting up the components logged, so the comparisons below start from an
    // empty transcript.
    log.Take();
    RoutineHandle h = host->StartCoroutine(Mark(&log, "m", 2));
    EXPECT_EQ(log.Take(), (Lines{"m@0"}));
    EXPECT_TRUE(h.IsRunning());
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"r.Start", "r.Update", "m@1", "r.LateUpdate"}));
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"r.Update", "m done@2", "r.LateUpdate"}));
    EXPECT_FALSE(h.IsRunning());
}

Routine EndOfFrames(Transcript* log) {
    co_await WaitForEndOfFrame{};
    log->Add("eof@" + std::to_string(Time::frameCount()));
    co_await WaitForEndOfFrame{};  // already at an end: the next frame's
    log->Add("eof@" + std::to_string(Time::frameCount()));
}

TEST_F(EngineTest, EndOfFrameComesAfterLateUpdate) {
    SceneObject* o = SceneObject::Create("H");
    Recorder* r = o->AddComponent<Recorder>(log, "r");
    // Starting from Update puts the routine inside frame 1, so its first wait can end in that same
    // frame, after LateUpdate.
    r->onUpdate = [&](Recorder& self) {
        self.StartCoroutine(EndOfFrames(&log));
        // Without this, frame 2 would start a second routine and log another "eof@2".
        self.onUpdate = nullptr;
    };
    log.Take();
    Frame();
    Frame();
    EXPECT_EQ(log.Take(), (Lines{"r.Start", "r.Update", "r.LateUpdate", "eof@1", "r.Update", "r.LateUpdate", "eof@2"}));
}

Routine Conditions(Transcript* log, const int* value) {
    // The lambda copies the pointer, not the number, so each check sees the current value.
    co_await WaitUntil{[value] { return *value >= 2; }};
    log->Add("until@" + std::to_string(Time::frameCount()));
    co_await WaitWhile{[value] { return *value < 4; }};
    log->Add("while@" + std::to_string(Time::frameCount()));
    co_await WaitUntil{[] { return true; }};  // holds already: no frame passes
    log->Add("now@" + std::to_string(Time::frameCount()));
}

TEST_F(EngineTest, ConditionsAreCheckedOncePerFrame) {
    Plain* host = SceneObject::Create("H")->AddComponent<Plain>();
    int value = 0;
    host->StartCoroutine(Conditions(&log, &value));
    for (int i = 0; i < 5; ++i) {
        // Raised before the frame, so value equals the frame number during it: 2 ends the first
        // wait, 3 still holds the second, 4 ends it. The fifth frame shows that nothing more is
        // logged.
        ++value;
        Frame();
    }
    EXPECT_EQ(log.Take(), (Lines{"until@2", "while@4", "now@4"}));
}

Routine Inner(Transcript* log) {
    log->Add("inner start@" + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    log->Add("inner end@" + std::to_string(Time::frameCount()));
}

// Waits in two ways: on a routine it runs itself as a nested one, and on the handle of one that
// was started separately and runs on its own.
Routine Outer(Transcript* log, RoutineHandle other) {
    co_await Inner(log);
    log->Add("outer after inner@" + std::to_string(Time::frameCount()));
    co_await other;
    log->Add("outer after other@" + std::to_string(Time::frameCount()));
}

TEST_F(EngineTest, AwaitingARoutineResumesWhenItEnds) {
    Plain* host = SceneObject::Create("H")->AddComponent<Plain>();
    RoutineHandle other = host->StartCoroutine(Mark(&log, "o", 3));
    host->StartCoroutine(Outer(&log, other));
    for (int i = 0; i < 4; ++i) Frame();
    // Neither wait costs an extra frame: the outer routine goes on in the frame where the awaited
    // one ends, 1 for the nested routine and 3 for the other.
    EXPECT_EQ(log.Take(), (Lines{"o@0", "inner start@0", "o@1", "inner end@1", "outer after inner@1", "o@2",
                                 "o done@3", "outer after other@3"}));
}

Routine Instant(Transcript* log) {
    log->Add("instant@" + std::to_string(Time::frameCount()));
    // Makes this function a coroutine although it never suspends; without it there would be no co_
    // keyword in the body.
    co_return;
}

Routine Deep(Transcript* log) {
    co_await NextFrame{};
    log->Add("deep@" + std::to_string(Time::frameCount()));
}

Routine Middle(Transcript* log) {
    // Ends without suspending, so Middle reaches its own NextFrame still in frame 0 and resumes in
    // frame 1.
    co_await Instant(log);
    co_await NextFrame{};
    log->Add("middle@" + std::to_string(Time::frameCount()));
    co_await Deep(log);
    // Deep has just ended in frame 2 before that frame's end, so this wait finishes in frame 2 as
    // well. Top's NextFrame then leads to frame 3.
    co_await WaitForEndOfFrame{};
    log->Add("middle end@" + std::to_string(Time::frameCount()));
}

Routine Top(Transcript* log) {
    co_await Middle(log);
    co_await NextFrame{};
    log->Add("top@" + std::to_string(Time::frameCount()));
}

TEST_F(EngineTest, TheInnermostWaitDecidesThroughEveryLevelOfNesting) {
    Plain* host = SceneObject::Create("H")->AddComponent<Plain>();
    RoutineHandle top = host->StartCoroutine(Top(&log));
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(log.Take(), (Lines{"instant@0", "middle@1", "deep@2", "middle end@2", "top@3"}));
    EXPECT_FALSE(top.IsRunning());
}

// The count is one more than the frames it has lived through, because the first step runs at the
// start.
Routine Forever(int* steps) {
    for (;;) {
        ++*steps;
        co_await NextFrame{};
    }
}

TEST_F(EngineTest, StopOneStopAllAndDeactivationEndRoutines) {
    SceneObject* o = SceneObject::Create("H");
    Plain* host = o->AddComponent<Plain>();
    Plain* otherHost = SceneObject::Create("Other")->AddComponent<Plain>();
    int a = 0, b = 0, c = 0, d = 0;
    RoutineHandle ha = host->StartCoroutine(Forever(&a));
    RoutineHandle hb = host->StartCoroutine(Forever(&b));
    RoutineHandle hc = host->StartCoroutine(Forever(&c));
    otherHost->StartCoroutine(Forever(&d));
    Frame();
    otherHost->StopCoroutine(ha);  // not its routine: ignored
    host->StopCoroutine(ha);
    // An empty handle is accepted and stops nothing: b and c go on counting.
    host->StopCoroutine(RoutineHandle{});
    Frame();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    host->SetEnabled(false);  // a disabled host keeps its routines, as the engine does
    Frame();
    EXPECT_EQ(b, 4);
    host->SetEnabled(true);
    o->SetActive(false);
    EXPECT_FALSE(hb.IsRunning());
    EXPECT_FALSE(hc.IsRunning());
    o->SetActive(true);  // nothing comes back
    Frame();
    EXPECT_EQ(b, 4);
    EXPECT_EQ(c, 4);

    // Reuses the handle for a fresh routine, as the deactivation above has already ended the
    // others on this host.
    hb = host->StartCoroutine(Forever(&b));
    host->StopAllCoroutines();
    EXPECT_FALSE(hb.IsRunning());
    Object::Destroy(otherHost);
    Frame();
    // Sampled one frame after Destroy, so a last step in that frame is allowed; from here on the
    // count must stand still.
    int dAtDestroy = d;
    Frame();
    EXPECT_EQ(d, dAtDestroy);
    EXPECT_EQ(loop.routines().liveCount(), 0u);
}

TEST_F(EngineTest, RoutinesStopWhenAnAncestorIsDeactivated) {
    SceneObject* parent = SceneObject::Create("P");
    SceneObject* child = SceneObject::Create("C");
    child->SetParent(parent);
    int steps = 0;
    RoutineHandle h = child->AddComponent<Plain>()->StartCoroutine(Forever(&steps));
    parent->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    // Nothing starts on an object that is not active in the hierarchy.
    EXPECT_FALSE(child->GetComponent<Plain>()->StartCoroutine(Forever(&steps)));
    // The single step came from the first start; the refused start did not even run up to its
    // first wait.
    EXPECT_EQ(steps, 1);
}

Routine StopsItself(Plain* host, int* after) {
    co_await NextFrame{};
    host->gameObject().SetActive(false);  // ends this routine while it runs
    *after = 1;                           // the rest of this step still runs
    // Suspends a routine that has already been ended, so it is never resumed and after stays 1.
    co_await NextFrame{};
    *after = 2;
}

Routine Throws(int* steps) {
    ++*steps;
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

Routine AfterFailingChild(int* thrown, int* after) {
    co_await Throws(thrown);
    *after = 1;  // never: the nested failure ends the awaiting routine too
}

TEST_F(EngineTest, ARoutineEndingItselfOrThrowingEndsOnlyThatRoutine) {
    Plain* host = SceneObject::Create("H")->AddComponent<Plain>();
    Plain* other = SceneObject::Create("O")->AddComponent<Plain>();
    std::vector<std::string> reported;
    // Collects where each failure came from instead of the exception itself, so the test can count
    // the reports and check the host's name.
    loop.SetExceptionSink([&reported](std::exception_ptr, const std::string& where) { reported.push_back(where); });
    int after = 0, thrown = 0, steady = 0;
    RoutineHandle self = host->StartCoroutine(StopsItself(host, &after));
    RoutineHandle failing = other->StartCoroutine(Throws(&thrown));
    int nestedThrown = 0, afterNested = 0;
    RoutineHandle nested = other->StartCoroutine(AfterFailingChild(&nestedThrown, &afterNested));
    other->StartCoroutine(Forever(&steady));
    Frame();
    // The failures happen in frame 1; this second frame shows that none of the ended routines
    // resumes while the steady one does.
    Frame();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(nestedThrown, 1);
    EXPECT_EQ(afterNested, 0);
    EXPECT_FALSE(nested.IsRunning());
    EXPECT_FALSE(self.IsRunning());
    EXPECT_FALSE(failing.IsRunning());
    // One report for each routine started on the host: the nested failure is reported once, not
    // again for the routine awaiting it.
    EXPECT_EQ(reported, (std::vector<std::string>{"routine on 'O'", "routine on 'O'"}));
    EXPECT_EQ(steady, 3);
}

TEST_F(EngineTest, ZeroSecondsStillWaitsForTheNextFrame) {
    Plain* host = SceneObject::Create("H")->AddComponent<Plain>();
    // Starts at -1 because 0 is a real frame number and would hide a resumption inside
    // StartCoroutine.
    int at = -1;
    host->StartCoroutine(WaitScaled(&at, 0.0f));
    EXPECT_EQ(at, -1);
    Frame();
    EXPECT_EQ(at, 1);
}

TEST_F(EngineTest, ScheduledCallsRunOnScaledTimeUntilCancelledOrDestroyed) {
    SceneObject* o = SceneObject::Create("H");
    Plain* host = o->AddComponent<Plain>();
    Lines calls;
    auto note = [&calls](const char* what) {
        return [&calls, what] { calls.push_back(std::string(what) + "@" + std::to_string(Time::frameCount())); };
    };
    host->Invoke("once", 1.0f, note("once"));
    host->Invoke("now", 0.0f, note("now"));  // not inside the calling frame
    // Due at 0.5, 1.5 and 2.5 s, which at 0.25 s a frame are frames 2, 6 and 10.
    host->InvokeRepeating("tick", 0.5f, 1.0f, note("tick"));
    host->InvokeRepeating("bad", 0.0f, 0.0f, note("bad"));  // refused
    host->Invoke("dropped", 0.5f, note("dropped"));
    host->CancelInvoke("dropped");
    EXPECT_TRUE(host->IsInvoking("tick"));
    EXPECT_FALSE(host->IsInvoking("dropped"));
    EXPECT_FALSE(host->IsInvoking("bad"));

    o->SetActive(false);  // scheduled calls outlive deactivation, unlike routines
    for (int i = 0; i < 10; ++i) Frame(0.25);  // frames 1..10, time 0.25..2.5
    EXPECT_EQ(calls, (Lines{"now@1", "tick@2", "once@4", "tick@6", "tick@10"}));
    EXPECT_FALSE(host->IsInvoking("once"));

    Time::SetTimeScale(0.0f);
    calls.clear();
    // Five real seconds at scale 0 add no scaled time, so the repeating call, next due at 3.5 s,
    // stays silent.
    Frame(5.0);
    EXPECT_TRUE(calls.empty());
    // With time running again, the silence below comes from destroying the host and not from a
    // stopped clock.
    Time::SetTimeScale(1.0f);
    Object::DestroyImmediate(host);
    Frame(5.0);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace engine::testing
