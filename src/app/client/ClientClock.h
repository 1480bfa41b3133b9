#pragma once
#include <chrono>
#include <cstdint>

#include "engine/Clock.h"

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
