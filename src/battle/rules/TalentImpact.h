#pragma once
#include <cstdint>

#include "battle/rules/ImpactFunBase.h"

enum class BattleLogType : std::int32_t;

// The frame every talent handler shares: a holder that carries this talent leaves a start and an
// end entry in the battle log around each call, whether or not the talent triggers, and its one
// TALENT_HIT roll comes only after the talent's other conditions hold (the server replays both).
class TalentImpact : public ImpactFunBaseCommon {
public:
    // Cast talents answer the talent skill's play action; veto talents a marker that the incoming
    // impact fails; number talents a value handed back through groupType.
    enum class Shape { Cast, Veto, Number };

    // The talent's result for the caller: the cast's play action, the talent animation, or null.
    // groupType is -1 unless a number talent triggered.
    Action Execute(std::int32_t elementPCount, bool isProtect, BattleHuman* t, CallBackContext* context,
                   const ConfImpact* confImpact, std::int32_t level, BattleHuman* mine, std::int32_t& groupType);
    Action Execute(std::int32_t elementPCount, bool isProtect, BattleHuman* t, CallBackContext* context,
                   const ConfImpact* confImpact, std::int32_t level, BattleHuman* mine);

    std::any LogicFun(std::int32_t elementPCount, bool isProtect, BattleHuman* t, const ConfImpact& confImpact,
                      std::int32_t level, BattleHuman* mine) final;
    // The rule, empty when the holder does not carry this talent or it does not trigger.
    std::any Logic(BattleHuman* t, const ConfImpact* confImpact, BattleHuman* mine);

    std::int32_t TalentId() const { return talentId_; }
    BattleHuman* HolderOf(BattleHuman* t, BattleHuman* mine) const { return holderIsTarget_ ? t : mine; }

protected:
    TalentImpact(std::int32_t talentId, Shape shape, bool holderIsTarget, bool rowFromFriends)
        : talentId_(talentId), shape_(shape), holderIsTarget_(holderIsTarget), rowFromFriends_(rowFromFriends) {}

    // The talent's own rule for a holder that carries it.
    virtual std::any Rule(BattleHuman* t, const ConfImpact* confImpact, BattleHuman& holder) = 0;
    // What the holder shows before the talent animation.
    virtual void BeforeAnimation(BattleHuman&) {}

    // The talent's impact row: entry 0 of its skill's friend or enemy impact list.
    const ConfImpact* TalentRow() const;
    // The one TALENT_HIT draw at the holder's talent level.
    bool Roll(const BattleHuman& holder, std::int32_t percent) const;
    // The talent row's chance at the holder's level rolled; false without a chance list.
    bool RollRow(const BattleHuman& holder, const ConfImpact& row) const;
    // Casts the talent skill at once; the action plays its effects (null when nothing was cast).
    Action CastSkill(BattleHuman& caster, BattleHuman* target) const;

private:
    Action Animation(BattleHuman& holder);
    void Log(BattleLogType type, const BattleHuman& holder) const;

    std::int32_t talentId_;
    Shape shape_;
    bool holderIsTarget_;
    bool rowFromFriends_;
};
