#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

// The battle's 48-bit linear congruential generator. The server replays every battle with the
// same generator, so each step, constant and wrap-around here is part of the battle log's format.
class XRandom {
public:
    static constexpr std::int64_t multiplier = 0x5DEECE66DLL;
    static constexpr std::int64_t addend = 0xBLL;
    static constexpr std::int64_t mask = (1LL << 48) - 1;
    static constexpr double DOUBLE_UNIT = 1.0 / static_cast<double>(1LL << 53);
    static constexpr const char* BadBound = "bound must be positive";

    explicit XRandom(std::int64_t seed);
    // Seeded from the uniquifier and the clock: for streams that nobody replays.
    XRandom();
    XRandom(const XRandom&) = delete;
    XRandom& operator=(const XRandom&) = delete;

    void setSeed(std::int64_t seed);
    std::int64_t Seed() const { return seed; }

    std::int32_t nextInt() { return next(32); }
    // [0, bound); std::invalid_argument with BadBound for a bound of 0 or less, before the stream moves.
    std::int32_t nextInt(std::int32_t bound) {
        if (bound <= 0) refuseBound();
        std::int32_t r = next(31);
        const std::int32_t m = bound - 1;
        if ((bound & m) == 0) return static_cast<std::int32_t>((static_cast<std::int64_t>(bound) * r) >> 31);
        // Rejects the top partial run of values, as the server's generator does; u - r + m wraps
        // in 32 bits.
        for (std::int32_t u = r; wrap32(static_cast<std::int64_t>(u) - (r = u % bound) + m) < 0; u = next(31)) {
        }
        return r;
    }
    std::int64_t nextLong();
    bool nextBoolean();
    float nextFloat();
    double nextDouble();
    double nextGaussian();
    void nextBytes(std::vector<std::uint8_t>& bytes);

    static std::int64_t initialScramble(std::int64_t seed);
    static std::int64_t seedUniquifier();
    static std::int64_t nanoTime();

protected:
    // The draws are in the header so that a battle's counted draw is one inlined step.
    std::int32_t next(int bits) {
        seed = static_cast<std::int64_t>(static_cast<std::uint64_t>(seed) * static_cast<std::uint64_t>(multiplier) +
                                         static_cast<std::uint64_t>(addend)) &
               mask;
        return wrap32(static_cast<std::int64_t>(static_cast<std::uint64_t>(seed) >> (48 - bits)));
    }

private:
    static std::int32_t wrap32(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(v)); }
    [[noreturn]] static void refuseBound();

    std::int64_t seed = 0;
    double nextNextGaussian = 0.0;
    bool haveNextNextGaussian = false;
    std::mutex lock_;
    inline static std::int64_t _seedUniquifier = 8682522807148012LL;
};
