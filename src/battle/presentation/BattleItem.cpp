#include "battle/presentation/BattleItem.h"

#include "battle/presentation/PresentationHooks.h"
#include "config/rules/ImpactType.h"
#include "config/tables/ConfImpact.h"
#include "config/tables/ConfItem.h"
#include "config/tables/ConfSkill.h"

BattleItem::Aim BattleItem::AimOf(std::int32_t itemSn) {
    const auto item = ConfItem::Get(itemSn);
    const auto skill = item ? ConfSkill::Get(item->skill) : nullptr;
    if (skill && !skill->targetEnemy.empty()) {
        Aim aim;
        aim.enemies = true;
        return aim;
    }
    return FriendAimOf(itemSn);
}

BattleItem::Aim BattleItem::FriendAimOf(std::int32_t itemSn) {
    Aim aim;
    const auto item = ConfItem::Get(itemSn);
    const auto skill = item ? ConfSkill::Get(item->skill) : nullptr;
    if (!skill) return aim;
    for (const std::int32_t id : skill->impactFriend) {
        const auto impact = ConfImpact::Get(id);
        if (!impact) continue;
        switch (impact->type) {
        case ImpactType::REVIVE: aim.onlyDead = true; break;
        case ImpactType::RECOVER:
        case ImpactType::LAST_RECOVER: aim.useItemType = 1; break;
        case ImpactType::POWER:
        case ImpactType::LAST_POWER: aim.useItemType = 2; break;
        case ImpactType::CLEAR_DEBUFF: aim.useItemType = 0; break;
        default: break;
        }
    }
    return aim;
}

void BattleItem::setEmpty() {
    sn = 0;
    count = 0;
}

void BattleItem::setItem(std::int32_t itemSn, std::int32_t amount, std::int32_t slotPosition) {
    sn = itemSn;
    count = amount;
    position = slotPosition;
}

void BattleItem::reduceAmount() {
    if (count > 0) --count;
}

bool BattleItem::OnClick() {
    if (!canUse()) return false;
    PresentationHooks::ClearTap();
    const Aim aim = AimOf(sn);
    return aim.enemies ? PresentationHooks::ItemChooseEnemy() : PresentationHooks::ItemChooseHero(aim.onlyDead, aim.useItemType);
}
