#pragma once
#include <cstdint>
#include <functional>

// How a headless view ends an animation: the action runs, guarded, after the animation's length in
// milliseconds on the battle's delayed calls, or at once for a length of 0 or less.
void PlayAfter(std::int32_t ms, std::function<void()> action);
