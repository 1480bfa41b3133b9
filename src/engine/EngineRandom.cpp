#include "engine/EngineRandom.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <random>
#include <thread>

namespace engine {
namespace {

// The 64-bit Mersenne twister of the standard library, draw for draw, but lazy: seeding writes the
// first state word only; the first draw runs the seeding recurrence through the block, and each word
// is then twisted as the draw that reads it comes, in order. A seed a battle followed by fewer draws
// than a block would otherwise twist all 312 words of two generators.
class LazyTwister {
public:
    using result_type = std::uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }

    explicit LazyTwister(result_type seed = std::mt19937_64::default_seed) { this->seed(seed); }

    void seed(result_type value) {
        x_[0] = value;
        filled_ = false;
        next_ = kN;
    }

    result_type operator()() {
        if (next_ == kN) startBlock();
        const std::size_t k = next_++;
        // Word k reads the old words k + 1 and k + 156, not drawn yet in this block, or past the
        // middle the new word k - 156, drawn already: as the full pass does. A new word is kept at
        // k and again at k + 312, so that the new words read past the block's end stand at those
        // same offsets and no read wraps.
        const result_type y = (x_[k] & kUpper) | (x_[k + 1] & kLower);
        result_type z = x_[k + kM] ^ (y >> 1) ^ ((y & 1) ? kMatrix : 0);
        x_[k] = x_[k + kN] = z;
        return temper(z);
    }

    // The next out.size() draws, the same words in the same order as as many calls, two words a
    // step: word j + 1 reads word j + 2 and word j + 157, neither of them written by word j, so the
    // pair is twisted and tempered side by side.
    void Fill(std::span<result_type> out) {
        result_type* to = out.data();
        std::size_t left = out.size();
        while (left > 0) {
            if (next_ == kN) startBlock();
            std::size_t k = next_;
            const std::size_t run = std::min(left, kN - k);
            const std::size_t end = k + run;
            for (; k + 2 <= end; k += 2, to += 2) {
                const Pair y = (load(k) & kUpper) | (load(k + 1) & kLower);
                Pair z = load(k + kM) ^ (y >> 1) ^ (-(y & 1) & kMatrix);
                store(k, z);
                store(k + kN, z);
                z = temper(z);
                __builtin_memcpy(to, &z, sizeof z);
            }
            if (k < end) {
                next_ = k;
                *to++ = (*this)();
            }
            next_ = end;
            left -= run;
        }
    }

private:
    static constexpr std::size_t kN = 312, kM = 156;
    static constexpr result_type kUpper = ~result_type{0} << 31, kLower = ~kUpper;
    static constexpr result_type kMatrix = 0xb5026f5aa96619e9ull;

    // Kept out of the draw: it runs once a block.
    [[gnu::noinline]] void startBlock() {
        next_ = 0;
        if (filled_) return;
        // The seeding recurrence over the rest of the block; every word of it is read before the
        // block ends.
        for (std::size_t i = 1; i < kN; ++i) x_[i] = 6364136223846793005ull * (x_[i - 1] ^ (x_[i - 1] >> 62)) + i;
        filled_ = true;
    }

    // One word or a pair of them side by side.
    template <class Words>
    static Words temper(Words z) {
        z ^= (z >> 29) & 0x5555555555555555ull;
        z ^= (z << 17) & 0x71d67fffeda60000ull;
        z ^= (z << 37) & 0xfff7eee000000000ull;
        z ^= z >> 43;
        return z;
    }

    using Pair = result_type __attribute__((vector_size(2 * sizeof(result_type))));
    Pair load(std::size_t at) const {
        Pair v;
        __builtin_memcpy(&v, x_ + at, sizeof v);
        return v;
    }
    void store(std::size_t at, Pair v) { __builtin_memcpy(x_ + at, &v, sizeof v); }

    // The block, then the new words of this block again (only those written in it are read).
    result_type x_[2 * kN];
    bool filled_ = false;
    std::size_t next_ = kN;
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

