#pragma once
#include <initializer_list>
#include <span>
#include <variant>

#include "foundation/Hook.h"

// The battle's seeded stream lives in the battle layer, above the tables. The table rules that
// draw (target picks, follow-up hits, combo control) reach it through this slot, which the
// battle fills when it starts. Every draw must go through here, in rule order, because the
// server replays the same sequence from the seed.
class RandomBattleHook {
public:
    // One parameter of a draw, as the battle log's debug text shows it.
    using Param = std::variant<int, bool>;
    // (maxValue, reason number, parameters) -> value in [0, maxValue), counted and logged.
    using GetRandomValueFn = HookTarget<int(int, int, std::span<const Param>)>::Function;

    // Reason numbers of the battle log that table rows drive.
    static constexpr int IS_SUCCESS_SKILL_EFFECT_ENEMY_ITEM = 8;
    static constexpr int IS_SUCCESS_SKILL_EFFECT_FRIEND_ITEM = 9;
    static constexpr int IS_SUCCESS_SKILL_EFFECT_ENEMY = 10;
    static constexpr int IS_SUCCESS_SKILL_EFFECT_FRIEND = 11;
    static constexpr int SELECT_TARGET = 3;
    static constexpr int SELECT_FRIENDS = 4;
    static constexpr int RANDOM_COMBO = 19;
    static constexpr int RANDOM_COMBO_MATCH = 20;
    static constexpr int RANDOM_HIT = 21;

    template <class F>
        requires std::is_convertible_v<F, HookTarget<int(int, int, std::span<const Param>)>::Pointer>
    static void Install(F&& fn) {
        Slot().Set(std::forward<F>(fn));
    }
    static void Install(GetRandomValueFn fn);
    static void Uninstall();
    static bool IsInstalled();

    // Without an installed stream it logs once and yields 0, the one value valid for any range.
    static int GetRandomValue(int maxValue, int reason, std::initializer_list<Param> params = {});
    static int GetRandomValue(int maxValue, int reason, std::span<const Param> params);

private:
    static HookTarget<int(int, int, std::span<const Param>)>& Slot();
};
