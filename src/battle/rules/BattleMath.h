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
    static std::int32_t Sub32(std::int32_t a, std::int32_t b) { return Wrap32::Sub(a, b); }
    // The hit-point products (maximum × rate) are 64-bit and wrap there too: the figure computed
    // today, defined past 2^63 where a plain product would be left to the compiler.
    static std::int64_t Mul64(std::int64_t a, std::int64_t b) {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
    }
    // Float to int toward zero; out-of-range values give the minimum, as the server's conversion does.
    static std::int32_t Trunc(float v);
    static std::int32_t Trunc(double v);
};
