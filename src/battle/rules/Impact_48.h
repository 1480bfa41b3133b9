#pragma once
#include <utility>
#include <vector>

#include "battle/rules/ImpactFunBase.h"

// The chain skill's end: every unit of the caster's side gains power in proportion to the hits.
class Impact_48 : public ImpactFunBase<Impact_48> {
public:
    // Each unit that gained, with its gain, in side order.
    using Gains = std::vector<std::pair<BattleHuman*, std::int32_t>>;

    std::any LogicFun(std::int32_t, bool, BattleHuman*, const ConfImpact&, std::int32_t, BattleHuman*) override {
        return std::int32_t{-1};
    }
    // t is the caster; the side is the live battle's living units of its side.
    Action Execute(std::int32_t elementPCount, bool isProtect, BattleHuman& t, CallBackContext* context,
                   const ConfImpact& confImpact, std::int32_t level, std::int32_t addHitNum);
    static Action ExecuteNoMovie(std::int32_t elementPCount, bool isProtect, BattleHuman& t, CallBackContext* context,
                                 const ConfImpact& confImpact, std::int32_t level);

    // The gains on a given side (each unit with a power bar, data4 percent of its maximum per
    // hit): the live battle and the headless one both apply them here.
    static Gains AddPowerPerHit(const std::vector<BattleHuman*>& side, const ConfImpact& confImpact,
                                std::int32_t addHitNum);
    // The power animations of the gains, 0.2 s apart (the first on the next frame).
    static Action PlayGains(Gains gains);
};
