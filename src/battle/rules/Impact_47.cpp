/*
 * Diverts part of a heal to the debuff's caster: the split and the caster's recovery happen at
 * once, and the returned action shows the caster's number.
 */
#include "battle/rules/Impact_47.h"

#include "battle/presentation/IBattleUnit.h"
#include "battle/rules/BattleMath.h"
#include "battle/units/BattleBuff.h"
#include "battle/units/BattleHuman.h"
#include "config/rules/ImpactType.h"
#include "config/tables/ConfImpact.h"

Impact_47::Action Impact_47::Execute(std::int32_t, bool, BattleHuman& t, CallBackContext*, const ConfImpact*,
                                     std::int32_t, std::int32_t addHp, std::int32_t& RealAddHp) {
    // Set first, so each early return leaves the holder the full heal.
    RealAddHp = addHp;
    if (addHp <= 0) return nullptr;
    const BattleBuff* buff = FirstBuff(t, ImpactType::STEAL_RECEIVE);
    if (buff == nullptr) return nullptr;
    BattleHuman* caster = buff->StartHuman;
    std::int32_t share = 0;
    // A dead or missing caster takes nothing, and the holder keeps it all.
    if (caster != nullptr && !caster->isDead() && caster->getHp() > 0) {
        // A heal of 201 at rate 30 gives 60.3, cut to 60, and leaves 141.
        share = BattleMath::Trunc(static_cast<float>(BattleMath::Mul32(addHp, buff->Rate())) * 0.01f);
        RealAddHp = BattleMath::Sub32(addHp, share);
        caster->recoverNoMivie(share);
    }
    return [caster, share] {
        if (caster == nullptr) return;
        if (IBattleUnit* ui = caster->GetUI()) ui->skillRecover(share, 0, nullptr, "", 0);
    };
}
