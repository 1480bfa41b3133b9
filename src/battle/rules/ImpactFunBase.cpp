/*
 * Runs an impact in two halves: battle state changes inside Execute or ExecuteNoMovie, and the
 * returned action shows it and then reports the step done. A blocked impact skips both halves but
 * still gets an action that completes the step, so the caller's sequence goes on. Actions capture
 * raw pointers, so units, rows and contexts must live until they have played.
 */
#include "battle/rules/ImpactFunBase.h"

#include "battle/flow/CallBackContext.h"
#include "battle/presentation/IBattleUnit.h"
#include "battle/units/BattleBuff.h"
#include "battle/units/BattleHuman.h"
#include "battle/units/UnitHooks.h"
#include "config/tables/ConfImpact.h"
#include "foundation/OrbexUtil.h"

void ImpactFunBaseCommon::ShowWhiteColor(const ConfImpact& confImpact, BattleHuman& t) {
    if (IBattleUnit* ui = t.GetUI()) ui->ShowWhiteColor(confImpact.cutTime.empty() ? 0 : confImpact.cutTime[0]);
}

// The pointer is borrowed from the unit's buff list; don't keep it past the buff's removal.
const BattleBuff* ImpactFunBaseCommon::FirstBuff(const BattleHuman& t, std::int32_t type) {
    for (const BattleBuffPtr& b : t.getBuffs())
        if (b->getType() == type) return b.get();
    return nullptr;
}

ImpactFunBaseCommon::Action ImpactFunBaseCommon::CompleteStep(CallBackContext* context) {
    return [context] {
        // A null context is allowed and makes the action do nothing.
        if (context) context->doCallBack();
    };
}

void ImpactFunBaseCommon::ShowHitEffect(const ConfImpact& confImpact, BattleHuman& unit, bool whiteFlashOn,
                                        BattleHuman* flashTarget) {
    // Pointers are copied into the closure because it may run after this call has returned.
    const ConfImpact* row = &confImpact;
    BattleHuman* at = &unit;
    auto show = [row, at, whiteFlashOn, flashTarget] {
        if (!row->hitEffect.empty()) UnitHooks::ShowSkillEffectNew(*at, row->hitEffect[0]);
        // The flash needs both the switch and a target; callers that pass false may give null.
        if (whiteFlashOn && flashTarget) ShowWhiteColor(*row, *flashTarget);
    };
    // A delay of 0 or less runs before this call returns; 1500 runs 1.5 seconds later.
    if (confImpact.delayEffect2 < 1) {
        show();
    } else {
        OrbexUtil::SetTimeOut(static_cast<float>(confImpact.delayEffect2) / 1000.0f, show);
    }
}

ImpactFunBaseCommon::Action ImpactFunBaseCommon::Execute(std::int32_t elementPCount, bool isProtect, BattleHuman& t,
                                                         CallBackContext* context, const ConfImpact& confImpact,
                                                         std::int32_t level) {
    if (IsBlocked(elementPCount, isProtect)) return CompleteStep(context);
    // This frame has no caster to pass, so handlers that use it get a null mine.
    std::any result = LogicFun(elementPCount, isProtect, &t, confImpact, level, nullptr);
    BattleHuman* target = &t;
    const ConfImpact* row = &confImpact;
    // Capturing this relies on the handler outliving the action, which the static instance does.
    // The result is copied in, so the view sees the value from the time of the logic.
    return [this, target, row, result, context] {
        ShowView(*target, *row, result);
        CompleteStep(context)();
    };
}

ImpactFunBaseCommon::Action ImpactFunBaseCommon::ExecuteNoMovie(std::int32_t elementPCount, bool isProtect,
                                                                BattleHuman& t, CallBackContext* context,
                                                                const ConfImpact& confImpact, std::int32_t level) {
    if (IsBlocked(elementPCount, isProtect)) return CompleteStep(context);
    // The result is dropped: ShowNoMovie takes the unit alone.
    LogicFun(elementPCount, isProtect, &t, confImpact, level, nullptr);
    BattleHuman* target = &t;
    return [this, target, context] {
        ShowNoMovie(*target);
        CompleteStep(context)();
    };
}
