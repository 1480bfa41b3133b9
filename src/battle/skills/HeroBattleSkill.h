#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "battle/skills/BattleSkill.h"

class BattleHuman;
class BattleModel;
class ConfSkill;

// The cast of a unit's skill or common attack: hero skills, enemy skills and attacks, minion
// skills. The cast applies every change to the units at once; playEffect then plays the views, and
// the completion runs when they have played. Made shared, because its views outlive the caller.
class HeroBattleSkill : public BattleSkill, public std::enable_shared_from_this<HeroBattleSkill> {
public:
    using Action = std::function<void()>;

    HeroBattleSkill(BattleModel* battleModel, std::shared_ptr<const ConfSkill> confSkill, BattleHuman* mine,
                    std::int32_t level, Action completeCallBack, bool commonAttack, std::int32_t callBackTime);

    // This cast, or null when nothing was cast (no skill row, or nobody on the other side).
    std::shared_ptr<HeroBattleSkill> doEffect(BattleHuman* selectedTarget, std::int32_t screenTimeOffset);
    void playEffect();
    // Runs the completion once.
    void skillComplete(const std::any& obj = {});

    BattleModel* battleModel;
    std::shared_ptr<const ConfSkill> confSkill;
    BattleHuman* mine;
    std::int32_t level;
    Action completeCallBack;
    bool commonAttack;
    std::int32_t CallBackTime;
};
