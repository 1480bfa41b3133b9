#pragma once
// The engine's general random numbers, for choices that no replay depends on
// (display picks, drops shown, shuffles). Unseeded by default; tests seed it
// or replace the source with a script. The battle's seeded streams are elsewhere.

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // An integer in [min, max); min itself when max <= min.
    virtual int Range(int min, int max) = 0;
    // A float in [min, max], both ends included.
    virtual float Range(float min, float max) = 0;
    // A double in [0, 1).
    virtual double NextDouble() = 0;
};

// An integer in [min, max) from a 64-bit generator, exactly as the standard library's
// uniform_int_distribution<int>(min, max - 1) draws it on our platform (Lemire's multiply-and-reject
// over a 128-bit product), written out so that a draw needs no distribution object and reads the
// same whatever library the build links. Requires max > min.
template <class Generator>
int UniformIntBelow(Generator& generator, int min, int max) {
    static_assert(Generator::min() == 0 && Generator::max() == ~std::uint64_t{0});
    const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    unsigned __int128 product = static_cast<unsigned __int128>(generator()) * range;
    if (static_cast<std::uint64_t>(product) < range) {
        const std::uint64_t threshold = (0 - range) % range;
        while (static_cast<std::uint64_t>(product) < threshold)
            product = static_cast<unsigned __int128>(generator()) * range;
    }
    return static_cast<int>(min + static_cast<std::int64_t>(product >> 64));
}

class EngineRandom {
public:
    static int Range(int min, int max);
    // Fills out with draws of Range(min, max), in order: the values and the stream's state after
    // them are those of as many calls, for a caller that draws a run of values at once.
    static void Ranges(int min, int max, std::span<int> out);
    static float Range(float min, float max) { return Source().Range(min, max); }
    static float value() { return Source().Range(0.0f, 1.0f); }
    static double NextDouble() { return Source().NextDouble(); }

    // Fisher-Yates, drawing Range(0, i + 1) from the last index down.
    template <class T>
    static void Shuffle(std::vector<T>& items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
            int j = Range(0, i + 1);
            std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
        }
    }

    // A fresh generator with this seed: the same seed gives the same draws.
    static void Seed(std::uint64_t seed);
    // Replaces the source (a scripted one in tests); null restores an unseeded one.
    static void Replace(std::unique_ptr<RandomSource> source);

private:
    static RandomSource& Source();
};

// A stream of its own for what is only shown (where a number pops up, which way a spark turns),
// so that drawing for a view never moves the general stream that auto play and drops read: a
// battle on the screen makes the choices a battle without views makes. EngineRandom::Seed seeds it
// too; while a scripted source replaces the general one, it draws from that script.
class ViewRandom {
public:
    static int Range(int min, int max) { return Source().Range(min, max); }
    static float Range(float min, float max) { return Source().Range(min, max); }

private:
    static RandomSource& Source();
};

}  // namespace engine
