#include "engine/OutsideTime.h"

#include "engine/Time.h"

namespace engine {

namespace {
const Clock* g_clock = nullptr;
// What the installed clock read when the outside time stood at zero.
double g_zeroSeconds = 0.0;
}  // namespace

void OutsideTime::Use(const Clock* clock) {
    const double now = SinceStartupAsDouble();
    g_clock = clock;
    g_zeroSeconds = clock ? clock->NowSeconds() - now : 0.0;
}

double OutsideTime::SinceStartupAsDouble() {
    return g_clock ? g_clock->NowSeconds() - g_zeroSeconds : Time::realtimeSinceStartupAsDouble();
}

}  // namespace engine
