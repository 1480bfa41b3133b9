#pragma once
// The frame clocks, read anywhere on the main thread. Values are those of the
// current frame, set by the FrameLoop as the frame begins (inside a fixed step
// deltaTime is the fixed step and time the fixed time). Scaled values follow
// the time scale, unscaled ones do not; a new time scale applies from the
// next frame. realtimeSinceStartup is read live from the loop's clock. With no
// frame loop every value is 0 (time scale 1).

#include <cstdint>

namespace engine {

namespace detail {
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    // Frame times above this are cut to it; infinite by default so tests see
    // exactly what they advance (the app sets a third of a second).
    float maximumDeltaTime = 1e30f;
    int frameCount = 0;
    int fixedStepsThisFrame = 0;
    int targetFrameRate = -1;
    bool inFixedTimeStep = false;
};
}  // namespace detail

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float fixedTime();
    static float fixedDeltaTime();
    static float fixedUnscaledDeltaTime();
    static float timeScale();
    static float maximumDeltaTime();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static int frameCount();
    // Fixed steps run in the current frame.
    static int fixedStepsThisFrame();
    static bool inFixedTimeStep();
    // -1: as fast as possible.
    static int targetFrameRate();

    // Negative scales are refused (kept at the current value).
    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float seconds);
    static void SetMaximumDeltaTime(float seconds);
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace engine
