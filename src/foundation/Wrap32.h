#pragma once
#include <cstdint>

// 32-bit sums and products that wrap as two's complement, as the server's replay computes them.
// Both battle copies and the tables that feed their draws reach the same figure through here, where
// a plain signed overflow would leave it to the compiler.
struct Wrap32 {
    static constexpr std::int32_t Add(std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
    }
    static constexpr std::int32_t Sub(std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
    }
    static constexpr std::int32_t Mul(std::int32_t a, std::int32_t b) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
    }
};
