#pragma once
// Where the frame loop reads the time. The app runs on the steady clock;
// tests run on a virtual clock they advance by exact amounts, so every timing
// behaviour is checked exactly and nothing sleeps.

#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Nanoseconds since an arbitrary start; never goes back.
    virtual std::int64_t NowNanoseconds() const = 0;
    double NowSeconds() const { return static_cast<double>(NowNanoseconds()) * 1e-9; }
};

class RealClock final : public Clock {
public:
    std::int64_t NowNanoseconds() const override {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

class VirtualClock final : public Clock {
public:
    std::int64_t NowNanoseconds() const override { return now_; }
    // Negative amounts are ignored: the clock never goes back.
    void AdvanceNanoseconds(std::int64_t ns) {
        if (ns > 0) now_ += ns;
    }
    void Advance(double seconds) { AdvanceNanoseconds(static_cast<std::int64_t>(seconds * 1e9 + 0.5)); }

private:
    std::int64_t now_ = 0;
};

}  // namespace engine
