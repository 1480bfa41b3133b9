#pragma once
#include <cstdint>

#include "foundation/Wrap32.h"

// The one door to the transcendental functions and the 32-bit wraps of the battle rules. The server
// replays battles with the same arithmetic, and platform libraries differ in the last bit, so every
// formula goes through here and a change of source is made in one place.
struct BattleMath {
    // Single-precision power as the rules write it: both operands widened, the result narrowed.
    static float Pow(float x, float y);
    // A 32-bit product or sum that wraps as the server's does, instead of overflowing.
    static std::int32_t Mul32(std::int32_t a, std::int32_t b) { return Wrap32::Mul(a, b); }
    static std::int32_t Add32(std::int32_t a, std::int32_t b) { return Wrap32::Add(a, b); }
    // Float to int toward zero; out-of-range values give the minimum, as the server's conversion does.
    static std::int32_t Trunc(float v);
    static std::int32_t Trunc(double v);
};
