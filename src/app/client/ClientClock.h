#pragma once
#include <chrono>
#include <cstdint>

#include "engine/Clock.h"
#include "engine/FrameLoop.h"

// The client's frame clock: the steady clock, or for a stretch a virtual one the caller advances
// (the main job's battle runs on it as fast as the machine goes). It never goes back: the real
// reading resumes from where the virtual one stopped.
class ClientClock final : public engine::Clock {
public:
    std::int64_t NowNanoseconds() const override { return virtual_ ? virtualNs_ : steadyNs() + offsetNs_; }

    bool IsVirtual() const { return virtual_; }
    void UseVirtual() {
        if (virtual_) return;
        virtualNs_ = NowNanoseconds();
        virtual_ = true;
    }
    void UseReal() {
        if (!virtual_) return;
        offsetNs_ = virtualNs_ - steadyNs();
        virtual_ = false;
    }
    // Only while virtual.
    void Advance(double seconds) { AdvanceNanoseconds(static_cast<std::int64_t>(seconds * 1e9 + 0.5)); }
    void AdvanceNanoseconds(std::int64_t ns) {
        if (virtual_ && ns > 0) virtualNs_ += ns;
    }

private:
    static std::int64_t steadyNs() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    bool virtual_ = false;
    std::int64_t virtualNs_ = 0;
    std::int64_t offsetNs_ = 0;
};

// One frame on the virtual clock that brings the game time to the next whole multiple of
// `gridSeconds` past it: a stretch that starts there starts at the same game time (and the same
// rounding of it) however long the real-clock stretch before it took.
inline void RunFrameOnTheGrid(engine::FrameLoop& loop, ClientClock& clock, int gridSeconds) {
    const std::int64_t grid = static_cast<std::int64_t>(gridSeconds) * 1'000'000'000;
    const std::int64_t now = loop.scaledNanoseconds();
    const std::int64_t target = (now / grid + 1) * grid;
    const float cap = loop.timeState().maximumDeltaTime;
    const float scale = loop.timeState().timeScale;
    loop.timeState().maximumDeltaTime = 1e9f;
    loop.timeState().timeScale = 1.0f;
    clock.AdvanceNanoseconds(target - now);
    loop.RunFrame();
    loop.timeState().maximumDeltaTime = cap;
    loop.timeState().timeScale = scale;
}
