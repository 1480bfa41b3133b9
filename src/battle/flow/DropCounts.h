#pragma once
// The drop counts of a battle start reply as the battle draws them: one draw a unit, so a count no
// level rewards (a damaged or hostile reply) is capped, with a log line, and the draws stay bounded.
// Every count within the cap is taken as sent: the server replays the draws.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/EngineLog.h"
#include "engine/Format.h"

struct DropCounts {
    static constexpr std::int32_t kMaxDropCount = 100000;

    std::int32_t boxes = 0, food = 0, iron = 0;
    // Food and iron together, summed in 64 bits.
    std::int32_t materials = 0;

    template <class Info>
    static DropCounts Of(const Info& info) {
        DropCounts c;
        c.boxes = Capped(info.itemamount(), "itemAmount");
        c.food = Capped(info.foodreward(), "foodReward");
        c.iron = Capped(info.ironreward(), "ironReward");
        const std::int64_t sum = static_cast<std::int64_t>(c.food) + c.iron;
        c.materials = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
        return c;
    }

    static std::int32_t Capped(std::int32_t count, const char* field) {
        if (count <= kMaxDropCount) return count;
        engine::EngineLog::Warning(
            engine::Format("battle start: {0} {1} is beyond {2}; the battle drops {2}", field, count, kMaxDropCount));
        return kMaxDropCount;
    }
};
