#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "battle/skills/BattleSkill.h"

class BattleHuman;
class BattleItem;
class BattleModel;
class ConfSkill;

// The cast of a battle item's skill from its slot, at the unit the player aimed it at.
class ItemBattleSkill : public BattleSkill, public std::enable_shared_from_this<ItemBattleSkill> {
public:
    using Action = std::function<void()>;

    ItemBattleSkill(BattleModel* battleModel, std::shared_ptr<const ConfSkill> confSkill, BattleItem* mine,
                    Action completeCallBack);

    // This cast, or null when no enemy is alive (the completion then never runs).
    std::shared_ptr<ItemBattleSkill> doEffect(BattleHuman* selectedTarget);
    void playEffect();
    void skillComplete(const std::any& obj = {});

    BattleModel* battleModel;
    std::shared_ptr<const ConfSkill> confSkill;
    BattleItem* mine;
    Action completeCallBack;
    std::int32_t level = 1;
};
