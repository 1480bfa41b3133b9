#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>

// The time of the world outside the client as the loopback servers and the client's server clock
// read it: the wall clock, or while the tour runs the wall time it started at plus the game time
// since. A timer the tour meets then reads the same on every run, however long the machine took
// over the frames, and the servers' answers land on the clock the client counts down on.
class WorldClock {
public:
    static std::int64_t WallMs() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    // Any thread.
    static std::int64_t NowMs() {
        const std::int64_t followed = followedMs_.load(std::memory_order_acquire);
        return followed >= 0 ? followed : WallMs();
    }
    // From here on the world follows the game clock, from the wall time of now. Main thread, as
    // the next two.
    static void Follow(std::int64_t gameNs) {
        startMs_ = WallMs();
        startGameNs_ = gameNs;
        followedMs_.store(startMs_, std::memory_order_release);
    }
    static void Advance(std::int64_t gameNs) {
        if (followedMs_.load(std::memory_order_relaxed) >= 0)
            followedMs_.store(startMs_ + (gameNs - startGameNs_) / 1'000'000, std::memory_order_release);
    }
    // Back on the wall clock: the world catches up with the time that passed meanwhile.
    static void Release() { followedMs_.store(-1, std::memory_order_release); }

private:
    inline static std::atomic<std::int64_t> followedMs_{-1};
    inline static std::int64_t startMs_ = 0;
    inline static std::int64_t startGameNs_ = 0;
};
