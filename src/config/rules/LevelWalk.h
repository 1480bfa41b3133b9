#pragma once
#include <cstdint>

// How far a pool of experience takes a piece from its level: one level per row whose experience
// the pool covers, stopping at the first row that is missing, marks the last level (0) or costs
// more than is left, and never past `maxGain` levels. Stopping at the first unaffordable level
// keeps a cheaper row further on from being reached without the levels before it.
struct LevelWalk {
    int level = 0;
    std::int64_t exp = 0;

    // findExp(level) -> experience that level needs, or a negative number when it has no row.
    template <class FindExp>
    static LevelWalk From(int level, std::int64_t pool, int maxGain, FindExp findExp) {
        LevelWalk walk{level, pool};
        for (int gained = 0; gained < maxGain; ++gained) {
            const std::int64_t need = findExp(walk.level);
            if (need <= 0 || walk.exp < need) break;
            walk.exp -= need;
            ++walk.level;
        }
        return walk;
    }
};
