#include "engine/EngineRandom.h"

#include <mutex>
#include <random>

namespace engine {
namespace {

class GeneratorSource final : public RandomSource {
public:
    explicit GeneratorSource(std::uint64_t seed) : generator_(seed) {}

    int Range(int min, int max) override {
        if (max <= min) return min;
        std::lock_guard lock(mutex_);
        return std::uniform_int_distribution<int>(min, max - 1)(generator_);
    }
    float Range(float min, float max) override {
        if (!(max > min)) return min;
        std::lock_guard lock(mutex_);
        // Rounding of a draw in [0, 1] can land a hair past max.
        float t = std::generate_canonical<float, 24>(generator_);
        float v = min + (max - min) * t;
        return v > max ? max : v;
    }
    double NextDouble() override {
        std::lock_guard lock(mutex_);
        return std::uniform_real_distribution<double>(0.0, 1.0)(generator_);
    }

private:
    std::mutex mutex_;
    std::mt19937_64 generator_;
};

std::uint64_t FreshSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::mutex sourceMutex;
std::unique_ptr<RandomSource> current;
std::unique_ptr<RandomSource> viewSource;
bool scripted = false;
// The view stream's seed is taken apart from the general one's, so the two never draw alike.
constexpr std::uint64_t kViewSeedMix = 0x9E3779B97F4A7C15ull;

}  // namespace

RandomSource& EngineRandom::Source() {
    std::lock_guard lock(sourceMutex);
    if (!current) current = std::make_unique<GeneratorSource>(FreshSeed());
    return *current;
}

void EngineRandom::Seed(std::uint64_t seed) {
    std::lock_guard lock(sourceMutex);
    current = std::make_unique<GeneratorSource>(seed);
    viewSource = std::make_unique<GeneratorSource>(seed ^ kViewSeedMix);
    scripted = false;
}

void EngineRandom::Replace(std::unique_ptr<RandomSource> source) {
    std::lock_guard lock(sourceMutex);
    current = std::move(source);
    scripted = current != nullptr;
    viewSource.reset();
}

RandomSource& ViewRandom::Source() {
    std::lock_guard lock(sourceMutex);
    if (scripted && current) return *current;
    if (!viewSource) viewSource = std::make_unique<GeneratorSource>(FreshSeed());
    return *viewSource;
}

}  // namespace engine
