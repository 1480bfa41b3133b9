#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>

#include "battle/flow/BattleRandomType.h"
#include "battle/flow/XRandom.h"

class BattleServerModel;

// The one seeded stream of a battle. Every chance decision that can change the outcome is a
// counted draw: the counter rises, the draw is made and a Random entry goes into the battle log,
// so that the server's replay can line its draws up with ours.
class RandomBattle {
public:
    using Param = BattleRandomClass::Param;

    inline static int randomNum = 0;
    inline static std::unique_ptr<XRandom> recordRandom;
    inline static std::int64_t RandomSeed = 0;
    inline static std::string log;

    static void InitRandomSeed(std::int64_t seed);

    // Counted and logged draw in [0, maxValue). The counter rises even when the bound is refused.
    static int GetRandomValue(int maxValue, const BattleRandomClass& randomType, std::span<const Param> msgParam);
    static int GetRandomValue(int maxValue, const BattleRandomClass& randomType,
                              std::initializer_list<Param> msgParam = {}) {
        return GetRandomValue(maxValue, randomType, std::span<const Param>(msgParam.begin(), msgParam.size()));
    }
    // The same draw for a caller whose values are plain numbers (the foundation's seeded shuffles).
    static int GetRandomValue(int maxValue, const BattleRandomClass& randomType, std::span<const int> msgParam);
    // Uncounted and unlogged: minValue + a draw in [0, maxValue - minValue). The weak-point move only.
    static int GetRandomValue(int minValue, int maxValue);
    static int GetRandomValueRun(int maxValue);
    static int GetRandomValue();

private:
    static XRandom& stream() { return recordRandom ? *recordRandom : unseededStream(); }
    [[gnu::cold]] static XRandom& unseededStream();
    [[gnu::noinline]] static void recordDraw(BattleServerModel& server, int reason);
    [[gnu::cold]] static void logDraw(int r, int maxValue, const BattleRandomClass& randomType,
                                      std::span<const Param> msgParam);
};
