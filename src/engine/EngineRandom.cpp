#include "engine/EngineRandom.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <random>
#include <thread>

namespace engine {
namespace {

// The 64-bit Mersenne twister of the standard library, draw for draw, but lazy: seeding writes the
// first state word only, and each word is twisted as the draw that reads it comes, in order. A seed
// a battle followed by fewer draws than a block would otherwise fill and twist all 312 words of two
// generators.
class LazyTwister {
public:
    using result_type = std::uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }

    explicit LazyTwister(result_type seed = std::mt19937_64::default_seed) { this->seed(seed); }

    void seed(result_type value) {
        x_[0] = value;
        filled_ = 1;
        next_ = 0;
    }

    result_type operator()() {
        if (next_ == kN) next_ = 0;
        const std::size_t k = next_++;
        // Word k reads the old words k + 1 and k + 156, not drawn yet in this block, or past the
        // middle the new word k - 156, drawn already: as the full pass does.
        if (filled_ < kN) fillThrough(k < kN - kM ? k + kM : kN - 1);
        const result_type following = k + 1 < kN ? x_[k + 1] : x_[0];
        const result_type far = k < kN - kM ? x_[k + kM] : x_[k + kM - kN];
        const result_type y = (x_[k] & kUpper) | (following & kLower);
        result_type z = x_[k] = far ^ (y >> 1) ^ ((y & 1) ? kMatrix : 0);
        z ^= (z >> 29) & 0x5555555555555555ull;
        z ^= (z << 17) & 0x71d67fffeda60000ull;
        z ^= (z << 37) & 0xfff7eee000000000ull;
        z ^= z >> 43;
        return z;
    }

private:
    static constexpr std::size_t kN = 312, kM = 156;
    static constexpr result_type kUpper = ~result_type{0} << 31, kLower = ~kUpper;
    static constexpr result_type kMatrix = 0xb5026f5aa96619e9ull;

    // The seeding recurrence up to word `last`, which a twist is about to read.
    void fillThrough(std::size_t last) {
        for (; filled_ <= last; ++filled_) {
            const result_type prev = x_[filled_ - 1];
            x_[filled_] = 6364136223846793005ull * (prev ^ (prev >> 62)) + filled_;
        }
    }

    result_type x_[kN];
    std::size_t filled_ = 0;
    std::size_t next_ = 0;
};

// One generator, drawn from on any thread. A draw is a few dozen instructions and two threads
// nearly never draw at once, so a spin flag guards it instead of a mutex. Reseeding in place keeps
// the object alive, so a thread drawing while the main thread seeds never holds a freed source.
class GeneratorSource final : public RandomSource {
public:
    void Reseed(std::uint64_t seed) {
        Guard guard(busy_);
        generator_.seed(seed);
    }

    int Range(int min, int max) override {
        if (max <= min) return min;
        Guard guard(busy_);
        return std::uniform_int_distribution<int>(min, max - 1)(generator_);
    }
    float Range(float min, float max) override {
        if (!(max > min)) return min;
        Guard guard(busy_);
        // Rounding of a draw in [0, 1] can land a hair past max.
        float t = std::generate_canonical<float, 24>(generator_);
        float v = min + (max - min) * t;
        return v > max ? max : v;
    }
    double NextDouble() override {
        Guard guard(busy_);
        return std::uniform_real_distribution<double>(0.0, 1.0)(generator_);
    }

private:
    class Guard {
    public:
        explicit Guard(std::atomic_flag& flag) : flag_(flag) {
            while (flag_.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
        }
        ~Guard() { flag_.clear(std::memory_order_release); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        std::atomic_flag& flag_;
    };

    std::atomic_flag busy_;
    LazyTwister generator_;
};

std::uint64_t FreshSeed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// The two generators live as long as the program; what changes is which source a draw reads.
GeneratorSource& General() {
    static GeneratorSource* source = new GeneratorSource;
    return *source;
}
GeneratorSource& View() {
    static GeneratorSource* source = new GeneratorSource;
    return *source;
}

// Seeding and replacing take the mutex; a draw reads the published source without it.
std::mutex sourceMutex;
std::atomic<RandomSource*> current{nullptr};  // General() or the script; null until first seeded
std::atomic<bool> viewReady{false};           // View() is seeded and no script replaces it
std::unique_ptr<RandomSource> script;
// The view stream's seed is taken apart from the general one's, so the two never draw alike.
constexpr std::uint64_t kViewSeedMix = 0x9E3779B97F4A7C15ull;

}  // namespace

RandomSource& EngineRandom::Source() {
    if (RandomSource* source = current.load(std::memory_order_acquire)) return *source;
    std::lock_guard lock(sourceMutex);
    if (!current.load(std::memory_order_relaxed)) {
        General().Reseed(FreshSeed());
        current.store(&General(), std::memory_order_release);
    }
    return *current.load(std::memory_order_relaxed);
}

void EngineRandom::Seed(std::uint64_t seed) {
    std::lock_guard lock(sourceMutex);
    General().Reseed(seed);
    View().Reseed(seed ^ kViewSeedMix);
    current.store(&General(), std::memory_order_release);
    viewReady.store(true, std::memory_order_release);
    script.reset();
}

void EngineRandom::Replace(std::unique_ptr<RandomSource> source) {
    std::lock_guard lock(sourceMutex);
    viewReady.store(false, std::memory_order_release);
    if (source) {
        current.store(source.get(), std::memory_order_release);
        script = std::move(source);
        return;
    }
    General().Reseed(FreshSeed());
    current.store(&General(), std::memory_order_release);
    script.reset();
}

RandomSource& ViewRandom::Source() {
    if (viewReady.load(std::memory_order_acquire)) return View();
    std::lock_guard lock(sourceMutex);
    // While a script replaces the general source, views draw from it too.
    if (script) return *script;
    if (!viewReady.load(std::memory_order_relaxed)) {
        View().Reseed(FreshSeed());
        viewReady.store(true, std::memory_order_release);
    }
    return View();
}

}  // namespace engine
