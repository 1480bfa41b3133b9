#pragma once
// The ten talent handlers. The holder is the unit whose talent is tested: the caster (mine) or
// the target (t).
#include "battle/flow/BattleConstants.h"
#include "battle/rules/TalentImpact.h"

// Wound (holder mine): casts the talent skill on t; its Wound buff rolls on its own.
class Impact_70 : public ImpactFunBase<Impact_70, TalentImpact> {
public:
    Impact_70() : ImpactFunBase(BattleConstants::TALENTS_Wound_70, Shape::Cast, false, false) {}
    std::any Rule(BattleHuman* t, const ConfImpact*, BattleHuman& holder) override;
};

// Manashield (holder t): vetoes an incoming impact whose group the talent row's mask covers; an
// impact without a group passes the mask.
class Impact_71 : public ImpactFunBase<Impact_71, TalentImpact> {
public:
    Impact_71() : ImpactFunBase(BattleConstants::TALENTS_Manashield_71, Shape::Veto, true, true) {}
    std::any Rule(BattleHuman*, const ConfImpact* confImpact, BattleHuman& holder) override;
};

// Companion (holder mine): on a roll, casts the talent skill, which picks its own targets.
class Impact_72 : public ImpactFunBase<Impact_72, TalentImpact> {
public:
    Impact_72() : ImpactFunBase(BattleConstants::TALENTS_Companion_72, Shape::Cast, false, true) {}
    std::any Rule(BattleHuman*, const ConfImpact*, BattleHuman& holder) override;
};

// Protect (holder mine): casts the talent skill on t.
class Impact_73 : public ImpactFunBase<Impact_73, TalentImpact> {
public:
    Impact_73() : ImpactFunBase(BattleConstants::TALENTS_Protect_73, Shape::Cast, false, true) {}
    std::any Rule(BattleHuman* t, const ConfImpact*, BattleHuman& holder) override;
};

// Resist (holder t): vetoes an incoming impact of a group the mask covers; an impact without a
// group is never resisted.
class Impact_74 : public ImpactFunBase<Impact_74, TalentImpact> {
public:
    Impact_74() : ImpactFunBase(BattleConstants::TALENTS_Resist_74, Shape::Veto, true, true) {}
    std::any Rule(BattleHuman*, const ConfImpact* confImpact, BattleHuman& holder) override;
};

// Revive (holder mine): a unit brought to 0 comes back with 1 hit point; the animation makes it a
// ghost.
class Impact_75 : public ImpactFunBase<Impact_75, TalentImpact> {
public:
    Impact_75() : ImpactFunBase(BattleConstants::TALENTS_Revive_75, Shape::Veto, false, true) {}
    std::any Rule(BattleHuman*, const ConfImpact*, BattleHuman& holder) override;
    void BeforeAnimation(BattleHuman& holder) override;
};

// Pierce (holder mine): the talent row's data1 is the buff-group mask this attack pierces.
class Impact_76 : public ImpactFunBase<Impact_76, TalentImpact> {
public:
    Impact_76() : ImpactFunBase(BattleConstants::TALENTS_Pierce_76, Shape::Number, false, false) {}
    std::any Rule(BattleHuman*, const ConfImpact*, BattleHuman& holder) override;
};

// Evade (holder t): the target dodges the incoming damage.
class Impact_77 : public ImpactFunBase<Impact_77, TalentImpact> {
public:
    Impact_77() : ImpactFunBase(BattleConstants::TALENTS_Evade_77, Shape::Veto, true, true) {}
    std::any Rule(BattleHuman*, const ConfImpact*, BattleHuman& holder) override;
    void BeforeAnimation(BattleHuman& holder) override;
};

// Jinx (holder mine): a damage bonus in percent, its chance growing with t's good buffs.
class Impact_78 : public ImpactFunBase<Impact_78, TalentImpact> {
public:
    Impact_78() : ImpactFunBase(BattleConstants::TALENTS_Jinx_78, Shape::Number, false, false) {}
    std::any Rule(BattleHuman* t, const ConfImpact*, BattleHuman& holder) override;
};

// Delay (holder mine): casts the talent skill on t.
class Impact_79 : public ImpactFunBase<Impact_79, TalentImpact> {
public:
    Impact_79() : ImpactFunBase(BattleConstants::TALENTS_Delay_79, Shape::Cast, false, true) {}
    std::any Rule(BattleHuman* t, const ConfImpact*, BattleHuman& holder) override;
};
