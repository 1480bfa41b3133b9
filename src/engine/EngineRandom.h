#pragma once
// The engine's general random numbers, for choices that no replay depends on
// (display picks, drops shown, shuffles). Unseeded by default; tests seed it
// or replace the source with a script. The battle's seeded streams are elsewhere.

#include <cstdint>
#include <memory>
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

class EngineRandom {
public:
    static int Range(int min, int max) { return Source().Range(min, max); }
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
