/*
 * Runs the frame around a talent's rule: find the holder, log the start, test the block, ask the
 * rule, turn its answer into an action, log the end. Execute reaches the virtual Rule through
 * Logic, and the rules call back into TalentRow, Roll, RollRow and CastSkill. State changes and
 * random draws happen during the call; the returned action holds only what is to be shown.
 */
#include "battle/rules/TalentImpact.h"

#include <memory>
#include <string>

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattleRandomType.h"
#include "battle/flow/BattleServerModel.h"
#include "battle/rules/BattleUtils.h"
#include "battle/skills/HeroBattleSkill.h"
#include "battle/units/BattleHuman.h"
#include "battle/units/UnitHooks.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfSkill.h"
#include "engine/EngineLog.h"
#include "foundation/OrbexUtil.h"

TalentImpact::Action TalentImpact::Execute(std::int32_t elementPCount, bool isProtect, BattleHuman* t,
                                           CallBackContext* context, const ConfImpact* confImpact, std::int32_t,
                                           BattleHuman* mine, std::int32_t& groupType) {
    if (shape_ == Shape::Number) groupType = -1;
    BattleHuman* holder = HolderOf(t, mine);
    // False for a null holder, which is what makes both Log calls safe to dereference it. The
    // start entry is written before the block test and the rule, so a blocked talent still leaves
    // both entries.
    const bool carries = holder != nullptr && holder->TalentsSkillId > 0 && holder->TalentsSkillId == talentId_;
    if (carries) Log(BattleLogType::TalentSkillStart, *holder);
    Action result;
    const bool blocked = IsBlocked(elementPCount, isProtect);
    if (shape_ == Shape::Cast) {
        if (blocked) {
            // A blocked cast still has to complete the caller's wait, hence an action built from
            // the context. The other shapes return null when blocked.
            if (context != nullptr) result = CompleteStep(context);
        } else if (std::any cast = Logic(t, confImpact, mine); cast.has_value()) {
            // A Cast rule must put exactly an Action into the any, and a Number rule exactly a
            // std::int32_t; another type makes the any_cast throw.
            result = std::any_cast<Action>(cast);
        }
    } else if (!blocked) {
        if (std::any value = Logic(t, confImpact, mine); value.has_value()) {
            if (shape_ == Shape::Number) groupType = std::any_cast<std::int32_t>(value);
            // The holder is not null here, since Logic gives an empty value for a null one. A Veto
            // result is read through this action: the value itself is dropped.
            result = Animation(*holder);
        }
    }
    if (carries) Log(BattleLogType::TalentSkillEnd, *holder);
    return result;
}

TalentImpact::Action TalentImpact::Execute(std::int32_t elementPCount, bool isProtect, BattleHuman* t,
                                           CallBackContext* context, const ConfImpact* confImpact, std::int32_t level,
                                           BattleHuman* mine) {
    // For callers that do not need the number; the value of a Number talent is lost here, though
    // its animation is still returned.
    std::int32_t unused = -1;
    return Execute(elementPCount, isProtect, t, context, confImpact, level, mine, unused);
}

std::any TalentImpact::LogicFun(std::int32_t, bool, BattleHuman* t, const ConfImpact& confImpact, std::int32_t,
                                BattleHuman* mine) {
    return Logic(t, &confImpact, mine);
}

std::any TalentImpact::Logic(BattleHuman* t, const ConfImpact* confImpact, BattleHuman* mine) {
    BattleHuman* holder = HolderOf(t, mine);
    // Repeats the holder test of Execute because LogicFun comes here directly, without the log
    // entries.
    if (holder == nullptr || holder->TalentsSkillId != talentId_) return {};
    return Rule(t, confImpact, *holder);
}

const ConfImpact* TalentImpact::TalentRow() const {
    const ConfImpact* row = nullptr;
    if (const auto& skill = ConfSkill::Get(talentId_)) {
        const auto& impacts = rowFromFriends_ ? skill->impactFriend : skill->impactEnemy;
        // Only entry 0 is looked at. An absent skill, an empty list and an absent impact row all
        // end in the same error entry and a null result, which the rules treat as not triggered.
        if (!impacts.empty()) row = ConfImpact::Get(impacts[0]).get();
    }
    if (row == nullptr)
        engine::EngineLog::Error("talent " + std::to_string(talentId_) + " has no " +
                                 (rowFromFriends_ ? "impactFriend" : "impactEnemy") + " impact row");
    return row;
}

bool TalentImpact::Roll(const BattleHuman& holder, std::int32_t percent) const {
    // These values go with the draw to identify it: unit, position, side, talent and level, in
    // this order.
    const BattleUtils::Param params[] = {holder.GetConfSn(), holder.GetPosition(), holder.IsEnemy, talentId_,
                                         holder.TalentsSkillLv};
    return BattleUtils::isSucces(percent, BattleRandomType::TALENT_HIT, params);
}

bool TalentImpact::RollRow(const BattleHuman& holder, const ConfImpact& row) const {
    const std::optional<std::int32_t> chance = row.TalentChance(holder.TalentsSkillLv);
    // Without a chance for this level the && stops before Roll, so no random draw is used up.
    return chance.has_value() && Roll(holder, *chance);
}

TalentImpact::Action TalentImpact::CastSkill(BattleHuman& caster, BattleHuman* target) const {
    BattleModel* model = BattleManager::Instance().battleInfo.get();
    const auto& skill = ConfSkill::Get(talentId_);
    if (model == nullptr || !skill) {
        if (!skill) engine::EngineLog::Error("talent " + std::to_string(talentId_) + " has no skill row");
        return nullptr;
    }
    // The level is the caster's talent level, not that of its ordinary skill. doEffect settles the
    // cast now, and a null result means there is nothing to play.
    auto cast = std::make_shared<HeroBattleSkill>(model, skill, &caster, caster.TalentsSkillLv, nullptr, false, 0);
    std::shared_ptr<HeroBattleSkill> played = cast->doEffect(target, 0);
    if (!played) return nullptr;
    // The closure shares ownership of the cast, keeping it alive until its effects are played.
    return [played] { played->playEffect(); };
}

TalentImpact::Action TalentImpact::Animation(BattleHuman& holder) {
    const ConfImpact* row = TalentRow();
    if (row == nullptr) return nullptr;
    BattleHuman* unit = &holder;
    // The effect name carries the talent id less 1000: an id of 1005 would give
    // effect_talentAnimation5.
    const std::string name = "effect_talentAnimation" + std::to_string(talentId_ - 1000);
    // Captures this, the unit and the row by pointer, so all three must live until the action
    // runs, and the unit and row until a delayed show has run too.
    return [this, unit, row, name] {
        BeforeAnimation(*unit);
        const auto show = [unit, row, name] {
            if (!row->hitEffect.empty()) UnitHooks::ShowSkillEffectNew(*unit, row->hitEffect[0]);
            UnitHooks::ShowSkillEffectNew2(*unit, name);
        };
        // The delay is in milliseconds and SetTimeOut takes seconds: 500 becomes 0.5.
        // BeforeAnimation is not delayed by it.
        if (row->delayEffect2 > 0) {
            OrbexUtil::SetTimeOut(static_cast<float>(row->delayEffect2) / 1000.0f, show);
        } else {
            show();
        }
    };
}

void TalentImpact::Log(BattleLogType type, const BattleHuman& holder) const {
    BattleServerModel::Instance().SetBattleResultLog(
        type, {holder.GetConfSn(), holder.GetPosition(), holder.LogSide(), talentId_, holder.TalentsSkillLv});
}
