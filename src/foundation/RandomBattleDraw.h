#pragma once
#include <span>

#include "foundation/Hook.h"

// The battle's seeded stream belongs to the battle layer; the foundation's shuffles that must
// replay with the server draw through this slot, which the battle installs when it starts.
struct RandomBattleDraw {
    // Reason code of a shuffle draw in the battle log (parameters: index, list size).
    static constexpr int RANDOMIZE = 5;
    // (range, reason, parameters) -> a counted draw in [0, range).
    inline static Hook<int(int, int, std::span<const int>)> GetRandomValue{"RandomBattle.GetRandomValue"};
};
