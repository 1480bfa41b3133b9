/*
 * Builds the wider results from the header's single step next(bits) and prepares the seeds. The
 * stream position depends on which methods run and in what order: nextLong and nextDouble take two
 * draws, while nextGaussian takes four per try, or none when it still holds a spare. A replay
 * therefore has to make the same calls in the same order.
 */
#include "battle/flow/XRandom.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace {
// Products that overflow wrap in two's complement, as the server's 64-bit arithmetic does.
std::int64_t wrapMul(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}
std::int64_t wrapAdd(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
}  // namespace

XRandom::XRandom(std::int64_t s) : seed(initialScramble(s)) {}

XRandom::XRandom() : XRandom(seedUniquifier() ^ nanoTime()) {}

// The stored state is the scrambled seed, so what Seed() returns is not the number that was passed
// in. Giving it to setSeed would scramble it a second time and start another stream.
std::int64_t XRandom::initialScramble(std::int64_t s) { return (s & mask) ^ multiplier; }

std::int64_t XRandom::seedUniquifier() {
    _seedUniquifier = wrapMul(_seedUniquifier, 181783497276652981LL);
    return _seedUniquifier;
}

std::int64_t XRandom::nanoTime() {
    // Ticks of 100 ns since 1 January of year 1 (local time), times 100.
    constexpr std::int64_t ticksTo1970 = 621355968000000000LL;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return wrapMul(wrapAdd(ticks, ticksTo1970), 100);
}

void XRandom::setSeed(std::int64_t s) {
    std::lock_guard guard(lock_);
    seed = initialScramble(s);
    // The spare belongs to the old stream; kept, it would be the first Gaussian after reseeding.
    haveNextNextGaussian = false;
}

void XRandom::refuseBound() { throw std::invalid_argument(BadBound); }

std::int64_t XRandom::nextLong() {
    // Two statements: the high half is drawn first.
    const std::int64_t high = next(32);
    const std::int64_t low = next(32);
    // The low half is signed, so a negative one borrows from the high half: high 1 and low -1 give
    // 4294967295.
    return wrapAdd(static_cast<std::int64_t>(static_cast<std::uint64_t>(high) << 32), low);
}

bool XRandom::nextBoolean() { return next(1) != 0; }

float XRandom::nextFloat() { return static_cast<float>(next(24)) / static_cast<float>(1 << 24); }

double XRandom::nextDouble() {
    const std::int64_t high = next(26);
    const std::int64_t low = next(27);
    return static_cast<double>((high << 27) + low) * DOUBLE_UNIT;
}

double XRandom::nextGaussian() {
    if (haveNextNextGaussian) {
        haveNextNextGaussian = false;
        return nextNextGaussian;
    }
    double v1, v2, s;
    do {
        v1 = 2 * nextDouble() - 1;
        v2 = 2 * nextDouble() - 1;
        s = v1 * v1 + v2 * v2;
    } while (s >= 1 || s == 0);
    // The loop has ruled out s == 0, where the logarithm has no finite value.
    const double multiplier2 = std::sqrt(-2 * std::log(s) / s);
    nextNextGaussian = v2 * multiplier2;
    haveNextNextGaussian = true;
    return v1 * multiplier2;
}

void XRandom::nextBytes(std::vector<std::uint8_t>& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        for (std::int32_t rnd = nextInt(), n = 4; n-- > 0 && i < bytes.size(); rnd >>= 8)
            bytes[i++] = static_cast<std::uint8_t>(rnd);
    }
}
