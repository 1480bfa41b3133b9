#pragma once
// The team editors' repeat guard: for 15 s of real time after a fight start a second start is
// ignored. An editor keeps its guard for the whole run, not per opening, so that closing and
// reopening it cannot let a second start through.

class FightGuard {
public:
    static constexpr float kSeconds = 15.0f;

    // A clock that went back, or a new run, leaves no guard behind.
    bool Guarded(float now) const { return run_ == runs_ && sentAt_ > 0.0f && now >= sentAt_ && now - sentAt_ < kSeconds; }
    void Sent(float now) {
        sentAt_ = now;
        run_ = runs_;
    }
    // A new run (a test's) starts with every editor unguarded.
    static void ResetRun() { ++runs_; }

private:
    static inline int runs_ = 0;
    float sentAt_ = 0.0f;
    int run_ = 0;
};
