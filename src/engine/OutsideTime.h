#pragma once
// The time of the world outside the frames: what a peer's silence, a heartbeat or a request's
// deadline is measured on. It is the frames' real time (Time::realtimeSinceStartup) until a program
// whose frames run for a stretch on a virtual clock of their own (a battle played as fast as the
// machine goes) installs the clock of the outside world; the reading goes on from where it was.

#include "engine/Clock.h"

namespace engine {

class OutsideTime {
public:
    // The clock the outside world's time is read from from now on; null: the frames' real time.
    static void Use(const Clock* clock);
    static double SinceStartupAsDouble();
    static float SinceStartup() { return static_cast<float>(SinceStartupAsDouble()); }
};

}  // namespace engine
