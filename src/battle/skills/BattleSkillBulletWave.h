#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include "battle/presentation/SkillPoint.h"

class BattleHuman;
class ConfSkill;

// One wave of a skill's bullets from the caster's anchor to a target's anchor. Bullets only time
// and show: every change to the units was made when the skill was cast, and the landing only
// starts the views of those changes.
class BattleSkillBulletWave {
public:
    using Action = std::function<void()>;

    BattleSkillBulletWave(SkillPoint* mine, SkillPoint* t, const ConfSkill* confSkill, Action arriveCallBack,
                          std::int32_t waveNum);

    SkillPoint* mine;
    SkillPoint* t;
    const ConfSkill* confSkill;
    Action arriveCallBack;
    std::int32_t _waveNum;

    void doFly() { fly(arriveCallBack); }
    // Shows this wave's bullet by its type and runs callBack when it lands.
    void fly(const Action& callBack);

    // The volley toward one target that the hero and item casts share: how many waves fly, when
    // each starts, and that wave 0 carries the landing action. A single type-3 bullet is shown once
    // per cast (bullet3Dic, keyed by skill sn); hitEffectFrom turns the later waves' hit effects.
    static void Volley(SkillPoint* caster, BattleHuman& t, const ConfSkill& confSkill, const Action& arriveCallBack,
                       std::map<std::int32_t, std::int32_t>& bullet3Dic, BattleHuman* hitEffectFrom);
};