    // Not virtual: the general stream's draws come here straight, without the source's dispatch.
    int RangeInt(int min, int max) {
        if (max <= min) return min;
        Guard guard(busy_);
        return UniformIntBelow(generator_, min, max);
    }
    void RangeInts(int min, int max, std::span<int> out) {
        if (max <= min) {
            for (int& v : out) v = min;
            return;
        }
        // One hold of the flag for the run: the draws are the same as one call each. The words
        // come a batch at a time; a draw the multiply-and-reject refuses takes the next word of
        // the batch, and one past the batch's end comes from the generator, as a call would.
        Guard guard(busy_);
        std::uint64_t words[kWordBatch];
        std::size_t done = 0;
        while (done < out.size()) {
            const std::span<int> part = out.subspan(done, std::min(out.size() - done, kWordBatch));
            const std::span<std::uint64_t> batch(words, part.size());
            generator_.Fill(batch);
            const auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
            for (std::size_t i = 0; i < part.size(); ++i) {
                const unsigned __int128 product = static_cast<unsigned __int128>(words[i]) * range;
                if (static_cast<std::uint64_t>(product) < range) {
                    // A refusal may come (one in 2^64 / range): from this word on, draw as a call does.
                    BatchWords source{batch.subspan(i), generator_};
                    for (; i < part.size(); ++i) part[i] = UniformIntBelow(source, min, max);
                    break;
                }
                part[i] = static_cast<int>(min + static_cast<std::int64_t>(product >> 64));
            }
            done += part.size();
        }
    }
    int Range(int min, int max) override { return RangeInt(min, max); }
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
    static constexpr std::size_t kWordBatch = 64;

    // A batch of the generator's words, then the generator itself.
    struct BatchWords {
        using result_type = std::uint64_t;
        static constexpr result_type min() { return 0; }
        static constexpr result_type max() { return ~result_type{0}; }
        result_type operator()() { return at < words.size() ? words[at++] : rest(); }

        std::span<const result_type> words;
        LazyTwister& rest;
        std::size_t at = 0;
    };

    class Guard {
    public:
        explicit Guard(std::atomic_flag& flag) : flag_(flag) {
            if (flag_.test_and_set(std::memory_order_acquire)) wait(flag_);
        }
        ~Guard() { flag_.clear(std::memory_order_release); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        // Out of line, so that the draw that finds the flag free stays a leaf.
        [[gnu::noinline, gnu::cold]] static void wait(std::atomic_flag& flag) {
            do std::this_thread::yield();
            while (flag.test_and_set(std::memory_order_acquire));
        }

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
GeneratorSource& GeneralSource() {
    static GeneratorSource* source = new GeneratorSource;
    return *source;
}
GeneratorSource& View() {
    static GeneratorSource* source = new GeneratorSource;
    return *source;
}

// Seeding and replacing take the mutex; a draw reads the published source without it.
std::mutex sourceMutex;
std::atomic<RandomSource*> current{nullptr};  // GeneralSource() or the script; null until first seeded
std::atomic<GeneratorSource*> generator{nullptr};  // GeneralSource() while current is it, else null
std::atomic<bool> viewReady{false};           // View() is seeded and no script replaces it
std::unique_ptr<RandomSource> script;
// The view stream's seed is taken apart from the general one's, so the two never draw alike.
constexpr std::uint64_t kViewSeedMix = 0x9E3779B97F4A7C15ull;

// Under the mutex.
void publishGeneral() {
    current.store(&GeneralSource(), std::memory_order_release);
    generator.store(&GeneralSource(), std::memory_order_release);
}

}  // namespace

RandomSource& EngineRandom::Source() {
    if (RandomSource* source = current.load(std::memory_order_acquire)) return *source;
    std::lock_guard lock(sourceMutex);
    if (!current.load(std::memory_order_relaxed)) {
        GeneralSource().Reseed(FreshSeed());
        publishGeneral();
    }
    return *current.load(std::memory_order_relaxed);
}

int EngineRandom::Range(int min, int max) {
    if (GeneratorSource* source = generator.load(std::memory_order_acquire)) return source->RangeInt(min, max);
    return Source().Range(min, max);
}

void EngineRandom::Ranges(int min, int max, std::span<int> out) {
    if (GeneratorSource* source = generator.load(std::memory_order_acquire)) return source->RangeInts(min, max, out);
    RandomSource& source = Source();
    for (int& v : out) v = source.Range(min, max);
}

void EngineRandom::Seed(std::uint64_t seed) {
    std::lock_guard lock(sourceMutex);
    GeneralSource().Reseed(seed);
    View().Reseed(seed ^ kViewSeedMix);
    publishGeneral();
    viewReady.store(true, std::memory_order_release);
    script.reset();
}

void EngineRandom::Replace(std::unique_ptr<RandomSource> source) {
    std::lock_guard lock(sourceMutex);
    viewReady.store(false, std::memory_order_release);
    if (source) {
        generator.store(nullptr, std::memory_order_release);
        current.store(source.get(), std::memory_order_release);
        script = std::move(source);
        return;
    }
    GeneralSource().Reseed(FreshSeed());
    publishGeneral();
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
