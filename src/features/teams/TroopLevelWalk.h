#pragma once
// The preview of a troop level-up: how far the experience of the chosen materials takes the troop
// within the levels it may still gain, the requirement of each level passed and what is left over.
// The walk stops at the first level whose requirement is above what is left: a preview never
// promises a level the troop cannot reach.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

struct TroopLevelWalk {
    // The requirement of the row of a level, or nothing when the row is missing.
    using FindExp = std::function<std::optional<std::int64_t>(std::int32_t level)>;

    std::int32_t levels = 0;              // b: the levels gained
    std::int64_t rest = 0;                // r: the experience left at the level reached
    std::vector<std::int64_t> consumed;   // the requirements consumed, lowest level first
    bool IsMax = false;                   // the cap is reached: no further pick

    // `level` and `exp` of the target, `r0` the requirement of its own level (0 at the last
    // level), `supply` the experience the materials give, `maxAdd` the levels up to the cap.
    static TroopLevelWalk Run(std::int32_t level, std::int64_t exp, std::int64_t r0, std::int64_t supply,
                              std::int32_t maxAdd, const FindExp& findExp);
};
