/*
 * Answers clock queries from the TimeState of the current FrameLoop, looked up afresh on each
 * call, so nothing is cached here. Setters write into that same state after checking their input,
 * except the target frame rate, which is stored as given. Without a loop, reads fall back to a
 * constant default state and writes are dropped.
 */
#include "engine/Time.h"

#include "engine/CoreLog.h"
#include "engine/FrameLoop.h"

namespace engine {

namespace {
// Its fields are the TimeState defaults, so with no loop the fixed step still reads 0.02 and the
// target rate -1.
const detail::TimeState kIdle{};

const detail::TimeState& CurrentTimeState() {
    FrameLoop* loop = FrameLoop::Current();
    return loop ? loop->timeState() : kIdle;
}

detail::TimeState* Writable() {
    FrameLoop* loop = FrameLoop::Current();
    return loop ? &loop->timeState() : nullptr;
}
}  // namespace

float Time::deltaTime() { return CurrentTimeState().deltaTime; }
float Time::unscaledDeltaTime() { return CurrentTimeState().unscaledDeltaTime; }
// The clock is kept as a double; as a float it gets coarser as it grows, to steps of about 0.008 s
// after 100000 s. Use the double form for long spans.
float Time::time() { return static_cast<float>(CurrentTimeState().time); }
float Time::unscaledTime() { return static_cast<float>(CurrentTimeState().unscaledTime); }
double Time::timeAsDouble() { return CurrentTimeState().time; }
double Time::unscaledTimeAsDouble() { return CurrentTimeState().unscaledTime; }
float Time::fixedTime() { return static_cast<float>(CurrentTimeState().fixedTime); }
float Time::fixedDeltaTime() { return CurrentTimeState().fixedDeltaTime; }
float Time::fixedUnscaledDeltaTime() {
    const auto& s = CurrentTimeState();
    // The real time one fixed step spans: 0.02 at scale 0.5 lasts 0.04 s. At scale 0 the division
    // would give infinity, so the plain step is returned.
    return s.timeScale == 0.0f ? s.fixedDeltaTime : s.fixedDeltaTime / s.timeScale;
}
float Time::timeScale() { return CurrentTimeState().timeScale; }
float Time::maximumDeltaTime() { return CurrentTimeState().maximumDeltaTime; }
int Time::frameCount() { return CurrentTimeState().frameCount; }
int Time::fixedStepsThisFrame() { return CurrentTimeState().fixedStepsThisFrame; }
bool Time::inFixedTimeStep() { return CurrentTimeState().inFixedTimeStep; }
int Time::targetFrameRate() { return CurrentTimeState().targetFrameRate; }

double Time::realtimeSinceStartupAsDouble() {
    FrameLoop* loop = FrameLoop::Current();
    return loop ? static_cast<double>(loop->realNanosecondsSinceStart()) / 1e9 : 0.0;
}
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }

void Time::SetTimeScale(float scale) {
    // Written as a negated test so that NaN, which fails every comparison, is refused along with
    // negatives.
    if (!(scale >= 0.0f)) {
        detail::CoreLogError("Time scale must be zero or more; kept as it was.");
        return;
    }
    if (auto* s = Writable()) s->timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        detail::CoreLogError("The fixed step must be positive; kept as it was.");
        return;
    }
    if (auto* s = Writable()) s->fixedDeltaTime = seconds;
}

void Time::SetMaximumDeltaTime(float seconds) {
    // Refuses zero, negatives and NaN like the fixed step does, but without a log entry.
    if (!(seconds > 0.0f)) return;
    if (auto* s = Writable()) s->maximumDeltaTime = seconds;
}

void Time::SetTargetFrameRate(int framesPerSecond) {
    if (auto* s = Writable()) s->targetFrameRate = framesPerSecond;
}

}  // namespace engine
