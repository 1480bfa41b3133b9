/*
 * Keeps the frame grid: start_ moves on one period per paced frame, and a late frame restarts the
 * grid.
 */
#include "FramePacer.h"

#include <algorithm>

// A rate of zero or less counts as 1, a one-second period, so the division holds.
FramePacer::FramePacer(int framesPerSecond)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / std::max(framesPerSecond, 1)))) {}

FramePacer::Clock::duration FramePacer::Wait(Clock::time_point now, bool freeRunning) {
    freeRunning_ = freeRunning;
    if (freeRunning || start_ + period_ <= now) {
        start_ = now;
        return Clock::duration::zero();
    }
    start_ += period_;
    return start_ - now;
}
